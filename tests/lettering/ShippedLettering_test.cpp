// The shipped fonts, kit textures and layout, walked in full: every glyph's
// art inside the advance the pen gives it, every kit texture present and
// made of its two colours, and every club's lettering inside the shirt's
// panels without a dropped or missing letter.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/DataFolder.h"
#include "LetteringFixtures.h"
#include "engine/core/Log.h"
#include "lettering/CharacterWidths.h"
#include "lettering/ShirtLayout.h"
#include "lettering/Utf16.h"

namespace {

const std::string kData = eng::DataFolder();

nlohmann::json Clubs() {
  std::ifstream in(kData + "/clubs.json");
  return nlohmann::json::parse(in, nullptr, false);
}

struct Ink {
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  long long sumX = 0, count = 0;
  void Add(int x, int y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    sumX += x, ++count;
  }
};

Ink CellInk(const eng::Texture2D& image, int code) {
  const int cell = ShirtLayout::kCellSize;
  const int index = code - 32;
  const int x0 = (index % ShirtLayout::kFontCountX) * cell;
  const int y0 = image.height() - cell - (index / ShirtLayout::kFontCountX) * cell;
  Ink ink;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x)
      if (!lettertest::IsClear(image.GetPixel32(x0 + x, y0 + y))) ink.Add(x, y);
  return ink;
}

TEST(ShippedFonts, GlyphArtSitsInsideEachCharactersAdvance) {
  for (const char* name : {ShirtLayout::kNameFont, ShirtLayout::kSponsorFont}) {
    const BitmapFontPtr font = BitmapFont::Load(kData + "/fonts", name);
    ASSERT_TRUE(font) << name;
    EXPECT_EQ(font->characters(), lettertest::PrintableAscii()) << name;
    EXPECT_EQ(font->fontCountX(), ShirtLayout::kFontCountX);
    EXPECT_EQ(font->fontCountY(), ShirtLayout::kFontCountY);
    const eng::Texture2D& image = *font->material()->mainTexture();
    ASSERT_EQ(image.width(), ShirtLayout::kFontCountX * ShirtLayout::kCellSize);
    ASSERT_EQ(image.height(), ShirtLayout::kFontCountY * ShirtLayout::kCellSize);
    for (int c = 33; c <= 126; ++c) {
      const float advance = StandardPairWidth(c) * ShirtLayout::kCellSize;
      if (advance == 0) continue;  // the quote and the backslash overlap what follows by design
      const Ink ink = CellInk(image, c);
      ASSERT_GT(ink.count, 0) << name << " '" << static_cast<char>(c) << "'";
      // A pixel of antialiasing either side is allowed.
      EXPECT_GE(ink.minX, -1) << name << " '" << static_cast<char>(c) << "'";
      EXPECT_LE(ink.maxX, advance + 1) << name << " '" << static_cast<char>(c) << "'";
    }
    EXPECT_EQ(CellInk(image, ' ').count, 0);
  }
}

// Names and numbers are seen mirrored on the back, so the name font is drawn
// mirrored: the stem of its L is on the right of the L's advance.
TEST(ShippedFonts, OnlyTheNameFontIsMirrored) {
  const float half = StandardPairWidth('L') * ShirtLayout::kCellSize / 2;
  const BitmapFontPtr bold = BitmapFont::Load(kData + "/fonts", ShirtLayout::kNameFont);
  const BitmapFontPtr regular = BitmapFont::Load(kData + "/fonts", ShirtLayout::kSponsorFont);
  ASSERT_TRUE(bold && regular);
  const Ink b = CellInk(*bold->material()->mainTexture(), 'L');
  const Ink r = CellInk(*regular->material()->mainTexture(), 'L');
  EXPECT_GT(static_cast<float>(b.sumX) / b.count, half);
  EXPECT_LT(static_cast<float>(r.sumX) / r.count, half);
}

TEST(ShippedKits, EveryClubHasThreeKitTexturesInItsTwoColours) {
  const nlohmann::json clubs = Clubs();
  ASSERT_TRUE(clubs.contains("clubs"));
  int checked = 0;
  for (const auto& club : clubs["clubs"]) {
    const std::string tenSave = club["tenSave"];
    for (int k = 0; k < 3; ++k) {
      eng::Log::Capture quiet;
      const eng::TexturePtr t = eng::Texture2D::LoadPNG(KitTexturePath(kData, tenSave, k));
      ASSERT_TRUE(t) << tenSave << " kit " << k;
      EXPECT_EQ(t->width(), ShirtLayout::kTextureSize);
      EXPECT_EQ(t->height(), ShirtLayout::kTextureSize);
      const eng::Color32 primary = eng::Color::FromHex(club["kits"][k]["primary"].get<std::string>().c_str()).ToColor32();
      const eng::Color32 secondary =
          eng::Color::FromHex(club["kits"][k]["secondary"].get<std::string>().c_str()).ToColor32();
      int primaries = 0;
      for (int y = 0; y < t->height(); y += 7) {
        for (int x = 0; x < t->width(); x += 7) {
          const eng::Color32 p = t->GetPixel32(x, y);
          ASSERT_TRUE(p == primary || p == secondary) << tenSave << " kit " << k << " at " << x << "," << y;
          primaries += p == primary ? 1 : 0;
        }
      }
      EXPECT_GT(primaries, 0) << tenSave << " kit " << k;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 240);
}

TEST(ShippedKits, KitPathsRefuseNamesThatLeaveTheFolder) {
  eng::Log::Capture log;
  EXPECT_EQ(KitTexturePath("/d", "ENGYAR", 2), "/d/kits/ENGYAR_2.png");
  for (const char* bad : {"", "../clubs", "a/b", "a\\b"}) EXPECT_EQ(KitTexturePath("/d", bad, 0), "") << bad;
  EXPECT_EQ(KitTexturePath("/d", "ENGYAR", 3), "");
  EXPECT_EQ(log.lines().size(), 5u);
}

struct Rect {
  int left, bottom, right, top;  // inclusive pixel bounds
};

// Every club's longest name with a two-digit number, its short name, its
// sponsors and its logo, lettered with the shipped fonts and layout: nothing
// dropped or missing, the back lettering inside the back panel and the chest
// lettering inside the front one.
TEST(ShippedLayout, EveryClubsLetteringLandsInsideThePanels) {
  eng::Engine e;
  auto* lettering = e.activeScene().CreateGameObject("Lettering")->AddComponent<themText>();
  ASSERT_TRUE(ApplyShirtLayout(*lettering, kData));
  e.RunFrames(1);
  const Rect front{ShirtLayout::kPanelLeft, ShirtLayout::kFrontBottom, ShirtLayout::kPanelRight - 1,
                   ShirtLayout::kFrontTop - 1};
  const Rect back{ShirtLayout::kPanelLeft, ShirtLayout::kBackBottom, ShirtLayout::kPanelRight - 1,
                  ShirtLayout::kBackTop - 1};
  const int split = (ShirtLayout::kFrontTop + ShirtLayout::kBackBottom) / 2;

  const nlohmann::json clubs = Clubs();
  for (const auto& club : clubs["clubs"]) {
    std::string longest;
    for (const char* list : {"CauThu", "DuBi"})
      for (const auto& p : club[list])
        if (ToUtf16(p["ten"].get<std::string>()).size() > ToUtf16(longest).size()) longest = p["ten"];
    const std::string tenSave = club["tenSave"];
    eng::GameObject* shirt = e.activeScene().CreateGameObject(tenSave);
    auto* r = shirt->AddComponent<eng::MeshRenderer>();
    for (int i = 0; i < 2; ++i) {
      auto m = std::make_shared<eng::Material>("Shirt");
      m->SetMainTexture(std::make_shared<eng::Texture2D>(ShirtLayout::kTextureSize, ShirtLayout::kTextureSize));
      r->sharedMaterials.push_back(m);
    }
    eng::Log::Capture log;
    const eng::TexturePtr crest = eng::Texture2D::LoadPNG(kData + "/" + club["logo"].get<std::string>());
    lettering->ApplyText(longest, "88", shirt, eng::Color::white(), club["tenNhaTaiTro"], club["tenNhaTaiTro2"],
                         club["kcX1"], club["kcY1"], club["kcX2"], club["kcY2"], club["taiTroSize1"],
                         club["taiTroSize2"], club["tenShort"], eng::Sprite::FromTexture(crest));
    EXPECT_TRUE(log.lines().empty()) << tenSave << ": " << (log.lines().empty() ? "" : log.lines()[0]);

    const eng::Texture2D& decal = *r->materials()[1]->GetTexture("_DecalTex");
    for (int y = 0; y < decal.height(); ++y) {
      for (int x = 0; x < decal.width(); ++x) {
        if (lettertest::IsClear(decal.GetPixel32(x, y))) continue;
        const Rect& panel = y >= split ? back : front;
        ASSERT_TRUE(x >= panel.left && x <= panel.right && y >= panel.bottom && y <= panel.top)
            << tenSave << " lettering at " << x << "," << y << " is off its panel";
      }
    }
    e.activeScene().Destroy(shirt);
    e.RunFrames(1);
  }
  // The logo's 20 × 20 pixels are on the chest too.
  EXPECT_GE(280, front.left);
  EXPECT_LE(299, front.right);
  EXPECT_GE(180, front.bottom);
  EXPECT_LE(199, front.top);
}

// The shipped glyph images are dropped at the end of a frame that lettered
// a shirt and read again by the next lettering, which comes out the same; a
// font made in memory, which has no file to read again, keeps its image.
TEST(ShippedFonts, IdleLetteringDropsTheGlyphImagesAndTheNextLetteringReadsThemAgain) {
  lettertest::LetteringScene s;
  themText& t = *s.lettering;
  const BitmapFontPtr inMemory = t.customFont;
  ASSERT_TRUE(ApplyShirtLayout(t, kData));
  t.KhoiD();
  auto letter = [&](eng::GameObject* shirt) {
    t.ApplyText("KOWALCZYK", "17", shirt, eng::Color::white(), "SPONSOR", "TWO", 20, 120, 20, 200, 0.2f, 0.2f,
                "FCX", nullptr);
    return lettertest::Slot(shirt, 1)->GetTexture("_DecalTex");
  };
  const eng::TexturePtr before = letter(s.Shirt(2, "Before"));
  ASSERT_GT(lettertest::CountPainted(*before), 0);

  EXPECT_TRUE(t.fontTexture && t.fontTexture2) << "kept for the rest of the frame's lettering";
  s.engine.RunFrames(themText::kKeepFontsFrames);
  EXPECT_FALSE(t.fontTexture || t.fontTexture2);
  EXPECT_FALSE(t.customFont->material()->mainTexture());

  const eng::TexturePtr after = letter(s.Shirt(2, "After"));
  EXPECT_EQ(after->pixels(), before->pixels());
  EXPECT_TRUE(t.fontTexture && t.fontTexture2);

  EXPECT_FALSE(inMemory->ReleaseImage());
  EXPECT_TRUE(inMemory->Image());
}

}  // namespace
