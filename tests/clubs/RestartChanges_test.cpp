// The changes of players made at a restart, on a small side: sent-off
// players leave (a pending pair of theirs undone), pending pairs are carried
// out with one banner, the replay's recording around both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SquadFixture.h"

namespace {

using squadtest::Side;
using Journal = std::vector<std::string>;

TEST(SentOff, HeLeavesThePitchKeepsHisSlotAndAPairOfHisIsUndone) {
  Side s;
  s.Drop("b12", "s4");
  s.Drop("b13", "s6");
  ASSERT_EQ(s.squad().subsNum, 2);
  for (const char* p : {"s4", "s8"}) {
    s.Record(p).theVang = 2;
    s.squad().cauthuRed.emplace_back(s.Player(p));
  }
  s.squad().CheckRedPlayer();
  EXPECT_FALSE(s.Player("s4")->activeSelf());
  EXPECT_FALSE(s.Player("s8")->activeSelf());
  EXPECT_TRUE(s.squad().cauthuRed.empty());
  EXPECT_EQ(s.Pairs(), "s6>b13") << "s4 goes off unreplaced";
  EXPECT_EQ(s.squad().subsNum, 1);
  EXPECT_EQ(s.Changed(), "6:b13 13:s6") << "s4 back in his slot, b12 on the bench";
  EXPECT_EQ(s.LiveChanged(), "") << "both still in their places on the pitch";
  EXPECT_TRUE(s.Invariants());
  EXPECT_EQ(s.field.journal, (Journal{"record off", "forget s4", "forget s8", "clear, record on"}));

  s.field.journal.clear();
  s.squad().CheckRedPlayer();
  EXPECT_TRUE(s.field.journal.empty()) << "nobody to take off: the replay is left alone";
}

TEST(Substitutions, EveryPendingPairIsCarriedOutWithOneBanner) {
  Side s;
  s.Drop("b12", "s4");
  s.Drop("s6", "b13");
  eng::GameObject* b12 = s.Player("b12");
  s.squad().Substitution();

  TeamLineUp& l = s.squad();
  for (const char* off : {"s4", "s6"}) EXPECT_FALSE(s.Player(off)->activeSelf()) << off;
  // The copies stand in the slots and play live in them; the bench players
  // they were copied from are left out of the lineup.
  for (int slot : {4, 6}) {
    eng::GameObject* copy = l.CaT[slot].get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(s.field.live[slot], copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<ChiSo>()->pos, slot);
  }
  EXPECT_NE(l.CaT[4].get(), b12);
  EXPECT_EQ(Side::TenOf(l.CaT[4].get()), "b12");
  EXPECT_EQ(Side::TenOf(l.CaT[12].get()), "s4") << "he stays on the bench slot he was moved to";
  EXPECT_EQ(s.Pairs(), "");
  EXPECT_FALSE(l.WaitingSubs);
  EXPECT_EQ(l.subsNum, 2) << "the count stays";
  ASSERT_EQ(l.KoDung.size(), 2u);
  EXPECT_EQ(Side::TenOf(l.KoDung[0].get()), "s4");
  EXPECT_EQ(s.field.journal,
            (Journal{"record off", "forget s4", "prepare b12 4", "join b12", "mates s4>b12", "forget s6", "prepare b13 6",
                     "join b13", "mates s6>b13", "banner [b12 : b13 : ] [s4 : s6 : ]", "clear, record on"}));
  // The panel shows the change: the substitute in his slot, the player who
  // went off with his marker.
  EXPECT_EQ(squadtest::NameOn(s.panel->CaT[4].get()), "b12");
  EXPECT_TRUE(s.panel->CaT[12]->child(4)->activeSelf());

  s.field.journal.clear();
  s.squad().Substitution();
  EXPECT_TRUE(s.field.journal.empty()) << "nothing pending: nothing happens";
}

}  // namespace
