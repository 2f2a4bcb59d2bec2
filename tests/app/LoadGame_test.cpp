/*
 * Loads the game into a fresh engine and checks that each of the 80 clubs listed by the registry
 * has an ATeam and a TeamLineUp, and that the first scene's name is known to the scene manager.
 */
#include <gtest/gtest.h>

#include "clubs/ALLTem.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "match/ATeam.h"
#include "scenes/SceneCatalog.h"

namespace {

TEST(LoadGame, EveryClubObjectCarriesItsSideAndTheFirstSceneExists) {
  eng::Engine engine;
  std::string error;
  ASSERT_TRUE(scenes::LoadGame(engine, error)) << error;
  auto* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  ASSERT_NE(registry, nullptr);
  ASSERT_EQ(registry->AllClub.size(), 80u);
  for (const auto& club : registry->AllClub) {
    // A null club ends the test here, because the next lines dereference it.
    ASSERT_TRUE(club);
    EXPECT_NE(club->GetComponent<ATeam>(), nullptr) << club->name;
    EXPECT_NE(club->GetComponent<TeamLineUp>(), nullptr) << club->name;
  }
  EXPECT_TRUE(engine.scenes().Has(scenes::FirstScene()));
}

}  // namespace
