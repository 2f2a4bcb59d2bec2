/*
 * Runs the main menu with its real buttons and checks where they lead, what they write and when
 * they are greyed. Keys are stored before the menu loads, as its offers depend on them; a press
 * then asks for a scene, and the frames run afterwards carry out the change. Some presses go
 * through the mouse, to include hit testing and greying, while others invoke onClick directly
 * where only the effect matters. The last test starts the game through LoadGame, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "career/OpenScene.h"
#include "match/ATeam.h"
#include "engine/ui/Button.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/RectTransform.h"
#include "scenes/MainMenu.h"
#include "scenes/SceneCatalog.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;

// Takes the scene explicitly, so it also serves an engine made without the fixture. Null means
// that the scene has no object of that name.
eng::Button* ButtonNamed(eng::Scene& scene, const std::string& text) {
  eng::GameObject* go = scene.Find(text);
  return go ? go->GetComponent<eng::Button>() : nullptr;
}

TEST(MainMenu, EveryButtonOpensItsScreenAndTheMarketWaitsForACareer) {
  const struct {
    const char* button;
    std::string_view scene;
  } screens[] = {{"PLAY CAREER", N::kSeason},
                 {"FRIENDLY MATCH", N::kFriendly},
                 {"TRANSFERS", N::kTransfers},
                 {"SETTINGS", N::kSettings},
                 {"TEAM LINEUP", N::kLineUp}};
  for (bool career : {true, false}) {
    for (const auto& s : screens) {
      Game g;
      if (career) g.store().SetInt("TeamToPlay", 3);
      g.engine.LoadSceneNow(N::kMainMenu);
      g.engine.RunFrames(1);
      eng::Button* b = ButtonNamed(g.engine.activeScene(), s.button);
      ASSERT_NE(b, nullptr) << s.button;
      // Only the market depends on the career: without one, TRANSFERS is greyed and a click on it
      // leaves the menu active, while the other four screens still open.
      const bool offered = career || s.scene != N::kTransfers;
      EXPECT_EQ(b->interactable, offered) << s.button;
      // With the real mouse, so a greyed button is seen doing nothing.
      const eng::Vector2 at = b->GetComponent<eng::RectTransform>()->screenRect().center();
      g.Mouse(at, true);
      g.Mouse(at, false);
      g.engine.RunFrames(2);
      EXPECT_EQ(g.engine.activeScene().name(), offered ? s.scene : N::kMainMenu)
          << s.button << (career ? " with a career" : " without one");
    }
  }
  // A screen whose scene is missing is offered greyed.
  eng::Engine bare;
  bare.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>()).SetScreenSize(1280, 720);
  // Only the menu is registered here, so the scene behind SETTINGS does not exist.
  bare.scenes().Register(std::string(N::kMainMenu), scenes::BuildMainMenu);
  bare.LoadSceneNow(N::kMainMenu);
  bare.RunFrames(1);
  EXPECT_FALSE(ButtonNamed(bare.activeScene(), "SETTINGS")->interactable);
}

// With a career the editor opens in league mode on the user's club, and 45 must come out as 45,
// which is place 5 of the block starting at 40. Without one it opens as for a friendly, on club 0
// and with no save button.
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
    // A set isTest makes the editor read select1 against all clubs, so a leftover value must not
    // disturb the club or the mode.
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
  // Differs from the default of 8, so reading 8 at the end proves that the old value was wiped and
  // written anew.
  g.store().SetInt("Quality_Game", 6);
  g.engine.LoadSceneNow(N::kMainMenu);
  g.engine.RunFrames(1);
  eng::Scene& menu = g.engine.activeScene();
  eng::GameObject* confirm = menu.Find("Canvas")->FindChild("ConfirmWipe");
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->activeSelf());
  // The menu has written the graphics settings it lacked.
  const size_t keys = g.store().size();
  // Three keys come from this test; the menu adds Fps_Game and AA_Game and leaves the stored
  // Quality_Game alone.
  EXPECT_EQ(keys, 5u);
  ButtonNamed(menu, "RESET SAVE")->onClick.Invoke();
  EXPECT_TRUE(confirm->activeSelf());
  // Asking the question must not delete anything yet.
  EXPECT_EQ(g.store().size(), keys);

  // The question is modal: a click anywhere behind it (here on QUIT and on
  // PLAY CAREER, with the real mouse) reaches nothing.
  g.engine.RunFrames(1);
  for (const char* behind : {"QUIT", "PLAY CAREER", "RESET SAVE"}) {
    const eng::Vector2 at = menu.Find(behind)->GetComponent<eng::RectTransform>()->screenRect().center();
    g.Mouse(at, true);
    g.Mouse(at, false);
    EXPECT_FALSE(g.engine.quitRequested()) << behind;
    // A pending scene would show that the click reached PLAY CAREER, even before a frame carries
    // out the load.
    EXPECT_EQ(g.engine.scenes().pending(), std::nullopt) << behind;
    EXPECT_TRUE(confirm->activeSelf()) << behind;
  }
  g.engine.RunFrames(1);
  // Compares the scene object, not its name, since a reopened menu would have the same name.
  ASSERT_EQ(&g.engine.activeScene(), &menu) << "still the menu";
  ButtonNamed(menu, "KEEP")->onClick.Invoke();
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_EQ(g.store().size(), keys);

  ButtonNamed(menu, "RESET SAVE")->onClick.Invoke();
  ButtonNamed(g.engine.activeScene(), "DELETE")->onClick.Invoke();
  // Read before the next frame, while the store is still empty: the new menu refills it when it
  // starts. From here on the scene is fetched afresh, because the reload replaces the one menu
  // refers to.
  EXPECT_EQ(g.store().size(), 0u);
  g.engine.RunFrames(1);
  EXPECT_EQ(g.engine.activeScene().name(), N::kMainMenu);
  // The new menu writes the graphics defaults again once it starts.
  g.engine.RunFrames(1);
  EXPECT_EQ(g.store().GetInt("Quality_Game"), 8);
  EXPECT_EQ(g.store().GetInt("Fps_Game"), 60);
  EXPECT_EQ(g.store().GetInt("AA_Game"), 1);
  eng::GameObject* career = g.engine.activeScene().Find("Career");
  ASSERT_NE(career, nullptr);
  EXPECT_NE(career->GetComponent<eng::Text>()->text.find("No career"), std::string::npos);
}

// The clubs live in the shared world, outside the menu's own scene, so they are looked up there.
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
