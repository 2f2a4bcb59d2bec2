#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "career/OpenScene.h"
#include "match/ATeam.h"
#include "engine/ui/Button.h"
#include "scenes/SceneCatalog.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;

eng::Button* ButtonNamed(eng::Scene& scene, const std::string& text) {
  eng::GameObject* go = scene.Find(text);
  return go ? go->GetComponent<eng::Button>() : nullptr;
}

TEST(MainMenu, AScreenIsOfferedOnceItsSceneExists) {
  const struct {
    const char* button;
    std::string_view scene;
  } screens[] = {{"PLAY CAREER", N::kSeason},
                 {"FRIENDLY MATCH", N::kFriendly},
                 {"TRANSFERS", N::kTransfers},
                 {"SETTINGS", N::kSettings},
                 {"TEAM LINEUP", N::kLineUp}};
  for (bool registered : {false, true}) {
    Game g;
    g.store().SetInt("TeamToPlay", 3);  // the market wants a career
    if (registered)
      for (const auto& s : screens)
        if (!g.engine.scenes().Has(s.scene)) g.RegisterStandIn(s.scene);
    g.engine.LoadSceneNow(N::kMainMenu);
    g.engine.RunFrames(1);
    for (const auto& s : screens) {
      eng::Button* b = ButtonNamed(g.engine.activeScene(), s.button);
      ASSERT_NE(b, nullptr) << s.button;
      // The lineup and the season exist already, and so does the match the
      // friendly button plays until its own screen exists; the rest only once
      // registered.
      EXPECT_EQ(b->interactable, registered || s.scene == N::kLineUp || s.scene == N::kSeason ||
                                     s.scene == N::kFriendly || s.scene == N::kTransfers)
          << s.button;
    }
    if (!registered) {
      // A greyed button does nothing when clicked.
      ButtonNamed(g.engine.activeScene(), "SETTINGS")->OnPointerClick({});
      g.engine.RunFrames(1);
      EXPECT_EQ(g.engine.activeScene().name(), N::kMainMenu);
    }
  }
}

TEST(MainMenu, TheLineupButtonOpensTheUsersClubOrTheFirstClub) {
  struct Case {
    const char* what;
    int career;  // -1: none
    int club;    // registry position shown
    bool league;
  };
  for (const Case& c : {Case{"no career", -1, 0, false}, Case{"career in the third block", 45, 45, true},
                        Case{"career in the first block", 7, 7, true}}) {
    Game g;
    if (c.career >= 0) g.store().SetInt("TeamToPlay", c.career);
    g.store().SetInt("isTest", 1);  // left over from a training match
    g.engine.LoadSceneNow(N::kMainMenu);
    g.engine.RunFrames(1);
    ButtonNamed(g.engine.activeScene(), "TEAM LINEUP")->onClick.Invoke();
    g.Settle();
    ASSERT_EQ(g.engine.activeScene().name(), N::kLineUp) << c.what;
    EXPECT_EQ(g.editor().Team.get(), g.registry->AllClub[static_cast<size_t>(c.club)].get()) << c.what;
    EXPECT_EQ(g.editor().tro != 0, c.league) << c.what;
    EXPECT_EQ(g.editor().buttonSave->activeSelf(), c.league) << c.what;
  }
}

TEST(MainMenu, ResetSaveAsksFirstThenWipesEveryKeyAndReopensTheMenu) {
  Game g;
  g.store().SetInt("TeamToPlay", 3);
  g.store().SetString("ENGYARTatic", "0123456789ABCDEFGHIKLMNOPQRST");
  g.store().SetInt("Quality_Game", 6);
  g.engine.LoadSceneNow(N::kMainMenu);
  g.engine.RunFrames(1);
  eng::Scene& menu = g.engine.activeScene();
  eng::GameObject* confirm = menu.Find("Canvas")->FindChild("ConfirmWipe");
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->activeSelf());
  ButtonNamed(menu, "RESET SAVE")->onClick.Invoke();
  EXPECT_TRUE(confirm->activeSelf());
  EXPECT_EQ(g.store().size(), 3u);

  // The question is modal: a click anywhere behind it (here on QUIT and on
  // PLAY CAREER, with the real mouse) reaches nothing.
  g.engine.RunFrames(1);
  for (const char* behind : {"QUIT", "PLAY CAREER", "RESET SAVE"}) {
    const eng::Vector2 at = menu.Find(behind)->GetComponent<eng::RectTransform>()->screenRect().center();
    g.Mouse(at, true);
    g.Mouse(at, false);
    EXPECT_FALSE(g.engine.quitRequested()) << behind;
    EXPECT_EQ(g.engine.scenes().pending(), std::nullopt) << behind;
    EXPECT_TRUE(confirm->activeSelf()) << behind;
  }
  g.engine.RunFrames(1);
  ASSERT_EQ(&g.engine.activeScene(), &menu) << "still the menu";
  ButtonNamed(menu, "KEEP")->onClick.Invoke();
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_EQ(g.store().size(), 3u);

  ButtonNamed(menu, "RESET SAVE")->onClick.Invoke();
  ButtonNamed(g.engine.activeScene(), "DELETE")->onClick.Invoke();
  EXPECT_EQ(g.store().size(), 0u);
  g.engine.RunFrames(1);
  EXPECT_EQ(g.engine.activeScene().name(), N::kMainMenu);
  eng::GameObject* career = g.engine.activeScene().Find("Career");
  ASSERT_NE(career, nullptr);
  EXPECT_NE(career->GetComponent<eng::Text>()->text.find("No career"), std::string::npos);
}

TEST(MainMenu, TheGameStartsOnTheMenuWithTheClubsLoaded) {
  eng::Engine engine;
  std::string error;
  ASSERT_TRUE(scenes::LoadGame(engine, error)) << error;
  ASSERT_TRUE(engine.LoadSceneNow(scenes::FirstScene()));
  EXPECT_EQ(engine.activeScene().name(), N::kMainMenu);
  EXPECT_EQ(engine.sharedWorld().FindObjectOfType<ALLTem>()->AllClub.size(), 80u);
  EXPECT_NE(engine.activeScene().FindObjectOfType<OpenScene>(), nullptr);
}

}  // namespace
