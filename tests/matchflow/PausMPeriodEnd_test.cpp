// Closing a period or the match: the frozen period-end screen with the
// possession and the round's other results, leaving the match and the
// forfeit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clubs/ALLTem.h"
#include "clubs/ChisoCup.h"
#include "engine/core/Transform.h"
#include "matchflow/FlowFixture.h"
#include "matchflow/HudWidgets.h"
#include "match/MatchFixture.h"
#include "matchflow/MatchFlowHooks.h"

namespace {

using flowtest::Flow;
using HudWidgets::ChildAt;

// Side A's share of the running clock, shown home first.
TEST(Possession, IsShownHomeFirstAndHalvesWithNoRunningClock) {
  // po is the running clock in seconds and po1 the part of it counted for side A. The bar's scale
  // is the home side's share: 60 of 100 gives 0.6 with A at home and 1 - 0.6 = 0.4 with A away.
  struct Case {
    bool aHome;
    float po, po1;
    float scale;
    const char* home;
    const char* away;
  };
  // With po at 0 there is nothing to divide by, so both sides show half. The texts round halves to
  // even and still add up to 100: 125 of 200 is 62.5 and 37.5, shown as 62% and 38%, while 127 of
  // 200 is 63.5 and 36.5, shown as 64% and 36%.
  const Case cases[] = {
      {true, 100, 60, 0.6f, "60%", "40%"},
      {false, 100, 60, 0.4f, "40%", "60%"},
      {true, 0, 0, 0.5f, "50%", "50%"},        // no second of running clock
      {true, 200, 125, 0.625f, "62%", "38%"},  // 62.5 rounds to even
      {true, 200, 127, 0.635f, "64%", "36%"},
  };
  for (const Case& c : cases) {
    Flow f;
    f.SetHome(c.aHome);
    f.Start();
    f.flow->po = c.po;
    f.flow->po1 = c.po1;
    f.flow->OpenPauMenu();
    eng::GameObject* bar = f.flow->Possesion.get();
    // The bar keeps the exact share, 0.625 for 125 of 200; only the texts are rounded.
    EXPECT_NEAR(bar->child(0)->transform()->localScale().x, c.scale, 1e-5f) << c.home;
    EXPECT_EQ(Flow::Text(bar->child(1)), c.home);
    EXPECT_EQ(Flow::Text(bar->child(2)), c.away);
  }
}

// A competition of twenty places in the registry, each club with its
// short name and the score text its simulated fixture left.
struct Round {
  // Club i scores i % 4, so an expected row can be worked out from its two indexes: C1 against C18
  // reads 1-2. Club 5 alone carries "(P)", to show that the mark passes into the row unchanged.
  // The tests build this before Start, with the registry already in place when the match begins.
  explicit Round(Flow& f) {
    eng::GameObject* reg = f.scene().CreateGameObject("Registry");
    registry = reg->AddComponent<ALLTem>();
    for (int i = 0; i < 20; ++i) {
      eng::GameObject* club = f.scene().CreateGameObject("Club" + std::to_string(i));
      club->AddComponent<TeamInfo>()->tenShort = "C" + std::to_string(i);
      club->AddComponent<ChisoCup>()->tisoHT = std::to_string(i % 4) + (i == 5 ? "(P)" : "");
      registry->Team.emplace_back(club);
    }
    f.setup->AllT = reg;
  }
  ALLTem* registry;
};

// Joins each visible row as home, score, away, which are its children 1, 4 and 3. Hidden rows are
// skipped, so a round with fewer fixtures than the list has rows gives a shorter result.
std::vector<std::string> ShownRows(Flow& f) {
  std::vector<std::string> out;
  eng::GameObject* rows = ChildAt(f.flow->Trankhac.get(), {1});
  for (int i = 0; i < rows->childCount(); ++i) {
    eng::GameObject* row = rows->child(i);
    if (row->activeSelf())
      out.push_back(Flow::Text(row->child(1)) + " " + Flow::Text(row->child(4)) + " " + Flow::Text(row->child(3)));
  }
  return out;
}

TEST(PeriodEndScreen, FreezesTheGameTwoSecondsAfterTheWhistleWithTheAdOffer) {
  Flow f;
  f.Start();
  // Side A had the ball for 7 of 10 seconds, which is the 70% expected on the card below.
  f.flow->po = 10, f.flow->po1 = 7;
  f.EndPeriod();
  EXPECT_FALSE(f.flow->buttonPau->activeSelf());
  // The two waits of 1.9 s and 0.2 s stand on either side of the two-second delay: the game still
  // runs at 1.9 s and is frozen at 2.1 s.
  f.Seconds(1.9f);
  EXPECT_EQ(f.timeScale(), 1) << "the sides react first";
  EXPECT_FALSE(f.flow->xemQC->activeSelf());
  f.Seconds(0.2f);
  EXPECT_EQ(f.timeScale(), 0);
  EXPECT_TRUE(f.flow->xemQC->activeSelf());
  EXPECT_TRUE(f.flow->buttonPau->activeSelf());
  EXPECT_EQ(Flow::Text(f.flow->Possesion->child(1)), "70%");
  EXPECT_FALSE(f.flow->Trankhac->activeSelf()) << "half-time: no other results";
  f.Frames(1);  // the card follows the panel within the frame
  EXPECT_TRUE(f.flow->Possesion->activeInHierarchy()) << "the match card shows with the period-end panel";
  EXPECT_EQ(Flow::Text(f.flow->xemQC->child(0)), "HALF TIME");
  // Continuing from the panel starts the second half.
  ASSERT_TRUE(Flow::Press(f.flow->xemQC.get(), scenes::MatchButtons::kPeriodContinue));
  EXPECT_FALSE(f.flow->xemQC->activeSelf());
  EXPECT_EQ(f.timeScale(), 1);
  EXPECT_EQ(f.flow->timer, 45);
  // The match card follows the panel on the next frame, so it is still shown right after the press
  // and must be read one frame later.
  f.Frames(1);
  EXPECT_FALSE(f.flow->Possesion->activeInHierarchy());
}

TEST(PeriodEndScreen, ContinuingFromThePauseMenuOpenedOverItLeavesNeitherOverTheNextPeriod) {
  Flow f;
  f.Start();
  f.EndPeriod();
  f.Seconds(2.1f);
  ASSERT_TRUE(f.flow->xemQC->activeSelf());
  // Its pause button is back: the user pauses instead of pressing the
  // panel's own CONTINUE, then continues from the menu.
  ASSERT_TRUE(Flow::Press(f.flow->buttonPau->parent(), scenes::MatchButtons::kPause));
  ASSERT_TRUE(f.flow->PauseM->activeSelf());
  // Continuing from the menu has to do the work of the panel's own button as well: start the
  // second half and close xemQC, which was open underneath. Otherwise the half-time panel would
  // cover running play.
  ASSERT_TRUE(Flow::Press(f.flow->PauseM.get(), scenes::MatchButtons::kContinue));
  EXPECT_EQ(f.flow->timer, 45) << "the second half has started";
  EXPECT_FALSE(f.flow->PauseM->activeSelf());
  EXPECT_FALSE(f.flow->xemQC->activeSelf()) << "the half-time panel does not stay over the second half";
  f.Frames(1);
  EXPECT_FALSE(f.flow->Possesion->activeInHierarchy()) << "nor the match card with its shade";
}

TEST(PeriodEndScreen, AtTheEndListsTheRoundsOtherResultsInFixtureOrder) {
  struct Case {
    const char* what;
    int cup;
    std::vector<int> home, away;
    int doi1, doi2;
    std::vector<std::string> rows;
  };
  // The user's own fixture is the one that pairs doi1 with doi2. In the league round that is 3
  // against 16, so nine of ten rows remain; in the quarter-final it is 2 against 6, so three of
  // four remain. The others keep the order of Home and Away.
  const Case cases[] = {
      {"a league round: every fixture but the user's, in order",
       1,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       {19, 18, 17, 16, 15, 14, 13, 12, 11, 10},
       3,
       16,
       {"C0 0-3 C19", "C1 1-2 C18", "C2 2-1 C17", "C4 0-3 C15", "C5 1(P)-2 C14", "C6 2-1 C13", "C7 3-0 C12",
        "C8 0-3 C11", "C9 1-2 C10"}},
      {"a cup quarter-final: the other three, a shoot-out's (P) kept",
       2,
       {1, 5, 2, 3},
       {0, 4, 6, 7},
       2,
       6,
       {"C1 1-0 C0", "C5 1(P)-0 C4", "C3 3-3 C7"}},
  };
  for (const Case& c : cases) {
    Flow f;
    Round round(f);
    f.setup->cup = c.cup;
    f.setup->Home = c.home;
    f.setup->Away = c.away;
    f.setup->doi1 = c.doi1;
    f.setup->doi2 = c.doi2;
    f.Start();
    f.flow->timeOver = 93;  // full time of a drawn league match: decided
    f.EndPeriod();
    f.Seconds(2.1f);
    ASSERT_TRUE(f.match->isEnd) << c.what;
    EXPECT_TRUE(f.flow->Trankhac->activeSelf()) << c.what;
    EXPECT_EQ(ShownRows(f), c.rows) << c.what;
  }
}

TEST(PeriodEndScreen, TheAdOfferLeadsToThePauseMenu) {
  Flow f;
  f.Start();
  f.EndPeriod();
  f.Seconds(2.1f);
  f.flow->xemqcNow();
  EXPECT_FALSE(f.flow->xemQC->activeSelf());
  EXPECT_TRUE(f.flow->PauseM->activeSelf());
  EXPECT_EQ(f.timeScale(), 0) << "frozen until continue";
}

// Takes the place of the hook that opens a scene and notes the position asked for, so a test can
// see where the match would go. The hook keeps a pointer to this object: declare it after the
// Flow, keep it alive while the flow can still leave, and do not copy it, as a copy would receive
// nothing.
struct Opened {
  explicit Opened(Flow& f) {
    f.scene().System<MatchFlowHooks>().openScene = [this](int i) { positions.push_back(i); };
  }
  std::vector<int> positions;
};

TEST(Leaving, ADecidedMatchLeavesByItsModeARunningOneAsksFirst) {
  struct Case {
    const char* what;
    int cup;
    bool ended, training;
    std::vector<int> opened;
    bool asks;
  };
  // A league or cup match opens position 0 and a friendly, cup 0, opens position 1. A training
  // match also has cup 0 but opens position 0, so isTest has to be looked at before the mode; it
  // also leaves without asking although isEnd is false.
  const Case cases[] = {
      {"a finished league match", 1, true, false, {0}, false},
      {"a finished cup match", 2, true, false, {0}, false},
      {"a finished friendly", 0, true, false, {1}, false},
      {"a training match", 0, false, true, {0}, false},
      {"a running league match", 1, false, false, {}, true},
  };
  for (const Case& c : cases) {
    Flow f;
    Opened opened(f);
    f.setup->cup = c.cup;
    f.match->isTest = c.training;
    f.Start();
    f.InPlay();
    f.match->isEnd = c.ended;
    f.flow->QuitAndSave();
    EXPECT_EQ(opened.positions, c.opened) << c.what;
    EXPECT_EQ(f.flow->EndM->activeSelf(), c.asks) << c.what;
    if (c.asks) {
      EXPECT_TRUE(f.match->isPlay) << c.what << ": nothing else happens";
    }
  }
}

// The forfeit is a 0-3 defeat of side A whatever stood, in a shoot-out too:
// the shoot-out goals go, so 3-0 up on penalties does not read as level.
TEST(Leaving, TheForfeitIsAlwaysADefeat) {
  struct Case {
    const char* what;
    int cup;
    int goal1, goal2, pen1, pen2;
    int opened;
  };
  const Case cases[] = {
      {"league, 2-0 up", 1, 2, 0, 0, 0, 0},
      {"cup shoot-out, 3-0 up on penalties", 2, 1, 1, 3, 0, 0},
      {"friendly", 0, 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Flow f;
    Opened opened(f);
    f.setup->cup = c.cup;
    f.Start();
    f.InPlay();
    f.match->goal1 = c.goal1, f.match->goal2 = c.goal2, f.match->goalPen1 = c.pen1, f.match->goalPen2 = c.pen2;
    f.match->SutLuanLuu = c.pen1 + c.pen2 > 0;
    f.flow->QuitAndSave();
    ASSERT_TRUE(f.flow->EndM->activeSelf()) << c.what;
    ASSERT_TRUE(Flow::Press(f.flow->EndM.get(), scenes::MatchButtons::kForfeit)) << c.what;
    EXPECT_EQ(f.match->goal1, 0) << c.what;
    EXPECT_EQ(f.match->goal2, 3) << c.what;
    // The result is decided on goals plus shoot-out goals. With the three penalties left in place
    // the totals would be 0 + 3 against 3 + 0, a level score, so the forfeit has to clear them.
    EXPECT_LT(f.match->goal1 + f.match->goalPen1, f.match->goal2 + f.match->goalPen2) << c.what << ": a defeat";
    EXPECT_TRUE(f.match->isEnd && !f.match->isPlay && !f.match->isStart) << c.what;
    EXPECT_EQ(f.flow->timeOver, 200) << c.what << ": no period can start";
    EXPECT_EQ(opened.positions, std::vector<int>{c.opened}) << c.what;
  }
}

// The same forfeit saved as the cup saves a quarter-final: a defeat's
// reward, and side B through, even 3-0 up in the shoot-out.
TEST(Leaving, AForfeitInACupShootOutIsSavedAsADefeat) {
  matchtest::Match m;
  ALLTem& registry = *m.registry;
  registry.ChonTeamChoCup(0);
  eng::Store& store = m.engine.store();
  // The forfeit must also move the cup on by one round, from 4 to the 5 expected at the end. Gold
  // starts at 0 so that the final amount is the reward alone.
  store.SetInt("WeekOfCup", 4);
  store.SetInt("Gold", 0);
  eng::GameObject* manager = m.scene().CreateGameObject("Manager");
  auto* match = manager->AddComponent<MatchMa>();
  match->SetEnabled(false);
  auto* setup = manager->AddComponent<SelectTeam>();
  setup->SetEnabled(false);
  setup->AllT = registry.gameObject();
  setup->cup = 2;
  setup->doi1 = 2, setup->doi2 = 5;
  match->team1 = registry.Team[2];
  match->team2 = registry.Team[5];
  auto* flow = manager->AddComponent<PausM>();
  flow->SetEnabled(false);
  flow->match = match;
  // The match stands at 1-1 in a running shoot-out that side A leads 3-0, the state in which
  // penalties left uncleared would change who goes through.
  match->isStart = match->isPlay = match->SutLuanLuu = true;
  match->goal1 = match->goal2 = 1;
  match->goalPen1 = 3;
  flow->QuitNgay();
  EXPECT_EQ(store.GetLong("Gold"), 2'000'000) << "a cup defeat's reward";
  // A club's cup goals are stored under its own tenSave followed by a fixed suffix. Places 2 and 5
  // are the clubs of sides A and B, so the stored 0 and 3 are the forfeit's score.
  const auto key = [&](int place) { return registry.Team[static_cast<size_t>(place)]->GetComponent<TeamInfo>()->tenSave; };
  EXPECT_FLOAT_EQ(store.GetFloat(key(2) + "CupgoalTK"), 0);
  EXPECT_FLOAT_EQ(store.GetFloat(key(5) + "CupgoalTK"), 3) << "side B goes through";
  EXPECT_EQ(store.GetInt("WeekOfCup"), 5);
}

}  // namespace
