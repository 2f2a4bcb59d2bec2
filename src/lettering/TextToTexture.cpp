/*
 * Composes a name and a number into one texture, both from the same glyph image. The constructor
 * takes that image from the font and turns the width pairs into a table; the const methods then
 * draw and measure with them. Pixel work is left to GlyphPainter, which gets this object's font,
 * grid and widths.
 */
#include "lettering/TextToTexture.h"

#include "engine/core/Log.h"
#include "lettering/GlyphPainter.h"

// Members are initialised in the order the class declares them, so customFont is already set when
// fontTexture is taken from it. The parameter has been moved from by then and must not be read
// instead.
TextToTexture::TextToTexture(BitmapFontPtr customFont_, int fontCountX_, int fontCountY_,
                             const std::vector<PerCharacterKerning>& perCharacterKerning,
                             bool supportSpecialCharacters_)
    : customFont(std::move(customFont_)),
      fontTexture(GlyphPainter::GlyphImage(customFont.get())),
      fontCountX(fontCountX_),
      fontCountY(fontCountY_),
      kerningValues(GlyphPainter::BuildWidthTable(perCharacterKerning)),
      supportSpecialCharacters(supportSpecialCharacters_) {
  if (!fontTexture) eng::Log::Error("lettering: the test font has no glyph image");
}

eng::TexturePtr TextToTexture::CreateTextToTexture(std::u16string_view text, std::u16string_view textSo,
                                                   int textPlacementX, int textPlacementY, int tSx, int tSy,
                                                   int textureSize, float characterSize, float soSz,
                                                   float /*lineSpacing*/) const {
  eng::TexturePtr t = GlyphPainter::ClearLetteringTexture(textureSize);
  const GlyphPainter::LineFont font{customFont.get(), fontTexture.get(), fontCountX, fontCountY};
  GlyphPainter::DrawLine(*t, text, font, textPlacementX, textPlacementY, characterSize, kerningValues);
  GlyphPainter::DrawLine(*t, textSo, font, tSx, tSy, soSz, kerningValues);
  // Applied once, after both lines are in the pixels.
  t->Apply();
  return t;
}

int TextToTexture::CalcTextWidthPlusTrailingBuffer(std::u16string_view text, int /*decalTextureSize*/,
                                                   float characterSize) const {
  // The column check also guards the division below; without the empty check, an empty line would
  // measure one whole glyph.
  if (text.empty() || !fontTexture || fontCountX <= 0) return 0;
  // The cell width is an integer division before scaling: 512 pixels over 16 columns gives 32, and
  // at scale 0.5 a glyph is 16 wide.
  const int gw = GlyphPainter::TruncateToInt(static_cast<float>(fontTexture->width() / fontCountX) * characterSize);
  float width = 0.0f;
  // Widths are fractions of the scaled glyph. With gw 16 and three characters, the first two at
  // 0.5 and 0.75, the line measures 8 + 12 + 16 = 36.
  for (size_t i = 0; i + 1 < text.size(); ++i) width = width + GetKerningValue(text[i]) * static_cast<float>(gw);
  width = width + static_cast<float>(gw);
  return GlyphPainter::TruncateToInt(width);
}

std::vector<float> TextToTexture::GetCharacterKerningValuesFromPerCharacterKerning(
    const std::vector<PerCharacterKerning>& perCharacterKerning) const {
  return GlyphPainter::BuildWidthTable(perCharacterKerning);
}

float TextToTexture::GetKerningValue(char16_t c) const { return GlyphPainter::WidthOf(kerningValues, c); }

eng::Vector2 TextToTexture::GetCharacterGridPosition(char16_t c) const {
  return GlyphPainter::GridPosition(c, fontCountX);
}

eng::TexturePtr TextToTexture::CreatefillTexture2D(eng::Color color, int textureWidth, int textureHeight) const {
  return GlyphPainter::FilledTexture(color, textureWidth, textureHeight);
}

std::vector<eng::Color32> TextToTexture::changeDimensions(const std::vector<eng::Color32>& originalColors,
                                                          int originalWidth, int originalHeight, int newWidth,
                                                          int newHeight) const {
  return GlyphPainter::Resize(originalColors, originalWidth, originalHeight, newWidth, newHeight);
}

eng::TexturePtr TextToTexture::AddPixelsToTextureIfClear(eng::TexturePtr texture,
                                                         const std::vector<eng::Color32>& newPixels, int placementX,
                                                         int placementY, int placementWidth,
                                                         int placementHeight) const {
  // Pastes into the caller's texture and returns the same pointer; null comes back as null.
  if (texture) GlyphPainter::PasteIfClear(*texture, newPixels, placementX, placementY, placementWidth, placementHeight);
  return texture;
}
