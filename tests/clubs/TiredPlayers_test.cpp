// The computer's changes for tired players at a restart, on a small side
// that plays itself: who counts as tired, who replaces him, how many at one
// restart and in the match, and which copy of the swap rule queues them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SquadFixture.h"
#include "engine/core/Log.h"

namespace {

using squadtest::Side;

TEST(Tired, StaminaTimesRatingBelow56InSinglePrecisionAndStrictly) {
  struct Case {
    float stamin, stats;
    bool tired;
  };
  const Case cases[] = {
      {70.0f, 80.0f, false},       // exactly 56
      {69.99f, 80.0f, true},       //
      {100.0f, 56.0f, false},      // rated 56: fresh is not tired
      {99.9f, 56.0f, true},        // ... anything less is
      {100.0f, 55.9f, true},       // rated below 56: always tired
      {0x1.88fb82p+6f, 57.0f, false},  // 98.2456131 x 57 / 100 rounds to 56 in single precision (in double it is below)
      {0x1.88fb80p+6f, 57.0f, true},   // one step of single precision lower
  };
  for (const Case& c : cases)
    EXPECT_EQ(TeamLineUp::Tired(c.stamin, c.stats), c.tired) << c.stamin << " x " << c.stats;
}

struct Case {
  const char* what;
  std::function<void(Side&)> setUp;
  const char* pairs;  // queued, out>in
  const char* log = nullptr;  // a line the rule writes; none when null
};

// All rated 70 (tired below 80 stamina), all family "c", nobody tired.
void TireOut(Side& s, std::initializer_list<const char*> players, float stamin = 75) {
  for (const char* p : players) s.Record(p).stamin = stamin;
}

TEST(TiredPlayers, TheBestBenchPlayerReplacesEachOfTheFirstThreeByTheLimitOfFive) {
  const std::vector<Case> cases = {
      {"nobody tired", nullptr, ""},
      {"one tired: equal candidates, the lower slot", [](Side& s) { TireOut(s, {"s2"}); }, "s2>b11", "cs2 => cb11"},
      {"a higher whole rating wins", [](Side& s) { TireOut(s, {"s2"}), s.Record("b13").stats = 71; }, "s2>b13",
       "cs2 => cb13"},
      {"ratings count whole: 70.9 ties with 70", [](Side& s) { TireOut(s, {"s2"}), s.Record("b13").stats = 70.9f; },
       "s2>b11"},
      {"his own family is worth up to 14 points more",
       [](Side& s) {
         TireOut(s, {"s2"});
         s.Player("b11")->name = "ab11";
         s.Record("b11").stats = 84;
       },
       "s2>b12"},
      {"at 15 more the two tie and the lower slot wins",
       [](Side& s) {
         TireOut(s, {"s2"});
         s.Player("b11")->name = "ab11";
         s.Record("b11").stats = 85;
       },
       "s2>b11"},
      {"four tired: the first three by slot", [](Side& s) { TireOut(s, {"s7", "s1", "s5", "s3"}); },
       "s1>b11 s3>b12 s5>b13"},
      {"with three substitutions used, two", [](Side& s) { TireOut(s, {"s7", "s1", "s5"}), s.squad().subsNum = 3; },
       "s1>b11 s5>b12"},
      {"with five used, none", [](Side& s) { TireOut(s, {"s1"}), s.squad().subsNum = 5; }, ""},
      {"two tired with the same best candidate: the first gets him",
       [](Side& s) { TireOut(s, {"s1", "s3"}), s.Record("b14").stats = 90; }, "s1>b14 s3>b11"},
      {"a booked player may go off, a sent-off one is no candidate",
       [](Side& s) {
         TireOut(s, {"s1", "s2"});
         s.Record("s1").theVang = 2;
         s.Record("s2").theVang = 1;
       },
       "s2>b11"},
      {"bench keepers and players substituted off are no candidates",
       [](Side& s) {
         TireOut(s, {"s1"});
         for (const char* p : {"b11", "b12", "b13", "b14", "b15", "b16"}) s.squad().KoDung.emplace_back(s.Player(p));
         s.squad().CaT[20] = nullptr, s.squad().CaT[21] = nullptr;
       },
       ""},
      {"side A playing itself may bring on a bought player",
       [](Side& s) {
         TireOut(s, {"s1"});
         for (const char* p : {"b11", "b12", "b13", "b14", "b15", "b16"}) s.squad().KoDung.emplace_back(s.Player(p));
       },
       "s1>x20"},
      {"the computer never does",
       [](Side& s) {
         TireOut(s, {"s1"});
         for (const char* p : {"b11", "b12", "b13", "b14", "b15", "b16"}) s.squad().KoDung.emplace_back(s.Player(p));
         s.field.ai = true;
       },
       ""},
      {"a side the user plays changes nobody", [](Side& s) { TireOut(s, {"s1"}), s.field.autom = false; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Side s;
    s.field.autom = true;
    if (c.setUp) c.setUp(s);
    eng::Log::Capture log;
    s.squad().CheckCtDuoiSuc();
    EXPECT_EQ(s.Pairs(), c.pairs);
    EXPECT_TRUE(s.Invariants());
    if (c.log) EXPECT_TRUE(log.Contains(c.log));
  }
}

TEST(TiredPlayers, SideAsChangesGoThroughThePanelOnceItHasTheSideAndTheComputersThroughTheSquad) {
  for (const bool ai : {false, true}) {
    for (const bool bound : {false, true}) {
      SCOPED_TRACE(std::string(ai ? "computer" : "side A") + (bound ? ", panel bound" : ", panel not bound yet"));
      Side s;
      s.field.autom = true;
      s.field.ai = ai;
      if (!bound) s.panel->Team = nullptr;
      TireOut(s, {"s2"});
      s.squad().CheckCtDuoiSuc();
      EXPECT_EQ(s.Pairs(), "s2>b11") << "the same decision either way";
      // Only a change made through the panel redraws its cards.
      EXPECT_EQ(squadtest::NameOn(s.panel->CaT[2].get()), !ai && bound ? "b11" : "");
    }
  }
}

}  // namespace
