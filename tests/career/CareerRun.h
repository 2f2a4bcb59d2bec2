#pragma once
// League rounds and cup weeks played through the career's own screens,
// headless. A league round: the season screen's button, the calendar's Play,
// the pre-match screen's Watch, then the match scene, whose set-up simulates
// the round's other fixtures. The match is not played out: the test sets the
// final score and side A's scorer on the match manager, and the round is
// saved the way leaving a finished match saves it, then the season screen
// opens again (the match scene's first list position). A cup week goes the
// same way through the cup calendar when the user's club has a tie, and
// otherwise through the cup calendar's Auto button.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "career/C_Calendar.h"
#include "career/LCalendar.h"
#include "career/SeasonM.h"
#include "clubs/ChiSo.h"
#include "clubs/ChisoCup.h"
#include "clubs/TeamLineUp.h"
#include "engine/ui/Button.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"
#include "matchflow/SelectTeam.h"
#include "scenes/GameFixture.h"

namespace careertest {

// One fixture of a saved round: places and goals.
struct Result {
  int home, away, homeGoals, awayGoals;
};

struct PlayedRound {
  int round = 0;
  std::vector<Result> results;  // all ten, the played one included
  long reward = 0;              // what side A's result paid
};

inline void Press(gametest::Game& g, eng::GameObject* button) {
  ASSERT_NE(button, nullptr);
  button->GetComponent<eng::Button>()->onClick.Invoke();
  g.engine.RunFrames(2);  // the switch takes effect at the frame's end; the next frame starts the scene
}

// Opens the season screen; true when it says a league round is next.
inline bool SeasonSaysLeague(gametest::Game& g) {
  g.engine.LoadSceneNow(scenes::SceneNames::kSeason);
  g.engine.RunFrames(1);
  return g.store().GetInt("LeagueOrCup") == 1 && g.store().GetInt("WeekOfLeague") <= 19;
}

// From the season screen to the saved round, side A's match ending g1-g2
// (a goal of side A's is credited to its centre forward).
inline PlayedRound PlayLeagueRound(gametest::Game& g, int g1, int g2) {
  namespace N = scenes::SceneNames;
  PlayedRound played;
  EXPECT_TRUE(SeasonSaysLeague(g));
  played.round = g.store().GetInt("WeekOfLeague");
  g.engine.activeScene().FindObjectOfType<SeasonM>()->Calend();
  g.engine.RunFrames(2);
  EXPECT_EQ(g.engine.activeScene().name(), N::kLeagueCalendar);
  Press(g, g.engine.activeScene().FindObjectOfType<LCalendar>()->buttonPlay.get());
  EXPECT_EQ(g.engine.activeScene().name(), N::kPreMatch);
  Press(g, g.engine.activeScene().Find("WATCH"));
  EXPECT_EQ(g.engine.activeScene().name(), N::kMatch);

  SelectTeam& st = *g.engine.activeScene().FindObjectOfType<SelectTeam>();
  MatchMa& match = *g.engine.activeScene().FindObjectOfType<MatchMa>();
  EXPECT_EQ(st.Home.size(), 10u);
  for (size_t i = 0; i < st.Home.size() && i < st.Away.size(); ++i) {
    const int h = st.Home[i], a = st.Away[i];
    if (h == st.doi1 || h == st.doi2) {
      const bool userHome = h == st.doi1;
      played.results.push_back({h, a, userHome ? g1 : g2, userHome ? g2 : g1});
      continue;
    }
    const ATeam& home = *g.registry->Team[static_cast<size_t>(h)]->GetComponent<ATeam>();
    played.results.push_back({h, a, home.goalF, home.goalA});
  }
  match.goal1 = g1;
  match.goal2 = g2;
  auto& scorers = match.team1->GetComponent<TeamLineUp>()->cauthuGhiBan;
  scorers.clear();
  if (g1 > 0) {
    eng::GameObject* striker = match.team1->GetComponent<TeamLineUp>()->CaT[9].get();
    striker->GetComponent<ChiSo>()->goal = g1;
    scorers.emplace_back(striker);
  }
  played.reward = (g1 == g2 ? 2'000'000 : 1'500'000) + (g1 > g2 ? 1'500'000 : 0);
  st.SaveLeague();
  g.engine.LoadSceneNow(N::kSeason);
  g.engine.RunFrames(1);
  return played;
}

// The cup calendar as the season screen's button opens it.
inline C_Calendar& OpenCup(gametest::Game& g) {
  g.engine.LoadSceneNow(scenes::SceneNames::kCupCalendar);
  g.engine.RunFrames(1);
  return *g.engine.activeScene().FindObjectOfType<C_Calendar>();
}

// Accepts the week the cup calendar shows (its Auto button); the screen opens
// again on the next week.
inline void AcceptCupWeek(gametest::Game& g) {
  Press(g, g.engine.activeScene().FindObjectOfType<C_Calendar>()->buttonAuto.get());
  EXPECT_EQ(g.engine.activeScene().name(), scenes::SceneNames::kCupCalendar);
}

struct PlayedCupWeek {
  int week = 0;
  bool userPlayed = false;
  long reward = 0;  // what the user's match paid (0 when he had no tie)
};

// From the season screen (which says a cup week is next) to the saved week:
// the user's tie through Play, pre-match Watch and the match, ending g1-g2
// (a level knock-out tie goes to the user on penalties when `userWinsShootOut`),
// or, without a tie, the Auto button.
inline PlayedCupWeek PlayCupWeek(gametest::Game& g, int g1, int g2, bool userWinsShootOut = true) {
  namespace N = scenes::SceneNames;
  PlayedCupWeek played;
  played.week = g.store().GetInt("WeekOfCup");
  g.engine.activeScene().FindObjectOfType<SeasonM>()->Calend();
  g.engine.RunFrames(2);
  EXPECT_EQ(g.engine.activeScene().name(), N::kCupCalendar);
  C_Calendar& cal = *g.engine.activeScene().FindObjectOfType<C_Calendar>();
  if (!cal.userPlays()) {
    EXPECT_TRUE(cal.buttonAuto->activeSelf()) << "week " << played.week;
    EXPECT_FALSE(cal.buttonPlay->activeSelf()) << "week " << played.week;
    AcceptCupWeek(g);
  } else {
    played.userPlayed = true;
    EXPECT_TRUE(cal.buttonPlay->activeSelf()) << "week " << played.week;
    EXPECT_FALSE(cal.buttonAuto->activeSelf()) << "week " << played.week;
    Press(g, cal.buttonPlay.get());
    EXPECT_EQ(g.engine.activeScene().name(), N::kPreMatch);
    Press(g, g.engine.activeScene().Find("WATCH"));
    EXPECT_EQ(g.engine.activeScene().name(), N::kMatch);
    SelectTeam& st = *g.engine.activeScene().FindObjectOfType<SelectTeam>();
    MatchMa& match = *g.engine.activeScene().FindObjectOfType<MatchMa>();
    EXPECT_EQ(st.cup, 2);
    match.goal1 = g1;
    match.goal2 = g2;
    match.goalPen1 = match.goalPen2 = 0;
    if (g1 == g2 && played.week >= 4) (userWinsShootOut ? match.goalPen1 : match.goalPen2) = 5;
    match.team1->GetComponent<TeamLineUp>()->cauthuGhiBan.clear();
    const int t1 = g1 + match.goalPen1, t2 = g2 + match.goalPen2;
    played.reward = (t1 == t2 ? 3'000'000 : 2'000'000) + (t1 > t2 ? 2'000'000 : 0);
    st.SaveCup();
  }
  g.engine.LoadSceneNow(N::kSeason);
  g.engine.RunFrames(1);
  return played;
}

}  // namespace careertest
