#pragma once
// The single-font composer of the lettering test: a name and a number drawn
// with one font, with the same cells, widths, scaling, pasting and log lines
// as the shirt lettering, but no centring, no second font and no logo.
// A plain class; a new one is made for each lettering.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "lettering/BitmapFont.h"
#include "lettering/PerCharacterKerning.h"

class TextToTexture {
 public:
  static constexpr int ASCII_START_OFFSET = 32;  // code of a glyph image's top-left cell

  TextToTexture(BitmapFontPtr customFont, int fontCountX, int fontCountY,
                const std::vector<PerCharacterKerning>& perCharacterKerning, bool supportSpecialCharacters);

  BitmapFontPtr customFont;     // the one font
  eng::TexturePtr fontTexture;  // its glyph image (null when the font has none)
  int fontCountX, fontCountY;   // grid columns and rows
  std::vector<float> kerningValues;  // width table by code − 32
  bool supportSpecialCharacters;     // stored only: no escape sequence is ever read

  // The name from (textPlacementX, textPlacementY) at characterSize, then the
  // number from (tSx, tSy) at soSz. `lineSpacing` is accepted and unused.
  eng::TexturePtr CreateTextToTexture(std::u16string_view text, std::u16string_view textSo, int textPlacementX,
                                      int textPlacementY, int tSx, int tSy, int textureSize, float characterSize,
                                      float soSz, float lineSpacing) const;
  // Pixels a line would cover: every advance but the last, plus one whole
  // scaled glyph. `decalTextureSize` is not used.
  int CalcTextWidthPlusTrailingBuffer(std::u16string_view text, int decalTextureSize, float characterSize) const;

  std::vector<float> GetCharacterKerningValuesFromPerCharacterKerning(
      const std::vector<PerCharacterKerning>& perCharacterKerning) const;
  float GetKerningValue(char16_t c) const;
  eng::Vector2 GetCharacterGridPosition(char16_t c) const;
  eng::TexturePtr CreatefillTexture2D(eng::Color color, int textureWidth, int textureHeight) const;
  std::vector<eng::Color32> changeDimensions(const std::vector<eng::Color32>& originalColors, int originalWidth,
                                             int originalHeight, int newWidth, int newHeight) const;
  eng::TexturePtr AddPixelsToTextureIfClear(eng::TexturePtr texture, const std::vector<eng::Color32>& newPixels,
                                            int placementX, int placementY, int placementWidth,
                                            int placementHeight) const;
};
