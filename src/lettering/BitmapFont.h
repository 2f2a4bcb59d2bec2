#pragma once
// A lettering font: one glyph image cut into a grid of equal cells, the set of
// characters it defines, and a material whose main texture is that image.
//
// On disk a font is <dir>/<name>.png (the glyph image) and <dir>/<name>.json
// ({"characters": "...", "fontCountX": n, "fontCountY": m}). The grid counts
// in the file describe how the image was drawn; the lettering component takes
// its own counts from the scene, and the shipped fonts agree with them.
// Load returns null, with one log line naming the file, when either file is
// missing or malformed; it never throws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

class BitmapFont {
 public:
  BitmapFont(std::string name, eng::TexturePtr glyphImage, std::u16string_view characters, int fontCountX,
             int fontCountY);

  static std::shared_ptr<BitmapFont> Load(const std::string& dir, const std::string& name);

  const std::string& name() const { return name_; }
  bool HasCharacter(char16_t c) const { return defined_[c]; }
  const std::u16string& characters() const { return characters_; }
  // "_MainTex" holds the glyph image (none while it is released).
  const eng::MaterialPtr& material() const { return material_; }
  // The glyph image, read again from its file if it was released.
  eng::TexturePtr Image() const;
  // Drops the glyph image (megabytes of pixels) when it can be read again
  // from its file, that is for a font that was loaded; false otherwise.
  bool ReleaseImage();
  int fontCountX() const { return fontCountX_; }
  int fontCountY() const { return fontCountY_; }

 private:
  std::string name_;
  std::u16string characters_;
  std::vector<bool> defined_;  // indexed by the 16-bit code
  eng::MaterialPtr material_;
  int fontCountX_, fontCountY_;
  std::string imagePath_;  // where Load read the glyph image; empty for a font made in memory
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;
