/*
 * Checks how the pre-match screen turns the stored fixtures into a match between the user's club
 * and its opponent. A test first writes the week's pairs into the store, then opens the scene,
 * which searches them for the user's place. te1 and doiA follow the user, te2 and doiB the
 * opponent, while the cards tt1 and tt2 show the home club on the left and the away club on the
 * right. The kit, play, watch and save methods then act on the clubs found, and change nothing
 * when there are none.
 */
#include "career/ListLeague.h"

#include <gtest/gtest.h>

#include <string>

#include "career/CareerWidgets.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/ATeam.h"
#include "scenes/GameFixture.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

struct PreMatch {
  Game g;
  // The week as a calendar leaves it: the registry's competition and the fixtures.
  void League(int club, std::initializer_list<std::pair<int, int>> fixtures) {
    g.store().SetInt("TeamToPlay", club);
    g.store().SetInt("LeagueOrCup", 1);
    // Positions count across the registry in blocks of 20, places within one competition: club 45
    // is block 45 / 20 = 2 and place 45 % 20 = 5. The block has to be chosen before Place reads
    // registry->Team.
    g.registry->ChonTeamChoLeague(club / 20);
    Store(fixtures);
  }
  // Keys are numbered from 0 and left alone beyond the given pairs, so a shorter list does not
  // clear a longer earlier one.
  void Store(std::initializer_list<std::pair<int, int>> fixtures) {
    int i = 0;
    for (auto [h, a] : fixtures) {
      g.store().SetInt("HomeLeague" + std::to_string(i), h);
      g.store().SetInt("AwayLeague" + std::to_string(i), a);
      ++i;
    }
  }
  ListLeague& Open() {
    g.engine.LoadSceneNow(N::kPreMatch);
    g.engine.RunFrames(1);
    return *g.engine.activeScene().FindObjectOfType<ListLeague>();
  }
  eng::GameObject* Place(int p) { return g.registry->Team[static_cast<size_t>(p)].get(); }
  static std::string NameOn(eng::GameObject* card) { return card->child(W::MatchCard::kName)->GetComponent<eng::Text>()->text; }
  static eng::MeshRenderer* Shirt(eng::GameObject* card) {
    return card->child(W::MatchCard::kShirt)->GetComponent<eng::MeshRenderer>();
  }
  eng::Button* Button(const char* text) { return g.engine.activeScene().Find(text)->GetComponent<eng::Button>(); }
};

TEST(PreMatch, TheUsersFixtureIsFoundHomeOnTheLeftAwayOnTheRight) {
  struct Case {
    const char* what;
    int club;  // registry position of the user's club
    std::pair<int, int> fixture4;
    bool home;
    int opponent;  // place
  };
  for (const Case& c : {Case{"away", 27, {12, 7}, false, 12}, Case{"at home", 45, {5, 17}, true, 17}}) {
    PreMatch p;
    // Ten fixtures, the user's the fifth; the rest pair other places.
    p.League(c.club, {{0, 1}, {2, 3}, {4, 6}, {8, 9}, c.fixture4, {10, 11}, {13, 14}, {15, 16}, {18, 19}, {20 - 1, 0}});
    // A stale choice, so that a select1 left unwritten would show as 9 instead of the place found.
    p.g.store().SetInt("select1", 9);
    ListLeague& pre = p.Open();
    const int doiA = c.club % 20;
    EXPECT_EQ(pre.doiA, doiA) << c.what;
    EXPECT_EQ(pre.doiB, c.opponent) << c.what;
    EXPECT_EQ(pre.HomePlay, c.home) << c.what;
    EXPECT_EQ(pre.te1.get(), p.Place(doiA)) << c.what;
    EXPECT_EQ(pre.te2.get(), p.Place(c.opponent)) << c.what;
    eng::GameObject* left = pre.tt1.get();
    eng::GameObject* right = pre.tt2.get();
    const TeamInfo& user = *p.Place(doiA)->GetComponent<TeamInfo>();
    const TeamInfo& other = *p.Place(c.opponent)->GetComponent<TeamInfo>();
    EXPECT_EQ(PreMatch::NameOn(c.home ? left : right), user.ten) << c.what;
    EXPECT_EQ(PreMatch::NameOn(c.home ? right : left), other.ten) << c.what;
    EXPECT_EQ((c.home ? right : left)->child(W::MatchCard::kCrest)->GetComponent<eng::Image>()->sprite, other.logo);
    eng::GameObject* bar = (c.home ? left : right)->child(W::MatchCard::kRating)->child(W::RatingBar::kBar);
    // A power of 65 gives an empty bar and 87 a full one; 76 gives (76 - 65) / 22 = 0.5.
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, (user.power - 65) / 22.0f) << c.what;
    // The stored numbers are places, not registry positions: the user's club 27 is stored as 7.
    EXPECT_EQ(p.g.store().GetInt("select1", -1), doiA) << c.what;
    EXPECT_EQ(p.g.store().GetInt("select2", -1), c.opponent) << c.what;
  }
}

TEST(PreMatch, ACupWeekReadsOnlyItsOwnFixtures) {
  struct Case {
    int week;
    int reads;
  };
  // Week 2 reads fixtures 0 to 7 and so meets the user's place 3 in fixture 4; week 4 stops after
  // fixture 3. The place also stands in fixtures 8 and 9, which none of these weeks may read.
  for (const Case& c : {Case{2, 8}, Case{4, 4}, Case{5, 2}, Case{6, 1}, Case{7, 0}}) {
    PreMatch p;
    p.g.store().SetInt("LeagueOrCup", 0);
    p.g.store().SetInt("WeekOfCup", c.week);
    p.g.store().SetInt("doiACup", 3);
    p.g.store().SetInt("select1", 5);
    // Stale keys of a longer week beyond the count: the user's place stands there.
    p.Store({{0, 1}, {2, 4}, {5, 6}, {7, 8}, {3, 9}, {10, 11}, {12, 13}, {14, 15}, {3, 16}, {3, 17}});
    ListLeague& pre = p.Open();
    EXPECT_EQ(pre.Home.size(), static_cast<size_t>(c.reads)) << "week " << c.week;
    EXPECT_EQ(pre.Away.size(), static_cast<size_t>(c.reads)) << "week " << c.week;
    // Only the group weeks reach fixture 4, where the user plays.
    EXPECT_EQ(pre.te1.get() != nullptr, c.week <= 3) << "week " << c.week;
    EXPECT_EQ(p.g.store().GetInt("select1", -1), c.week <= 3 ? 3 : 0) << "week " << c.week;
  }
}

TEST(PreMatch, EachCardsKitButtonTogglesItsClubsKitAndLettersTheShirtAgain) {
  PreMatch p;
  p.League(0, {{1, 0}});
  // Kits worn before this screen do not carry over.
  p.Place(0)->GetComponent<TeamLineUp>()->kitt = 1;
  p.Place(1)->GetComponent<TeamLineUp>()->kitt = 1;
  ListLeague& pre = p.Open();
  // The user's club 0 is the away side of 1 against 0, so the left card belongs to the opponent.
  // ChangeKit1 follows the card and changes place 1, not the club in te1.
  ASSERT_FALSE(pre.HomePlay);
  TeamLineUp& home = *p.Place(1)->GetComponent<TeamLineUp>();  // on the left
  TeamLineUp& away = *p.Place(0)->GetComponent<TeamLineUp>();
  EXPECT_EQ(home.kitt, 0);
  EXPECT_EQ(away.kitt, 0);
  EXPECT_EQ(pre.homeKit1, 1);
  EXPECT_EQ(pre.homeKit2, 1);

  // Kit 0 expects Kits[1], Kits[1] and Kits[0] on the three materials, kit 1 expects Kits[3],
  // Kits[3] and Kits[2]. The size is tested first so that the indexing of m stays in range.
  auto wears = [](eng::GameObject* card, const TeamLineUp& club, int kit) {
    eng::MeshRenderer* shirt = PreMatch::Shirt(card);
    const auto& m = shirt->sharedMaterials;
    const auto& kits = club.Kits;
    if (m.size() != 3 || m[0] != kits[static_cast<size_t>(2 * kit + 1)] || m[1] != m[0] ||
        m[2] != kits[static_cast<size_t>(2 * kit)])
      return false;
    // The panels carry this kit's lettering colour and a lettering texture.
    const eng::Material& panels = *shirt->materials()[2];
    return panels.GetColor("_Color2") == club.colorSoA[static_cast<size_t>(kit)] && panels.GetTexture("_DecalTex");
  };
  EXPECT_TRUE(wears(pre.tt1.get(), home, 0));
  EXPECT_TRUE(wears(pre.tt2.get(), away, 0));

  pre.ChangeKit1();
  EXPECT_EQ(home.kitt, 1);
  EXPECT_EQ(pre.homeKit1, 0);
  EXPECT_TRUE(wears(pre.tt1.get(), home, 1));
  EXPECT_TRUE(wears(pre.tt2.get(), away, 0)) << "the other card is untouched";
  EXPECT_EQ(away.kitt, 0);
  pre.ChangeKit1();
  EXPECT_EQ(home.kitt, 0);
  EXPECT_TRUE(wears(pre.tt1.get(), home, 0));
  pre.ChangeKit2();
  EXPECT_EQ(away.kitt, 1);
  EXPECT_TRUE(wears(pre.tt2.get(), away, 1));
}

TEST(PreMatch, PlayWatchAndSaveSetWhoPlaysAndWhoIsAtHome) {
  PreMatch p;
  p.League(6, {{6, 2}});
  ListLeague& pre = p.Open();
  ATeam& user = *p.Place(6)->GetComponent<ATeam>();
  ATeam& other = *p.Place(2)->GetComponent<ATeam>();
  // Both start as true so that the false values after SaveChi can only come from the screen's
  // methods.
  user.AI = other.AI = true;
  pre.SimulateGame();
  EXPECT_TRUE(user.Autom);
  EXPECT_FALSE(other.Autom);
  // PlayGame undoes the earlier SimulateGame for the user's club; the opponent's Autom is false
  // after both.
  pre.PlayGame();
  EXPECT_FALSE(user.Autom);
  EXPECT_FALSE(other.Autom);
  p.g.store().SetInt("isTest", 1);
  pre.SaveChi();
  EXPECT_FALSE(user.AI);
  EXPECT_FALSE(other.AI);
  EXPECT_TRUE(p.Place(6)->GetComponent<TeamLineUp>()->Home);
  EXPECT_FALSE(p.Place(2)->GetComponent<TeamLineUp>()->Home);
  EXPECT_EQ(p.g.store().GetInt("isTest", -1), 0);
}

TEST(PreMatch, WithoutAFixtureOfTheUserNothingIsPreparedAndTheButtonsChangeNothing) {
  PreMatch p;
  p.League(6, {{1, 2}, {3, 4}});
  p.g.store().SetInt("isTest", 1);
  ListLeague& pre = p.Open();
  // A stored 0 is also the number of the first place, so the null te1 is what tells that no
  // fixture was found.
  EXPECT_EQ(pre.te1.get(), nullptr);
  EXPECT_EQ(PreMatch::NameOn(pre.tt1.get()), "");
  EXPECT_EQ(p.g.store().GetInt("select1", -1), 0);
  EXPECT_EQ(p.g.store().GetInt("select2", -1), 0);
  pre.ChangeKit1();
  pre.SimulateGame();
  pre.SaveChi();
  EXPECT_EQ(pre.homeKit1, 1);
  // isTest still at 1 shows that SaveChi stored nothing, since with a match found it writes 0.
  EXPECT_EQ(p.g.store().GetInt("isTest"), 1);
}

TEST(PreMatch, LeavingSavesTheChoicesFirst) {
  PreMatch p;
  p.League(6, {{6, 2}});
  p.g.store().SetInt("isTest", 1);
  p.Open();
  // The lineup screen then edits the user's club of this league match.
  p.Button("LINEUP")->onClick.Invoke();
  p.g.Settle();
  ASSERT_EQ(p.g.engine.activeScene().name(), N::kLineUp);
  EXPECT_EQ(p.g.editor().Team.get(), p.Place(6));
  EXPECT_EQ(p.g.store().GetInt("isTest", -1), 0);
  EXPECT_TRUE(p.Place(6)->GetComponent<TeamLineUp>()->Home);

  // Watching: the user's side is the computer's too; the match is asked for.
  p.Open();
  // The reopened screen works from the same store: the fixture keys are still there, so place 6 is
  // found a second time.
  p.Button("WATCH")->onClick.Invoke();
  p.g.engine.RunFrames(1);
  EXPECT_TRUE(p.Place(6)->GetComponent<ATeam>()->Autom);
  EXPECT_EQ(p.g.engine.activeScene().name(), N::kMatch);
}

}  // namespace
