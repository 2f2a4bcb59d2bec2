#pragma once
// The shirt-lettering component: one per scene that shows shirts. It paints
// names, numbers, the club's short name and sponsor lines into square
// lettering textures, pixel by pixel, from two bitmap fonts, and stamps the
// club logo into a copy of the shirt's base texture.
//
// Set-up (`KhoiD`) runs at Start; an entry point called before that runs it
// first, so a screen whose own Start letters a preview does not depend on
// which Start the engine calls first. Everything runs on the main thread.
// Every call composes its pictures anew and hands them to the shirt's own
// material instances; a blank lettering or a stamped base whose pixels equal
// one that a shirt already wears is swapped for that one, so a side of eleven
// holds one blank and one stamped base per kit instead of a copy per shirt.
// That is sound because nothing writes into a shirt's picture once it is on a
// material: lettering again, a substitution or a kit toggle puts new pictures
// on the slots. For the same reason a shirt's own lettering is marked to free
// its pixels once a GL renderer has uploaded it (Texture2D).
//
// The entry points never throw and never touch pixels outside a texture. A
// missing shirt, renderer, material slot, base texture or logo skips the step
// that needs it, with one log line.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "lettering/BitmapFont.h"
#include "lettering/PerCharacterKe.h"

class themText : public eng::Component {
 public:
  ENG_COMPONENT(themText)

  static constexpr int ASCII_START_OFFSET = 32;  // code of a glyph image's top-left cell
  static constexpr const char* TEXT_TEXTURE_ID = "_DecalTex";

  BitmapFontPtr customFont;    // font 1: player name and shirt number
  BitmapFontPtr customFont2;   // font 2: club short name and sponsor lines
  eng::TexturePtr fontTexture;   // glyph image of font 1, taken at set-up
  eng::TexturePtr fontTexture2;  // glyph image of font 2, taken at set-up
  int fontCountX = 0;  // grid columns of both glyph images
  int fontCountY = 0;  // grid rows of both glyph images
  std::vector<PerCharacterKe> perCharacterKern;  // width pairs, rebuilt at set-up
  std::vector<float> kerningValues;  // width table by code − 32 (96 entries after set-up)
  bool supportSpecialCharacters = false;  // never true: a backslash is just a character

  int textPlacementX = 0;    // x of the name line before centring, lettering pixels
  int textPlacementY = 0;    // y of the name line
  int textSx = 0;            // kept with the scene values; the number's x is fixed by its length
  int textSy = 0;            // y of the number line
  float lineSpacing = 1;     // passed to the composer, which does not use it
  int decalTextureSize = 0;  // side of the square lettering texture, pixels
  float characterSize = 0;   // name glyph scale, fraction of font 1's cell
  float soSize = 0;          // number glyph scale, fraction of font 1's cell
  std::string textureID = TEXT_TEXTURE_ID;  // kept with the scene values; never read

  void Fields(eng::FieldVisitor& v) override {
    Component::Fields(v);
    v(customFont, customFont2, fontTexture, fontTexture2, fontCountX, fontCountY, perCharacterKern, kerningValues,
      supportSpecialCharacters);
    v(textPlacementX, textPlacementY, textSx, textSy, lineSpacing, decalTextureSize, characterSize, soSize,
      textureID);
  }

  void Start() override;
  // Counts the frames since the last lettering; see ReleaseFonts.
  void LateUpdate() override;
  // Set-up: width pairs, glyph images, width table.
  void KhoiD();
  // Frees both glyph images (about 4 MB each) when they can be read again
  // from their files. A scene letters its shirts in bursts (a side coming
  // out, a substitution, a kit toggled in a preview), so the images are
  // dropped at the end of a frame that lettered a shirt, before that frame's
  // drawing adds the driver's memory on top, and the next lettering reads
  // them again (the same pixels, a few milliseconds).
  void ReleaseFonts();
  static constexpr int kKeepFontsFrames = 1;
  // Replaces `perCharacterKern` with the 93 standard width pairs.
  void Lap();

  std::vector<float> GetCharacterKerningValuesFromPerCharacterKerning(
      const std::vector<PerCharacterKe>& perCharacterKerning) const;
  float GetKerningValue(char16_t c) const;
  eng::Vector2 GetCharacterGridPosition(char16_t c) const;
  eng::TexturePtr CreatefillTexture2D(eng::Color color, int textureWidth, int textureHeight) const;
  std::vector<eng::Color32> changeDimensions(const std::vector<eng::Color32>& originalColors, int originalWidth,
                                             int originalHeight, int newWidth, int newHeight) const;
  eng::TexturePtr AddPixelsToTextureIfClear(eng::TexturePtr texture, const std::vector<eng::Color32>& newPixels,
                                            int placementX, int placementY, int placementWidth,
                                            int placementHeight) const;

  // A new lettering texture of textureSize × textureSize: the name (centred
  // for up to 8 characters) and the number in font 1, then, when coNhaTaiTro
  // is above 0, the short name at (210, 182) at 15 % and both sponsor lines in
  // font 2. `lineSpacing` and `logoo` are accepted and unused.
  eng::TexturePtr CreateTextToTexture(std::u16string_view text, std::u16string_view textSo, int textPlacementX,
                                      int textPlacementY, int tSx, int tSy, int textureSize, float characterSize,
                                      float soSz, float lineSpacing, int coNhaTaiTro, std::u16string_view NhaTaiTro,
                                      std::u16string_view NhaTaiTro2, int tSx1, int tSy1, int tSx2, int tSy2,
                                      float tSize1, float tSize2, std::u16string_view tenTT,
                                      const eng::SpritePtr& logoo) const;

  // Letters a match shirt: the lettering on material slot 1, blank lettering
  // on slot 0, the logo stamped into a copy of slot 1's base texture.
  void ApplyText(const std::string& tenCT, const std::string& soAo, eng::GameObject* aoCT, eng::Color mauChu,
                 const std::string& inNha, const std::string& inNha2, int tSx1, int tSy1, int tSx2, int tSy2,
                 float tSize1, float tSize2, const std::string& tenTat, const eng::SpritePtr& logo);
  // Letters a preview shirt: the same with the lettering on slot 2 and blank
  // lettering on slots 0 and 1.
  void ApplyTextIcon(const std::string& tenCT, const std::string& soAo, eng::GameObject* aoCT, eng::Color mauChu,
                     const std::string& inNha, const std::string& inNha2, int tSx1, int tSy1, int tSx2, int tSy2,
                     float tSize1, float tSize2, const std::string& tenTat, const eng::SpritePtr& logo);

  static std::u16string ReverseST(std::u16string_view s);
  // A copy of `originalTexture` (RGBA8, no mipmaps) with the logo's opaque
  // pixels written into (280..299, 180..199); the original is not changed.
  eng::TexturePtr taoTexture(const eng::TexturePtr& originalTexture, const eng::TexturePtr& logoT) const;

 private:
  struct Lettering {
    const std::string& name;
    const std::string& number;
    eng::Color colour;
    const std::string& sponsor1;
    const std::string& sponsor2;
    int sponsor1X, sponsor1Y, sponsor2X, sponsor2Y;
    float sponsor1Size, sponsor2Size;
    const std::string& shortName;
    const eng::SpritePtr& logo;
  };
  void LetterShirt(const Lettering& l, eng::GameObject* shirt, int letteringSlot, std::initializer_list<int> blankSlots);
  eng::TexturePtr BlankLettering() const;
  // The worn picture equal to `fresh` (size, settings and pixels), else
  // `fresh`, which is then remembered.
  eng::TexturePtr Shared(eng::TexturePtr fresh);

  // The glyph images again after ReleaseFonts.
  void EnsureFonts();

  bool setUp_ = false;
  int idleFrames_ = 0;
  // Blanks and stamped bases handed out, held weakly: a picture no shirt
  // wears any more is gone and drops out here.
  std::vector<std::weak_ptr<eng::Texture2D>> worn_;
};
