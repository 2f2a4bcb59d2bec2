// The registry: competition places from a block, and block and place of a
// club index.

#include <gtest/gtest.h>

#include "clubs/ALLTem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Every test gets a fresh engine and a registry of kClubs bare objects named club0, club1 and so
// on, so a place in Team can be checked by name alone. Team starts as the first twenty clubs, and
// the two choosing calls then overwrite it.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Scene& world = engine.sharedWorld();
    registry = world.CreateGameObject("AllTeam")->AddComponent<ALLTem>();
    for (int v = 0; v < ALLTem::kClubs; ++v) registry->AllClub.emplace_back(world.CreateGameObject("club" + std::to_string(v)));
    registry->Team.assign(registry->AllClub.begin(), registry->AllClub.begin() + 20);
  }
  eng::Engine engine;
  ALLTem* registry = nullptr;
};

TEST_F(Registry, ALeagueOfBlockTwoIsClubsFortyToFiftyNine) {
  registry->ChonTeamChoLeague(2);
  ASSERT_EQ(registry->Team.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(registry->Team[i]->name, "club" + std::to_string(40 + i));
  registry->ChonTeamChoCup(3);
  EXPECT_EQ(registry->Team[0]->name, "club60");
  EXPECT_EQ(registry->Team[19]->name, "club79");
}

TEST_F(Registry, ABlockPastTheLastClubLeavesThePlacesItCannotFill) {
  registry->ChonTeamChoLeague(1);
  eng::Log::Capture log;
  registry->ChonTeamChoLeague(4);
  // Block 4 would start at index 80 and block -1 before index 0. Each call logs one line and
  // leaves Team as block 1 filled it, so place 0 is still club20.
  registry->ChonTeamChoLeague(-1);
  EXPECT_EQ(registry->Team[0]->name, "club20");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(RegistryIndex, BlockAndPlaceOfAClubIndex) {
  struct Case {
    int v, block, place;
  };
  const Case cases[] = {{0, 0, 0}, {19, 0, 19}, {20, 1, 0}, {39, 1, 19}, {40, 2, 0},
                        {59, 2, 19}, {60, 3, 0}, {79, 3, 19}};
  // The cases sit on block edges: 39 is 1 * 20 + 19, while 40 opens block 2.
  for (const Case& c : cases) {
    EXPECT_EQ(ALLTem::BlockOf(c.v), c.block) << c.v;
    EXPECT_EQ(ALLTem::PlaceInBlock(c.v), c.place) << c.v;
  }
}

}  // namespace
