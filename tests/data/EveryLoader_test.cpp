// Every loader finds the data folder the same way, so a test, a tool or an
// installed game can point the whole program at another copy of data/.

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "clubs/ClubsLoader.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "scenes/FormationCatalog.h"

namespace {

TEST(EveryLoader, ReadsTheDataFolderNamedByTheEnvironment) {
  testfiles::ScopedEnv env("FOOTBALL_DATA_DIR", "/opt/football/data");
  eng::Engine engine;
  EXPECT_EQ(ClubsLoader::DefaultPath(), "/opt/football/data/clubs.json");
  EXPECT_EQ(scenes::FormationCatalog::DefaultPath(), "/opt/football/data/formations.json");
  EXPECT_EQ(eng::AnimationLibrary::Of(engine).root(), "/opt/football/data");
  EXPECT_EQ(eng::Audio::SoundsFolder(), "/opt/football/data/sounds");
}

}  // namespace
