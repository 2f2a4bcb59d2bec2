// The end of a season: the user's league ranked into final places, the
// other blocks' places drawn, the weeks back at 1 and the season screen
// reloaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "career/CareerWidgets.h"
#include "career/SeasonM.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/GameFixture.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;

TEST(NextSeason, RandomUCVIsAnOrderOfEveryNumberBelowItsCount) {
  eng::Random random(7);
  for (int n = -2; n <= 20; ++n) {
    std::vector<int> order = SeasonM::RandomUCV(random, n);
    ASSERT_EQ(static_cast<int>(order.size()), std::max(n, 0)) << n;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> every(static_cast<size_t>(std::max(n, 0)));
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(sorted, every) << n;
  }
  // Not the same order every time: two draws of 20 differ.
  EXPECT_NE(SeasonM::RandomUCV(random, 20), SeasonM::RandomUCV(random, 20));
}

struct SeasonEnd {
  Game g;
  explicit SeasonEnd(int club) {
    g.store().SetInt("TeamToPlay", club);
    g.store().SetInt("WeekOfLeague", 20);
    g.store().SetInt("WeekOfCup", 7);
  }
  const TeamInfo& Info(int v) { return *g.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamInfo>(); }
  void Record(int v, int win, int draw, int lose, int goalsFor, int goalsAgainst) {
    const std::string& k = Info(v).tenSave;
    g.store().SetInt(k + "Leaguewin", win);
    g.store().SetInt(k + "Leaguedraw", draw);
    g.store().SetInt(k + "Leaguelose", lose);
    g.store().SetInt(k + "LeagueGoalF", goalsFor);
    g.store().SetInt(k + "LeagueGoalA", goalsAgainst);
  }
  int Place(int v) { return g.store().GetInt(Info(v).tenSave + "Leaguepos", -1); }
  SeasonM& Season() {
    g.engine.LoadSceneNow(N::kSeason);
    g.engine.RunFrames(1);
    return *g.engine.activeScene().FindObjectOfType<SeasonM>();
  }
};

TEST(NextSeason, TheLeagueIsRankedByPointsThenDifferenceThenGoalsAsTheTableSortsIt) {
  SeasonEnd e(23);  // block 1: registry positions 20 to 39
  // A, B and C first in the list with the same difference and goals: A 5
  // points, B 5, C 7. The sort brings C forward and leaves B before A.
  e.Record(20, 1, 2, 16, 3, 3);
  e.Record(21, 0, 5, 14, 3, 3);
  e.Record(22, 2, 1, 16, 3, 3);
  // Equal points and difference: more goals scored ranks higher.
  e.Record(30, 1, 0, 18, 4, 2);
  e.Record(31, 1, 0, 18, 5, 3);
  SeasonM& season = e.Season();
  const eng::Ref<SeasonM> before(&season);
  EXPECT_TRUE(season.seasonOver());
  season.Calend();
  ASSERT_TRUE(season.resetSeason->activeSelf());
  season.resetSeason->FindChild("Box")->FindChild("NEXT SEASON")->GetComponent<eng::Button>()->onClick.Invoke();

  EXPECT_EQ(e.Place(22), 0);
  EXPECT_EQ(e.Place(21), 1);
  EXPECT_EQ(e.Place(20), 2);
  EXPECT_EQ(e.Place(31), 3);
  EXPECT_EQ(e.Place(30), 4);
  std::vector<int> places;
  for (int v = 20; v < 40; ++v) places.push_back(e.Place(v));
  std::sort(places.begin(), places.end());
  std::vector<int> every(20);
  std::iota(every.begin(), every.end(), 0);
  EXPECT_EQ(places, every) << "each place once";

  EXPECT_EQ(e.g.store().GetInt("WeekOfLeague"), 1);
  EXPECT_EQ(e.g.store().GetInt("WeekOfCup"), 1);
  e.g.engine.RunFrames(2);
  EXPECT_FALSE(before) << "the season screen was loaded again";
  SeasonM& next = *e.g.engine.activeScene().FindObjectOfType<SeasonM>();
  EXPECT_EQ(next.Calen->child(CareerWidgets::SeasonPanel::kLabel)->GetComponent<eng::Text>()->text, "league - Game 1");
  EXPECT_EQ(next.Team.get(), e.g.registry->AllClub[23].get());
}

TEST(NextSeason, TheOtherBlocksDrawTheirPlacesAndTheRestGetTen) {
  // The user's block 2 would draw too if it were drawn at all.
  SeasonEnd e(45);
  e.g.registry->epl = 16;
  e.g.registry->liga = 0;
  e.g.registry->seri = 4;
  e.g.registry->oth = 20;
  for (int v = 0; v < 80; ++v) e.g.store().SetInt(e.Info(v).tenSave + "Leaguepos", 17);
  e.Record(41, 10, 0, 9, 20, 10);
  e.Season().NextS();

  auto drawn = [&](int block, int count) {
    std::vector<int> first;
    for (int j = 0; j < 20; ++j) {
      const int place = e.Place(20 * block + j);
      if (j < count)
        first.push_back(place);
      else
        EXPECT_EQ(place, 10) << "block " << block << " club " << j;
    }
    std::sort(first.begin(), first.end());
    std::vector<int> every(static_cast<size_t>(count));
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(first, every) << "block " << block;
  };
  drawn(0, 16);
  drawn(1, 0);
  drawn(3, 20);
  // The user's block is ranked, not drawn: its leader is first, and every
  // place is taken once.
  EXPECT_EQ(e.Place(41), 0);
  std::vector<int> own;
  for (int v = 40; v < 60; ++v) own.push_back(e.Place(v));
  std::sort(own.begin(), own.end());
  std::vector<int> every(20);
  std::iota(every.begin(), every.end(), 0);
  EXPECT_EQ(own, every);
}

}  // namespace
