// A career from its first screen to its second season, through the game's
// own screens: a club chosen in the picker, a player bought in the market,
// put into the starting eleven on the lineup screen and scoring in a saved
// league round, then the next season. He stays the user's throughout, his
// goals survive a restart of the game that gives him another shirt number,
// and the new season starts with every final place stored and both weeks
// at 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "career/CareerRun.h"
#include "career/ChoseTeam.h"
#include "career/CareerWidgets.h"
#include "career/Transferr.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "clubs/goalLeague.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;

eng::GameObject* Button(Game& g, const char* text) {
  eng::GameObject* b = g.engine.activeScene().Find(text);
  EXPECT_NE(b, nullptr) << text;
  return b;
}

void Copy(const eng::Store& from, eng::Store& to) {
  for (const auto& [key, v] : from.values()) {
    if (v.type == eng::Store::Type::String)
      to.SetString(key, v.s);
    else if (v.type == eng::Store::Type::Float)
      to.SetFloat(key, v.f);
    else
      to.SetInt(key, v.i);
  }
}

TEST(CareerRoad, ABoughtPlayerScoresForTheUserAndStaysHisIntoTheNextSeason) {
  Game g;
  g.engine.LoadSceneNow(N::kMainMenu);
  g.engine.RunFrames(1);
  careertest::Press(g, Button(g, "PLAY CAREER"));

  // The picker: the second league page, its fourth club.
  ChoseTeam& picker = *g.engine.activeScene().FindObjectOfType<ChoseTeam>();
  ASSERT_TRUE(picker.gameObject()->activeInHierarchy());
  Button(g, "NEXT LEAGUE")->GetComponent<eng::Button>()->onClick.Invoke();
  picker.ListB[3]->parent()->GetComponent<eng::Button>()->onClick.Invoke();
  careertest::Press(g, Button(g, "START THE CAREER"));
  ASSERT_EQ(g.store().GetInt("TeamToPlay", -1), 23);
  const long long startingGold = g.store().GetLong("Gold");
  ASSERT_GT(startingGold, 0);

  // The market, from the season screen: an outfield player of club 5 who
  // wears a number the user's club wears too (so a later run renumbers him).
  careertest::Press(g, Button(g, "TRANSFERS"));
  ASSERT_EQ(g.engine.activeScene().name(), N::kTransfers);
  Transferr& market = *g.engine.activeScene().FindObjectOfType<Transferr>();
  market.ShowTransferList(5);
  const TeamInfo& own = *g.registry->AllClub[23]->GetComponent<TeamInfo>();
  auto worn = [&](const std::string& number) {
    for (const auto& p : own.CauThu)
      if (p->GetComponent<ChiSo>()->soAo == number) return true;
    return false;
  };
  int row = -1;
  for (size_t k = 0; k < market.CTdc.size() && row < 0; ++k) {
    const ChiSo& cs = *market.CTdc[k]->GetComponent<ChiSo>();
    if (cs.vitri != "GK" && worn(cs.soAo) && cs.value * 1'000'000LL <= startingGold) row = static_cast<int>(k);
  }
  ASSERT_GE(row, 0) << "a player to buy";
  market.ThongTinCT(row);
  eng::GameObject* bought = market.CauT.get();
  const ChiSo& player = *bought->GetComponent<ChiSo>();
  const std::string authored = player.soAo;
  const long long price = player.value * 1'000'000LL;
  ASSERT_TRUE(market.buttonBuy->activeSelf());
  market.buttonBuy->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(g.store().GetString("ExtraCT0"), player.ten);
  EXPECT_EQ(g.store().GetLong("Gold"), startingGold - price);
  careertest::Press(g, Button(g, "SEASON"));

  // Round 1: the calendar, the pre-match screen, the lineup screen, where he
  // takes the centre forward's place, and back.
  g.engine.activeScene().FindObjectOfType<SeasonM>()->Calend();
  g.engine.RunFrames(2);
  careertest::Press(g, g.engine.activeScene().FindObjectOfType<LCalendar>()->buttonPlay.get());
  ASSERT_EQ(g.engine.activeScene().name(), N::kPreMatch);
  careertest::Press(g, Button(g, "LINEUP"));
  ASSERT_EQ(g.engine.activeScene().name(), N::kLineUp);
  g.Settle();
  TeamLineUp& squad = g.squad();
  ASSERT_EQ(squad.CaT[20].get(), bought) << "bought players stand in slots 20 up";
  g.editor().SwapCauThu(squad.CaT[20].get(), squad.CaT[9].get());
  ASSERT_EQ(squad.CaT[9].get(), bought);
  careertest::Press(g, Button(g, "BACK"));
  ASSERT_EQ(g.engine.activeScene().name(), N::kPreMatch);
  // Watched and saved 2-0, the goals his (the round's driver credits slot 9).
  const careertest::PlayedRound r = careertest::PlayLeagueRound(g, 2, 0);
  ASSERT_EQ(r.round, 1);
  ASSERT_EQ(g.store().GetInt("WeekOfLeague"), 2);
  const std::string goalKey = player.ten + authored + "Leaguegoal";
  EXPECT_EQ(g.store().GetInt(goalKey), 2);

  // The game starts again on what was saved: he is found again among the
  // user's players, wears another number, and his goals are still his.
  {
    Game restart;
    Copy(g.store(), restart.store());
    restart.engine.LoadSceneNow(N::kSeason);
    restart.engine.RunFrames(1);
    ASSERT_EQ(restart.extra->cauthuE.size(), 1u);
    eng::GameObject* again = restart.extra->cauthuE[0].get();
    EXPECT_EQ(again->GetComponent<ChiSo>()->ten, player.ten);
    EXPECT_NE(again->GetComponent<ChiSo>()->soAo, authored) << "renumbered: his number is worn in the user's club";
    auto* goals = again->GetComponent<goalLeague>();
    goals->GetChiso();
    EXPECT_EQ(goals->goal, 2);
  }

  // The rest of the season is passed by; the next season starts.
  g.store().SetInt("WeekOfLeague", 20);
  g.store().SetInt("WeekOfCup", 7);
  g.engine.LoadSceneNow(N::kSeason);
  g.engine.RunFrames(1);
  SeasonM& season = *g.engine.activeScene().FindObjectOfType<SeasonM>();
  season.Calend();
  ASSERT_TRUE(season.resetSeason->activeSelf());
  season.resetSeason->FindChild("Box")->FindChild("NEXT SEASON")->GetComponent<eng::Button>()->onClick.Invoke();
  g.engine.RunFrames(2);

  EXPECT_EQ(g.store().GetInt("WeekOfLeague"), 1);
  EXPECT_EQ(g.store().GetInt("WeekOfCup"), 1);
  std::vector<int> places;
  for (int v = 20; v < 40; ++v)
    places.push_back(g.store().GetInt(g.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamInfo>()->tenSave +
                                          "Leaguepos",
                                      -1));
  std::sort(places.begin(), places.end());
  std::vector<int> every(20);
  std::iota(every.begin(), every.end(), 0);
  EXPECT_EQ(places, every) << "the user's league ranked, each place once";
  for (int v : {0, 45, 79})
    EXPECT_TRUE(g.store().HasKey(g.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamInfo>()->tenSave +
                                 "Leaguepos"))
        << v;
  EXPECT_EQ(g.store().GetString("ExtraCT0"), player.ten) << "still the user's";
  ASSERT_EQ(g.extra->cauthuE.size(), 1u);
  EXPECT_EQ(g.extra->cauthuE[0].get(), bought);
  EXPECT_EQ(g.store().GetLong("Gold"), startingGold - price + r.reward) << "the gold carries over";
  SeasonM& next = *g.engine.activeScene().FindObjectOfType<SeasonM>();
  EXPECT_EQ(next.Calen->child(CareerWidgets::SeasonPanel::kLabel)->GetComponent<eng::Text>()->text, "league - Game 1");
  EXPECT_EQ(next.Team.get(), g.registry->AllClub[23].get());
}

}  // namespace
