// The squad-data checker: duplicate shirt texts on Space, the house sponsor
// layout on S.

#include <gtest/gtest.h>

#include "SmallClubs.h"
#include "clubs/ALLTem.h"
#include "clubs/CheckName.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace {

using clubtest::P;
using clubtest::SmallWorld;

// Club AAA as given plus a clean club BBB, and a checker in the scene.
CheckName* Build(SmallWorld& world, std::vector<P> starters = {}, std::vector<std::optional<P>> bench = {}) {
  // The club list is copied into the registry here, so a club added to the world after Build has
  // to be handed to the registry again.
  world.AddClub("AAA", std::move(starters), std::move(bench));
  world.AddClub("BBB");
  eng::GameObject* reg = world.engine.sharedWorld().CreateGameObject("AllTeam");
  reg->AddComponent<ALLTem>()->AllClub = world.clubs;
  eng::GameObject* holder = world.engine.activeScene().CreateGameObject("Checker");
  // The object is inactive while the checker is added and AllT is set, so the component does not
  // wake with an empty reference.
  holder->SetActive(false);
  auto* checker = holder->AddComponent<CheckName>();
  checker->AllT = reg;
  holder->SetActive(true);
  world.engine.RunFrames(1);
  return checker;
}

// The key is held for one frame and released for another, so the checker sees one press and a
// later Press counts as a new one.
void Press(eng::Engine& engine, eng::Key k) {
  engine.input().SetKey(k, true);
  engine.RunFrames(1);
  engine.input().SetKey(k, false);
  engine.RunFrames(1);
}

TEST(SquadChecker, SpaceLogsEachSharedNumberFromBothPlayersThenDone) {
  struct Case {
    const char* what;
    std::vector<P> starters;
    std::vector<std::optional<P>> bench;
    std::vector<std::string> lines;
  };
  // A log line reads number, club, player, other player, and each clash is told from both sides.
  // Names appear without the first letter of the object name: aFirst is logged as First. The
  // nullopt is an empty bench place the check has to step over, and 7 and 07 do not clash because
  // the texts differ.
  const Case cases[] = {
      {"clean data", {}, {P{"cSpare", "CM", 60, "14"}}, {"Done!"}},
      {"two starters wear 9",
       {P{"aFirst", "ST", 70, "9"}, P{"aSecond", "ST", 70, "9"}},
       {},
       {"9 : AAA Town : First : Second", "9 : AAA Town : Second : First", "Done!"}},
      {"a starter and a bench player wear 5",
       {P{"dStarter", "CB", 70, "5"}},
       {std::nullopt, P{"dBencher", "CB", 60, "5"}},
       {"5 : AAA Town : Starter : Bencher", "5 : AAA Town : Bencher : Starter", "Done!"}},
      {"texts, not numbers", {P{"aPlain", "ST", 70, "7"}, P{"aPadded", "ST", 70, "07"}}, {}, {"Done!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallWorld world;
    Build(world, c.starters, c.bench);
    eng::Log::Capture log;
    Press(world.engine, eng::Key::Space);
    EXPECT_EQ(log.lines(), c.lines);
  }
}

TEST(SquadChecker, SPutsTheHouseSponsorLayoutOnEveryClub) {
  SmallWorld world;
  Build(world);
  auto* info = world.clubs[0]->GetComponent<TeamInfo>();
  // Three of the fields are moved off the house layout on the first club, so the checks after the
  // key press cannot pass on untouched values there.
  info->taiTroSize1 = 0.4f;
  info->kcX1 = 3;
  info->kcY2 = 999;
  eng::Log::Capture log;
  Press(world.engine, eng::Key::S);
  for (const auto& club : world.clubs) {
    const auto* t = club->GetComponent<TeamInfo>();
    EXPECT_FLOAT_EQ(t->taiTroSize1, 0.25f);
    EXPECT_FLOAT_EQ(t->taiTroSize2, 0.25f);
    EXPECT_EQ(t->kcX1, 215);
    EXPECT_EQ(t->kcY1, 145);
    EXPECT_EQ(t->kcX2, 210);
    EXPECT_EQ(t->kcY2, 120);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(SquadChecker, NamesakesAcrossClubsAndClubNamesOnDemand) {
  SmallWorld world;
  // Twin starts for AAA and sits on the bench of CCC, so the search has to cover both lists.
  // Unlike a shared number, a shared name is logged once for the pair.
  CheckName* checker = Build(world, {P{"aTwin", "ST"}});
  world.AddClub("CCC", {}, {P{"aTwin", "ST"}});
  world.engine.sharedWorld().Find("AllTeam")->GetComponent<ALLTem>()->AllClub = world.clubs;
  eng::Log::Capture log;
  checker->Check();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Twin : AAA Town : CCC Town"}));

  auto* registry = world.engine.sharedWorld().Find("AllTeam")->GetComponent<ALLTem>();
  // Build fills AllClub only, so Team is given club BBB here before its player's wrong club name
  // is put right.
  registry->Team = {world.clubs[1]};
  world.Player("BBBa")->GetComponent<ChiSo>()->CLB = "elsewhere";
  checker->CheckCLB();
  EXPECT_EQ(world.Player("BBBa")->GetComponent<ChiSo>()->CLB, "BBB Town");
}

}  // namespace
