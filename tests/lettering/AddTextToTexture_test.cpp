// The single-font lettering test component and its composer.

#include <gtest/gtest.h>

#include "LetteringFixtures.h"
#include "engine/core/Log.h"
#include "lettering/AddTextToTexture.h"
#include "lettering/TextToTexture.h"

namespace {

using lettertest::Glyph;
using lettertest::GlyphsOnRow;

// Feeds the Space key at the input step of each frame, as a device would.
struct SpaceKey : eng::EngineService {
  bool held = false;
  void PollInput(eng::Input& input) override { input.SetKey(eng::Key::Space, held); }
};

struct TestShirt {
  eng::Engine engine;
  // The member initializer calls into engine, so engine must stay declared above key. The service
  // itself is handed over to the engine; this pointer only lets Frame change the key.
  SpaceKey* key = &engine.AddService(std::make_unique<SpaceKey>());
  AddTextToTexture* tester = nullptr;
  eng::MeshRenderer* renderer = nullptr;

  // Slot 1 is the one that takes the lettering, so passing 1 for slots builds a shirt without it;
  // decal() must not be called on such a shirt.
  explicit TestShirt(int slots = 2) {
    eng::GameObject* go = engine.activeScene().CreateGameObject("Shirt");
    renderer = go->AddComponent<eng::MeshRenderer>();
    for (int i = 0; i < slots; ++i) renderer->sharedMaterials.push_back(std::make_shared<eng::Material>("Shirt"));
    tester = go->AddComponent<AddTextToTexture>();
    tester->customFont = lettertest::MakeFont(lettertest::PrintableAscii());
    tester->fontCountX = lettertest::kCountX;
    tester->fontCountY = lettertest::kCountY;
    tester->text = "AB";
    tester->textS = "12";
    tester->textPlacementX = 30;
    tester->textPlacementY = 10;
    tester->textSx = 60;
    tester->textSy = 40;
    tester->decalTextureSize = 128;
    // The key is still up in this frame, so the component gets started without lettering anything.
    engine.RunFrames(1);  // Start
  }
  void Frame(bool space) {
    // Set before the engine's frame, because PollInput passes the value on during that frame.
    key->held = space;
    engine.Frame(1.0 / 60.0);
  }
  eng::TexturePtr decal() const { return renderer->materials()[1]->GetTexture("_DecalTex"); }
};

TEST(AddTextToTexture, SpaceLettersOnceUntilTheLetteringIsTakenOff) {
  TestShirt s;
  EXPECT_EQ(s.decal(), nullptr);
  s.Frame(true);
  const eng::TexturePtr first = s.decal();
  ASSERT_TRUE(first);
  EXPECT_TRUE(s.tester->hasTextTextureBeenSet());
  EXPECT_EQ(s.tester->mat(), s.renderer->materials()[1]);

  // A frame with the key up makes the next one a new press instead of a key still held.
  s.Frame(false);
  s.Frame(true);  // a second press
  s.tester->ApplyText();  // and the button
  // Compares texture pointers, so composing the same picture again would fail here too.
  EXPECT_EQ(s.decal(), first);

  s.tester->thoiApply();
  EXPECT_EQ(s.decal(), nullptr);
  EXPECT_FALSE(s.tester->hasTextTextureBeenSet());
  s.Frame(false);
  s.Frame(true);
  ASSERT_TRUE(s.decal());
  // first still keeps the old texture alive, so the new one cannot turn up at the same address.
  EXPECT_NE(s.decal(), first);
}

TEST(AddTextToTexture, DrawsItsStringsAsGivenFromTheirPlaces) {
  TestShirt s;
  s.tester->text = "ABCDEFGHIJKLMNOPQRST";  // 20 characters: no cut, no centring
  eng::Log::Capture log;
  s.tester->ApplyText();
  const eng::TexturePtr tex = s.decal();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 128);
  const auto name = GlyphsOnRow(*tex, 10);
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.front(), (Glyph{u'A', 30}));
  // The 2 starts 3 px after the 1, well inside its 10 px cell: the pen moves by the character's
  // width, not the cell's.
  EXPECT_EQ(GlyphsOnRow(*tex, 40), (std::vector<Glyph>{{u'1', 60}, {u'2', 63}}));
  // The name runs to the right edge; each glyph past it is dropped with a line.
  EXPECT_LT(name.back().x + 10, 128);
  // Makes sure at least one glyph was dropped, so the count below cannot pass as 0 equal to 0.
  EXPECT_LT(name.size(), 20u);
  EXPECT_EQ(static_cast<size_t>(log.Count("Letter Falls Outside Bounds of Texture")), 20u - name.size());
}

TEST(AddTextToTexture, WithoutASecondSlotItLogsAndStaysReady) {
  TestShirt s(1);
  eng::Log::Capture log;
  s.tester->ApplyText();
  EXPECT_TRUE(log.Contains("material slot 1"));
  // The flag stays false when nothing was applied, so a later attempt is not taken for a repeat.
  EXPECT_FALSE(s.tester->hasTextTextureBeenSet());
}

TEST(AddTextToTexture, DefaultWidthsIncludeTheQuoteAndTheBackslash) {
  TestShirt s;
  const std::vector<float> w = s.tester->DefaultCharacterKerning();
  // One width for each code from 32 to 126, indexed by code - 32: the quote (34) is entry 2, the
  // backslash (92) entry 60.
  ASSERT_EQ(w.size(), 95u);
  EXPECT_EQ(w['"' - 32], 0.256f);
  EXPECT_EQ(w['\\' - 32], 0.201f);
  EXPECT_EQ(w['@' - 32], 0.731f);
  // Two entries short of the 95 above, so code - 32 is not a valid index for every character here:
  // ~ would be 94.
  EXPECT_EQ(s.tester->perCharacterKern.size(), 93u);
}

TEST(TextToTexture, WidthPlusTrailingBufferSumsAdvancesAndOneWholeGlyph) {
  // Z is in the font but gets no width here, which gives the cases below a character that does not
  // advance.
  const TextToTexture composer(lettertest::MakeFont(lettertest::PrintableAscii()), lettertest::kCountX,
                               lettertest::kCountY, std::vector<PerCharacterKerning>{{"A", 0.5f}, {"i", 0.16f}},
                               false);
  struct Case {
    std::u16string text;
    float scale;
    int width;
  };
  // Cells are 10 px: at scale 2.5 a glyph is 25 px, A advances 12.5, i 4.
  for (const Case& k : {Case{u"", 2.5f, 0}, Case{u"A", 2.5f, 25}, Case{u"AA", 2.5f, 37}, Case{u"AiA", 2.5f, 41},
                        Case{u"Z", 2.5f, 25}, Case{u"ZZ", 2.5f, 25}}) {
    // Every character adds its advance and the last one a whole glyph, cut to whole pixels at the
    // end: AA is 12.5 + 25 = 37.5, so 37; AiA is 12.5 + 4 + 25 = 41.5, so 41; ZZ is 0 + 25.
    EXPECT_EQ(composer.CalcTextWidthPlusTrailingBuffer(k.text, 999, k.scale), k.width)
        << std::string(k.text.begin(), k.text.end());
  }
}

}  // namespace
