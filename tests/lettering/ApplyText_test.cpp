// The shirt entry points: which slot gets what, how names and numbers are cut,
// reversed and placed, and the logo stamp.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LetteringFixtures.h"
#include "engine/core/Log.h"

namespace {

using lettertest::CodePixel;
using lettertest::Glyph;
using lettertest::GlyphsOnRow;
using lettertest::LetteringScene;
using lettertest::Slot;

const eng::Color kInk{0.1f, 0.2f, 0.9f, 1.0f};

struct Club {
  std::string sponsor1 = "SPON", sponsor2 = "CO";
  int s1x = 20, s1y = 120, s2x = 20, s2y = 200;
  std::string shortName = "FCX";
  eng::SpritePtr logo;
};

void Letter(themText& t, eng::GameObject* shirt, const std::string& name, const std::string& number,
            const Club& c = {}) {
  t.ApplyText(name, number, shirt, kInk, c.sponsor1, c.sponsor2, c.s1x, c.s1y, c.s2x, c.s2y, 0.25f, 0.25f,
              c.shortName, c.logo);
}

eng::TexturePtr Decal(eng::GameObject* shirt, int slot) { return Slot(shirt, slot)->GetTexture("_DecalTex"); }

// A logo, opaque and coloured by position; with `soft`, pixel (2, 2) has
// alpha 254.
eng::SpritePtr MakeLogo(int w = 40, int h = 40, bool soft = true) {
  auto t = std::make_shared<eng::Texture2D>(w, h);
  t->name = "crest";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
  if (soft) t->SetPixel32(2, 2, {200, 0, 0, 254});
  return eng::Sprite::FromTexture(t);
}

class ApplyText : public ::testing::Test {
 protected:
  void SetUp() override { s.engine.RunFrames(1); }
  themText& t() { return *s.lettering; }
  LetteringScene s;
};

TEST_F(ApplyText, NameIsCutToEightWhenTenOrLongerReversedAndCentred) {
  struct Case {
    std::string name;
    std::u16string drawn;  // left to right in the texture
    int startX;
  };
  const Case cases[] = {
      {"A", u"A", 140},
      {"ABCDEFGH", u"HGFEDCBA", 105},
      {"ABCDEFGHI", u"IHGFEDCBA", 100},
      {"ABCDEFGHIJ", u"HGFEDCBA", 105},
      {"ABCDEFGHIJKLM", u"HGFEDCBA", 105},
      // Characters, not bytes: Å is one of the ten (and the font lacks it).
      {"\xC3\x85" "BCDEFGHIJ", u"HGFEDCB", 105},
  };
  for (const Case& k : cases) {
    eng::GameObject* shirt = s.Shirt(2);
    eng::Log::Capture log;
    Letter(t(), shirt, k.name, "");
    const auto glyphs = GlyphsOnRow(*Decal(shirt, 1), 10);
    EXPECT_EQ(lettertest::Codes(glyphs), k.drawn) << k.name;
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.front().x, k.startX) << k.name;
  }
}

TEST_F(ApplyText, NumberStartsAt205WithTwoCharactersElseAt225) {
  struct Case {
    std::string number;
    std::u16string drawn;
    int startX;
  };
  for (const Case& k : {Case{"9", u"9", 225}, Case{"10", u"01", 205}, Case{"123", u"321", 225}}) {
    eng::GameObject* shirt = s.Shirt(2);
    Letter(t(), shirt, "", k.number);
    const auto glyphs = GlyphsOnRow(*Decal(shirt, 1), 40);
    EXPECT_EQ(lettertest::Codes(glyphs), k.drawn) << k.number;
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.front().x, k.startX) << k.number;
  }
}

TEST_F(ApplyText, SponsorLinesAppearOnlyWhenTheClubHasThem) {
  eng::GameObject* both = s.Shirt(2);
  Letter(t(), both, "A", "1", Club{});
  EXPECT_EQ(lettertest::CodesOnRow(*Decal(both, 1), 120), u"SPON");
  EXPECT_EQ(lettertest::CodesOnRow(*Decal(both, 1), 200), u"CO");
  // The short name keeps its order, at 15 % of font 2's 40 px cells.
  EXPECT_EQ(Decal(both, 1)->GetPixel32(210, 182).r, u'F');

  eng::GameObject* none = s.Shirt(2);
  Letter(t(), none, "A", "1", Club{.sponsor1 = "", .sponsor2 = "", .logo = nullptr});
  EXPECT_EQ(lettertest::CodesOnRow(*Decal(none, 1), 120), u"");
  EXPECT_EQ(lettertest::CodesOnRow(*Decal(none, 1), 200), u"");
  EXPECT_EQ(Decal(none, 1)->GetPixel32(210, 182).r, u'F');
}

// Blank lettering is the composer run with one space as name and number: with
// a font whose space cell is painted, that cell shows at (41, 1) and at
// (1, textSy), and nothing else does.
void ExpectBlank(const eng::TexturePtr& tex, const themText& t) {
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), t.decalTextureSize);
  EXPECT_EQ(GlyphsOnRow(*tex, 1), (std::vector<Glyph>{{u' ', 41}}));
  EXPECT_EQ(GlyphsOnRow(*tex, t.textSy), (std::vector<Glyph>{{u' ', 1}}));
  EXPECT_EQ(lettertest::CountPainted(*tex), 200);
}

TEST_F(ApplyText, MatchShirtGetsLetteringOnSlotOneAndBlankOnSlotZero) {
  eng::GameObject* shirt = s.Shirt(2);
  Letter(t(), shirt, "AB", "7", Club{.logo = MakeLogo()});
  EXPECT_EQ(lettertest::Codes(GlyphsOnRow(*Decal(shirt, 1), 10)), u"BA");
  EXPECT_EQ(Slot(shirt, 1)->GetColor("_Color2"), kInk);
  ExpectBlank(Decal(shirt, 0), t());
  EXPECT_EQ(Slot(shirt, 0)->GetColor("_Color2"), kInk);
  // Only the lettering slot's base gets the logo.
  EXPECT_EQ(Slot(shirt, 1)->mainTexture()->GetPixel32(290, 190), eng::Color32(20, 20, 7, 255));
  EXPECT_EQ(Slot(shirt, 0)->mainTexture()->GetPixel32(290, 190), eng::Color32(90, 90, 90, 255));
}

TEST_F(ApplyText, PreviewShirtGetsLetteringOnSlotTwoAndBlanksOnZeroAndOne) {
  eng::GameObject* shirt = s.Shirt(3);
  t().ApplyTextIcon("H", "9", shirt, kInk, "SPON", "", 20, 120, 20, 200, 0.25f, 0.25f, "FCX", MakeLogo());
  EXPECT_EQ(lettertest::Codes(GlyphsOnRow(*Decal(shirt, 2), 10)), u"H");
  EXPECT_EQ(lettertest::Codes(GlyphsOnRow(*Decal(shirt, 2), 40)), u"9");
  EXPECT_EQ(Slot(shirt, 2)->mainTexture()->GetPixel32(290, 190), eng::Color32(20, 20, 7, 255));
  for (int i : {0, 1}) {
    ExpectBlank(Decal(shirt, i), t());
    EXPECT_EQ(Slot(shirt, i)->GetColor("_Color2"), kInk);
    EXPECT_EQ(Slot(shirt, i)->mainTexture()->GetPixel32(290, 190), eng::Color32(90, 90, 90, 255));
  }
}

// Shirts wear shared blanks and stamped bases; what a player sees must not
// depend on it: lettering one shirt anew (a substitute, a kit toggle on the
// preview) changes that shirt and leaves every other shirt's pictures as
// they were.
TEST_F(ApplyText, LetteringOneShirtAnewLeavesEveryOtherShirtsPicturesAsTheyWere) {
  eng::GameObject* a = s.Shirt(2, "A");
  eng::GameObject* b = s.Shirt(2, "B");
  eng::GameObject* preview = s.Shirt(3, "Preview");
  Letter(t(), a, "AB", "7", Club{.logo = MakeLogo()});
  Letter(t(), b, "CD", "8", Club{.logo = MakeLogo()});
  t().ApplyTextIcon("H", "9", preview, kInk, "SPON", "", 20, 120, 20, 200, 0.25f, 0.25f, "FCX", MakeLogo());
  // The same blank and the same stamped base on a side cost one picture.
  EXPECT_EQ(Decal(a, 0), Decal(b, 0));
  EXPECT_EQ(Slot(a, 1)->mainTexture(), Slot(b, 1)->mainTexture());
  EXPECT_NE(Decal(a, 1), Decal(b, 1));

  struct Seen {
    eng::GameObject* shirt;
    int slot;
    std::vector<eng::Color32> decal, base;
  };
  std::vector<Seen> before;
  for (auto [shirt, slots] : {std::pair{b, 2}, std::pair{preview, 3}})
    for (int i = 0; i < slots; ++i)
      before.push_back({shirt, i, Decal(shirt, i)->pixels(), Slot(shirt, i)->mainTexture()->pixels()});

  // A no longer wears the logo it shared with B, nor B's lettering.
  Letter(t(), a, "XY", "10", Club{.logo = MakeLogo(40, 40, false)});
  EXPECT_EQ(lettertest::Codes(GlyphsOnRow(*Decal(a, 1), 10)), u"YX");
  EXPECT_EQ(Slot(a, 1)->mainTexture()->GetPixel32(281, 181), eng::Color32(2, 2, 7, 255));
  for (const Seen& k : before) {
    EXPECT_EQ(Decal(k.shirt, k.slot)->pixels(), k.decal) << k.shirt->name << " slot " << k.slot;
    EXPECT_EQ(Slot(k.shirt, k.slot)->mainTexture()->pixels(), k.base) << k.shirt->name << " slot " << k.slot;
  }
  EXPECT_EQ(Slot(b, 1)->mainTexture()->GetPixel32(281, 181), eng::Color32(90, 90, 90, 255));
  EXPECT_EQ(lettertest::Codes(GlyphsOnRow(*Decal(b, 1), 10)), u"DC");
}

TEST_F(ApplyText, OnlyThisShirtsOwnMaterialsChange) {
  eng::GameObject* a = s.Shirt(2, "A");
  eng::GameObject* b = s.Shirt(0, "B");
  auto* rb = b->GetComponent<eng::MeshRenderer>();
  rb->sharedMaterials = a->GetComponent<eng::MeshRenderer>()->sharedMaterials;
  const eng::MaterialPtr shared = rb->sharedMaterials[1];
  const eng::TexturePtr sharedBase = shared->mainTexture();
  Letter(t(), a, "AB", "7", Club{.logo = MakeLogo()});
  EXPECT_EQ(shared->GetTexture("_DecalTex"), nullptr);
  EXPECT_EQ(shared->mainTexture(), sharedBase);
  EXPECT_EQ(sharedBase->GetPixel32(290, 190), eng::Color32(90, 90, 90, 255));
  EXPECT_EQ(Slot(b, 1)->GetTexture("_DecalTex"), nullptr);
}

TEST_F(ApplyText, LetteringTwiceStampsTheStampedBaseToTheSamePixels) {
  eng::GameObject* shirt = s.Shirt(2);
  const eng::TexturePtr kitBase = Slot(shirt, 1)->mainTexture();
  const std::vector<eng::Color32> kitPixels = kitBase->pixels();
  Letter(t(), shirt, "AB", "7", Club{.logo = MakeLogo()});
  const std::vector<eng::Color32> first = Slot(shirt, 1)->mainTexture()->pixels();
  Letter(t(), shirt, "AB", "7", Club{.logo = MakeLogo()});
  EXPECT_EQ(Slot(shirt, 1)->mainTexture()->pixels(), first);
  EXPECT_NE(first, kitPixels);
  EXPECT_EQ(kitBase->pixels(), kitPixels);
}

TEST(ApplyTextBeforeStart, EntryPointRunsTheSetUpFirst) {
  LetteringScene s;  // no frame has run: Start has not been called
  eng::GameObject* shirt = s.Shirt(2);
  Letter(*s.lettering, shirt, "AB", "7");
  EXPECT_EQ(s.lettering->kerningValues.size(), 96u);
  EXPECT_EQ(GlyphsOnRow(*Decal(shirt, 1), 10), (std::vector<Glyph>{{u'B', 135}, {u'A', 139}}));
}

// What the callers are expected to provide may be missing; each missing piece
// skips only the step that needs it, with a log line.
TEST_F(ApplyText, MissingPiecesSkipTheirStepWithALogLine) {
  {
    eng::Log::Capture log;
    Letter(t(), nullptr, "A", "1");
    eng::GameObject* bare = s.engine.activeScene().CreateGameObject("Bare");
    Letter(t(), bare, "A", "1");
    EXPECT_EQ(log.Count("has no renderer"), 2);
  }
  {
    eng::GameObject* one = s.Shirt(1);
    eng::Log::Capture log;
    Letter(t(), one, "A", "1");
    EXPECT_TRUE(log.Contains("has no material slot 1"));
    ExpectBlank(Decal(one, 0), t());
  }
  {
    eng::GameObject* shirt = s.Shirt(2);
    Slot(shirt, 1)->SetTexture("_MainTex", nullptr);
    eng::Log::Capture log;
    Letter(t(), shirt, "A", "1", Club{.logo = MakeLogo()});
    EXPECT_TRUE(log.Contains("has no _MainTex"));
    EXPECT_EQ(Slot(shirt, 1)->mainTexture(), nullptr);
    EXPECT_EQ(lettertest::Codes(GlyphsOnRow(*Decal(shirt, 1), 10)), u"A");
  }
  {
    eng::GameObject* shirt = s.Shirt(2);
    const eng::TexturePtr base = Slot(shirt, 1)->mainTexture();
    eng::Log::Capture log;
    Letter(t(), shirt, "A", "1", Club{.logo = nullptr});
    EXPECT_TRUE(log.Contains("no logo"));
    EXPECT_EQ(Slot(shirt, 1)->mainTexture(), base);
  }
  {
    eng::GameObject* two = s.Shirt(2);
    eng::Log::Capture log;
    t().ApplyTextIcon("H", "9", two, kInk, "", "", 0, 0, 0, 0, 0.25f, 0.25f, "FCX", nullptr);
    EXPECT_TRUE(log.Contains("has no material slot 2"));
    ExpectBlank(Decal(two, 0), t());
    ExpectBlank(Decal(two, 1), t());
  }
}

// The logo stamp on its own.
TEST(LogoStamp, CopiesTheBaseAndWritesOnlyOpaqueLogoPixels) {
  LetteringScene s;
  auto base = std::make_shared<eng::Texture2D>(300, 200, true);
  base->Fill({90, 90, 90, 255});
  const auto before = base->pixels();
  const eng::SpritePtr logo = MakeLogo();  // 40 wide: every second logo pixel
  const eng::TexturePtr stamped = s.lettering->taoTexture(base, logo->texture);

  EXPECT_EQ(base->pixels(), before);
  ASSERT_NE(stamped, base);
  EXPECT_EQ(stamped->width(), 300);
  EXPECT_EQ(stamped->height(), 200);
  EXPECT_FALSE(stamped->mipmaps());
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      const bool inStamp = x >= 280 && x <= 299 && y >= 180 && y <= 199;
      eng::Color32 want{90, 90, 90, 255};
      // Logo pixel (2, 2) has alpha 254: never blended, the base shows.
      if (inStamp && !(x == 281 && y == 181))
        want = {static_cast<std::uint8_t>((x - 280) * 2), static_cast<std::uint8_t>((y - 180) * 2), 7, 255};
      ASSERT_EQ(stamped->GetPixel32(x, y), want) << x << "," << y;
    }
  }
}

TEST(LogoStamp, OddSizesStayInsideBothTextures) {
  struct Case {
    const char* what;
    int baseW, baseH, logoW, logoH;
    eng::Color32 at290x190;  // expected pixel of the copy (when inside it)
    int stamped;             // pixels that differ from the base
    bool logged;
  };
  const eng::Color32 grey{90, 90, 90, 255};
  const Case cases[] = {
      // Narrower than 20: step 0, all 400 pixels take the logo's (0, 0).
      {"step 0", 300, 200, 10, 10, {0, 0, 7, 255}, 400, false},
      // Wider than tall: rows past the logo's top keep the base.
      {"flat logo", 300, 200, 40, 20, grey, 200, true},
      // A base smaller than the stamp: clipped to it.
      {"small base", 290, 190, 40, 40, {}, 100, true},
      {"tiny base", 16, 16, 40, 40, {}, 0, true},
  };
  for (const Case& k : cases) {
    LetteringScene s;
    auto base = std::make_shared<eng::Texture2D>(k.baseW, k.baseH);
    base->Fill(grey);
    eng::Log::Capture log;
    const eng::TexturePtr stamped = s.lettering->taoTexture(base, MakeLogo(k.logoW, k.logoH, false)->texture);
    int changed = 0;
    for (size_t i = 0; i < stamped->pixels().size(); ++i) changed += stamped->pixels()[i] == grey ? 0 : 1;
    EXPECT_EQ(changed, k.stamped) << k.what;
    if (stamped->InBounds(290, 190)) {
      EXPECT_EQ(stamped->GetPixel32(290, 190), k.at290x190) << k.what;
    }
    EXPECT_EQ(!log.lines().empty(), k.logged) << k.what;
  }
}

}  // namespace
