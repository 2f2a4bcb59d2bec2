// The bought players: finding them again in their clubs, keeping the name
// keys compact, and renumbering clashing shirts.

#include <gtest/gtest.h>

#include <set>

#include "SmallClubs.h"
#include "engine/core/Log.h"

namespace {

using clubtest::P;
using clubtest::SmallWorld;

class Bought : public ::testing::Test {
 protected:
  void SetUp() override {
    // Club 0 is the user's; the others sell to him.
    world.AddClub("USR");
    world.AddClub("AAA", {P{"aAlder", "ST", 80, "7"}, P{"cAmble", "CM", 75, "9"}},
                  {P{"dArden", "CB", 70, "30"}, P{"gAvon", "GK", 70, "31"}});
    world.AddClub("BBB", {P{"aBrisk", "ST", 80, "12"}}, {P{"cBellow", "CM", 70, "40"}});
    store().SetInt("TeamToPlay", 0);
  }
  eng::Store& store() { return world.engine.store(); }
  void Buy(std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* n : names) store().SetString("ExtraCT" + std::to_string(i++), n);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& p : world.extra->cauthuE) out.push_back(SmallWorld::Ten(p));
    return out;
  }
  std::vector<std::string> Keys() {
    std::vector<std::string> out;
    for (int i = 0; i < 9; ++i) out.push_back(store().GetString("ExtraCT" + std::to_string(i)));
    return out;
  }
  SmallWorld world;
};

TEST_F(Bought, TheListIsFoundAgainInKeyOrderAndEveryPlayerLearnsHisClub) {
  Buy({"Arden", "Brisk", "Alder"});
  world.extra->GetExtraTeam(world.clubs);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Arden", "Brisk", "Alder"}));
  EXPECT_EQ(world.extra->cauthuE[0].get(), world.Player("Arden")) << "the club's own object, not a copy";
  EXPECT_EQ(world.extra->tenCT[1], "Brisk");
  EXPECT_EQ(world.Player("Arden")->GetComponent<ChiSo>()->CLB, "AAA Town");
  EXPECT_EQ(world.Player("USRkeeper")->GetComponent<ChiSo>()->CLB, "USR Town");

  // Built once per run: later key changes are the buyer's and seller's to mirror.
  store().SetString("ExtraCT3", "Bellow");
  world.extra->GetExtraTeam(world.clubs);
  EXPECT_EQ(world.extra->cauthuE.size(), 3u);
}

TEST_F(Bought, NamesThatMatchNobodyAreDroppedAndTheKeysClosedUp) {
  struct Case {
    std::vector<const char*> stored;
    std::vector<std::string> list;
  };
  const Case cases[] = {
      {{"Alder", "Ghostly", "Brisk"}, {"Alder", "Brisk"}},
      {{"Alder", "Alder", "Brisk"}, {"Alder", "Brisk"}},  // a name twice finds its player once
      {{"USRa", "Brisk"}, {"Brisk"}},                      // the user's own players are never "bought"
  };
  for (const Case& c : cases) {
    store().DeleteAll();
    store().SetInt("TeamToPlay", 0);
    world.extra->Reset();
    for (size_t i = 0; i < c.stored.size(); ++i) store().SetString("ExtraCT" + std::to_string(i), c.stored[i]);
    world.extra->GetExtraTeam(world.clubs);
    EXPECT_EQ(Names(), c.list);
    std::vector<std::string> keys(9, "");
    std::copy(c.list.begin(), c.list.end(), keys.begin());
    EXPECT_EQ(Keys(), keys);
    EXPECT_EQ(std::vector<std::string>(world.extra->tenCT.begin(), world.extra->tenCT.end()), keys);
  }
}

TEST_F(Bought, ASaleLeavesTheKeysCompactInTheirOrder) {
  Buy({"Alder", "Brisk", "Amble"});
  world.extra->GetExtraTeam(world.clubs);
  // The transfer screen sells Brisk: his key emptied, then the gap closed.
  store().SetString("ExtraCT1", "");
  world.extra->cauthuE.erase(world.extra->cauthuE.begin() + 1);
  world.extra->BanCauThu();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Alder", "Amble", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alder", "Amble"}));

  world.extra->Reset();
  EXPECT_EQ(Keys(), std::vector<std::string>(9, ""));
  EXPECT_TRUE(world.extra->cauthuE.empty());
  EXPECT_EQ(world.extra->tenCT[0], "");
}

TEST_F(Bought, ClashingNumbersTakeTheLowestFreeOneCarriedFromPlayerToPlayer) {
  // The user's club wears 1 to 11; Alder wears 7, Amble 9, Arden 30.
  Buy({"Alder", "Amble", "Arden"});
  world.extra->GetExtraTeam(world.clubs);
  EXPECT_EQ(world.Player("Alder")->GetComponent<ChiSo>()->soAo, "12");
  EXPECT_EQ(world.Player("Amble")->GetComponent<ChiSo>()->soAo, "13");
  EXPECT_EQ(world.Player("Arden")->GetComponent<ChiSo>()->soAo, "30");
  EXPECT_FALSE(store().HasKey("Alder12Leaguegoal")) << "the new number lives in memory only";
}

TEST_F(Bought, HisSeasonGoalsFollowHimWhateverNumberEachRunGivesHim) {
  // Run 1: Alder (7, a number the user's club wears) is bought after the
  // list was built, so he plays on in his 7 and scores twice.
  world.extra->GetExtraTeam(world.clubs);
  store().SetInt("WeekOfLeague", 3);
  store().SetString("ExtraCT0", "Alder");
  world.extra->cauthuE.emplace_back(world.Player("Alder"));
  world.Player("Alder")->GetComponent<goalLeague>()->SetChiso(2);

  // Run 2, on what run 1 saved: the list is built from the keys and he is
  // renumbered; his shirt says so, his goals stay his.
  SmallWorld next;
  next.AddClub("USR");
  next.AddClub("AAA", {P{"aAlder", "ST", 80, "7"}, P{"cAmble", "CM", 75, "9"}},
               {P{"dArden", "CB", 70, "30"}, P{"gAvon", "GK", 70, "31"}});
  for (const auto& [key, v] : store().values()) {
    if (v.type == eng::Store::Type::String)
      next.engine.store().SetString(key, v.s);
    else
      next.engine.store().SetInt(key, v.i);
  }
  next.extra->GetExtraTeam(next.clubs);
  eng::GameObject* alder = next.Player("Alder");
  EXPECT_EQ(alder->GetComponent<ChiSo>()->soAo, "12");
  auto* goals = alder->GetComponent<goalLeague>();
  goals->GetChiso();
  EXPECT_EQ(goals->goal, 2);
  goals->SetChiso(1);
  EXPECT_EQ(next.engine.store().GetInt("Alder7Leaguegoal"), 3);
  EXPECT_FALSE(next.engine.store().HasKey("Alder12Leaguegoal"));
}

TEST_F(Bought, TheSearchForAFreeNumberContinuesAfterTheLastOneGiven) {
  // Numbers 1 to 18 taken at the user's club; two bought players clash.
  SmallWorld w;
  std::vector<std::optional<P>> bench;
  for (int n = 12; n <= 18; ++n) bench.push_back(P{"cSub" + std::string(1, static_cast<char>('a' + n)), "CM", 60});
  w.AddClub("USR", {}, bench);
  w.AddClub("SEL", {P{"aSevens", "ST", 80, "7"}, P{"aNines", "ST", 80, "9"}, P{"aThirty", "ST", 80, "30"}});
  w.engine.store().SetInt("TeamToPlay", 0);
  w.engine.store().SetString("ExtraCT0", "Sevens");
  w.engine.store().SetString("ExtraCT1", "Nines");
  w.engine.store().SetString("ExtraCT2", "Thirty");
  w.extra->GetExtraTeam(w.clubs);
  EXPECT_EQ(w.Player("Sevens")->GetComponent<ChiSo>()->soAo, "19");
  EXPECT_EQ(w.Player("Nines")->GetComponent<ChiSo>()->soAo, "20");
  EXPECT_EQ(w.Player("Thirty")->GetComponent<ChiSo>()->soAo, "30");
}

TEST_F(Bought, NineAtMostAndEachNumberedApart) {
  // One selling club with nine players all wearing the user's numbers.
  SmallWorld w;
  w.AddClub("USR");
  std::vector<P> sellers;
  for (int i = 0; i < 9; ++i) sellers.push_back(P{std::string("c") + "Seller" + static_cast<char>('a' + i), "CM", 70, std::to_string(i + 2)});
  w.AddClub("SEL", sellers, {P{"aTenth", "ST", 70, "5"}});
  w.engine.store().SetInt("TeamToPlay", 0);
  for (int i = 0; i < 9; ++i) w.engine.store().SetString("ExtraCT" + std::to_string(i), "Seller" + std::string(1, static_cast<char>('a' + i)));
  w.engine.store().SetString("ExtraCT9", "Tenth");  // no such slot: never read
  w.extra->GetExtraTeam(w.clubs);
  ASSERT_EQ(w.extra->cauthuE.size(), 9u);
  std::set<std::string> numbers;
  for (const auto& p : w.extra->cauthuE) numbers.insert(p->GetComponent<ChiSo>()->soAo);
  EXPECT_EQ(numbers, (std::set<std::string>{"12", "13", "14", "15", "16", "17", "18", "19", "20"}));
  EXPECT_EQ(w.Player("Tenth")->GetComponent<ChiSo>()->soAo, "5");
}

TEST_F(Bought, AShirtTextThatIsNoNumberClashesWithNothing) {
  world.Player("USRa")->GetComponent<ChiSo>()->soAo = "7b";
  world.Player("Alder")->GetComponent<ChiSo>()->soAo = "";
  world.Player("Amble")->GetComponent<ChiSo>()->soAo = "07";  // reads as 7, which the user's club wears
  Buy({"Alder", "Amble"});
  eng::Log::Capture log;
  world.extra->GetExtraTeam(world.clubs);
  EXPECT_EQ(world.Player("Alder")->GetComponent<ChiSo>()->soAo, "");
  EXPECT_EQ(world.Player("Amble")->GetComponent<ChiSo>()->soAo, "1") << "1 is free: \"7b\" holds no number";
  EXPECT_TRUE(log.Contains("\"7b\""));
  EXPECT_TRUE(log.Contains("Alder"));
}

TEST_F(Bought, AClonedBoughtPlayerStillCountsAsBought) {
  Buy({"Brisk"});
  world.extra->GetExtraTeam(world.clubs);
  eng::GameObject* copy = world.engine.activeScene().Instantiate(*world.Player("Brisk"));
  EXPECT_TRUE(world.extra->Contains(world.Player("Brisk")));
  EXPECT_TRUE(world.extra->Contains(copy));
  EXPECT_FALSE(world.extra->Contains(world.Player("Bellow")));
  EXPECT_FALSE(world.extra->Contains(nullptr));
}

}  // namespace
