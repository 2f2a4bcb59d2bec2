// The shipped club data, loaded the way the game loads it, against every rule
// the rest of the game relies on.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/ClubsLoader.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"

namespace {

// Every test loads the real data file into its own engine and walks the clubs through the
// registry, so a failure here usually points at an entry in the data. The fatal check in SetUp
// keeps a test body from running with a null registry when the load fails. SCOPED_TRACE adds the
// club or the player to the failure text.
class ShippedClubs : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = ClubsLoader::Load(engine, ClubsLoader::DefaultPath());
    ASSERT_TRUE(r.ok) << r.error;
    registry = r.registry;
  }

  // Starters then non-empty bench entries, as every rule of the game walks them.
  static std::vector<ChiSo*> Squad(const TeamInfo& info) {
    // Starters are taken as present, while a bench entry may be null and is skipped.
    std::vector<ChiSo*> out;
    for (const auto& p : info.CauThu) out.push_back(p->GetComponent<ChiSo>());
    for (const auto& p : info.DuBi)
      if (p) out.push_back(p->GetComponent<ChiSo>());
    return out;
  }

  eng::Engine engine;
  ALLTem* registry = nullptr;
};

// One to three digits with no leading zero, so 7 passes while 0 and 07 fail. Without leading
// zeros, two different texts are also two different numbers, which makes the comparison by text
// further down enough.
bool PlainDecimal(const std::string& s) {
  if (s.empty() || s.size() > 3 || s[0] == '0') return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

TEST_F(ShippedClubs, RegistryHoldsFourBlocksOfTwentyAndSaneRandomCounts) {
  ASSERT_EQ(registry->AllClub.size(), 80u);
  EXPECT_EQ(registry->Team.size(), 20u);
  for (int n : {registry->epl, registry->liga, registry->seri, registry->oth}) {
    EXPECT_GE(n, 4);
    EXPECT_LE(n, 20);
  }
}

TEST_F(ShippedClubs, ClubRecordsFollowTheHouseRules) {
  // Both sets live across the whole loop, so a repeat is caught between any two clubs. The insert
  // reports false in second when the value was already there.
  std::set<std::string> saves, shorts;
  for (const auto& club : registry->AllClub) {
    const auto* info = club->GetComponent<TeamInfo>();
    ASSERT_NE(info, nullptr);
    SCOPED_TRACE(info->ten);
    EXPECT_TRUE(saves.insert(info->tenSave).second) << "tenSave repeated";
    EXPECT_TRUE(shorts.insert(info->tenShort).second) << "short name repeated";
    EXPECT_GE(info->power, 65);
    EXPECT_LE(info->power, 90);
    // The layout is compared with the constants of TeamInfo, so changing a house value there
    // without changing the data makes this test fail.
    EXPECT_FLOAT_EQ(info->taiTroSize1, TeamInfo::kHouseSponsorSize);
    EXPECT_FLOAT_EQ(info->taiTroSize2, TeamInfo::kHouseSponsorSize);
    EXPECT_EQ(info->kcX1, TeamInfo::kHouseX1);
    EXPECT_EQ(info->kcY1, TeamInfo::kHouseY1);
    EXPECT_EQ(info->kcX2, TeamInfo::kHouseX2);
    EXPECT_EQ(info->kcY2, TeamInfo::kHouseY2);
    EXPECT_FALSE(info->tenNhaTaiTro.empty());
    ASSERT_NE(info->logo, nullptr) << "crest missing";
    EXPECT_NE(info->logo->texture, nullptr);
  }
}

TEST_F(ShippedClubs, SquadsHaveElevenWithTheKeeperLastAndAKeeperOnEveryBench) {
  for (const auto& club : registry->AllClub) {
    const auto* info = club->GetComponent<TeamInfo>();
    SCOPED_TRACE(info->ten);
    ASSERT_EQ(info->CauThu.size(), 11u);
    for (int i = 0; i < 11; ++i) {
      ASSERT_TRUE(info->CauThu[i]);
      // The equality works both ways: slot 10 must hold a keeper, and slots 0 to 9 must not.
      EXPECT_EQ(info->CauThu[i]->GetComponent<ChiSo>()->vitri == "GK", i == 10) << "slot " << i;
    }
    // Eleven starters and at most nine on the bench take up slots 0 to 19 of the line-up.
    EXPECT_LE(info->DuBi.size(), 9u);
    int benchKeepers = 0;
    for (const auto& p : info->DuBi)
      if (p && p->GetComponent<ChiSo>()->vitri == "GK") ++benchKeepers;
    EXPECT_GE(benchKeepers, 1);
  }
}

TEST_F(ShippedClubs, PlayersAreNamedNumberedAndRatedSoTheirKeysNeverMeet) {
  // Names must be unique over all clubs, because a player's key is built from name and number
  // without the club. Numbers only have to be unique within a club, so their set is made afresh
  // for each one.
  std::set<std::string> names;
  for (const auto& club : registry->AllClub) {
    const auto* info = club->GetComponent<TeamInfo>();
    std::set<std::string> numbers;
    for (ChiSo* p : Squad(*info)) {
      SCOPED_TRACE(info->ten + " / " + p->ten);
      EXPECT_TRUE(names.insert(p->ten).second) << "name used by two players";
      EXPECT_LE(p->ten.size(), 9u) << "the lettering cuts names of 10 or more";
      // This check is fatal because back() on an empty name is undefined.
      ASSERT_FALSE(p->ten.empty());
      // With a digit at the end of a name, a player Ab1 with number 2 and a player Ab with number
      // 12 would both give Ab12.
      EXPECT_FALSE(p->ten.back() >= '0' && p->ten.back() <= '9') << "name and number would run together";
      EXPECT_TRUE(PlainDecimal(p->soAo)) << "number \"" << p->soAo << "\"";
      EXPECT_TRUE(numbers.insert(p->soAo).second) << "number " << p->soAo << " worn twice";
      // The first letter of the object name and the position must agree in both directions: g for
      // a keeper, and no g for anyone else.
      EXPECT_EQ(p->gameObject()->name[0] == 'g', p->vitri == "GK") << "object " << p->gameObject()->name;
      EXPECT_NE(std::string("acdg").find(p->gameObject()->name[0]), std::string::npos);
      EXPECT_GE(p->stats, 55.0f);
      EXPECT_LE(p->stats, 92.0f);
      EXPECT_GT(p->value, 0);
    }
  }
}

TEST_F(ShippedClubs, LineupDefaultsNameFilledSlotsOfTheEleven) {
  for (const auto& club : registry->AllClub) {
    const auto* lineup = club->GetComponent<TeamLineUp>();
    ASSERT_NE(lineup, nullptr);
    SCOPED_TRACE(club->name);
    ASSERT_EQ(lineup->roleDefault.size(), 4u);
    // The captain may be the keeper in slot 10, but the other three roles stop at slot 9.
    EXPECT_LE(lineup->roleDefault[0], 10) << "captain";
    for (int r = 1; r < 4; ++r) EXPECT_LE(lineup->roleDefault[r], 9) << "a keeper takes no set piece";
    // The simulated results draw scorers from three of these.
    EXPECT_GE(lineup->ChuLucDefault.size(), 3u);
    for (int slot : lineup->ChuLucDefault) {
      // Slot 10 is the keeper's, so the limit leaves him out of the listed scorers.
      EXPECT_LT(slot, 10);
      EXPECT_TRUE(lineup->CaT[slot]);
    }
    // Three kits with two materials each make six, and there is one text material for each kit.
    EXPECT_EQ(lineup->Kits.size(), 6u);
    EXPECT_EQ(lineup->soAos.size(), 3u);
    for (const auto& icon : lineup->AoQuan) EXPECT_NE(icon, nullptr);
  }
}

TEST_F(ShippedClubs, EveryKeyTheSchemeFormsForTheDataIsDistinct) {
  // Keys are bare concatenations, so a club prefix or a player name could in
  // principle spell another key; with this data none does.
  std::set<std::string> keys;
  // The count is kept apart from the set so that the last check can prove the loops really ran;
  // with no keys formed, the test for repeats would pass without testing a thing.
  int formed = 0;
  auto add = [&](const std::string& k) {
    ++formed;
    EXPECT_TRUE(keys.insert(k).second) << "key \"" << k << "\" formed twice";
  };
  // This loop and the ones for club and player keys run from 0 to a named last enumerator. A key
  // added after Volume, CupgoalCK or Cupred is not covered until the bound is moved.
  for (int i = 0; i <= static_cast<int>(SaveKeys::FixedKey::Volume); ++i)
    add(SaveKeys::Key(static_cast<SaveKeys::FixedKey>(i)).name);
  // The three indexed kinds are each formed for 0 to 9, which makes 30 keys.
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < 10; ++i) add(SaveKeys::Key(static_cast<SaveKeys::IndexedKey>(f), i).name);
  for (const auto& club : registry->AllClub) {
    const auto* info = club->GetComponent<TeamInfo>();
    for (int k = 0; k <= static_cast<int>(SaveKeys::ClubKey::CupgoalCK); ++k)
      add(SaveKeys::Key(info->tenSave, static_cast<SaveKeys::ClubKey>(k)).name);
    for (ChiSo* p : Squad(*info))
      for (int k = 0; k <= static_cast<int>(SaveKeys::PlayerKey::Cupred); ++k)
        add(SaveKeys::Key(p->ten, p->soAo, static_cast<SaveKeys::PlayerKey>(k)).name);
  }
  EXPECT_GT(formed, 6000);
}

}  // namespace
