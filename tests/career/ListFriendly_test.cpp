// The friendly set-up on the real clubs: which club a button chooses, the
// order of the two choices, kits, play or watch, the keys it leaves, and the
// command line's watched friendly storing exactly the same.

#include "career/ListFriendly.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "career/CareerWidgets.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/ATeam.h"
#include "scenes/GameFixture.h"
#include "scenes/MatchStart.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

// Each instance owns a whole Game, so building a new one starts with nothing chosen. Open has to
// come first, because screen() looks in the active scene.
struct Friendly {
  Game g;
  ListFriendly& Open() {
    g.engine.LoadSceneNow(N::kFriendly);
    g.engine.RunFrames(1);
    return screen();
  }
  ListFriendly& screen() { return *g.engine.activeScene().FindObjectOfType<ListFriendly>(); }
  // Button t (from 1) of page `page`.
  void Press(int page, int t) {
    // A button number counts within its page of 20 clubs, so the page is turned first. The loop
    // ends only for a page that ChonGiai reaches; the tests use 0 to 3. Page 3, button 11 is
    // position 3 * 20 + 11 - 1 = 70.
    ListFriendly& f = screen();
    while (f.giaiDau != page) f.ChonGiai();
    f.ChonDoi(t);
  }
  eng::GameObject* Club(int v) { return g.registry->AllClub[static_cast<size_t>(v)].get(); }
  TeamLineUp& Squad(int v) { return *Club(v)->GetComponent<TeamLineUp>(); }
  ATeam& Side(int v) { return *Club(v)->GetComponent<ATeam>(); }
  static std::string NameOn(eng::GameObject* card) {
    return card->child(W::MatchCard::kName)->GetComponent<eng::Text>()->text;
  }
  static eng::MeshRenderer* Shirt(eng::GameObject* card) {
    return card->child(W::MatchCard::kShirt)->GetComponent<eng::MeshRenderer>();
  }
};

// Every key and value of a store, for comparing two.
std::map<std::string, std::string> Contents(const eng::Store& s) {
  std::map<std::string, std::string> out;
  // The s: prefix keeps a text apart from a number that prints alike: the string 7 becomes s:7,
  // the integer 7 stays 7.
  for (const auto& [key, v] : s.values())
    out[key] = v.type == eng::Store::Type::String ? "s:" + v.s : std::to_string(v.i);
  return out;
}

TEST(Friendly, AButtonChoosesTheClubOfItsPageOrNothingPastTheClubs) {
  // The position is 20 * page + t - 1, so page 3, button 20 gives 79, the last club. The refused
  // rows give -1, 80 and 139. The last has t = 80, which a check of t alone against the number of
  // clubs would let through.
  const struct {
    int page, t;
    int chosen;  // registry position; -1 none
  } cases[] = {
      {1, 1, 20}, {1, 20, 39}, {0, 1, 0}, {3, 20, 79},
      {0, 0, -1},   // no button 0
      {3, 21, -1},  // past the last club
      {3, 80, -1},  // a number within the count of clubs, on a page where it reaches past them
  };
  for (const auto& c : cases) {
    Friendly f;
    ListFriendly& s = f.Open();
    f.Press(c.page, c.t);
    if (c.chosen < 0) {
      EXPECT_FALSE(s.te1) << "page " << c.page << " button " << c.t;
      // The default -1 tells a stored 0 from a missing key: the refused press leaves the 0 in
      // place.
      EXPECT_EQ(f.g.store().GetInt("select1", -1), 0);
      continue;
    }
    EXPECT_EQ(s.te1.get(), f.Club(c.chosen)) << "page " << c.page << " button " << c.t;
    EXPECT_EQ(s.dac1, c.chosen);
    EXPECT_EQ(f.g.store().GetInt("select1"), c.chosen);
    EXPECT_EQ(Friendly::NameOn(s.tt1.get()), f.Club(c.chosen)->GetComponent<TeamInfo>()->ten);
  }
}

// cho decides which card a press fills: 0 is club 1 and 1, after Yess, is the opponent. Page 2,
// button 6 is 2 * 20 + 6 - 1 = 45, so pressing it again later offers club 1 as its own opponent.
TEST(Friendly, ClubOneIsChosenUntilConfirmedThenEveryButtonChoosesTheOpponent) {
  Friendly f;
  ListFriendly& s = f.Open();
  f.g.engine.RunFrames(1);
  EXPECT_FALSE(s.NextN->activeSelf());
  s.Yess();
  EXPECT_EQ(s.cho, 0) << "nothing to confirm yet";

  f.Press(0, 3);
  f.Press(2, 6);  // chosen again before confirming: the second stands
  EXPECT_EQ(s.te1.get(), f.Club(45));
  s.Yess();
  EXPECT_EQ(s.cho, 1);

  f.Press(0, 8);
  EXPECT_EQ(s.te1.get(), f.Club(45)) << "club 1 is fixed once confirmed";
  EXPECT_EQ(s.te2.get(), f.Club(7));
  EXPECT_EQ(f.g.store().GetInt("select2"), 7);
  // Club 1 cannot be its own opponent: card 2, the key and club 2 stay.
  f.Press(2, 6);
  EXPECT_EQ(s.te2.get(), f.Club(7));
  EXPECT_EQ(s.dac2, 7);
  EXPECT_EQ(f.g.store().GetInt("select2"), 7);
  EXPECT_EQ(Friendly::NameOn(s.tt2.get()), f.Club(7)->GetComponent<TeamInfo>()->ten);
  f.Press(3, 1);
  EXPECT_EQ(s.te2.get(), f.Club(60)) << "the opponent can be chosen again";

  f.g.engine.RunFrames(1);
  EXPECT_TRUE(s.NextN->activeSelf()) << "both chosen: the ways on are offered";
}

// homeKit1 runs opposite to the club's kitt: 1 goes with kitt 0, the first kit, and 0 with kitt 1.
// Kit k puts Kits[2 * k + 1] in the shirt's material 0 and Kits[2 * k] in material 2, so the
// second kit shows Kits[3] and Kits[2].
TEST(Friendly, AKitButtonSwitchesTheCardsClubAndAFreshChoiceStartsInTheFirstKit) {
  Friendly f;
  ListFriendly& s = f.Open();
  s.ChangeKit1();  // an empty card: nothing
  EXPECT_EQ(s.homeKit1, 1);
  f.Press(0, 5);
  TeamLineUp& club = f.Squad(4);
  EXPECT_EQ(Friendly::Shirt(s.tt1.get())->sharedMaterials[0], club.Kits[1]);
  s.ChangeKit1();
  EXPECT_EQ(s.homeKit1, 0);
  EXPECT_EQ(club.kitt, 1);
  EXPECT_EQ(Friendly::Shirt(s.tt1.get())->sharedMaterials[0], club.Kits[3]);
  EXPECT_EQ(Friendly::Shirt(s.tt1.get())->sharedMaterials[2], club.Kits[2]);
  f.Press(0, 5);
  EXPECT_EQ(s.homeKit1, 1);
  EXPECT_EQ(club.kitt, 0);
  EXPECT_EQ(Friendly::Shirt(s.tt1.get())->sharedMaterials[0], club.Kits[1]);
  s.ChangeKit2();  // no club 2 yet
  EXPECT_EQ(s.homeKit2, 1);
}

TEST(Friendly, NothingIsStoredForTheMatchBeforeBothClubsAreChosen) {
  Friendly f;
  // Both values would show a write: opening must turn 12 into 0, while MathIsFinal must keep its
  // 0, which a fully prepared friendly replaces with 1.
  f.g.store().SetInt("select1", 12);
  f.g.store().SetInt("MathIsFinal", 0);
  ListFriendly& s = f.Open();
  EXPECT_EQ(f.g.store().GetInt("select1", -1), 0);
  EXPECT_EQ(f.g.store().GetInt("select2", -1), 0);
  // Autom starts true because PlayGame, the later of the two calls below, would leave it false if
  // it acted with one club chosen.
  f.Side(9).Autom = true;
  f.Press(0, 10);
  s.SimulateGame();
  s.PlayGame();
  s.SaveChi();
  EXPECT_FALSE(f.g.store().HasKey("trophy"));
  EXPECT_EQ(f.g.store().GetInt("MathIsFinal", -1), 0);
  EXPECT_TRUE(f.Side(9).Autom) << "club 1 alone is not touched";
  // Its ways on do nothing either.
  s.NextN->FindChild("PLAY")->GetComponent<eng::Button>()->onClick.Invoke();
  f.g.engine.RunFrames(1);
  EXPECT_EQ(f.g.engine.activeScene().name(), N::kFriendly);
}

// The two routes run in separate Games and are compared by whole store and by four fields of both
// clubs, so a key written by just one route fails the test even if no line names it.
TEST(Friendly, TheWatchedMatchOfTheCommandLineStoresWhatTheScreenStores) {
  for (bool watch : {true, false}) {
    // Through the screen: club 1, confirm, club 2, then watch or play.
    Friendly screen;
    screen.g.store().SetInt("trophy", 1);  // left over from a league match
    screen.g.store().SetInt("isTest", 1);
    ListFriendly& s = screen.Open();
    screen.Press(1, 4);
    s.Yess();
    screen.Press(3, 11);
    screen.Squad(70).kitt = 1;  // as a kit button would
    screen.Press(3, 11);        // chosen again: first kit
    // Both methods are called in either order to show that the last one decides: ending on
    // SimulateGame leaves club 1 with Autom true, ending on PlayGame leaves it false.
    if (watch) {
      s.PlayGame();
      s.SimulateGame();
    } else {
      s.SimulateGame();
      s.PlayGame();
    }
    s.SaveChi();

    // Without it, as `--watch 23:70` prepares it.
    Game direct;
    direct.store().SetInt("trophy", 1);
    direct.store().SetInt("isTest", 1);
    ASSERT_TRUE(ListFriendly::PrepareMatch(direct.store(), *direct.registry, 23, 70, watch));

    EXPECT_EQ(Contents(screen.g.store()), Contents(direct.store())) << (watch ? "watch" : "play");
    for (int v : {23, 70}) {
      const ATeam& a = screen.Side(v);
      const ATeam& b = *direct.registry->AllClub[static_cast<size_t>(v)]->GetComponent<ATeam>();
      const TeamLineUp& la = screen.Squad(v);
      const TeamLineUp& lb = *direct.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamLineUp>();
      EXPECT_EQ(a.AI, b.AI) << v;
      EXPECT_EQ(a.Autom, b.Autom) << v;
      EXPECT_EQ(la.Home, lb.Home) << v;
      EXPECT_EQ(la.kitt, lb.kitt) << v;
    }
    EXPECT_EQ(screen.Side(23).Autom, watch);
    EXPECT_FALSE(screen.Side(70).Autom);
    EXPECT_TRUE(screen.Squad(23).Home);
    EXPECT_FALSE(screen.Squad(70).Home);
    const eng::Store& st = screen.g.store();
    EXPECT_EQ(st.GetInt("select1"), 23);
    EXPECT_EQ(st.GetInt("select2"), 70);
    EXPECT_EQ(st.GetInt("trophy", -1), 0);
    EXPECT_EQ(st.GetInt("isTest", -1), 0);
    EXPECT_EQ(st.GetInt("MathIsKnockOut"), 1);
    EXPECT_EQ(st.GetInt("MathIsFinal"), 1);
  }
  Game g;
  // Refused pairs must be turned down before anything is written: 5 against 5, and position 80,
  // one past the last club at 79. The store of this new Game is still empty after both.
  EXPECT_FALSE(ListFriendly::PrepareMatch(g.store(), *g.registry, 5, 5, true)) << "a club against itself";
  EXPECT_FALSE(ListFriendly::PrepareMatch(g.store(), *g.registry, 5, 80, true));
  EXPECT_EQ(g.store().size(), 0u);
}

TEST(Friendly, WatchOpensTheMatchWithTheUsersSidePlayedByTheComputer) {
  Friendly f;
  ListFriendly& s = f.Open();
  f.Press(0, 1);
  s.Yess();
  f.Press(0, 2);
  // This frame lets the screen react to the two choices; the one after the press carries out the
  // scene change.
  f.g.engine.RunFrames(1);
  f.g.engine.activeScene().Find("WATCH")->GetComponent<eng::Button>()->onClick.Invoke();
  f.g.engine.RunFrames(1);
  EXPECT_EQ(f.g.engine.activeScene().name(), N::kMatch);
  EXPECT_TRUE(f.Side(0).Autom);
  EXPECT_EQ(f.g.store().GetInt("MathIsKnockOut"), 1);
}

}  // namespace
