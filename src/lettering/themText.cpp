#include "lettering/themText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "lettering/CharacterWidths.h"
#include "lettering/GlyphPainter.h"
#include "lettering/Utf16.h"

namespace {

// Where the composer puts the club's short name, and at what scale of font 2's
// cell: fixed, whatever the scene or the club say.
constexpr int kShortNameX = 210;
constexpr int kShortNameY = 182;
constexpr float kShortNameScale = 0.15f;

// Names of 10 characters or more keep this many; 9 still fit whole.
constexpr size_t kLongNameFrom = 10;
constexpr size_t kLongNameKeeps = 8;
// Centring of names up to 8 characters: 5 pixels per character short of 9.
constexpr size_t kCentredUpTo = 8;
constexpr int kCentringStep = 5;
// A two-character number starts further left so that both digits sit where a
// single digit would be centred.
constexpr int kNumberXTwoDigits = 205;
constexpr int kNumberXOther = 225;

// The logo covers 20 × 20 base pixels from (280, 180), corners included.
constexpr int kLogoX = 280;
constexpr int kLogoY = 180;
constexpr int kLogoSide = 20;

std::string ShirtName(const eng::GameObject* shirt) { return shirt ? "'" + shirt->name + "'" : "(none)"; }

}  // namespace

void themText::Start() {
  if (!setUp_) KhoiD();
}

void themText::LateUpdate() {
  if (++idleFrames_ == kKeepFontsFrames) ReleaseFonts();
}

void themText::ReleaseFonts() {
  // A font made in memory cannot be read again: its image stays.
  if (customFont && customFont->ReleaseImage()) fontTexture.reset();
  if (customFont2 && customFont2->ReleaseImage()) fontTexture2.reset();
}

void themText::EnsureFonts() {
  idleFrames_ = 0;
  if (!fontTexture && customFont) fontTexture = GlyphPainter::GlyphImage(customFont.get());
  if (!fontTexture2 && customFont2) fontTexture2 = GlyphPainter::GlyphImage(customFont2.get());
}

void themText::KhoiD() {
  Lap();
  fontTexture = GlyphPainter::GlyphImage(customFont.get());
  fontTexture2 = GlyphPainter::GlyphImage(customFont2.get());
  if (!fontTexture) eng::Log::Error("lettering: font 1 (names and numbers) has no glyph image");
  if (!fontTexture2) eng::Log::Error("lettering: font 2 (short names and sponsors) has no glyph image");
  kerningValues = GetCharacterKerningValuesFromPerCharacterKerning(perCharacterKern);
  supportSpecialCharacters = false;
  setUp_ = true;
}

void themText::Lap() { perCharacterKern = StandardCharacterWidthPairs(); }

std::vector<float> themText::GetCharacterKerningValuesFromPerCharacterKerning(
    const std::vector<PerCharacterKe>& perCharacterKerning) const {
  return GlyphPainter::BuildWidthTable(perCharacterKerning);
}

float themText::GetKerningValue(char16_t c) const { return GlyphPainter::WidthOf(kerningValues, c); }

eng::Vector2 themText::GetCharacterGridPosition(char16_t c) const { return GlyphPainter::GridPosition(c, fontCountX); }

eng::TexturePtr themText::CreatefillTexture2D(eng::Color color, int textureWidth, int textureHeight) const {
  return GlyphPainter::FilledTexture(color, textureWidth, textureHeight);
}

std::vector<eng::Color32> themText::changeDimensions(const std::vector<eng::Color32>& originalColors,
                                                     int originalWidth, int originalHeight, int newWidth,
                                                     int newHeight) const {
  return GlyphPainter::Resize(originalColors, originalWidth, originalHeight, newWidth, newHeight);
}

eng::TexturePtr themText::AddPixelsToTextureIfClear(eng::TexturePtr texture,
                                                    const std::vector<eng::Color32>& newPixels, int placementX,
                                                    int placementY, int placementWidth, int placementHeight) const {
  if (texture) GlyphPainter::PasteIfClear(*texture, newPixels, placementX, placementY, placementWidth, placementHeight);
  return texture;
}

eng::TexturePtr themText::CreateTextToTexture(std::u16string_view text, std::u16string_view textSo,
                                              int textPlacementX_, int textPlacementY_, int tSx, int tSy,
                                              int textureSize, float characterSize_, float soSz, float /*lineSpacing*/,
                                              int coNhaTaiTro, std::u16string_view NhaTaiTro,
                                              std::u16string_view NhaTaiTro2, int tSx1, int tSy1, int tSx2, int tSy2,
                                              float tSize1, float tSize2, std::u16string_view tenTT,
                                              const eng::SpritePtr& /*logoo*/) const {
  eng::TexturePtr t = GlyphPainter::ClearLetteringTexture(textureSize);

  const GlyphPainter::LineFont font1{customFont.get(), fontTexture.get(), fontCountX, fontCountY};
  const long long nameX = text.size() <= kCentredUpTo
                              ? static_cast<long long>(textPlacementX_) +
                                    kCentringStep * static_cast<long long>(kCentredUpTo + 1 - text.size())
                              : textPlacementX_;
  GlyphPainter::DrawLine(*t, text, font1, nameX, textPlacementY_, characterSize_, kerningValues);
  GlyphPainter::DrawLine(*t, textSo, font1, tSx, tSy, soSz, kerningValues);

  if (coNhaTaiTro > 0) {
    const GlyphPainter::LineFont font2{customFont2.get(), fontTexture2.get(), fontCountX, fontCountY};
    GlyphPainter::DrawLine(*t, tenTT, font2, kShortNameX, kShortNameY, kShortNameScale, kerningValues);
    GlyphPainter::DrawLine(*t, NhaTaiTro, font2, tSx1, tSy1, tSize1, kerningValues);
    GlyphPainter::DrawLine(*t, NhaTaiTro2, font2, tSx2, tSy2, tSize2, kerningValues);
  }
  t->Apply();
  return t;
}

std::u16string themText::ReverseST(std::u16string_view s) { return std::u16string(s.rbegin(), s.rend()); }

eng::TexturePtr themText::taoTexture(const eng::TexturePtr& originalTexture, const eng::TexturePtr& logoT) const {
  if (!originalTexture) return nullptr;
  // The copy has no mipmaps. A base without them is cloned outright, which
  // spares clearing a fresh texture only to overwrite it.
  eng::TexturePtr copy;
  if (!originalTexture->mipmaps()) {
    copy = originalTexture->Clone();
  } else {
    copy = std::make_shared<eng::Texture2D>(originalTexture->width(), originalTexture->height(), /*mipmaps=*/false);
    copy->name = originalTexture->name;
    copy->filter = originalTexture->filter;
    copy->wrap = originalTexture->wrap;
    copy->mutablePixels() = originalTexture->pixels();
    copy->MarkChanged();
  }
  if (!logoT) return copy;

  if (copy->width() < kLogoX + kLogoSide || copy->height() < kLogoY + kLogoSide) {
    eng::Log::Warning("lettering: base texture '" + copy->name + "' is " + std::to_string(copy->width()) + " x " +
                      std::to_string(copy->height()) + ", too small for the whole logo at (280, 180); clipped");
  }
  const int step = logoT->width() / kLogoSide;
  if (static_cast<long long>(kLogoSide - 1) * step >= logoT->height()) {
    eng::Log::Warning("lettering: logo '" + logoT->name + "' is " + std::to_string(logoT->width()) + " x " +
                      std::to_string(logoT->height()) + ", shorter than it is wide; its missing rows keep the base");
  }
  // Logo pixel (i * step, j * step) lands on base pixel (280 + i, 180 + j);
  // the stamp is clipped to both textures once, before the pixels are walked.
  const int columns = logoT->width() > 0 ? std::min(kLogoSide, copy->width() - kLogoX) : 0;
  const int rows = std::min(kLogoSide, copy->height() - kLogoY);
  if (columns > 0) {
    const std::vector<eng::Color32>& from = logoT->pixels();
    std::vector<eng::Color32>& to = copy->mutablePixels();
    for (int j = 0; j < rows && j * step < logoT->height(); ++j) {
      const eng::Color32* src = &from[static_cast<size_t>(j * step) * logoT->width()];
      eng::Color32* dst = &to[static_cast<size_t>(kLogoY + j) * copy->width() + kLogoX];
      for (int i = 0; i < columns; ++i) {
        const eng::Color32 c = src[i * step];
        // Only fully opaque logo pixels are stamped: the stamp never blends.
        if (c.a == 255) dst[i] = c;
      }
    }
    copy->MarkChanged();
  }
  copy->Apply();
  return copy;
}

eng::TexturePtr themText::BlankLettering() const {
  return CreateTextToTexture(u" ", u" ", 1, 1, 1, textSy, decalTextureSize, characterSize, soSize, lineSpacing, 0,
                             u"", u"", 0, 0, 0, 0, 0, 0, u"", nullptr);
}

namespace {

// The pixels are compared as bytes: a megabyte a kit, against each picture
// worn, for every shirt of a side (four bytes a pixel, no padding).
bool SamePixels(const std::vector<eng::Color32>& a, const std::vector<eng::Color32>& b) {
  static_assert(sizeof(eng::Color32) == 4);
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(eng::Color32)) == 0);
}

bool SamePicture(const eng::Texture2D& a, const eng::Texture2D& b) {
  return a.width() == b.width() && a.height() == b.height() && a.mipmaps() == b.mipmaps() && a.filter == b.filter &&
         a.wrap == b.wrap && a.name == b.name && SamePixels(a.pixels(), b.pixels());
}

}  // namespace

eng::TexturePtr themText::Shared(eng::TexturePtr fresh) {
  if (!fresh) return fresh;
  std::erase_if(worn_, [](const std::weak_ptr<eng::Texture2D>& w) { return w.expired(); });
  for (const std::weak_ptr<eng::Texture2D>& w : worn_)
    if (eng::TexturePtr t = w.lock(); t && SamePicture(*t, *fresh)) return t;
  worn_.push_back(fresh);
  return fresh;
}

void themText::LetterShirt(const Lettering& l, eng::GameObject* shirt, int letteringSlot,
                           std::initializer_list<int> blankSlots) {
  if (!setUp_) KhoiD();
  EnsureFonts();
  auto* renderer = shirt ? shirt->GetComponent<eng::MeshRenderer>() : nullptr;
  if (!renderer) {
    eng::Log::Error("lettering: shirt " + ShirtName(shirt) + " has no renderer; nothing lettered");
    return;
  }
  std::vector<eng::MaterialPtr>& materials = renderer->materials();
  auto slot = [&](int i) -> eng::Material* {
    return i >= 0 && static_cast<size_t>(i) < materials.size() ? materials[static_cast<size_t>(i)].get() : nullptr;
  };

  if (eng::Material* mat = slot(letteringSlot)) {
    std::u16string name = ToUtf16(l.name);
    if (name.size() >= kLongNameFrom) name.resize(kLongNameKeeps);
    const std::u16string number = ToUtf16(l.number);
    // Name and number are drawn last character first; the back of the shirt
    // mirrors them into reading order (see ShirtLayout).
    const std::u16string reversedName = ReverseST(name);
    const std::u16string reversedNumber = ReverseST(number);
    const int numberX = number.size() == 2 ? kNumberXTwoDigits : kNumberXOther;
    eng::TexturePtr lettering =
        CreateTextToTexture(reversedName, reversedNumber, textPlacementX, textPlacementY, numberX, textSy,
                            decalTextureSize, characterSize, soSize, lineSpacing, 1, ToUtf16(l.sponsor1),
                            ToUtf16(l.sponsor2), l.sponsor1X, l.sponsor1Y, l.sponsor2X, l.sponsor2Y, l.sponsor1Size,
                            l.sponsor2Size, ToUtf16(l.shortName), nullptr);
    // A shirt's own lettering is only ever drawn (lettering again makes a new
    // one), so its megabyte of pixels may live on the GPU alone. The shared
    // blanks and stamped bases stay: new shirts are compared with them, and a
    // base is the picture the next stamp starts from.
    lettering->releaseAfterUpload = true;
    // Uploaded now, so a team's letterings are never all in memory at once.
    if (auto* drawer = engine().service<eng::Renderer>()) drawer->UploadLettering(*lettering);
    mat->SetTexture(TEXT_TEXTURE_ID, std::move(lettering));
    mat->SetColor("_Color2", l.colour);

    eng::TexturePtr base = mat->GetTexture("_MainTex");
    if (!base) {
      eng::Log::Warning("lettering: lettering material of shirt " + ShirtName(shirt) +
                        " has no _MainTex; no logo stamped");
    } else if (!l.logo || !l.logo->texture) {
      eng::Log::Warning("lettering: no logo for shirt " + ShirtName(shirt) + "; its base texture is left as it is");
    } else {
      mat->SetTexture("_MainTex", Shared(taoTexture(base, l.logo->texture)));
    }
  } else {
    eng::Log::Error("lettering: shirt " + ShirtName(shirt) + " has no material slot " +
                    std::to_string(letteringSlot) + "; its lettering is skipped");
  }

  for (int i : blankSlots) {
    eng::Material* mat = slot(i);
    if (!mat) {
      eng::Log::Error("lettering: shirt " + ShirtName(shirt) + " has no material slot " + std::to_string(i) +
                      "; its blank lettering is skipped");
      continue;
    }
    mat->SetTexture(TEXT_TEXTURE_ID, Shared(BlankLettering()));
    mat->SetColor("_Color2", l.colour);
  }
}

void themText::ApplyText(const std::string& tenCT, const std::string& soAo, eng::GameObject* aoCT, eng::Color mauChu,
                         const std::string& inNha, const std::string& inNha2, int tSx1, int tSy1, int tSx2, int tSy2,
                         float tSize1, float tSize2, const std::string& tenTat, const eng::SpritePtr& logo) {
  LetterShirt({tenCT, soAo, mauChu, inNha, inNha2, tSx1, tSy1, tSx2, tSy2, tSize1, tSize2, tenTat, logo}, aoCT, 1,
              {0});
}

void themText::ApplyTextIcon(const std::string& tenCT, const std::string& soAo, eng::GameObject* aoCT,
                             eng::Color mauChu, const std::string& inNha, const std::string& inNha2, int tSx1,
                             int tSy1, int tSx2, int tSy2, float tSize1, float tSize2, const std::string& tenTat,
                             const eng::SpritePtr& logo) {
  LetterShirt({tenCT, soAo, mauChu, inNha, inNha2, tSx1, tSy1, tSx2, tSy2, tSize1, tSize2, tenTat, logo}, aoCT, 2,
              {0, 1});
}
