/*
 * Drives the lineup editor without drawing it, mostly by sending drops straight to a card's
 * DragPlayer and in one test through the mouse, then compares slots, roles, card names, positions,
 * stored keys and log lines. A test builds a Game, opens the screen with OpenLineUp and acts on
 * its cards. Drops change the squad's CaT (who stands in which slot) and rolee (which slot has
 * which role), and the editor's loadd spells the same order as a string of codes. Stored tactics
 * are put in the store before the screen opens and are applied by LoaddS. After a formation change
 * the cards need Settle before their places can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.h"
#include "clubs/SaveKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "scenes/FormationCatalog.h"

namespace {

using gametest::Game;
using eng::Vector2;

// The default order, one code per slot: character i names the slot from which the player now in
// slot i came. A std::string, so that the tests can copy and edit it.
const std::string kDayL(SaveKeys::kSlotCodes);

// Goes through the open editor to find the club, so it works only while the lineup screen is the
// active scene. Tests that store a tactic earlier take tenSave from the registry.
std::string Key(Game& g, const char* suffix) { return g.club().tenSave + suffix; }

// A hidden panel gives an empty string, even if its text object still holds an earlier message.
std::string MessageShown(Game& g) {
  eng::GameObject* panel = g.editor().bangTB.get();
  return panel->activeSelf() ? panel->child(0)->GetComponent<eng::Text>()->text : "";
}

TEST(LineUpTactic, ASwapOfSlots3And15IsSavedAsFAnd3AndComesBackOnAFreshScreen) {
  Game g;
  g.OpenLineUp(1, 0);
  eng::GameObject* p3 = g.slot(3);
  eng::GameObject* p15 = g.slot(15);
  g.Drop(g.card(3), Game::At(g.card(15)));
  ASSERT_EQ(g.slot(3), p15);
  ASSERT_EQ(g.slot(15), p3);
  // Codes run 0 to 9 and then A for slot 10, which makes F slot 15. After the swap position 3
  // holds F and position 15 holds 3.
  std::string expected = kDayL;
  expected[3] = 'F';
  expected[15] = '3';
  EXPECT_EQ(g.editor().loadd, expected);
  EXPECT_EQ(Game::NameOn(g.card(3)), Game::Ten(p15));
  // The player's own pos has to follow the slot he moved to, not just the array.
  EXPECT_EQ(p15->GetComponent<ChiSo>()->pos, 3);

  // Another formation, and the penalties to the player now in slot 2.
  const int formation = (g.squad().FormmMacDinh + 1) % static_cast<int>(g.editor().DoiH.size());
  // The expected index was worked out before this press, with the last formation wrapping to 0. No
  // frame runs before the next drop, so the cards have not moved yet.
  g.editor().NextDoiHinh();
  g.Drop(g.card(2), Game::At(g.roleCard(1)));
  // A role is kept as a slot number and not as a player, so the stored Penalty below is 2 as well.
  ASSERT_EQ(g.squad().rolee[1], 2);
  eng::GameObject* taker = g.slot(2);
  g.editor().SaveeS();
  EXPECT_EQ(MessageShown(g), "THIS FORMATION IS SAVED!");
  EXPECT_EQ(g.store().GetString(Key(g, "Tatic")), expected);
  EXPECT_EQ(g.store().GetInt(Key(g, "Formation")), formation);
  EXPECT_EQ(g.store().GetInt(Key(g, "Penalty")), 2);

  // Every opening starts from the defaults; Load brings the tactic back.
  g.OpenLineUp(1, 0);
  // The saved swap must not show yet: opening reads the tactic into savee, but the players stay in
  // their default slots until LoaddS.
  ASSERT_EQ(g.slot(3), p3);
  ASSERT_EQ(g.squad().Formm, g.squad().FormmMacDinh);
  ASSERT_EQ(g.editor().savee, expected);
  EXPECT_EQ(MessageShown(g), "");
  g.editor().LoaddS();
  g.Settle();
  EXPECT_EQ(g.slot(3), p15);
  EXPECT_EQ(g.slot(15), p3);
  EXPECT_EQ(g.editor().loadd, expected);
  // Formm in the squad and DoH in the editor hold the same index and have to change together.
  EXPECT_EQ(g.squad().Formm, formation);
  EXPECT_EQ(g.editor().DoH, formation);
  EXPECT_EQ(g.squad().rolee[1], 2);
  // The role came back as slot 2 and the order put the same player there, so together they restore
  // the taker.
  EXPECT_EQ(g.slot(2), taker);
  EXPECT_EQ(Game::NameOn(g.roleCard(1)), Game::Ten(taker));
  EXPECT_EQ(Game::NameOn(g.card(15)), Game::Ten(p3));
  EXPECT_EQ(MessageShown(g), "FORMATION IS LOADED!");
}

TEST(LineUpTactic, LoadingWithoutASavedTacticDoesNothingAndSaysNothing) {
  Game g;
  g.OpenLineUp(1, 0);
  g.Drop(g.card(3), Game::At(g.card(4)));
  // Recorded after a swap, so a load that fell back to the default order would be noticed, and not
  // only one that did something else.
  const std::string arranged = g.editor().loadd;
  g.editor().LoaddS();
  EXPECT_EQ(g.editor().loadd, arranged);
  EXPECT_EQ(MessageShown(g), "");
}

// A tactic saved without its role keys (an older save, a hand edit) loads the
// order and keeps the roles as they are: not all four on slot 0.
TEST(LineUpTactic, LoadingATacticWithoutRoleKeysKeepsTheCurrentRoles) {
  Game g;
  // The club is taken from the registry because no lineup screen is open yet; OpenLineUp(1, 0)
  // then edits this same Team[0].
  g.store().SetString(g.registry->Team[0]->GetComponent<TeamInfo>()->tenSave + "Tatic", kDayL);
  g.OpenLineUp(1, 0);
  g.Drop(g.card(4), Game::At(g.roleCard(2)));
  const auto roles = g.squad().rolee;
  // Makes sure the role is away from slot 0 first; otherwise a load that reset the roles to 0
  // could go unnoticed.
  ASSERT_EQ(roles[2], 4);
  eng::Log::Capture log;
  g.editor().LoaddS();
  EXPECT_EQ(MessageShown(g), "FORMATION IS LOADED!");
  EXPECT_EQ(g.squad().rolee, roles);
  // An absent role key is an ordinary case, so nothing is logged, unlike a stored value that
  // cannot be used.
  EXPECT_TRUE(log.lines().empty());
}

// Drops of card 12 (a bench midfielder) around the place of card 16 (another).
TEST(LineUpDrop, TheFirstActiveCardInSlotOrderCloserThan40TakesTheSwap) {
  struct Case {
    const char* what;
    Vector2 offset;  // from card 16's place
    std::function<void(Game&)> arrange;
    int partner;  // the slot card 12's player ends in; 12 for no swap
  };
  // The limit is a true distance and excludes 40 itself. 29 to each side is under 40 on both axes,
  // but the square root of 1682 is about 41, so no swap follows.
  const Case cases[] = {
      {"on the place", {0, 0}, nullptr, 16},
      {"39.9 to the right", {39.9f, 0}, nullptr, 16},
      {"exactly 40 to the right", {40, 0}, nullptr, 12},
      {"exactly 40 to the left", {-40, 0}, nullptr, 12},
      {"28, 28 away (39.6)", {28, 28}, nullptr, 16},
      {"29, 29 away (41)", {29, 29}, nullptr, 12},
      // Card 17 moved 50 to the right of 16: the drop is nearer 17, yet 16 comes first.
      {"between two cards", {30, 0},
       [](Game& g) {
         // The drop at 30 lies 30 from card 16 and 20 from card 17, both within reach, so only
         // slot order can decide.
         g.card(17)->transform()->SetPosition(g.card(16)->transform()->position() + eng::Vector3{50, 0, 0});
         // Called after the move, so that the card's DragPlayer takes the new position as its
         // place.
         g.card(17)->GetComponent<DragPlayer>()->SetPos();
       },
       16},
      {"on a hidden card", {0, 0}, [](Game& g) { g.card(16)->SetActive(false); }, 12},
  };
  for (const Case& c : cases) {
    Game g;
    g.OpenLineUp(0, 0);
    if (c.arrange) c.arrange(g);
    // Player and place are noted before the drop: the swap changes who is in the slot, while the
    // card itself has to end where it began.
    eng::GameObject* mover = g.slot(12);
    const Vector2 home = Game::At(g.card(12));
    g.Drop(g.card(12), Game::At(g.card(16)) + c.offset);
    // With partner 12 this says that the player is still in his own slot.
    EXPECT_EQ(g.slot(c.partner), mover) << c.what;
    EXPECT_EQ(Game::At(g.card(12)), home) << c.what << ": the card goes back to its place";
    EXPECT_FALSE(g.card(12)->GetComponent<DragPlayer>()->SwapPlayer) << c.what;
  }
}

TEST(LineUpDrop, ARoleGoesToOutfieldStartersAndTheKeeperMayOnlyCaptain) {
  struct Case {
    int slot, role;
    bool accepted;
  };
  // Slots 0 to 10 start, with the keeper in 10; slot 11 is the bench keeper and 12 onwards the
  // bench.
  const Case cases[] = {
      {2, 1, true},    // a starting midfielder takes the penalties
      {9, 3, true},    // a defender the corners
      {10, 1, false},  // the keeper takes no penalty
      {10, 0, true},   // but may be captain
      {12, 3, false},  // nobody on the bench takes a role
      {11, 0, false},  // not even the bench keeper the armband
  };
  for (const Case& c : cases) {
    Game g;
    g.OpenLineUp(0, 0);
    // Refused drops are checked against this value, so the role must keep its previous holder and
    // the role card his name.
    const int before = g.squad().rolee[static_cast<size_t>(c.role)];
    const std::string shownBefore = Game::NameOn(g.roleCard(c.role));
    g.Drop(g.card(c.slot), Game::At(g.roleCard(c.role)));
    const std::string label = "slot " + std::to_string(c.slot) + " on role " + std::to_string(c.role);
    EXPECT_EQ(g.squad().rolee[static_cast<size_t>(c.role)], c.accepted ? c.slot : before) << label;
    EXPECT_EQ(Game::NameOn(g.roleCard(c.role)), c.accepted ? Game::Ten(g.slot(c.slot)) : shownBefore) << label;
  }
}

TEST(LineUpDrop, ARoleDropInTheSameReleaseGoesToThePlayerTheCardShowsAfterItsSwap) {
  Game g;
  g.OpenLineUp(0, 0);
  // The corner card moved onto card 4's place: one release hits both.
  g.roleCard(3)->transform()->SetPosition(g.card(4)->transform()->position());
  // The player who will come into slot 3, and so the one the role has to reach.
  eng::GameObject* incoming = g.slot(4);
  g.Drop(g.card(3), Game::At(g.card(4)));
  ASSERT_EQ(g.slot(3), incoming);
  // The swap comes before the role. Given first, the role would travel with the outgoing player to
  // slot 4, as it does in any swap between two starters.
  EXPECT_EQ(g.squad().rolee[3], 3);
  EXPECT_EQ(Game::NameOn(g.roleCard(3)), Game::Ten(incoming));
}

TEST(LineUpSwap, KeepersSwapOnlyWithKeepersAndRolesFollowTheRule) {
  struct Case {
    const char* what;
    // Two starters carry their roles along when they swap. With the bench, the role stays on the
    // slot and passes to whoever comes in.
    int from, to;
    bool swaps;
    int captainAfter;  // slot
  };
  // The captain is made slot 4 first.
  const Case cases[] = {
      {"captain to the bench: the armband stays on slot 4", 4, 14, true, 4},
      {"captain across the pitch: the armband moves with him", 4, 8, true, 8},
      {"keeper onto an outfield player", 10, 3, false, 4},
      {"outfield player onto the keeper", 3, 10, false, 4},
      {"keeper onto the bench keeper", 10, 11, true, 4},
  };
  for (const Case& c : cases) {
    Game g;
    g.OpenLineUp(0, 0);
    // Puts the armband on a known slot, so the expected captain does not depend on the club's
    // defaults.
    g.Drop(g.card(4), Game::At(g.roleCard(0)));
    ASSERT_EQ(g.squad().rolee[0], 4);
    eng::GameObject* a = g.slot(c.from);
    eng::GameObject* b = g.slot(c.to);
    const std::string arrangement = g.editor().loadd;
    g.Drop(g.card(c.from), Game::At(g.card(c.to)));
    EXPECT_EQ(g.slot(c.from), c.swaps ? b : a) << c.what;
    EXPECT_EQ(g.slot(c.to), c.swaps ? a : b) << c.what;
    // The order string has to change exactly when the players do; a refused swap that still
    // rewrote it would be saved later.
    EXPECT_EQ(g.editor().loadd == arrangement, !c.swaps) << c.what;
    EXPECT_EQ(g.squad().rolee[0], c.captainAfter) << c.what;
    // After the swap with the bench this is the name of the player who came in from slot 14.
    EXPECT_EQ(Game::NameOn(g.roleCard(0)), Game::Ten(g.slot(c.captainAfter))) << c.what;
  }
}

TEST(LineUpFormation, EachFormationMovesTheElevenCardsOntoItsPlacesAndTheLastWrapsToTheFirst) {
  Game g;
  g.OpenLineUp(0, 0);
  const scenes::FormationCatalog cat = scenes::FormationCatalog::Load();
  const int count = static_cast<int>(cat.formations.size());
  ASSERT_GE(count, 3);
  ASSERT_EQ(static_cast<int>(g.editor().DoiHStr.size()), count);
  // The catalogue's places are relative to the pitch's centre: its corner plus half its size,
  // shifted by however far Frame stands from the screen's centre at (640, 360).
  const Vector2 pitchCentre = scenes::LineUpLayout::kPitchCorner + cat.placesSize * 0.5f +
                              Game::At(g.engine.activeScene().Find("Frame")) - Vector2{640, 360};
  int expected = g.squad().FormmMacDinh;
  // One pass more than there are formations, so the last one checks the default again after the
  // wrap. With three formations and default 1 the order is 1, 2, 0, 1.
  for (int press = 0; press <= count; ++press) {
    const auto& f = cat.formations[static_cast<size_t>(expected)];
    EXPECT_EQ(g.editor().DoH, expected);
    EXPECT_EQ(g.squad().Formm, expected);
    eng::GameObject* widget = g.editor().Forma->child(0);
    EXPECT_EQ(widget->child(0)->GetComponent<eng::Text>()->text, f.name);
    EXPECT_EQ(widget->child(1)->GetComponent<eng::Image>()->sprite, g.editor().DoiH[static_cast<size_t>(expected)]);
    EXPECT_EQ(g.editor().LineU->GetComponent<eng::Animator>()->currentStateName(), f.name);
    // Only the eleven starters are placed by a formation.
    for (int i = 0; i <= 10; ++i) {
      const Vector2 at = Game::At(g.card(i)), want = pitchCentre + f.places[static_cast<size_t>(i)];
      EXPECT_NEAR(at.x, want.x, 0.01f) << f.name << " card " << i;
      EXPECT_NEAR(at.y, want.y, 0.01f) << f.name << " card " << i;
    }
    g.editor().NextDoiHinh();
    // The cards follow the layout with a delay, so the next pass must not read their positions
    // before it is over.
    g.Settle();
    expected = expected == count - 1 ? 0 : expected + 1;
  }
}

TEST(LineUpFormation, CardsMoveOnlyAfterTheLayoutHasHadItsThreeTenthsOfASecond) {
  Game g;
  g.OpenLineUp(0, 0);
  // The left midfielder stands somewhere else in every formation.
  const Vector2 before = Game::At(g.card(2));
  g.editor().NextDoiHinh();
  g.engine.RunFrames(15);  // 0.25 s
  EXPECT_EQ(Game::At(g.card(2)), before);
  // Twenty frames in all, about 0.33 s, just past the 0.3 s delay. Together with the check at 0.25
  // s this holds the moment of the move between the two.
  g.engine.RunFrames(5);
  EXPECT_NE(Game::At(g.card(2)), before);
}

TEST(LineUpMouse, DraggingACardWithTheMouseSwapsThePlayersAndTheCardReturns) {
  Game g;
  g.OpenLineUp(0, 0);
  eng::GameObject* starter = g.slot(3);
  eng::GameObject* sub = g.slot(15);
  const Vector2 home = Game::At(g.card(3));
  // Grabbed off-centre: the card's centre follows the pointer from the press.
  g.MouseDrag(home + Vector2{30, 10}, Game::At(g.card(15)) + Vector2{5, -5});
  // The release was about 7 from the centre of card 15, well within the reach of 40.
  EXPECT_EQ(g.slot(3), sub);
  EXPECT_EQ(g.slot(15), starter);
  EXPECT_EQ(Game::At(g.card(3)), home);
  // The card has to be back under its own parent once the drag is over, not only at its old
  // position.
  EXPECT_EQ(g.card(3)->parent()->name, "PitchCards");
  // A plain click anywhere on a card swaps nothing.
  const std::string arrangement = g.editor().loadd;
  // A press centres the card on the pointer, so a click at a corner lets go of it about 78 from
  // its own place. The places of the other cards must still be 40 or more away.
  for (Vector2 corner : {Vector2{-74, 26}, Vector2{74, 26}, Vector2{-74, -26}, Vector2{74, -26}}) {
    const Vector2 at = Game::At(g.card(13)) + corner;
    g.Mouse(at, true);
    g.Mouse(at, false);
  }
  EXPECT_EQ(g.editor().loadd, arrangement);
}

// Stored values the editor cannot use are logged and leave the lineup alone.
TEST(LineUpStoredFaults, DamagedTacticsFormationsAndRolesAreIgnored) {
  // The default order with two codes exchanged: still a complete order of 29 slots, so only the
  // rule about who may stand where can refuse it.
  auto swapped = [](int a, int b) {
    std::string t = kDayL;
    std::swap(t[static_cast<size_t>(a)], t[static_cast<size_t>(b)]);
    return t;
  };
  struct Case {
    const char* what;
    std::function<void(eng::Store&, const std::string& club)> store;
    // A part of the expected log line, enough to tell which rule refused the value.
    const char* logged;
    bool lineupLoads;   // the order itself is applied
    int keptRole = -1;  // the role whose stored value is ignored
  };
  const Case cases[] = {
      {"a short tactic", [](eng::Store& s, const std::string& c) { s.SetString(c + "Tatic", "0123"); },
       "not an order of the 29 lineup slots", false},
      {"a letter that names no slot",
       [](eng::Store& s, const std::string& c) { s.SetString(c + "Tatic", "0123456789ABCDEFGHJKLMNOPQRST"); },
       "not an order of the 29 lineup slots", false},
      {"a repeated code",
       [](eng::Store& s, const std::string& c) { s.SetString(c + "Tatic", "0023456789ABCDEFGHIKLMNOPQRST"); },
       "not an order of the 29 lineup slots", false},
      {"the keeper moved into midfield",
       [&](eng::Store& s, const std::string& c) { s.SetString(c + "Tatic", swapped(3, 10)); },
       "would move a keeper", false},
      {"an empty bought-player place moved onto the pitch",
       [&](eng::Store& s, const std::string& c) { s.SetString(c + "Tatic", swapped(3, 20)); },
       "would move a keeper", false},
      {"a formation past the last",
       [](eng::Store& s, const std::string& c) {
         // The order is valid here, so it is applied and only the formation is ignored. The 7 has
         // to stay past the last index: with eight formations it would be a valid choice.
         s.SetString(c + "Tatic", kDayL);
         s.SetInt(c + "Formation", 7);
       },
       "not one of the formations", true},
      {"a captain off the pitch",
       [](eng::Store& s, const std::string& c) {
         s.SetString(c + "Tatic", kDayL);
         // Slot 12 is on the bench, and a role needs a starter.
         s.SetInt(c + "Captain", 12);
       },
       "Captain\" holds 12", true, 0},
      {"the keeper's slot as penalty taker",
       [](eng::Store& s, const std::string& c) {
         s.SetString(c + "Tatic", kDayL);
         // The same rule as for a drop: slot 10 may hold the armband but not the penalties.
         s.SetInt(c + "Penalty", 10);
       },
       "Penalty\" holds 10", true, 1},
  };
  for (const Case& c : cases) {
    Game g;
    const std::string club = g.registry->Team[0]->GetComponent<TeamInfo>()->tenSave;
    c.store(g.store(), club);
    // Capturing starts before the screen opens, so the line is found whether the opening or the
    // load reports it.
    eng::Log::Capture log;
    g.OpenLineUp(1, 0);
    // Taken after the opening and before the load, so these are the club's defaults.
    const auto defaults = g.squad().CaT;
    const int formation = g.squad().Formm;
    const auto roles = g.squad().rolee;
    g.editor().LoaddS();
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    // Holds for every case: a refused order leaves the players alone, and the accepted ones store
    // the default order itself.
    EXPECT_EQ(g.squad().CaT, defaults) << c.what;
    EXPECT_EQ(g.squad().Formm, formation) << c.what;
    if (c.keptRole >= 0) {
      EXPECT_EQ(g.squad().rolee[static_cast<size_t>(c.keptRole)], roles[static_cast<size_t>(c.keptRole)]) << c.what;
    }
    // A bad formation or role does not stop the rest from loading, so the message still appears; a
    // refused order shows none.
    EXPECT_EQ(MessageShown(g), c.lineupLoads ? "FORMATION IS LOADED!" : "") << c.what;
  }
}

}  // namespace
