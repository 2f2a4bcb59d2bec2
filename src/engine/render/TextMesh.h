#pragma once
// Text drawn in the world: glyph quads from a Font's atlas in the object's
// local x-y plane (x right, y up), readable from a camera looking along +z at
// it, and seen mirrored from behind.
//
// Size: at `fontSize` one font pixel is 0.1 × `characterSize` world units
// (fontSize 0 uses the font's own pixel size), so fontSize 10 at
// characterSize 1 makes an em about one unit tall. Lines split at '\n', are
// `lineSpacing` line heights apart and aligned by the anchor's column; the
// anchor places the whole block on the origin.
//
// Drawing: the renderer tints the text by `color` × the material's "_Color"
// (the material is optional and uses the "Text" shader), alpha blended, and
// batches every text mesh that shares a font atlas into one draw. A null font
// means the renderer's default font; characters the font lacks are skipped.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class TextMesh : public Component {
 public:
  ENG_COMPONENT(TextMesh)
  bool onlyDraws() const override { return true; }

  std::string text;
  int fontSize = 0;
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Color color = Color::white();
  FontPtr font;
  MaterialPtr material;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(text, fontSize, characterSize, lineSpacing, anchor, color, font, material);
  }

  // One glyph: corners in local units and atlas coordinates.
  struct Quad {
    Vector2 p0, p1;    // bottom-left, top-right
    Vector2 uv0, uv1;
  };
  struct Layout {
    std::vector<Quad> quads;
    TexturePtr atlas;          // the atlas these coordinates belong to
    Vector2 min, max;          // local extent of the block
  };
  // The glyph layout with `f` (normally `font`), rebuilt when a field or the
  // font's atlas changed since the last call.
  const Layout& BuildLayout(Font& f);

 private:
  // What the layout was built from; the text is kept apart so that checking
  // the key every frame copies nothing.
  struct Key {
    int fontSize = 0;
    float characterSize = 0, lineSpacing = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    const Font* font = nullptr;
    std::uint64_t atlasGeneration = 0;
    bool operator==(const Key&) const = default;
  };
  Layout layout_;
  Key key_;
  std::string builtText_;
  bool built_ = false;
};

}  // namespace eng
