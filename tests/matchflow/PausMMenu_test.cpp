// The pause menu: its replay only where one can return to the paused moment,
// the replay speeds, the lineup button, and the three settings read at the
// start, followed while their panel is open and stored on request.

#include <gtest/gtest.h>

#include <string>

#include "clubs/LineUpInGame.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "matchflow/FlowFixture.h"
#include "matchflow/HudWidgets.h"
#include "matchflow/MatchText.h"

namespace {

using flowtest::Flow;

// The text carries no padding and no stray digits: 8 gives "8" rather than "8.0", and 0.3f gives
// "0.3" although the float holds only a value close to it. The settings labels further down are
// expected in the same form.
TEST(MatchText, NumbersReadInTheirShortestForm) {
  struct Case {
    float v;
    const char* text;
  };
  const Case cases[] = {{8, "8"}, {60, "60"}, {0.3f, "0.3"}, {22.5f, "22.5"}, {105, "105"}, {0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(MatchText::ShortestDecimal(c.v), c.text);
}

// The tint tells the player whether a replay is offered, since the button takes the press in both
// states.
eng::Color ReplayTint(Flow& f) { return f.flow->buttonReP->GetComponent<eng::Image>()->color; }

TEST(PauseMenu, OffersAReplayOnlyWithTheBallLooseInPlay) {
  struct Case {
    const char* what;
    bool inPlay, held;
    bool offered;
  };
  const Case cases[] = {
      {"in play and loose", true, false, true},
      {"held by a player", true, true, false},
      {"a dead-ball set-up", false, false, false},
  };
  for (const Case& c : cases) {
    Flow f;
    f.Start();
    if (c.inPlay) f.InPlay();
    // A non-null parentt marks the ball as held. The ball's own object serves as the holder,
    // because the test needs no particular player, only a pointer that is not null.
    f.ball->parentt = c.held ? f.ballObject : nullptr;
    f.flow->OpenPauMenu();
    EXPECT_EQ(f.timeScale(), 0) << c.what;
    EXPECT_TRUE(f.flow->PauseM->activeSelf()) << c.what;
    EXPECT_EQ(ReplayTint(f), c.offered ? HudWidgets::kReplayOn : HudWidgets::kReplayOff) << c.what;
    // The press must reach the button in every case, even when no replay is offered. A refusal
    // therefore shows in the panels: the menu stays open, xemL stays closed and stopTimee stays
    // false.
    ASSERT_TRUE(Flow::Press(f.flow->PauseM.get(), "REPLAY")) << c.what;
    EXPECT_EQ(f.flow->xemL->activeSelf(), c.offered) << c.what;
    EXPECT_EQ(f.flow->PauseM->activeSelf(), !c.offered) << c.what;
    EXPECT_EQ(f.flow->stopTimee, c.offered) << c.what << ": the clock stands during the replay";
    if (!c.offered) continue;
    EXPECT_FALSE(f.flow->GocPP->activeSelf()) << c.what;
    EXPECT_FALSE(f.flow->buttonPau->activeSelf()) << c.what;
    ASSERT_TRUE(Flow::Press(f.flow->xemL.get(), "STOP"));
    EXPECT_TRUE(f.flow->PauseM->activeSelf());
    EXPECT_FALSE(f.flow->xemL->activeSelf());
    EXPECT_TRUE(f.flow->GocPP->activeSelf() && f.flow->buttonPau->activeSelf());
    EXPECT_EQ(f.timeScale(), 0) << "still paused at the paused moment";
    // STOP only swaps the replay panel for the menu. The time scale stays 0 and stopTimee stays
    // set, so the match clock cannot move until TiepTucNow clears the flag.
    EXPECT_TRUE(f.flow->stopTimee) << "until continue";
    f.flow->TiepTucNow();
    EXPECT_FALSE(f.flow->stopTimee);
  }
}

TEST(PauseMenu, ReplaySpeedsActOnlyWhileAReplayPlays) {
  Flow f;
  f.Start();
  const struct {
    const char* button;
    float scale;
  } speeds[] = {{"1x", 1}, {"0.3x", 0.3f}, {"II", 0}};
  f.flow->xemL->SetActive(true);
  for (const auto& s : speeds) {
    // None of the buttons sets 0.7, so an ignored press can be told from one that acted. It is set
    // again for each button because the round before leaves that button's own scale, 0 after "II".
    f.engine.time().SetTimeScale(0.7f);
    f.replay->play = false;
    ASSERT_TRUE(Flow::Press(f.flow->xemL.get(), s.button)) << s.button;
    EXPECT_FLOAT_EQ(f.timeScale(), 0.7f) << s.button << ": no replay";
    f.replay->play = true;
    Flow::Press(f.flow->xemL.get(), s.button);
    EXPECT_FLOAT_EQ(f.timeScale(), s.scale) << s.button;
  }
}

TEST(PauseMenu, TheLineupOpensExceptInAShootOutOrAfterTheEnd) {
  struct Case {
    const char* what;
    bool shootOut, ended;
    bool opens;
  };
  const Case cases[] = {{"in play", false, false, true}, {"in a shoot-out", true, false, false}, {"after the end", false, true, false}};
  for (const Case& c : cases) {
    Flow f;
    auto* panel = f.scene().CreateGameObject("LineUp")->AddComponent<LineUpInGame>();
    panel->Linee = f.scene().CreateGameObject("Panel");
    // The panel starts closed, so finding it active later can only come from the LINEUP press.
    panel->Linee->SetActive(false);
    f.Start();
    f.match->SutLuanLuu = c.shootOut;
    f.match->isEnd = c.ended;
    f.flow->OpenPauMenu();
    ASSERT_TRUE(Flow::Press(f.flow->PauseM.get(), "LINEUP"));
    EXPECT_EQ(panel->Linee->activeSelf(), c.opens) << c.what;
  }
}

// A first match stores the scene's own values; a stored setting is applied
// at the start (out of range ones clamped) and shown, in its shortest text,
// once the settings panel is open; SAVE stores what the sliders hold.
TEST(Settings, AreReadAtTheStartFollowedWhileOpenAndStoredOnSave) {
  // The first three numbers go into the store, the next three are what the scene must hold right
  // after Start. The camera value is used as it is, while light and volume are divided by ten: 8
  // gives intensity 0.8 and 4 gives listener volume 0.4.
  struct Case {
    const char* what;
    bool stored;
    float cameraDis, lightGame, volume;        // stored
    float fov, intensity, listener;            // applied at the start
    const char* camLabel;
    const char* lightLabel;
    const char* soundLabel;
  };
  // In the last case Start applies the stored numbers as they are, a field of view of 60 and an
  // intensity of 3. The labels read 45 and 20 once the panel is open, as the sliders go no
  // further.
  const Case cases[] = {
      {"nothing stored yet", false, 0, 0, 0, 30, 1, 1, "Camera distance: 30", "Light: 10", "Sound: 10"},
      {"stored", true, 38, 8, 4, 38, 0.8f, 0.4f, "Camera distance: 38", "Light: 8", "Sound: 4"},
      {"stored beyond the sliders", true, 60, 30, 10, 60, 3, 1, "Camera distance: 45", "Light: 20", "Sound: 10"},
  };
  for (const Case& c : cases) {
    Flow f;
    eng::Store& store = f.engine.store();
    if (c.stored) {
      store.SetFloat("CameraDis", c.cameraDis);
      store.SetFloat("lightGame", c.lightGame);
      store.SetFloat("Volume", c.volume);
    }
    f.Start();
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, c.fov) << c.what;
    EXPECT_FLOAT_EQ(f.cameraMove->distanceToBall, c.fov) << c.what << ": the camera keeps it when it follows the ball";
    EXPECT_FLOAT_EQ(f.light->intensity, c.intensity) << c.what;
    EXPECT_FLOAT_EQ(f.engine.service<eng::Audio>()->listenerVolume(), c.listener) << c.what;
    // With no key in the store, Start must write the scene's values itself. The light is stored as
    // 10 for an intensity of 1, in the sliders' scale and not the scene's.
    if (!c.stored) {
      EXPECT_FLOAT_EQ(store.GetFloat("CameraDis"), 30) << c.what;
      EXPECT_FLOAT_EQ(store.GetFloat("lightGame"), 10) << c.what;
      EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 10) << c.what;
    }
    f.flow->OpenPauMenu();
    ASSERT_TRUE(Flow::Press(f.flow->PauseM.get(), "SETTINGS"));
    // The labels are read after one frame with the panel open, because they follow the sliders
    // frame by frame.
    f.Frames(1);
    EXPECT_EQ(Flow::Text(f.flow->camDis->child(0)), c.camLabel) << c.what;
    EXPECT_EQ(Flow::Text(f.flow->lightB->child(0)), c.lightLabel) << c.what;
    EXPECT_EQ(Flow::Text(f.flow->audiSlide->child(0)), c.soundLabel) << c.what;
  }

  // Moved and saved, then read back by the next match.
  Flow first;
  first.Start();
  first.flow->OpenPauMenu();
  Flow::Press(first.flow->PauseM.get(), "SETTINGS");
  first.flow->camDis->child(1)->GetComponent<eng::Slider>()->SetValue(24);
  first.flow->lightB->child(1)->GetComponent<eng::Slider>()->SetValue(14);
  first.flow->audiSlide->child(1)->GetComponent<eng::Slider>()->SetValue(3);
  // Moving a slider changes nothing in the scene until a frame runs with the panel open; then 14
  // on the light slider becomes intensity 1.4.
  first.Frames(1);
  EXPECT_FLOAT_EQ(first.camera->fieldOfView, 24) << "applied at once";
  EXPECT_FLOAT_EQ(first.light->intensity, 1.4f);
  ASSERT_TRUE(Flow::Press(first.flow->settingMenu.get(), "SAVE"));
  EXPECT_FALSE(first.flow->settingMenu->activeSelf());
  Flow next;
  // Each Flow has its own store, so the three saved keys are carried over by hand. This must come
  // before next.Start(), which is where the settings are read.
  for (const char* key : {"CameraDis", "lightGame", "Volume"})
    next.engine.store().SetFloat(key, first.engine.store().GetFloat(key));
  next.Start();
  EXPECT_FLOAT_EQ(next.camera->fieldOfView, 24);
  EXPECT_FLOAT_EQ(next.light->intensity, 1.4f);
  EXPECT_FLOAT_EQ(next.engine.service<eng::Audio>()->listenerVolume(), 0.3f);
}

}  // namespace
