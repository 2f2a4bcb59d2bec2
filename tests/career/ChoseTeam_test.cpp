// The club picker of the season screen: its league pages and card, starting
// a career, and starting a new one.

#include "career/ChoseTeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "career/CareerWidgets.h"
#include "career/SeasonM.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GameFixture.h"
#include "scenes/ScreenKit.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

// Loads the season screen on a fresh Game and compares the picker's card with the club data it
// should show. Clubs are given by their position in AllClub, where the league pages follow one
// another in twenties, so button 3 on the third page stands for club 43.
struct Picker {
  Game g;
  // The season screen; with no career its picker is shown and started.
  ChoseTeam& Open() {
    g.engine.LoadSceneNow(N::kSeason);
    g.engine.RunFrames(2);
    return *g.engine.activeScene().FindObjectOfType<SeasonM>()->chose;
  }
  static std::string TextOf(const eng::Ref<eng::GameObject>& go) { return go->GetComponent<eng::Text>()->text; }
  const TeamInfo& Info(int v) { return *g.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamInfo>(); }
  // Checks the chosen club, name, crest, tactic, both squad lists, kit and rating against the same
  // club v, so a card that was only partly redrawn after a choice fails here.
  void ExpectCard(ChoseTeam& p, int v) {
    const TeamInfo& info = Info(v);
    const TeamLineUp& lineup = *g.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamLineUp>();
    EXPECT_EQ(p.Team.get(), g.registry->AllClub[static_cast<size_t>(v)].get()) << v;
    EXPECT_EQ(p.TenTeam->child(1)->GetComponent<eng::Text>()->text, info.ten) << v;
    EXPECT_EQ(p.TenTeam->child(0)->GetComponent<eng::Image>()->sprite, info.logo) << v;
    EXPECT_EQ(TextOf(p.chienThuat), p.tatics[static_cast<size_t>(lineup.FormmMacDinh)]) << v;
    EXPECT_EQ(TextOf(p.DoiHinh), ChoseTeam::SquadLines(info.CauThu)) << v;
    EXPECT_EQ(TextOf(p.Dubi), ChoseTeam::SquadLines(info.DuBi)) << v;
    // The three sprites of AoQuan are shown in children 1 to 3 of Kitt, hence the k + 1.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(p.Kitt->child(k + 1)->GetComponent<eng::Image>()->sprite, lineup.AoQuan[static_cast<size_t>(k)]) << v;
    // The bar's scale is 0 at power 70 and 1 at power 87; a club of power 80 gives 10 / 17, about
    // 0.59.
    EXPECT_FLOAT_EQ(p.Rating->child(W::RatingBar::kBar)->transform()->localScale().x, (info.power - 70) / 17.0f) << v;
  }
};

TEST(ClubPicker, SquadLinesPutTheNumberAndNameOfEachPlayerOnALine) {
  Game g;
  const TeamInfo& club = *g.registry->AllClub[0]->GetComponent<TeamInfo>();
  const std::string eleven = ChoseTeam::SquadLines(club.CauThu);
  // The + 1 keeps the line break in the compared text, so the expected string also pins how a line
  // ends. A one-digit number has a space before it.
  EXPECT_EQ(eleven.substr(0, eleven.find('\n') + 1), " 3.Garcombe\n");
  EXPECT_EQ(std::count(eleven.begin(), eleven.end(), '\n'), 11);
  // A null reference between two players must give neither a line nor an empty one: three entries,
  // two line breaks.
  std::vector<eng::Ref<eng::GameObject>> withGap = {club.CauThu[0], nullptr, club.CauThu[1]};
  const std::string two = ChoseTeam::SquadLines(withGap);
  EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 2) << "empty places are skipped";
}

TEST(ClubPicker, OpensOnTheFirstPageAndTurnsPagesWithoutLosingTheCard) {
  Picker p;
  ChoseTeam& picker = p.Open();
  ASSERT_TRUE(picker.gameObject()->activeSelf());
  EXPECT_EQ(picker.cho, 0);
  EXPECT_EQ(Picker::TextOf(picker.heade), "ENG");
  p.ExpectCard(picker, 0);
  for (int i : {0, 7, 19})
    EXPECT_EQ(picker.ListB[static_cast<size_t>(i)]->child(W::ClubButton::kName)->GetComponent<eng::Text>()->text,
              p.Info(i).ten);

  // Two turns lead from ENG past SPA to ITA, the page of clubs 40 to 59. Turning a page redraws
  // the buttons but chooses nothing, so the card still shows club 0.
  picker.ChonGiai();
  picker.ChonGiai();
  EXPECT_EQ(Picker::TextOf(picker.heade), "ITA");
  EXPECT_EQ(picker.ListB[3]->GetComponent<eng::Image>()->sprite, p.Info(43).logo);
  p.ExpectCard(picker, 0);
  // ChonDoi takes the place on the current page, not a registry position: 2 * 20 + 5 = 45.
  picker.ChonDoi(5);
  EXPECT_EQ(picker.cho, 45);
  p.ExpectCard(picker, 45);

  const char* labels[] = {"ROE", "ENG", "SPA", "ITA"};
  for (const char* label : labels) {
    picker.ChonGiai();
    EXPECT_EQ(Picker::TextOf(picker.heade), label);
  }
  EXPECT_EQ(picker.cho, 45) << "four turns come back to the same page, the card unchanged";
  p.ExpectCard(picker, 45);
}

TEST(ClubPicker, ConfirmingStartsTheCareerWithNoBoughtPlayersOfAnEarlierOne) {
  Picker p;
  // Only the bought players' keys are filled and TeamToPlay stays unset, so the season screen
  // still opens with its picker.
  for (int i = 0; i < 3; ++i) p.g.store().SetString("ExtraCT" + std::to_string(i), "someone from before");
  ChoseTeam& picker = p.Open();
  picker.ChonGiai();
  // One turn leads to the second page, so place 13 is club 20 + 13 = 33.
  picker.ChonDoi(13);
  picker.OKK();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p.g.store().GetString("ExtraCT" + std::to_string(i)), "") << i;
  EXPECT_EQ(p.g.store().GetInt("TeamToPlay", -1), 33);
  // The stored choice reaches the season screen only after these frames, so SeasonM is looked up
  // again below.
  p.g.engine.RunFrames(2);
  SeasonM& season = *p.g.engine.activeScene().FindObjectOfType<SeasonM>();
  EXPECT_EQ(season.cho, 33);
  EXPECT_EQ(season.Team.get(), p.g.registry->AllClub[33].get());
  EXPECT_FALSE(season.chose->gameObject()->activeSelf());
  // Club 33 lies in the block of clubs 20 to 39, so the league's first team is club 20.
  EXPECT_EQ(p.g.registry->Team[0].get(), p.g.registry->AllClub[20].get()) << "the club's block is the league";
}

TEST(ClubPicker, ANewCareerClearsTacticsAndBoughtPlayersAndTheMoneyWhenAsked) {
  // Runs once keeping the gold (1) and once starting it anew (0). Each pass builds its own Picker,
  // so nothing stored by the first pass reaches the second.
  for (int ch : {1, 0}) {
    Picker p;
    eng::Store& s = p.g.store();
    s.SetInt("TeamToPlay", 12);
    s.SetInt("WeekOfLeague", 14);
    s.SetInt("WeekOfCup", 5);
    s.SetInt("Gold", 1234);
    // Clubs 0 and 79 lie on either side of the user's club 12, and 79 is outside his league, so
    // clearing only his club or his league would fail.
    for (int v : {0, 12, 79}) s.SetString(p.Info(v).tenSave + "Tatic", "0123456789ABCDEFGHIKLMNOPQRST");
    s.SetInt(p.Info(12).tenSave + "Leaguepos", 4);
    const std::string bought = p.Info(30).CauThu[2]->GetComponent<ChiSo>()->ten;
    s.SetString("ExtraCT0", bought);
    p.g.engine.LoadSceneNow(N::kSeason);
    // The bought player is stored by name and becomes an object in cauthuE when the season screen
    // starts. The size is checked first, or the later check for an empty list would prove nothing.
    p.g.engine.RunFrames(1);
    ASSERT_EQ(p.g.extra->cauthuE.size(), 1u);

    // Through the season screen's question.
    eng::GameObject* question = p.g.engine.activeScene().Find("Canvas")->FindChild("NewCareer");
    ASSERT_NE(question, nullptr);
    p.g.engine.activeScene().Find("NEW CAREER")->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(question->activeSelf());
    p.g.engine.activeScene().Find(ch == 0 ? "NEW GOLD" : "KEEP GOLD")->GetComponent<eng::Button>()->onClick.Invoke();

    // The default "?" tells a tactic that was stored as empty from a key that is absent.
    for (int v : {0, 12, 79}) EXPECT_EQ(s.GetString(p.Info(v).tenSave + "Tatic", "?"), "") << v;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s.GetString("ExtraCT" + std::to_string(i)), "") << i;
    EXPECT_TRUE(p.g.extra->cauthuE.empty());
    // A missing TeamToPlay is what makes the season screen show its picker again, as the last
    // check of this pass expects.
    EXPECT_FALSE(s.HasKey("TeamToPlay"));
    EXPECT_EQ(s.GetInt("WeekOfLeague"), 1);
    EXPECT_EQ(s.GetInt("WeekOfCup"), 1);
    EXPECT_EQ(s.GetInt(p.Info(12).tenSave + "Leaguepos"), 4) << "last season's places stay for the first cup";
    EXPECT_EQ(s.GetLong("Gold"), ch == 0 ? scenes::kStartingGold : 1234) << "ch " << ch;
    p.g.engine.RunFrames(2);
    EXPECT_TRUE(p.g.engine.activeScene().FindObjectOfType<SeasonM>()->chose->gameObject()->activeSelf())
        << "the season screen asks for a club again";
  }
}

}  // namespace
