/*
 * Drives the line-up screen inside a running engine and checks what it shows, what its buttons
 * write to the store and which scene they lead to. A test prepares the registry and stored keys
 * first, then opens the screen, either directly through OpenLineUp or from the main menu's button,
 * because those values decide the club and the match kind. Scene changes are read only after
 * frames have run. Tests that vary the stored keys make a new Game per case, so nothing written by
 * one case reaches the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameFixture.h"
#include "clubs/SceneInLineUp.h"
#include "clubs/trainning.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;

// The same select1 means different clubs by match kind. In a league or cup it is a place inside
// the chosen block of 20: block 2 and place 5 give 2 * 20 + 5 = 45. In a friendly or in training
// it is a position among all clubs, so 25 and 33 stay as they are. Place 30 does not exist in a
// block of 20, so block 1 falls back to its first club, 20.
TEST(LineUpScreen, TheMatchKindChoosesTheClubListAndTheTacticButtons) {
  struct Case {
    const char* what;
    int trophy, isTest, select1, block;  // block: the competition the season screen chose
    int club;                            // registry position shown
    bool tacticButtons;
  };
  const Case cases[] = {
      {"friendly: a position among all clubs", 0, 0, 25, 0, 25, false},
      {"league: a place of the competition", 1, 0, 5, 2, 45, true},
      {"cup", 2, 0, 3, 0, 3, true},
      {"training: all clubs again", 1, 1, 33, 0, 33, true},
      {"a place past the competition's 20: the first", 1, 0, 30, 1, 20, true},
  };
  for (const Case& c : cases) {
    Game g;
    // The competition's list has to be filled before the screen opens, since a league or cup place
    // is looked up in it.
    g.registry->ChonTeamChoLeague(c.block);
    LineUpFriend& ed = g.OpenLineUp(c.trophy, c.select1, c.isTest);
    EXPECT_EQ(ed.Team.get(), g.registry->AllClub[static_cast<size_t>(c.club)].get()) << c.what;
    EXPECT_EQ(ed.tro, c.trophy) << c.what;
    for (eng::GameObject* b : {ed.buttonExtra.get(), ed.buttonSave.get(), ed.buttonLoad.get()})
      EXPECT_EQ(b->activeSelf(), c.tacticButtons) << c.what << ": " << b->name;
    // The header is read by child position: 0 holds the crest, 1 the club's name.
    EXPECT_EQ(ed.Clubb->child(1)->GetComponent<eng::Text>()->text, g.club().ten) << c.what;
    EXPECT_EQ(ed.Clubb->child(0)->GetComponent<eng::Image>()->sprite, g.club().logo) << c.what;
  }
}

// A card and its slot share an index, and a card is active exactly when its slot holds a player.
// The bought players separate the two match kinds: a friendly leaves slots 20 and 21 empty, a
// league match fills both, and slot 22 stays empty because only two players were bought.
TEST(LineUpScreen, CardsShowTheirSlotsAndEmptySlotsHaveNoCard) {
  Game g;
  // Two bought players: in a league match they fill slots 20 and 21.
  g.extra->cauthuE = {g.registry->AllClub[40]->GetComponent<TeamInfo>()->CauThu[0],
                      g.registry->AllClub[41]->GetComponent<TeamInfo>()->CauThu[10]};
  for (int trophy : {0, 1}) {
    g.OpenLineUp(trophy, 0);
    for (int i = 0; i < TeamLineUp::kSlots; ++i) {
      eng::GameObject* player = g.slot(i);
      eng::GameObject* card = g.card(i);
      // Fatal on a mismatch, because the checks below read the player and the card as a matching
      // pair.
      ASSERT_EQ(card->activeSelf(), player != nullptr) << "trophy " << trophy << " slot " << i;
      if (!player) continue;
      const ChiSo& p = *player->GetComponent<ChiSo>();
      // A player's pos must agree with the slot that holds it, or later swaps would work from the
      // wrong place.
      EXPECT_EQ(p.pos, i);
      EXPECT_EQ(card->GetComponent<DragPlayer>()->Playerr.get(), player);
      EXPECT_EQ(Game::NameOn(card), p.ten);
      EXPECT_EQ(card->child(0)->child(0)->GetComponent<eng::Text>()->text, p.soAo);
      EXPECT_EQ(card->child(2)->GetComponent<eng::Text>()->text, p.vitri);
      // Keepers wear the keeper's kit.
      const size_t kit = p.vitri == "GK" ? 2 : static_cast<size_t>(g.squad().kitt);
      EXPECT_EQ(card->child(0)->GetComponent<eng::Image>()->sprite, g.squad().AoQuan[kit]) << p.ten;
    }
    EXPECT_EQ(g.card(20)->activeSelf(), trophy != 0);
    EXPECT_EQ(g.card(21)->activeSelf(), trophy != 0);
    EXPECT_FALSE(g.card(22)->activeSelf());
  }
}

// Ratings show no trailing zeros and no float noise. 89.1f is really about 89.0999985, yet the
// card must read 89.1; 87 takes no decimal point, and 60.25 keeps both decimals.
TEST(LineUpScreen, RatingsReadAsWritten) {
  Game g;
  g.OpenLineUp(0, 0);
  struct Case {
    float stats;
    const char* shown;
  };
  for (const Case& c : {Case{87.0f, "87"}, Case{89.1f, "89.1"}, Case{74.9f, "74.9"}, Case{60.25f, "60.25"}}) {
    g.slot(3)->GetComponent<ChiSo>()->stats = c.stats;
    g.Drop(g.card(3), Game::At(g.card(4)));  // any swap refills the cards
    // The second swap brings the changed player back to slot 3. After the first one card 3 shows
    // the player from slot 4, so its text would say nothing about c.stats.
    g.Drop(g.card(3), Game::At(g.card(4)));
    EXPECT_EQ(g.card(3)->child(3)->GetComponent<eng::Text>()->text, c.shown);
  }
}

TEST(LineUpScreen, BackReturnsToTheScreenOfTheMatchKindAtNormalSpeed) {
  struct Case {
    int trophy;
    std::string_view scene;
  };
  for (const Case& c : {Case{0, N::kFriendly}, Case{1, N::kPreMatch}, Case{2, N::kPreMatch}}) {
    Game g;
    g.RegisterStandIn(N::kFriendly);
    g.RegisterStandIn(N::kPreMatch);
    g.OpenLineUp(c.trophy, 0);
    // A stopped clock is the starting point, so the final check for 1 can pass only if going back
    // restores the speed.
    g.engine.time().SetTimeScale(0.0f);
    g.engine.activeScene().FindObjectOfType<SceneInLineUp>()->TroLai();
    g.engine.RunFrames(1);
    EXPECT_EQ(g.engine.activeScene().name(), c.scene) << "trophy " << c.trophy;
    EXPECT_EQ(g.engine.time().timeScale(), 1.0f);
  }
}

// Training needs a stored career that names an existing club; 93 lies past the 80 clubs and is
// refused like a missing key. When it starts, select1 becomes the career's club and isTest becomes
// 1. Both keys are written even if the scene to load turns out not to be registered.
TEST(LineUpScreen, TrainingStartsOnlyWithACareerAndWritesItsKeys) {
  struct Case {
    const char* what;
    std::optional<int> career;  // "TeamToPlay"
    bool matchScene;
    bool starts;
  };
  const Case cases[] = {
      {"career, match scene built", 57, true, true},
      {"career, the scene it names not built", 57, false, true},
      {"no career", std::nullopt, true, false},
      {"a damaged career key", 93, true, false},
  };
  for (const Case& c : cases) {
    Game g;
    g.RegisterStandIn(N::kMatch);
    if (c.career) g.store().SetInt("TeamToPlay", *c.career);
    // Leaves select1 at 4 and isTest at 0, the values a refused start must not touch.
    g.OpenLineUp(1, 4);
    eng::Log::Capture log;
    auto* start = g.engine.activeScene().FindObjectOfType<trainning>();
    // SetThongTin loads the scene named in ten, so an unregistered name exercises the failed load
    // without changing the catalog.
    if (!c.matchScene) start->ten = "Nowhere";
    start->SetThongTin();
    g.engine.RunFrames(1);
    EXPECT_EQ(g.store().GetInt("select1"), c.starts ? *c.career : 4) << c.what;
    EXPECT_EQ(g.store().GetInt("isTest"), c.starts ? 1 : 0) << c.what;
    const bool loaded = g.engine.activeScene().name() == N::kMatch;
    EXPECT_EQ(loaded, c.starts && c.matchScene) << c.what;
    EXPECT_EQ(log.Contains("\"Nowhere\" is not registered"), c.starts && !c.matchScene) << c.what;
  }
}

// The screen's own buttons, pressed as a player would, from the menu.
eng::Button* ButtonOn(Game& g, const char* text) {
  // Objects are looked up by name, which for these buttons equals the caption. The result is null
  // when the active scene has no such object.
  eng::GameObject* go = g.engine.activeScene().Find(text);
  return go ? go->GetComponent<eng::Button>() : nullptr;
}

TEST(LineUpScreen, BackLeadsToTheScreenItCameFrom) {
  struct Case {
    const char* what;
    std::optional<int> career;
    std::string_view lands;
  };
  // With no career the menu opens it as for a friendly, so back is the
  // friendly set-up; with a career, the pre-match screen.
  const Case cases[] = {
      {"no career", std::nullopt, N::kFriendly},
      {"a career", 12, N::kPreMatch},
  };
  for (const Case& c : cases) {
    Game g;
    if (c.career) g.store().SetInt("TeamToPlay", *c.career);
    g.engine.LoadSceneNow(N::kMainMenu);
    g.engine.RunFrames(1);
    ButtonOn(g, "TEAM LINEUP")->onClick.Invoke();
    g.Settle();
    ASSERT_EQ(g.engine.activeScene().name(), N::kLineUp) << c.what;
    g.engine.time().SetTimeScale(0.0f);
    ButtonOn(g, "BACK")->onClick.Invoke();
    g.engine.RunFrames(1);
    EXPECT_EQ(g.engine.activeScene().name(), c.lands) << c.what;
    EXPECT_EQ(g.engine.time().timeScale(), 1.0f) << c.what;
  }
}

// The button is pressed on a screen reached from the menu, so select1 starts as the menu left it.
// Whatever the button writes, select1 must afterwards be the registry position of the club that
// was on show: 57 for the career, 0 without one.
TEST(LineUpScreen, StartTrainingIsGreyedWithoutAMatchAndOtherwiseTrainsTheClubShown) {
  struct Case {
    const char* what;
    std::optional<int> career;
    bool matchScene;
    int select1;  // written by the button (0: left as the menu wrote it)
    bool starts;
  };
  const Case cases[] = {
      {"no match scene yet", 57, false, 0, false},
      {"a career trains the user's club", 57, true, 57, true},
      {"no career trains the club shown", std::nullopt, true, 0, true},
  };
  for (const Case& c : cases) {
    Game g;
    if (c.matchScene && !g.engine.scenes().Has(N::kMatch)) g.RegisterStandIn(N::kMatch);
    if (!c.matchScene && g.engine.scenes().Has(N::kMatch)) continue;  // the match is built: nothing to grey
    if (c.career) g.store().SetInt("TeamToPlay", *c.career);
    g.engine.LoadSceneNow(N::kMainMenu);
    g.engine.RunFrames(1);
    ButtonOn(g, "TEAM LINEUP")->onClick.Invoke();
    g.Settle();
    // Taken before the press, because a successful start replaces the scene and the editor with
    // it. The club belongs to the registry, so the pointer can still be compared afterwards.
    const eng::GameObject* shown = g.editor().Team.get();
    eng::Button* training = ButtonOn(g, "START TRAINING");
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->interactable, c.matchScene) << c.what;
    // A pointer click respects interactable, whereas invoking onClick directly would run the
    // handler of a greyed button too.
    training->OnPointerClick({});
    g.engine.RunFrames(1);
    EXPECT_EQ(g.engine.activeScene().name() == N::kMatch, c.starts) << c.what;
    EXPECT_EQ(g.store().GetInt("isTest"), c.starts ? 1 : 0) << c.what;
    if (c.starts) {
      EXPECT_EQ(g.store().GetInt("select1"), c.select1) << c.what;
      EXPECT_EQ(g.registry->AllClub[static_cast<size_t>(g.store().GetInt("select1"))].get(), shown) << c.what;
    }
  }
}

}  // namespace
