// The match flow in the game's own match scene: the kick-offs and the ends
// of every period, and the last league round's title ceremony.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "career/LCalendar.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "scenes/MatchHud.h"
#include "scenes/SceneNames.h"
#include "match/Bongg.h"
#include "match/MatchFixture.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"

namespace {

bool Press(eng::GameObject* root, std::string_view name) {
  eng::GameObject* go = root ? root->FindChild(name) : nullptr;
  eng::Button* b = go ? go->GetComponent<eng::Button>() : nullptr;
  if (!b || !go->activeInHierarchy()) return false;
  b->OnPointerClick({});
  return true;
}

PausM& Flow(matchtest::Match& m) { return *m.scene().FindObjectOfType<PausM>(); }

// Past the intro (the camera's end of it starts the match).
void StartMatch(matchtest::Match& m) {
  m.RunSeconds(3.1f);
  m.scene().FindObjectOfType<CameraMove>()->DungLai();
}

// The ball in play, loose in the middle band, and the clock at the period's
// end: the period ends, and its screen is up 2 s later.
void PlayOnToTheEnd(matchtest::Match& m) {
  MatchMa& match = m.match();
  match.isPlay = true;
  match.bong->GetComponent<Bongg>()->parentt = nullptr;  // kicked
  match.bong->transform()->SetPosition({1, 0.1f, 9});  // where nobody stands
  Flow(m).timer = Flow(m).timeOver;
  m.RunSeconds(2.2f);
}

// The side that kicked off the first half kicks off the first period of
// extra time, the other the second half and the second period; every period
// start swaps the ends; the shoot-out starts with side A.
TEST(MatchFlowScene, KickOffsAndEndsOfEveryPeriod) {
  matchtest::Match m(3);
  m.Friendly(0, 1, true);
  StartMatch(m);
  PausM& flow = Flow(m);
  MatchMa& match = m.match();
  ATeam& a = *m.side(0);
  ATeam& b = *m.side(1);
  const bool aFirst = a.KickOf;
  ASSERT_NE(aFirst, b.KickOf) << "one side kicks off the match";
  ASSERT_NE(a.BenTrai, b.BenTrai);
  struct Period {
    const char* name;
    bool aKicks;
  };
  const Period periods[] = {{"second half", !aFirst}, {"extra time", aFirst}, {"second period of extra time", !aFirst}};
  for (const Period& p : periods) {
    const bool aLeft = a.BenTrai;
    PlayOnToTheEnd(m);
    ASSERT_FALSE(match.isPlay) << p.name << ": the period before it ended";
    ASSERT_FALSE(match.isEnd) << p.name << ": a level friendly is not decided";
    flow.TiepTucNow();
    m.RunSeconds(0.5f);
    EXPECT_EQ(a.TA, p.aKicks) << p.name;
    EXPECT_EQ(b.TA, !p.aKicks) << p.name;
    EXPECT_EQ(a.BenTrai, !aLeft) << p.name;
    EXPECT_EQ(b.BenTrai, aLeft) << p.name;
  }
  PlayOnToTheEnd(m);
  flow.TiepTucNow();
  EXPECT_TRUE(match.SutLuanLuu);
  EXPECT_TRUE(a.GetFoul) << "side A kicks first";
  m.RunFrames(1);
  EXPECT_FALSE(match.checkKik) << "no throw-ins, corners or goal kicks in a shoot-out";
}

// The last league round, watched: the round is saved when the user
// continues at full time and, only when his club then tops the table, the
// podium carries its name; leaving afterwards saves nothing again.
TEST(MatchFlowScene, TheLastLeagueRoundSavesOnContinueAndCrownsOnlyTheLeader) {
  for (bool leader : {true, false}) {
    matchtest::Match m(5);
    ALLTem& registry = *m.registry;
    registry.ChonTeamChoLeague(0);
    std::vector<int> order(20), home, away;
    std::iota(order.begin(), order.end(), 0);
    LCalendar::PairRound(order, 20, 19, home, away);
    eng::Store& store = m.engine.store();
    for (size_t i = 0; i < home.size(); ++i) {
      store.SetInt("HomeLeague" + std::to_string(i), home[i]);
      store.SetInt("AwayLeague" + std::to_string(i), away[i]);
    }
    const int user = home[0], rival = away[0];
    for (auto [key, value] : {std::pair<const char*, int>{"trophy", 1}, {"select1", user}, {"select2", rival},
                              {"MathIsKnockOut", 0}, {"MathIsFinal", 1}, {"isTest", 0}, {"WeekOfLeague", 19}})
      store.SetInt(key, value);
    // Eighteen wins so far, for the user's club or for another.
    const int best = leader ? user : home[3];
    store.SetInt(registry.Team[static_cast<size_t>(best)]->GetComponent<TeamInfo>()->tenSave + "Leaguewin", 18);
    for (int place : {user, rival}) {
      registry.Team[static_cast<size_t>(place)]->GetComponent<ATeam>()->AI = false;
      registry.Team[static_cast<size_t>(place)]->GetComponent<TeamLineUp>()->Home = place == user;
    }
    registry.Team[static_cast<size_t>(user)]->GetComponent<ATeam>()->Autom = true;
    m.Open();
    StartMatch(m);
    PausM& flow = Flow(m);
    MatchMa& match = m.match();
    ASSERT_TRUE(match.isFinal && !match.isKnockOUT);
    flow.timeOver = 93;  // the second half's end
    PlayOnToTheEnd(m);
    ASSERT_TRUE(match.isEnd) << "a league match ends at full time";
    EXPECT_EQ(store.GetInt("WeekOfLeague"), 19) << "nothing saved before continuing";
    ASSERT_TRUE(Press(flow.xemQC.get(), scenes::MatchButtons::kPeriodContinue));
    EXPECT_EQ(store.GetInt("WeekOfLeague"), 20) << "the round is saved on continuing";
    m.RunFrames(1);
    eng::GameObject* podium = nullptr;
    for (eng::GameObject* root : m.scene().roots())
      if (root->name == "Podium" && root->activeSelf()) podium = root;
    if (leader) {
      ASSERT_NE(podium, nullptr) << "the champions' podium";
      EXPECT_EQ(podium->child(4)->child(0)->GetComponent<eng::TextMesh>()->text,
                match.team1->GetComponent<TeamInfo>()->ten);
      EXPECT_TRUE(flow.GocPP->activeSelf()) << "the score box stays";
    } else {
      EXPECT_EQ(podium, nullptr) << "no title, no podium";
    }
    flow.QuitAndSave();
    m.RunFrames(1);
    EXPECT_EQ(store.GetInt("WeekOfLeague"), 20) << "not saved twice";
    EXPECT_EQ(m.engine.activeScene().name(), scenes::SceneNames::kSeason);
  }
}

}  // namespace
