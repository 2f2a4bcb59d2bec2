/*
 * Checks the season screen: which match comes next, what its label says, and what the screen shows
 * and opens. The interleaving tests call SeasonM's static rules with plain numbers, where 1 stands
 * for a league round and 0 for a cup week. The screen tests run a whole game: they put a career
 * into the store, open the scene, run a frame, then read the widgets, the registry and the active
 * scene. The store has to be filled before the scene opens, because the label and the club are
 * expected to reflect it once Open returns. The rating bar is tested alone on a bare engine.
 */
#include "career/SeasonM.h"

#include <gtest/gtest.h>

#include <string>

#include "career/CareerWidgets.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GameFixture.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

// Every week pair the interleaving can meet: each band of three rounds
// against its cup week, one below and one above it.
TEST(SeasonInterleaving, EachBandOfThreeRoundsWaitsForItsCupWeek) {
  constexpr int kUnchanged = 7;  // stands for the authored value
  for (int round = 0; round <= 21; ++round) {
    // Rounds 4 to 19 get the number of the cup week due before their band: round 4 gives (4 - 1) /
    // 3 = 1, round 18 gives 17 / 3 = 5, and round 19 stands alone in band 6. The 0 for the other
    // rounds is never compared, since those are decided by the round alone.
    const int band = round <= 3 || round >= 20 ? 0 : (round == 19 ? 6 : (round - 1) / 3);
    for (int cup = 0; cup <= 8; ++cup) {
      // A cup week equal to the band is due now (0), a later one means that week is done and the
      // league goes on (1), and an earlier one leaves the value alone. For round 5, in band 1, cup
      // week 1 gives 0, week 2 gives 1 and week 0 gives 7.
      int want;
      if (round <= 3)
        want = 1;
      else if (round >= 20)
        want = kUnchanged;
      else
        want = cup == band ? 0 : (cup > band ? 1 : kUnchanged);
      EXPECT_EQ(SeasonM::NextMatch(round, cup, kUnchanged), want) << "round " << round << " cup week " << cup;
    }
  }
  // The season those rules give, from rounds and weeks advanced one match at a time.
  std::string order;
  // The last answer is fed back in, as NextMatch may return it unchanged. After L3 the round is 4
  // and cup week 1 equals band 1, so C1 comes next; that moves the cup to 2, and L4 follows.
  int round = 1, cup = 1, le = 1;
  while (round <= 19) {
    le = SeasonM::NextMatch(round, cup, le);
    // Only the chosen branch runs, so exactly one of the two counters advances per match.
    order += le == 1 ? "L" + std::to_string(round++) + " " : "C" + std::to_string(cup++) + " ";
  }
  EXPECT_EQ(order,
            "L1 L2 L3 C1 L4 L5 L6 C2 L7 L8 L9 C3 L10 L11 L12 C4 L13 L14 L15 C5 L16 L17 L18 C6 L19 ");
}

TEST(SeasonInterleaving, TheLabelNamesTheNextMatch) {
  struct Case {
    int round, cup, le;
    const char* label;  // null: left as it was
  };
  // Cup weeks 1 to 3 are numbered games, and 4 to 6 carry the name of their stage. Week 7 with le
  // 0 has no match to name, so there is no label. In round 20 the cup week and le no longer
  // matter, as the last two rows show.
  const Case cases[] = {
      {1, 1, 1, "league - Game 1"},       {7, 2, 1, "league - Game 7"},   {4, 1, 0, "Cup - Game 1"},
      {10, 3, 0, "Cup - Game 3"},         {13, 4, 0, "Cup - QuaterFinal"}, {16, 5, 0, "Cup - SemiFinal"},
      {19, 6, 0, "Cup - Final"},          {19, 7, 1, "league - Game 19"}, {19, 7, 0, nullptr},
      {20, 7, 1, "Next season"},          {20, 3, 0, "Next season"},
  };
  for (const Case& c : cases) {
    const auto label = SeasonM::Label(c.round, c.cup, c.le, 19);
    if (c.label)
      EXPECT_EQ(label.value_or("(unchanged)"), c.label) << c.round << "/" << c.cup;
    else
      EXPECT_FALSE(label.has_value()) << c.round << "/" << c.cup;
  }
}

struct SeasonScreen {
  Game g;
  // The reference belongs to the scene active now, so it must be fetched again after anything that
  // loads another one.
  SeasonM& Open() {
    g.engine.LoadSceneNow(N::kSeason);
    g.engine.RunFrames(1);
    return *g.engine.activeScene().FindObjectOfType<SeasonM>();
  }
  std::string Label(SeasonM& s) { return s.Calen->child(W::SeasonPanel::kLabel)->GetComponent<eng::Text>()->text; }
};

TEST(SeasonScreen, AFreshStoreStartsAtRoundOneWithTheClubPickerShown) {
  SeasonScreen s;
  SeasonM& season = s.Open();
  s.g.engine.RunFrames(1);
  eng::Store& store = s.g.store();
  // The default of -1 tells a key that was never written from one holding a real 0 or 1.
  EXPECT_EQ(store.GetInt("WeekOfLeague", -1), 1);
  EXPECT_EQ(store.GetInt("WeekOfCup", -1), 1);
  EXPECT_EQ(store.GetInt("LeagueOrCup", -1), 1);
  EXPECT_FALSE(store.HasKey("TeamToPlay")) << "only the picker's confirm chooses a club";
  EXPECT_FALSE(store.HasKey("trophy"));
  EXPECT_EQ(s.Label(season), "league - Game 1");
  ASSERT_TRUE(season.chose);
  EXPECT_TRUE(season.chose->gameObject()->activeSelf());
  EXPECT_EQ(season.chose->cho, 0);

  // Confirming at once starts the career with the first club.
  season.chose->OKK();
  s.g.engine.RunFrames(2);
  SeasonM& again = *s.g.engine.activeScene().FindObjectOfType<SeasonM>();
  // Club 0 is a real choice, so a career is recognised by the key being there and not by a value
  // above zero.
  EXPECT_EQ(store.GetInt("TeamToPlay", -1), 0);
  EXPECT_EQ(store.GetInt("trophy", -1), 1);
  EXPECT_FALSE(again.chose->gameObject()->activeSelf());
  EXPECT_EQ(again.Team.get(), s.g.registry->AllClub[0].get());
  const TeamInfo& club = *again.Team->GetComponent<TeamInfo>();
  EXPECT_EQ(again.Calen->child(W::SeasonPanel::kName)->GetComponent<eng::Text>()->text, club.ten);
  EXPECT_EQ(again.Calen->child(W::SeasonPanel::kCrest)->GetComponent<eng::Image>()->sprite, club.logo);
}

TEST(SeasonScreen, TheUsersBlockBecomesTheCompetitionAndTheButtonOpensTheNextCalendar) {
  struct Case {
    int club, round, cup;
    const char* opens;
  };
  for (const Case& c : {Case{45, 4, 1, "CupCalendar"}, Case{27, 4, 2, "LeagueCalendar"},
                        Case{79, 2, 1, "LeagueCalendar"}}) {
    // Each case gets a game of its own, so no keys or bought players carry over from the one
    // before.
    SeasonScreen s;
    s.g.RegisterStandIn(N::kCupCalendar);
    s.g.store().SetInt("TeamToPlay", c.club);
    s.g.store().SetInt("WeekOfLeague", c.round);
    s.g.store().SetInt("WeekOfCup", c.cup);
    s.g.store().SetString("ExtraCT0", "nobody of that name");
    SeasonM& season = s.Open();
    EXPECT_EQ(season.cho, c.club);
    // Clubs lie in blocks of twenty: 45 / 20 = 2, so the competition's teams must be clubs 40 to
    // 59, in the same order.
    EXPECT_EQ(season.giaiDau, c.club / 20);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(s.g.registry->Team[static_cast<size_t>(i)].get(),
                s.g.registry->AllClub[static_cast<size_t>(20 * (c.club / 20) + i)].get());
    // The bought players were rebuilt from the keys (the unknown name dropped).
    EXPECT_EQ(s.g.store().GetString("ExtraCT0"), "");
    season.Calend();
    s.g.engine.RunFrames(1);
    EXPECT_EQ(s.g.engine.activeScene().name(), c.opens) << c.club;
  }
}

TEST(SeasonScreen, OnceTheLeagueIsOverTheButtonShowsTheNextSeasonPanelAndStays) {
  SeasonScreen s;
  s.g.store().SetInt("TeamToPlay", 3);
  s.g.store().SetInt("WeekOfLeague", 20);
  s.g.store().SetInt("WeekOfCup", 7);
  SeasonM& season = s.Open();
  EXPECT_EQ(s.Label(season), "Next season");
  EXPECT_TRUE(season.seasonOver());
  EXPECT_FALSE(season.resetSeason->activeSelf());
  // The press must only reveal the panel; the frame run afterwards would carry out a scene change
  // if one had been asked for.
  season.Calend();
  s.g.engine.RunFrames(1);
  EXPECT_EQ(s.g.engine.activeScene().name(), N::kSeason);
  EXPECT_TRUE(season.resetSeason->activeSelf());
}

TEST(SeasonScreen, TheSquadCardShowsTheUsersClub) {
  SeasonScreen s;
  s.g.store().SetInt("TeamToPlay", 21);
  SeasonM& season = s.Open();
  eng::GameObject* card = s.g.engine.activeScene().Find("ClubCard");
  ASSERT_NE(card, nullptr);
  const TeamInfo& info = *s.g.registry->AllClub[21]->GetComponent<TeamInfo>();
  const TeamLineUp& lineup = *s.g.registry->AllClub[21]->GetComponent<TeamLineUp>();
  auto text = [&](std::initializer_list<int> path) {
    return W::ChildAt(card, path)->GetComponent<eng::Text>()->text;
  };
  EXPECT_EQ(text(W::ClubCard::kName), info.ten);
  EXPECT_EQ(text(W::ClubCard::kFormation), season.chose->tatics[static_cast<size_t>(lineup.FormmMacDinh)]);
  const ChiSo& first = *info.CauThu[0]->GetComponent<ChiSo>();
  const std::string eleven = text(W::ClubCard::kEleven);
  // rfind with position 0 can match only at the very start, so this checks how the text begins:
  // the first player's shirt number and name on a line of their own.
  EXPECT_EQ(eleven.rfind(" " + first.soAo + "." + first.ten + "\n", 0), 0u) << eleven;
  EXPECT_EQ(std::count(eleven.begin(), eleven.end(), '\n'), 11);
  size_t bench = 0;
  // Bench places may be empty, and an empty one must not produce a line.
  for (const auto& p : info.DuBi) bench += p ? 1 : 0;
  const std::string benchText = text(W::ClubCard::kBench);
  EXPECT_EQ(static_cast<size_t>(std::count(benchText.begin(), benchText.end(), '\n')), bench);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(W::ChildAt(card, W::ClubCard::kKits)->child(k + 1)->GetComponent<eng::Image>()->sprite,
              lineup.AoQuan[static_cast<size_t>(k)]);
  eng::GameObject* bar = W::ChildAt(card, W::ClubCard::kRating)->child(W::RatingBar::kBar);
  EXPECT_FLOAT_EQ(bar->transform()->localScale().x, (info.power - 65) / 22.0f);
}

TEST(SeasonScreen, TheRatingBarIsScaledUnclamped) {
  eng::Engine engine;
  eng::GameObject* group = engine.activeScene().CreateGameObject("Rating");
  engine.activeScene().CreateGameObject("Track", group);
  eng::GameObject* bar = engine.activeScene().CreateGameObject("Bar", group);
  // The first pair fixes the element type for the rest. The scale is (power - 65) / 22: 76 gives
  // 11 / 22 = 0.5, while 60 goes below zero and 90 above one.
  for (auto [power, scale] : {std::pair{76, 0.5f}, {65, 0.0f}, {87, 1.0f}, {60, -5 / 22.0f}, {90, 25 / 22.0f}}) {
    W::ScaleRatingBar(group, power, 65, 22);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, scale) << power;
    EXPECT_FLOAT_EQ(bar->transform()->localScale().y, 1) << power;
  }
}

}  // namespace
