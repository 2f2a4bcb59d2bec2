// The in-match swap rule over a small side, through both of its copies (the
// squad's own and the lineup panel's): each case starts from moves made
// through the same rule, drops one card on another and reads the lineup,
// the pending pairs, the live side, the roles and the rule's invariants.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SquadFixture.h"

namespace {

using squadtest::Side;

// Players are named after the slot they start in: s4 in slot 4, b12 in 12, x20 in 20. The keeper k
// is the exception, starting in slot 10.
struct Move {
  const char* moved;
  const char* onto;
};

struct Case {
  const char* what;
  std::vector<Move> before;  // made first, through the same copy
  // Runs after the earlier moves and before the drop, so it can force a state those moves could
  // not be made in: with subsNum already at 5 the pair that a case wants to cancel would have been
  // refused. Null means nothing to adjust.
  std::function<void(Side&)> setUp;
  Move drop;
  // Written as slot:player in rising slot order, and empty when the lineup is as it started, which
  // is how a refused drop shows.
  const char* changed;  // slots holding someone else than at the start
  // The order counts: it is the order of the squad's pending list. This text also decides whether
  // WaitingSubs is expected to be set.
  const char* pairs;    // pending pairs, out>in
  // The total after the drop, including whatever setUp stored, so it can differ from the number of
  // pairs: one pair, a count forced to 5, then a cancel leaves 4.
  int subsNum;
  // A pending pair alone leaves this empty, because the starter plays until the change is made.
  // With s4>b12 pending, s4 dropped on s6 gives "4:s6 6:s4": s4 takes over slot 6 at once, and s6
  // plays in slot 4 until b12 replaces him.
  const char* live;     // places played live by someone else than their starter
  // Slot numbers, not players, with the captain's first. Exchanging s3 and s7 turns the 3 into 7,
  // while b11 coming on for s3 leaves it at 3.
  const char* roles = "3 0 2 5";
};

const std::vector<Case>& Cases() {
  // The merge case traced: s3>b11 and s7>b12 are pending, so b11 holds slot 3 and b12 slot 7.
  // Dropping s3 on b12 puts s3 in 7 and b12 in 11, s7 stays in 12, and the one pair left is
  // s7>b11, with the count down from 2 to 1.
  static const std::vector<Case> cases = {
      {"a new pair: the slots swap, the live side plays on", {}, nullptr, {"b12", "s4"}, "4:b12 12:s4", "s4>b12", 1, ""},
      {"the same pair whichever card is dragged", {}, nullptr, {"s4", "b12"}, "4:b12 12:s4", "s4>b12", 1, ""},
      {"a booked player can be substituted", {}, [](Side& s) { s.Record("s4").theVang = 1; }, {"b12", "s4"},
       "4:b12 12:s4", "s4>b12", 1, ""},
      {"a bought player can come on", {}, nullptr, {"x20", "s1"}, "1:x20 20:s1", "s1>x20", 1, ""},
      {"at five substitutions no new pair", {}, [](Side& s) { s.squad().subsNum = 5; }, {"b12", "s4"}, "", "", 5, ""},
      {"at five a pending pair can still be cancelled", {{"b12", "s4"}}, [](Side& s) { s.squad().subsNum = 5; },
       {"b12", "s4"}, "", "", 4, ""},
      {"a cancel gives the substitution back for a new pair", {{"b12", "s4"}, {"b12", "s4"}},
       [](Side& s) { s.squad().subsNum = 4; }, {"b13", "s6"}, "6:b13 13:s6", "s6>b13", 5, ""},
      {"cancelling one of three pairs", {{"b11", "s1"}, {"b12", "s2"}, {"b13", "s3"}}, nullptr, {"s2", "b12"},
       "1:b11 3:b13 11:s1 13:s3", "s1>b11 s3>b13", 2, ""},
      {"a pending-out player dropped on a pitch player: he stays on, the other goes off", {{"b12", "s4"}}, nullptr,
       {"s4", "s6"}, "4:b12 6:s4 12:s6", "s6>b12", 1, "4:s6 6:s4"},
      {"two pairs merge: the outgoing player comes back, his substitute replaces the other one",
       {{"b11", "s3"}, {"b12", "s7"}}, nullptr, {"s3", "b12"}, "3:b11 7:s3 11:b12 12:s7", "s7>b11", 1,
       "3:s7 7:s3"},
      {"a merged pair keeps the list place of the dropped outgoing player's pair",
       {{"b11", "s3"}, {"b13", "s5"}, {"b12", "s7"}}, nullptr, {"s7", "b11"},
       "3:s7 5:b13 7:b12 11:s3 12:b11 13:s5", "s5>b13 s3>b12", 2, "3:s7 7:s3"},
      {"a bench player takes a pending-in player's place", {{"b12", "s4"}}, nullptr, {"b13", "b12"},
       "4:b13 12:s4 13:b12", "s4>b13", 1, ""},
      {"two pitch players exchange places at once; the captain goes with his player", {}, nullptr, {"s3", "s7"},
       "3:s7 7:s3", "", 0, "3:s7 7:s3", "7 0 2 5"},
      {"a pending-in player moved on the pitch: his partner plays in the new place", {{"b12", "s4"}}, nullptr,
       {"b12", "s6"}, "4:s6 6:b12 12:s4", "s4>b12", 1, "4:s6 6:s4"},
      {"two pending-in players exchanged: only the pairs change", {{"b12", "s4"}, {"b13", "s6"}}, nullptr,
       {"b12", "b13"}, "4:b13 6:b12 12:s4 13:s6", "s4>b13 s6>b12", 2, ""},
      {"a substitute coming on for the captain takes his slot and the role", {}, nullptr, {"b11", "s3"},
       "3:b11 11:s3", "s3>b11", 1, ""},
      {"the bench keeper for the keeper", {}, nullptr, {"kb19", "k"}, "10:kb19 19:k", "k>kb19", 1, ""},
      {"a sent-off player exchanges pitch places", {}, [](Side& s) { s.Record("s5").theVang = 2; }, {"s5", "s8"},
       "5:s8 8:s5", "", 0, "5:s8 8:s5", "3 0 2 8"},
      {"refused: a sent-off player to the bench", {}, [](Side& s) { s.Record("s5").theVang = 2; }, {"b12", "s5"}, "",
       "", 0, ""},
      {"refused: a player substituted off comes back",
       {},
       [](Side& s) { s.squad().KoDung.emplace_back(s.Player("b16")); },
       {"b16", "s2"},
       "",
       "",
       0,
       ""},
      {"refused: the keeper onto an outfield player", {}, nullptr, {"k", "s2"}, "", "", 0, ""},
      {"refused: the bench keeper onto an outfield player", {}, nullptr, {"kb19", "s2"}, "", "", 0, ""},
      {"refused: one bench player onto another", {}, nullptr, {"b12", "b13"}, "", "", 0, ""},
  };
  return cases;
}

class SwapRuleCopies : public ::testing::TestWithParam<bool> {};

TEST_P(SwapRuleCopies, EachCaseTakesItsDecisionAndKeepsTheInvariants) {
  const bool panel = GetParam();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A new side for each case, so no pair, card or count carries over to the next.
    Side s;
    for (const Move& m : c.before) s.Drop(m.moved, m.onto, panel);
    if (c.setUp) c.setUp(s);
    s.Drop(c.drop.moved, c.drop.onto, panel);
    EXPECT_EQ(s.Changed(), c.changed);
    EXPECT_EQ(s.Pairs(), c.pairs);
    EXPECT_EQ(s.squad().subsNum, c.subsNum);
    // The std::string is needed: comparing two char pointers would compare addresses, not text.
    EXPECT_EQ(s.squad().WaitingSubs, std::string(c.pairs) != "");
    EXPECT_EQ(s.LiveChanged(), c.live);
    EXPECT_EQ(s.Roles(), c.roles);
    EXPECT_TRUE(s.Invariants());
  }
}

INSTANTIATE_TEST_SUITE_P(SquadAndPanel, SwapRuleCopies, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Panel" : "Squad"; });

TEST(SwapRulePanel, EveryOutcomeRedrawsTheCardsAndAMoveAcrossTheBenchLineTheRoleCards) {
  Side s;
  // Stale cards: whatever a drop decides, the panel shows the lineup after it.
  auto stale = [&s] {
    for (const auto& card : s.panel->CaT) card->child(1)->child(0)->GetComponent<eng::Text>()->text = "stale";
  };
  auto shows = [&s](int slot) { return squadtest::NameOn(s.panel->CaT[static_cast<size_t>(slot)].get()); };
  stale();
  s.Drop("k", "s2");  // refused
  EXPECT_EQ(shows(2), "s2");
  EXPECT_EQ(shows(10), "k");
  // Made stale again, so the names read below can only come from the second drop's redraw.
  stale();
  s.Drop("b11", "s3");  // a substitute for the captain: the captain's card shows him at once
  EXPECT_EQ(shows(3), "b11");
  EXPECT_EQ(shows(11), "s3");
  // The captaincy stayed with slot 3, so its role card has to name the new holder of that slot.
  EXPECT_EQ(squadtest::NameOn(s.panel->Role[0].get()), "b11");
}

TEST(SwapRulePanel, BeforeTheSideIsHandedOverThePanelDoesNothing) {
  Side s;
  s.panel->Team = nullptr;
  const std::string before = s.Changed();
  s.panel->SwapCauThu(s.Player("b12"), s.Player("s4"));
  s.panel->SapVao();
  s.panel->ChoRole(s.Player("s4"), 0);
  s.panel->SapDoiHinh();
  s.panel->NextDoiHinh();
  EXPECT_EQ(s.Changed(), before);
  EXPECT_EQ(s.Pairs(), "");
  EXPECT_EQ(s.Roles(), "3 0 2 5");
  EXPECT_EQ(s.field.formation, -1);
  // The cards were not made stale here, so an empty text means that none of the calls above drew
  // one.
  EXPECT_EQ(squadtest::NameOn(s.panel->CaT[4].get()), "") << "no card drawn";
}

}  // namespace
