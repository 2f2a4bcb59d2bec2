#pragma once
// A development component that letters the shirt it sits on with the name and
// number in its own fields, through the single-font composer: on the Space key
// or the `ApplyText` button, once, until `thoiApply` takes the lettering off.
// No game code uses it. The strings are drawn exactly as given: no cut, no
// reversal, no colour, no logo.
//
// It letters material slot 1 of the renderer on its own object (that
// renderer's own instance); without a renderer or slot it logs and does
// nothing, and stays ready to try again.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "lettering/BitmapFont.h"
#include "lettering/PerCharacterKerning.h"

class AddTextToTexture : public eng::Component {
 public:
  ENG_COMPONENT(AddTextToTexture)

  static constexpr const char* TEXT_TEXTURE_ID = "_DecalTex";

  BitmapFontPtr customFont;  // the font handed to the composer
  int fontCountX = 0;        // grid columns of its glyph image
  int fontCountY = 0;        // grid rows
  std::string text;          // name to letter (UTF-8)
  std::string textS;         // number to letter (UTF-8)
  int textPlacementX = 0;    // start of the name line, lettering pixels
  int textPlacementY = 0;
  int textSx = 0;            // start of the number line
  int textSy = 0;
  std::vector<PerCharacterKerning> perCharacterKern;  // width pairs, rebuilt at Start
  float lineSpacing = 1;         // passed on; the drawing does not use it
  int decalTextureSize = 1024;   // side of the lettering texture, pixels
  float characterSize = 1;       // name glyph scale, fraction of the cell
  float soSize = 1;              // number glyph scale
  bool useSharedMaterial = true;           // kept with the scene values; never read
  std::string textureID = TEXT_TEXTURE_ID; // kept with the scene values; never read
  int maxMugTextWidth = 280;               // kept with the scene values; never read

  void Fields(eng::FieldVisitor& v) override {
    Component::Fields(v);
    v(customFont, fontCountX, fontCountY, text, textS, textPlacementX, textPlacementY, textSx, textSy,
      perCharacterKern, lineSpacing, decalTextureSize, characterSize, soSize);
    v(useSharedMaterial, textureID, maxMugTextWidth);
  }

  void Start() override;
  void Update() override;

  // Button: letters the shirt unless it already carries this lettering.
  void ApplyText();
  // Button: takes the lettering off so that it can be lettered again.
  void thoiApply();
  // Widths of codes 32 to 126, with the double quote and backslash included.
  std::vector<float> DefaultCharacterKerning() const;

  // The lettered material and whether it carries this component's lettering.
  // Working state, not copied to clones: a clone letters its own renderer.
  const eng::MaterialPtr& mat() const { return mat_; }
  bool hasTextTextureBeenSet() const { return hasTextTextureBeenSet_; }

 private:
  void Lap();
  void CreateAndAddTextToTexture();

  eng::MaterialPtr mat_;
  bool hasTextTextureBeenSet_ = false;
};
