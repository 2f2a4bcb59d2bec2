// The squad rules: stand-ins for bought-away starters, the three lineup
// builds, role moves after a swap, and the rebuild when a match clones a side.

#include <gtest/gtest.h>

#include <algorithm>

#include "SmallClubs.h"
#include "clubs/ClubSceneHooks.h"
#include "engine/core/Log.h"

namespace {

using clubtest::P;
using clubtest::SmallWorld;

std::string NameIn(const TeamLineUp& l, int slot) { return l.CaT[slot] ? SmallWorld::Ten(l.CaT[slot]) : "-"; }

TEST(StandIn, BestWholeRatingWithAFamilyBonusAndTheEarlierOnATie) {
  struct Case {
    const char* what;
    std::vector<std::optional<P>> bench;
    std::vector<const char*> alsoBought;
    const char* chosen;  // name of the stand-in, or the striker himself
  };
  const Case cases[] = {
      {"family bonus", {P{"cMid", "CM", 88.0f}, P{"aFwd", "ST", 74.9f}}, {}, "Fwd"},  // 74 + 15 beats 88
      {"tie keeps the earlier", {P{"cMid", "CM", 80.4f}, P{"dDef", "CB", 80.9f}}, {}, "Mid"},
      {"tie with the bonus", {P{"aOne", "ST", 70.2f}, P{"aTwo", "ST", 70.9f}}, {}, "One"},
      {"later and better", {P{"dDef", "CB", 60}, P{"cMid", "CM", 61}}, {}, "Mid"},
      {"no keeper for a striker", {P{"gKeep", "GK", 90}, std::nullopt, P{"dDef", "CB", 50}}, {}, "Def"},
      {"bought bench players are not free", {P{"aFwd", "ST", 90}, P{"dDef", "CB", 50}}, {"Fwd"}, "Def"},
      {"nobody free", {P{"gKeep", "GK", 90}, std::nullopt}, {}, "Striker"},
      {"empty bench", {}, {}, "Striker"},
  };
  for (const Case& c : cases) {
    SmallWorld w;
    eng::GameObject* club = w.AddClub("CPU", {P{"aStriker", "ST", 85}}, c.bench);
    w.extra->cauthuE.emplace_back(w.Player("Striker"));
    for (const char* n : c.alsoBought) w.extra->cauthuE.emplace_back(w.Player(n));
    auto* lineup = club->GetComponent<TeamLineUp>();
    eng::GameObject* got = lineup->CauThuThayThe(w.Player("Striker"), "ST");
    ASSERT_NE(got, nullptr) << c.what;
    EXPECT_EQ(SmallWorld::Ten(got), c.chosen) << c.what;
  }
}

TEST(StandIn, AKeeperIsReplacedByTheFirstFreeBenchKeeperWhateverHisRating) {
  SmallWorld w;
  eng::GameObject* club = w.AddClub("CPU", {}, {P{"cMid", "CM", 90}, P{"gSlow", "GK", 60}, P{"gFast", "GK", 85}});
  auto* lineup = club->GetComponent<TeamLineUp>();
  eng::GameObject* keeper = w.Player("CPUkeeper");
  w.extra->cauthuE.emplace_back(keeper);
  EXPECT_EQ(SmallWorld::Ten(lineup->CauThuThayThe(keeper, "GK")), "Slow");
  EXPECT_EQ(SmallWorld::Ten(lineup->CauThuThayThe(keeper, "GK")), "Fast") << "one stand-in each";
  EXPECT_EQ(lineup->CauThuThayThe(keeper, "GK"), keeper) << "none left: he stays";
}

class Builds : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddClub("USR", {P{"aUsrStar", "ST", 80}});
    cpu = world.AddClub("CPU", {P{"aStriker", "ST", 85}},
                        {P{"aQuick", "ST", 78}, P{"aSteady", "CF", 76}, P{"dBack", "CB", 70}, P{"gSpare", "GK", 60}});
    lineup = cpu->GetComponent<TeamLineUp>();
    lineup->FormmMacDinh = 2;
    lineup->roleDefault = {4, 0, 3, 5};
    // The user bought the CPU striker and their reserve centre-back.
    world.extra->cauthuE = {world.Player("Striker"), world.Player("Back")};
  }
  SmallWorld world;
  eng::GameObject* cpu = nullptr;
  TeamLineUp* lineup = nullptr;
};

TEST_F(Builds, AFriendlyReplacesNobodyAndLeavesTheBoughtSlotsEmpty) {
  lineup->Formm = 0;
  lineup->rolee = {9, 9, 9, 9};
  lineup->SapVo(0);
  EXPECT_EQ(NameIn(*lineup, 0), "Striker");
  EXPECT_EQ(NameIn(*lineup, 11), "Quick");
  EXPECT_EQ(NameIn(*lineup, 13), "Back") << "a bought bench player stays on the bench";
  for (int s = 20; s < 29; ++s) EXPECT_FALSE(lineup->CaT[s]);
  EXPECT_EQ(lineup->Formm, 2);
  EXPECT_EQ(lineup->rolee, (std::vector<int>{4, 0, 3, 5}));
}

TEST_F(Builds, ALeagueLineupReplacesABoughtStarterAndEachRebuildPicksAnother) {
  lineup->SapVo(1);
  EXPECT_EQ(NameIn(*lineup, 0), "Quick");
  EXPECT_FALSE(lineup->CaT[11]) << "the stand-in leaves the bench";
  EXPECT_EQ(NameIn(*lineup, 12), "Steady");
  EXPECT_EQ(NameIn(*lineup, 20), "Striker") << "every club gets the user's bought players";
  EXPECT_EQ(NameIn(*lineup, 21), "Back");
  EXPECT_FALSE(lineup->CaT[22]);

  lineup->SapVo(2);
  EXPECT_EQ(NameIn(*lineup, 0), "Steady");
  EXPECT_FALSE(lineup->CaT[11]);
  EXPECT_FALSE(lineup->CaT[12]);
}

TEST_F(Builds, ASimulatedResultGivesTheSameLineupEveryTime) {
  lineup->Formm = 1;
  lineup->rolee = {7, 7, 7, 7};
  lineup->SapVo(1);  // an earlier stand-in must not leak into the simulation
  for (int run = 0; run < 2; ++run) {
    lineup->SapAutoTiso();
    EXPECT_EQ(NameIn(*lineup, 0), "Quick") << run;
    EXPECT_EQ(NameIn(*lineup, 11), "Quick") << "the stand-in also stays on the bench";
    EXPECT_EQ(NameIn(*lineup, 12), "Steady");
    for (int s = 20; s < 29; ++s) EXPECT_FALSE(lineup->CaT[s]);
  }
  EXPECT_EQ(lineup->Formm, 2) << "as SapVo left it";
  EXPECT_EQ(lineup->rolee, (std::vector<int>{4, 0, 3, 5}));
}

TEST(Roles, ARoleFollowsItsHolderIntoTheOutfieldElseStaysWithTheSlot) {
  struct Case {
    std::vector<int> before;
    int ro1, ro2;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{3, 9, 2, 5}, 3, 15, {3, 9, 2, 5}},   // captain swapped to the bench: the slot keeps the role
      {{3, 9, 2, 5}, 3, 7, {7, 9, 2, 5}},    // captain moves within the eleven: the role goes with him
      {{3, 9, 2, 5}, 7, 3, {7, 9, 2, 5}},    // the same swap named the other way round
      {{10, 9, 2, 5}, 10, 12, {10, 9, 2, 5}},  // keeper captain swapped with the reserve keeper
      {{3, 9, 2, 3}, 3, 5, {5, 9, 2, 5}},    // two roles on one player both follow him
      {{3, 9, 2, 5}, 2, 5, {3, 9, 5, 2}},    // free-kick and corner takers trade places
      {{3, 9, 2, 5}, 12, 14, {3, 9, 2, 5}},  // a bench swap touches no role
  };
  for (const Case& c : cases) {
    SmallWorld w;
    auto* lineup = w.AddClub("CPU")->GetComponent<TeamLineUp>();
    lineup->rolee = c.before;
    lineup->CheckRole(c.ro1, c.ro2);
    EXPECT_EQ(lineup->rolee, c.after) << c.ro1 << "<->" << c.ro2;
  }
}

class MatchClone : public Builds {
 protected:
  // The match clones both club objects into its scene; side A is the user's.
  eng::GameObject* Clone(eng::GameObject& club, bool computer) {
    auto& hooks = world.engine.activeScene().System<ClubSceneHooks>();
    computerSides.push_back(club.name);
    if (!computer) computerSides.pop_back();
    hooks.playedByComputer = [this](eng::GameObject& c) {
      return std::find(computerSides.begin(), computerSides.end(), c.name) != computerSides.end();
    };
    return world.engine.activeScene().Instantiate(club);
  }
  std::vector<std::string> computerSides;
};

TEST_F(MatchClone, AComputerSidePlaysItsDefaultsWithABoughtAwayStarterReplaced) {
  world.engine.store().SetInt("trophy", 1);
  // Edited on some screen before: the computer side gets its defaults back.
  lineup->Formm = 0;
  lineup->rolee = {1, 1, 1, 1};
  std::swap(lineup->CaT[3], lineup->CaT[4]);
  eng::GameObject* side = Clone(*cpu, /*computer=*/true);
  auto* l = side->GetComponent<TeamLineUp>();
  ASSERT_TRUE(l->CaT[0]);
  EXPECT_EQ(SmallWorld::Ten(l->CaT[0]), "Quick");
  EXPECT_TRUE(l->CaT[0]->IsChildOf(side)) << "the side's own copy of the stand-in";
  EXPECT_FALSE(l->CaT[11]);
  EXPECT_EQ(NameIn(*l, 3), "CPUd");
  EXPECT_EQ(l->Formm, 2);
  EXPECT_EQ(l->rolee, (std::vector<int>{4, 0, 3, 5}));
  for (int s = 0; s < 11; ++s) {
    EXPECT_EQ(l->CaT[s]->GetComponent<ChiSo>()->pos, s);
    EXPECT_EQ(l->CaT[s]->GetComponent<ChiSo>()->stamin, 100.0f);
  }
  EXPECT_EQ(NameIn(*lineup, 0), "Striker") << "the shared club object is untouched";
}

TEST_F(MatchClone, TheUsersSideKeepsTheLineupSetOnTheLineupScreen) {
  world.engine.store().SetInt("trophy", 2);
  eng::GameObject* user = world.clubs[0];
  auto* shared = user->GetComponent<TeamLineUp>();
  std::swap(shared->CaT[1], shared->CaT[2]);
  shared->Formm = 1;
  shared->rolee = {2, 2, 2, 2};
  eng::GameObject* side = Clone(*user, /*computer=*/false);
  auto* l = side->GetComponent<TeamLineUp>();
  EXPECT_EQ(NameIn(*l, 1), "USRc");
  EXPECT_EQ(NameIn(*l, 2), "USRb");
  EXPECT_EQ(l->Formm, 1);
  EXPECT_EQ(l->rolee, (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(MatchClone, AnUnknownStoredMatchKindIsLoggedAndBuildsAsAFriendly) {
  world.engine.store().SetInt("trophy", 9);
  eng::Log::Capture log;
  eng::GameObject* side = Clone(*cpu, /*computer=*/true);
  auto* l = side->GetComponent<TeamLineUp>();
  EXPECT_EQ(NameIn(*l, 0), "Striker") << "a friendly replaces nobody";
  EXPECT_FALSE(l->CaT[20]);
  EXPECT_EQ(log.Count("\"trophy\""), 1);
}

// A side wakes with the two kits it wears, outfield and keeper, and not the
// third (a megabyte an image); a screen that shows it loads it then.
TEST_F(MatchClone, ASideWakesWithTheKitsItWearsAndLoadsAnotherWhenAsked) {
  for (int worn : {0, 1}) {
    eng::Log::Capture quiet;  // no images here: plain shirts, logged
    lineup->Kits.clear();
    for (int m = 0; m < 6; ++m) lineup->Kits.push_back(std::make_shared<eng::Material>("Shirt"));
    lineup->kitt = worn;
    auto* l = Clone(*cpu, /*computer=*/true)->GetComponent<TeamLineUp>();
    auto loaded = [&](int kit) {
      return l->Kits[static_cast<size_t>(2 * kit)]->mainTexture() && l->Kits[static_cast<size_t>(2 * kit + 1)]->mainTexture();
    };
    EXPECT_TRUE(loaded(worn)) << "kit " << worn;
    EXPECT_TRUE(loaded(2)) << "the keeper's, with kit " << worn;
    EXPECT_FALSE(loaded(1 - worn)) << "with kit " << worn;
    l->EnsureKitTextures();
    EXPECT_TRUE(loaded(1 - worn));
  }
}

TEST_F(MatchClone, AnEmptyFirstSlotIsRebuiltEvenForTheUsersSide) {
  eng::GameObject* user = world.clubs[0];
  auto* shared = user->GetComponent<TeamLineUp>();
  for (auto& slot : shared->CaT) slot = nullptr;
  eng::GameObject* side = Clone(*user, /*computer=*/false);
  EXPECT_EQ(NameIn(*side->GetComponent<TeamLineUp>(), 0), "UsrStar");
}

}  // namespace
