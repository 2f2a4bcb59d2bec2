// The career's store operations: defaults where absent, new career, next
// season and wiping the save.

#include <gtest/gtest.h>

#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/Gold.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Engine.h"

namespace {

// A small career: three clubs with their save prefixes, the list of bought players, and the money
// with its starting sum. The tests write keys into the engine's store by hand, run one CareerStore
// operation and read back which keys it reset, kept or removed.
class Career : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Scene& world = engine.sharedWorld();
    registry = world.CreateGameObject("AllTeam")->AddComponent<ALLTem>();
    for (const char* save : {"ENGAAA", "ENGBBB", "ENGCCC"}) {
      eng::GameObject* club = world.CreateGameObject(save);
      // The club keys checked below are this prefix with a suffix put straight after it, such as
      // ENGBBB + Leaguepos.
      club->AddComponent<TeamInfo>()->tenSave = save;
      registry->AllClub.emplace_back(club);
    }
    extra = world.CreateGameObject("TeamExtra")->AddComponent<TeamExtra>();
    money = world.CreateGameObject("Money")->AddComponent<Gold>();
    money->DefaultGold = 5'000'000;
  }
  eng::Store& store() { return engine.store(); }
  eng::Engine engine;
  ALLTem* registry = nullptr;
  TeamExtra* extra = nullptr;
  Gold* money = nullptr;
};

TEST_F(Career, SeasonAndGraphicsDefaultsNeverOverwrite) {
  // The 7 is stored before the defaults are written, and they are written twice, so neither the
  // first nor a repeated call may touch a key that already exists.
  store().SetInt("WeekOfLeague", 7);
  CareerStore::WriteSeasonDefaults(store());
  CareerStore::WriteSeasonDefaults(store());
  EXPECT_EQ(store().GetInt("WeekOfLeague"), 7);
  EXPECT_EQ(store().GetInt("WeekOfCup"), 1);

  store().SetInt("Fps_Game", 30);
  CareerStore::WriteGraphicsDefaults(store());
  EXPECT_EQ(store().GetInt("Quality_Game"), 8);
  EXPECT_EQ(store().GetInt("Fps_Game"), 30);
  EXPECT_EQ(store().GetInt("AA_Game"), 1);
}

TEST_F(Career, ANewCareerClearsTacticsBoughtPlayersAndTheChosenClubButKeepsRecords) {
  struct Case {
    bool keepMoney;
    std::int64_t gold;
  };
  // Both cases share one store, so every key is set again at the top of the loop; otherwise the
  // second case would start from what the first one left.
  for (const Case& c : {Case{false, 5'000'000}, Case{true, 123}}) {
    store().SetInt("Gold", 123);
    store().SetInt("TeamToPlay", 2);
    store().SetInt("WeekOfLeague", 12);
    store().SetInt("WeekOfCup", 5);
    store().SetString("ENGBBBTatic", "0123456789ABCDEFGHIKLMNOPQRST");
    store().SetString("ExtraCT0", "Wexley");
    store().SetInt("ENGBBBLeaguewin", 6);
    store().SetInt("ENGCCCLeaguepos", 3);
    extra->tenCT[0] = "Wexley";  // a list built earlier in the run
    // A null money object means the player keeps his sum: Gold stays at 123. With the object
    // given, Gold becomes its DefaultGold of 5,000,000.
    CareerStore::NewCareer(*registry, *extra, c.keepMoney ? nullptr : money);
    EXPECT_EQ(extra->tenCT[0], "") << "the next season screen builds the list afresh";
    EXPECT_FALSE(store().HasKey("TeamToPlay"));
    EXPECT_EQ(store().GetLong("Gold"), c.gold);
    EXPECT_EQ(store().GetInt("WeekOfLeague"), 1);
    EXPECT_EQ(store().GetInt("WeekOfCup"), 1);
    for (const char* save : {"ENGAAATatic", "ENGBBBTatic", "ENGCCCTatic"}) {
      // The key must exist and hold an empty text. HasKey is what tells a cleared tactic from a
      // deleted one.
      EXPECT_TRUE(store().HasKey(save));
      EXPECT_EQ(store().GetString(save), "");
    }
    for (int i = 0; i < 9; ++i) {
      EXPECT_TRUE(store().HasKey("ExtraCT" + std::to_string(i)));
      EXPECT_EQ(store().GetString("ExtraCT" + std::to_string(i)), "");
    }
    EXPECT_EQ(store().GetInt("ENGBBBLeaguewin"), 6) << "reset lazily, not here";
    EXPECT_EQ(store().GetInt("ENGCCCLeaguepos"), 3);
  }
}

TEST_F(Career, NextSeasonStoresEveryFinalPlaceThenRestartsBothCounters) {
  store().SetInt("WeekOfLeague", 20);
  store().SetInt("WeekOfCup", 7);
  // The places are listed in the order of AllClub, so ENGAAA gets 2, ENGBBB 0 and ENGCCC 10. They
  // are stored as given: 0 is a real value, and 10 is not cut down to the three clubs present.
  CareerStore::NextSeason(*registry, {2, 0, 10});
  EXPECT_EQ(store().GetInt("ENGAAALeaguepos"), 2);
  EXPECT_EQ(store().GetInt("ENGBBBLeaguepos"), 0);
  EXPECT_EQ(store().GetInt("ENGCCCLeaguepos"), 10);
  EXPECT_EQ(store().GetInt("WeekOfLeague"), 1);
  EXPECT_EQ(store().GetInt("WeekOfCup"), 1);
}

TEST_F(Career, WipingDeletesEverythingSettingsIncluded) {
  store().SetInt("TeamToPlay", 1);
  store().SetFloat("Volume", 7);
  store().SetInt("Quality_Game", 5);
  CareerStore::WipeSave(store());
  // The size covers keys this test did not think to name, which a HasKey check for each would
  // miss.
  EXPECT_EQ(store().size(), 0u);
  EXPECT_FALSE(store().HasKey("Volume"));
}

}  // namespace
