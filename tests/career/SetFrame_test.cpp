// The graphics settings: the resolution rule, the defaults and stored
// values, the panel's toggles, and when the choices reach the platform.

#include "career/SetFrame.h"

#include <gtest/gtest.h>

#include <memory>

#include "career/CareerWidgets.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/GameFixture.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

// The display width is height times aspect, rounded to a whole number first; tenths are taken from
// it afterwards. For 720 at 1441/720 that is 1441, then 1441 * 7 / 10 = 1008. Rounding only at the
// end would turn 1008.7 into 1009.
TEST(GraphicsSettings, TheResolutionIsTenthsOfTheDisplayAtTheWindowsAspect) {
  const struct {
    float height, aspect;
    int quality, width, heightOut;
  } cases[] = {
      {1080, 2340.0f / 1080.0f, 8, 1872, 864},
      {720, 2.0f, 7, 1008, 504},
      {720, 1441.0f / 720.0f, 7, 1008, 504},  // 10087 / 10: the fraction is dropped
      {2, 720.25f, 10, 1440, 2},              // 1440.5 rounds to the even 1440
      {2, 720.75f, 10, 1442, 2},
      {1080, 16.0f / 9.0f, 10, 1920, 1080},
  };
  for (const auto& c : cases) {
    const SetFrame::Resolution r = SetFrame::ResolutionFor(c.height, c.aspect, c.quality);
    EXPECT_EQ(r.width, c.width) << c.height << " x " << c.aspect << " at " << c.quality;
    EXPECT_EQ(r.height, c.heightOut) << c.height << " x " << c.aspect << " at " << c.quality;
  }
}

struct Settings {
  Game g;
  SetFrame& Open() {
    g.engine.LoadSceneNow(N::kSettings);
    g.engine.RunFrames(1);
    return panel();
  }
  // Prefers the SetFrame whose ChangeQuality row is set, since the helpers below read the widgets
  // through that row. Without one it falls back to whichever is found, and the scene must hold at
  // least one.
  SetFrame& panel() {
    for (SetFrame* f : g.engine.activeScene().FindObjectsOfType<SetFrame>())
      if (f->ChangeQuality) return *f;
    return *g.engine.activeScene().FindObjectOfType<SetFrame>();
  }
  static std::string Value(const eng::Ref<eng::GameObject>& row, int child) {
    return row->child(child)->GetComponent<eng::Text>()->text;
  }
  static float Slider(SetFrame& f) {
    return f.ChangeQuality->child(W::SettingRow::kSlider)->GetComponent<eng::Slider>()->value();
  }
};

TEST(GraphicsSettings, AFreshStoreGetsTheDefaultsAndThePanelShowsThem) {
  Settings s;
  SetFrame& f = s.Open();
  EXPECT_EQ(s.g.store().GetInt("Quality_Game"), 8);
  EXPECT_EQ(s.g.store().GetInt("Fps_Game"), 60);
  EXPECT_EQ(s.g.store().GetInt("AA_Game"), 1);
  EXPECT_EQ(Settings::Value(f.ChangeQuality, W::SettingRow::kSliderValue), "8");
  EXPECT_FLOAT_EQ(Settings::Slider(f), 8);
  EXPECT_EQ(Settings::Value(f.changeFps, W::SettingRow::kToggleValue), "60");
  // antiT holds the labels and annti is the index into it, so the default of 1 shows the second
  // label.
  EXPECT_EQ(Settings::Value(f.changeAnti, W::SettingRow::kToggleValue), f.antiT[1]);
}

TEST(GraphicsSettings, StoredValuesAreReadAndOnlyClosingThePanelStoresChanges) {
  Settings s;
  s.g.store().SetInt("Quality_Game", 6);
  s.g.store().SetInt("Fps_Game", 30);
  s.g.store().SetInt("AA_Game", 0);
  SetFrame& f = s.Open();
  EXPECT_EQ(f.quality, 6);
  EXPECT_EQ(f.fpss, 30);
  EXPECT_EQ(f.annti, 0);
  EXPECT_EQ(Settings::Value(f.changeAnti, W::SettingRow::kToggleValue), f.antiT[0]);

  // The slider takes fractions but quality is a whole number: 9.4 arrives as 9, in the field and
  // in the text beside it.
  f.ChangeQuality->child(W::SettingRow::kSlider)->GetComponent<eng::Slider>()->SetValue(9.4f);
  EXPECT_EQ(f.quality, 9);
  EXPECT_EQ(Settings::Value(f.ChangeQuality, W::SettingRow::kSliderValue), "9");
  f.SetFPPS();
  EXPECT_EQ(f.fpss, 60);
  EXPECT_EQ(Settings::Value(f.changeFps, W::SettingRow::kToggleValue), "60");
  f.SetAA();
  EXPECT_EQ(f.annti, 1);
  EXPECT_EQ(s.g.store().GetInt("Quality_Game"), 6) << "nothing stored before the panel closes";

  // The keys are checked before the next frame runs, so the press itself has to store them; the
  // menu is expected only after that frame.
  s.g.engine.activeScene().Find("BACK")->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(s.g.store().GetInt("Quality_Game"), 9);
  EXPECT_EQ(s.g.store().GetInt("Fps_Game"), 60);
  EXPECT_EQ(s.g.store().GetInt("AA_Game"), 1);
  s.g.engine.RunFrames(1);
  EXPECT_EQ(s.g.engine.activeScene().name(), N::kMainMenu);
}

TEST(GraphicsSettings, TheTogglesStepThroughTheirValuesAndStayInRange) {
  Settings s;
  SetFrame& f = s.Open();
  const struct {
    // Just 60 steps down to 30. Every other value tried, even one that is neither of the two, goes
    // to 60.
    int from, to;
  } fps[] = {{60, 30}, {30, 60}, {45, 60}, {0, 60}};
  for (const auto& c : fps) {
    f.fpss = c.from;
    f.SetFPPS();
    EXPECT_EQ(f.fpss, c.to) << c.from;
  }
  // Texture steps alternate between the two labels; a value past them
  // starts over instead of reading a label that is not there.
  const struct {
    // Only 0 steps up to 1; the other values go to 0, negative ones included, so the result can
    // always index the two labels.
    int from, to;
  } steps[] = {{1, 0}, {0, 1}, {2, 0}, {7, 0}, {-3, 0}};
  for (const auto& c : steps) {
    f.annti = c.from;
    f.SetAA();
    EXPECT_EQ(f.annti, c.to) << c.from;
    EXPECT_EQ(Settings::Value(f.changeAnti, W::SettingRow::kToggleValue), f.antiT[static_cast<size_t>(c.to)]) << c.from;
  }

  // A damaged store holding 2 is read into range (and logged).
  Settings damaged;
  damaged.g.store().SetInt("AA_Game", 2);
  // The capture has to exist before the screen opens, because the stored value is read and the
  // message logged during Open.
  eng::Log::Capture log;
  SetFrame& d = damaged.Open();
  EXPECT_EQ(d.annti, 1);
  EXPECT_TRUE(log.Contains("AA_Game"));
  d.SetAA();
  EXPECT_EQ(d.annti, 0);
}

TEST(GraphicsSettings, TheChoicesReachTheScreenAtTheNextStartOfAScreenThatHoldsThem) {
  Settings s;
  // The service is added before the first scene loads, so that the menu's start already has a
  // platform to apply the settings to.
  auto& app = s.g.engine.AddService(std::make_unique<eng::Application>(s.g.engine, nullptr, ""));
  // The menu applies the defaults: 8 tenths of the 1280×720 display.
  s.g.engine.LoadSceneNow(N::kMainMenu);
  s.g.engine.RunFrames(1);
  // 1280 * 8 / 10 = 1024 and 720 * 8 / 10 = 576.
  EXPECT_EQ(app.screenWidth(), 1024);
  EXPECT_EQ(app.screenHeight(), 576);
  EXPECT_EQ(app.textureQualityLimit(), 1);
  EXPECT_EQ(app.targetFrameRate(), app.refreshRate());

  // Opening the panel reads the stored defaults, so the toggles start from 1 and 60: SetAA leads
  // to 0 and SetFPPS to 30.
  SetFrame& f = s.Open();
  f.ChangeQuality->child(W::SettingRow::kSlider)->GetComponent<eng::Slider>()->SetValue(5);
  f.SetAA();
  f.SetFPPS();
  f.CloseQuality();
  EXPECT_EQ(app.screenWidth(), 1024) << "closing the panel applies nothing";
  EXPECT_EQ(app.textureQualityLimit(), 1);

  // Loading the menu again starts a screen that reads the stored choices: 5 tenths of 1280 and 720
  // are 640 and 360, and the texture limit follows AA_Game down to 0. The panel reference f
  // belongs to the earlier scene and is not used past this point.
  s.g.engine.LoadSceneNow(N::kMainMenu);
  s.g.engine.RunFrames(1);
  EXPECT_EQ(app.screenWidth(), 640);
  EXPECT_EQ(app.screenHeight(), 360);
  EXPECT_EQ(app.textureQualityLimit(), 0);
  EXPECT_EQ(app.targetFrameRate(), app.refreshRate()) << "30 is stored and shown, never applied";
}

}  // namespace
