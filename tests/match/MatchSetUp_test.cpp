// The match scene's set-up, as the game builds it: the seeded kick-off and
// kit draws, the side start's 1 s / 2 s / 3 s timeline, the sides' kits and
// identities, touch controls for the user's side only, the training variant.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "match/Bongg.h"
#include "match/Controll.h"
#include "match/Format.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "match/TrongTai.h"

namespace {

using matchtest::Match;

// Keeps only officials whose object is active in the hierarchy, so a friendly must yield three and
// a training match none, whatever inactive ones the scene holds.
std::vector<TrongTai*> Officials(eng::Scene& s) {
  std::vector<TrongTai*> out;
  for (TrongTai* t : s.FindObjectsOfType<TrongTai>())
    if (t->gameObject()->activeInHierarchy()) out.push_back(t);
  return out;
}

// An unfilled slot counts as a failure just like an inactive player, so this also catches a lineup
// that was only partly spawned.
bool AllActive(const ATeam& side) {
  for (const auto& p : side.CauThu)
    if (!p || !p->activeInHierarchy()) return false;
  return true;
}

// Leaves height out; the timeline test checks y separately.
float GroundDistance(eng::Vector3 a, eng::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Walks one match through its start-up. At 60 frames a second the checks fall at 1 frame, then
// about 1.87 s, 2.17 s, 3.17 s and 4.17 s, so each lies clearly to one side of the 2 s and 3 s
// steps.
TEST(MatchSetUp, TimelineFollowsTheSeededDraws) {
  struct Case {
    int r;    // the kick-off draw: 1 gives it side A
    int kit;  // the officials' kit
  };
  for (const Case c : {Case{1, 0}, Case{2, 3}}) {
    Match m;
    // Scripted before the scene opens, because the set-up takes these draws in its first frame:
    // kick-off first, kit second. {2, 3} therefore gives side B the kick-off and dresses the
    // officials in kit 3.
    m.engine.random().Script({static_cast<double>(c.r), static_cast<double>(c.kit)});
    m.Friendly(0, 1, true);
    m.RunFrames(1);
    MatchMa& match = m.match();
    ATeam* a = m.side(0);
    ATeam* b = m.side(1);
    ASSERT_TRUE(a && b) << "both sides cloned into the scene";
    EXPECT_EQ(a->KickOf, c.r == 1);
    EXPECT_EQ(b->KickOf, c.r != 1) << "exactly one side kicks off";
    EXPECT_FALSE(a->AI);
    EXPECT_TRUE(b->AI && b->Autom);
    ASSERT_TRUE(match.bong && match.bong->activeInHierarchy());
    EXPECT_EQ(match.bong->transform()->position(), match.cen->transform()->position());
    EXPECT_EQ(match.bong->GetComponent<Bongg>()->team2.get(), b);

    const std::vector<TrongTai*> officials = Officials(m.scene());
    ASSERT_EQ(officials.size(), 3u);
    for (TrongTai* t : officials) {
      EXPECT_EQ(t->kit, c.kit) << t->gameObject()->name << ": one kit for all three";
      // The object in co shows on exactly those officials that have trongtaiBien set.
      EXPECT_EQ(t->co->activeSelf(), t->trongtaiBien);
    }
    const TrongTai* left = match.trongTL->GetComponent<TrongTai>();
    EXPECT_EQ(left->team.get(), b) << "the left linesman runs with side B's line";
    EXPECT_EQ(match.trongTR->GetComponent<TrongTai>()->team.get(), a);
    EXPECT_EQ(match.trongT->transform()->position(), match.tt->transform()->position());

    // 111 more frames, 112 in all: past the 1 s step but short of the 2 s one.
    m.RunSeconds(1.85f);
    EXPECT_FALSE(a->TA || b->TA) << "nobody has the ball before 2 s";
    EXPECT_FALSE(match.checkKik->activeInHierarchy()) << "the out-of-play volumes come at 2 s";
    EXPECT_FALSE(a->CauThu[0]->activeInHierarchy()) << "the lineup is copied at 1 s, spawned at 2 s";

    // Another 18 frames bring the total to 130, just past 2 s.
    m.RunSeconds(0.3f);
    EXPECT_TRUE(match.checkKik->activeInHierarchy());
    EXPECT_EQ(a->TA, c.r == 1);
    EXPECT_EQ(b->TA, c.r != 1);
    for (ATeam* side : {a, b}) {
      ASSERT_TRUE(AllActive(*side));
      // Child i of Forma is the spot for CauThu[i], so the two orders must stay in step, keeper
      // included at index 10.
      const Format* f = side->Formatt->GetComponent<Format>();
      for (int i = 0; i < 11; ++i) {
        const eng::Vector3 at = side->CauThu[static_cast<size_t>(i)]->transform()->position();
        EXPECT_LT(GroundDistance(at, f->Forma->child(i)->transform()->position()), 0.01f)
            << side->gameObject()->name << " player " << i << " not at his spot";
        EXPECT_NEAR(at.y, 0.0f, 0.01f);
      }
      // Only the side kicking off has an active player this early; the other side gets its own at
      // the 3 s step.
      if (side->TA)
        EXPECT_EQ(side->CauDK.get(), side->CauThu[0].get()) << "the kick-off taker spawns on the ball and takes it";
      else
        EXPECT_FALSE(side->CauDK) << "no active player before 3 s";
    }

    m.RunSeconds(1.0f);
    for (ATeam* side : {a, b}) {
      EXPECT_EQ(side->CauDK.get(), side->CauThu[0].get());
      // Stops at 10 because the last slot is the keeper, who has a GKA where the others have a
      // PlaA and so no DDK.
      for (int i = 0; i < 10; ++i)
        EXPECT_EQ(side->CauThu[static_cast<size_t>(i)]->GetComponent<PlaA>()->DDK, i == 0) << i;
    }
    // Players stand: a second later they are still on their spots.
    m.RunSeconds(1.0f);
    const Format* f = a->Formatt->GetComponent<Format>();
    // Allows 5 cm where the spawn check allowed 1 cm, so a little settling passes but walking off
    // does not.
    EXPECT_LT(GroundDistance(a->CauThu[4]->transform()->position(), f->Forma->child(4)->transform()->position()), 0.05f);
  }
}

// Shirts are lettered when the match is drawn; headless, nobody sees them.
TEST(MatchSetUp, SidesWearTheirKitsAndCarryTheirIdentities) {
  for (bool drawn : {true, false}) {
    Match m(1, drawn);
    // The lineup screen left side B's club in another formation: the computer
    // still plays its own default.
    TeamLineUp* clubB = m.registry->AllClub[1]->GetComponent<TeamLineUp>();
    // Wraps within 0 to 4, so a default of 4 becomes 0. The result always differs from the
    // default; were they equal, the check on side B could not tell which field was used.
    clubB->Formm = (clubB->FormmMacDinh + 1) % 5;
    m.Friendly(0, 1, true);
    m.RunSeconds(2.2f);
    for (int s = 0; s < 2; ++s) {
      ATeam* side = m.side(s);
      const TeamLineUp* lineup = side->GetComponent<TeamLineUp>();
      // Side A plays the formation chosen for it, side B its club's default.
      EXPECT_EQ(side->Formatt->GetComponent<Format>()->Forrm, s == 0 ? lineup->Formm : lineup->FormmMacDinh);
      const size_t kit = static_cast<size_t>(lineup->kitt);
      for (int i = 0; i < 11; ++i) {
        eng::GameObject* player = side->CauThu[static_cast<size_t>(i)].get();
        const bool keeper = i == 10;
        // Tag and layer tell the sides apart: layer 8 for side A and 9 for side B, with a separate
        // tag for each keeper.
        EXPECT_EQ(player->tag, keeper ? (s == 0 ? "GKA" : "GKB") : (s == 0 ? "TeamA" : "TeamB")) << i;
        EXPECT_EQ(player->layer, s == 0 ? 8 : 9) << i;
        eng::GameObject* model =
            keeper ? player->GetComponent<GKA>()->PlaCon.get() : player->GetComponent<PlaA>()->PlaCon.get();
        EXPECT_EQ(model->layer, player->layer) << "the model takes the side's layer too";
        const ChiSo* record = player->GetComponent<ChiSo>();
        const auto* shirt = record->Aoo->GetComponent<eng::MeshRenderer>();
        // Kits holds a pair of materials per outfield kit and the shirt takes them in reverse: kit
        // 0 gives 1 then 0, kit 1 gives 3 then 2. The keeper wears 5 then 4 whichever kit his
        // team-mates have on.
        const size_t first = keeper ? 5 : kit * 2 + 1, second = keeper ? 4 : kit * 2;
        // An assertion rather than an expectation, since the next lines index both entries.
        ASSERT_EQ(shirt->sharedMaterials.size(), 2u);
        EXPECT_EQ(shirt->sharedMaterials[0], lineup->Kits[first]) << i;
        EXPECT_EQ(shirt->sharedMaterials[1], lineup->Kits[second]) << i;
        // The lettering sits in the second material slot as looked up through materialFor, while
        // the sharedMaterials checked above still name the plain kit.
        EXPECT_EQ(shirt->materialFor(1)->GetTexture("_DecalTex") != nullptr, drawn) << i << " lettered when drawn";
        if (drawn)
          EXPECT_EQ(shirt->materialFor(1)->GetColor("_Color2"), lineup->colorSoA[lineup->KitOf(keeper)]) << i;
      }
      const GKA* keeper = side->CauThu[10]->GetComponent<GKA>();
      // The keeper carries his own copies of the side's end and AI flag, which must agree with the
      // side's.
      EXPECT_EQ(keeper->BenT, side->BenTrai);
      EXPECT_EQ(keeper->AI, side->AI);
    }
    EXPECT_NE(m.side(0)->BenTrai, m.side(1)->BenTrai) << "the home club defends −x, the other +x";
    EXPECT_TRUE(m.side(0)->BenTrai) << "side A is the home club";
  }
}

TEST(MatchSetUp, OnlyTheUsersSideGetsTouchControls) {
  for (bool watch : {false, true}) {
    Match m;
    m.Friendly(0, 1, watch);
    // Runs past the 3 s step, when the first active player is named and the controls have someone
    // to steer.
    m.RunSeconds(3.2f);
    ATeam* a = m.side(0);
    const std::vector<Controll*> controls = m.scene().FindObjectsOfType<Controll>();
    std::vector<Controll*> live;
    // Filters on active objects, because a Controll that exists but is switched off does not count
    // as touch control.
    for (Controll* c : controls)
      if (c->gameObject()->activeInHierarchy()) live.push_back(c);
    if (watch) {
      EXPECT_TRUE(live.empty()) << "a watched side has no controls";
      // A side the computer plays builds its lists of team-mates.
      const PlaA* p = a->CauThu[3]->GetComponent<PlaA>();
      // Slot 3 of player 3's list would be himself, so the keeper from index 10 takes it. An
      // unfilled slot here means that the list was never built.
      EXPECT_TRUE(p->TeamMate[3]) << "his own slot holds the keeper";
      EXPECT_EQ(p->TeamMate[3].get(), a->CauThu[10].get());
    } else {
      ASSERT_EQ(live.size(), 1u);
      EXPECT_EQ(live[0]->teamAa.get(), a);
      EXPECT_EQ(live[0]->playe.get(), a->CauThu[0].get()) << "the user steers the first active player";
      EXPECT_FALSE(a->CauThu[3]->GetComponent<PlaA>()->TeamMate[3]) << "the user's side builds no lists";
    }
  }
}

// Training stores only a club and the isTest flag, so the set-up must supply the rest itself: side
// A with the ball, no officials, and a computer-run keeper in place of side B.
TEST(MatchSetUp, TrainingIsSideAAloneAgainstTheLoneKeeper) {
  Match m;
  m.Training(5);
  m.RunSeconds(2.2f);
  MatchMa& match = m.match();
  EXPECT_TRUE(match.isTest);
  EXPECT_FALSE(match.callB);
  ATeam* a = m.side(0);
  ASSERT_TRUE(a);
  // Compares the saved name with registry club 5, showing that the stored selection picked the
  // side.
  EXPECT_EQ(a->gameObject()->GetComponent<TeamInfo>()->tenSave,
            m.registry->AllClub[5]->GetComponent<TeamInfo>()->tenSave);
  EXPECT_FALSE(a->AI || a->Autom) << "the user trains his side himself";
  EXPECT_TRUE(a->KickOf && a->TA);
  EXPECT_TRUE(a->BenTrai);
  EXPECT_EQ(m.scene().FindObjectsOfType<ATeam>().size(), 1u) << "side A alone; no side B";
  EXPECT_TRUE(Officials(m.scene()).empty());
  ASSERT_TRUE(match.GK2 && match.GK2->activeInHierarchy());
  // This keeper is separate from side A's own in CauThu[10]. He gets side B's keeper tag and
  // layer, though there is no side B for him to belong to.
  const GKA* keeper = match.GK2->GetComponent<GKA>();
  EXPECT_EQ(match.GK2->tag, "GKB");
  EXPECT_EQ(match.GK2->layer, 9);
  EXPECT_FALSE(keeper->BenT) << "he keeps the goal at +x";
  EXPECT_TRUE(keeper->AI);
  EXPECT_EQ(keeper->spot.get(), match.gp.get());
  EXPECT_TRUE(AllActive(*a));
  // No offside lines are relayed in training.
  a->OffS->transform()->SetPosition({4, 0, 0});
  // Sets by hand the condition under which a friendly relays the lines. With side A's line moved
  // to x 4, an xOff still at 0 shows that nothing was passed on.
  match.isStart = true;
  m.RunFrames(2);
  EXPECT_EQ(a->xOff, 0.0f);
}

// CheckCauthu returns the index asked for if that player is active, otherwise the lowest active
// index, and the asked index unchanged when nobody is active.
TEST(ATeam, CheckCauthuFindsAPlayerOnThePitchAndTheArmbandFollowsIt) {
  Match m;
  m.Friendly(0, 1, false);
  m.RunSeconds(3.2f);
  ATeam& a = *m.side(0);
  TeamLineUp& lineup = *a.GetComponent<TeamLineUp>();
  const int captain = lineup.rolee[0];
  struct Case {
    std::vector<int> off;
    int asked, expected;
  };
  // With the captain off, the answer is 0, or 1 if he is player 0 himself. With 0 to 2 off, asking
  // for 1 gives 3. With all eleven off, asking for 4 gives 4 back.
  const Case cases[] = {{{}, captain, captain}, {{captain}, captain, captain == 0 ? 1 : 0},
                        {{0, 1, 2}, 1, 3}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4, 4}};
  for (const Case& c : cases) {
    // Everyone returns first, so that one case's absences do not leak into the next.
    for (auto& p : a.CauThu) p->SetActive(true);
    for (int i : c.off) a.CauThu[static_cast<size_t>(i)]->SetActive(false);
    EXPECT_EQ(a.CheckCauthu(c.asked), c.expected) << "asked " << c.asked;
  }
  for (auto& p : a.CauThu) p->SetActive(true);
  a.CauThu[static_cast<size_t>(captain)]->SetActive(false);
  // The armband moves when this is called. Exactly one of the eleven may show Capp afterwards, and
  // it must be the player CheckCauthu picks for the missing captain.
  a.ThayDoiNguoi();
  const int acting = a.CheckCauthu(captain);
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(a.CauThu[static_cast<size_t>(i)]->GetComponent<ChiSo>()->Capp->activeSelf(), i == acting) << i;
}

TEST(ATeam, ChoDkMovesTheActivePlayerAndAllAutoReleasesTheSide) {
  Match m;
  // Not watched, because a watched side has no live controls to follow the active player.
  m.Friendly(0, 1, false);
  m.RunSeconds(3.2f);
  ATeam& a = *m.side(0);
  Controll* controls = a.Control->GetComponent<Controll>();
  // One call must change three things together: DDK moves to player 6 and leaves the others, CauDK
  // names him, and the controls steer him.
  a.ChoDk(a.CauThu[6]);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.CauThu[static_cast<size_t>(i)]->GetComponent<PlaA>()->DDK, i == 6) << i;
  EXPECT_EQ(a.CauDK.get(), a.CauThu[6].get());
  EXPECT_EQ(controls->playe.get(), a.CauThu[6].get());
  // Clears every DDK and the controls' player but leaves CauDK alone, so a set CauDK does not
  // prove that anyone is being steered.
  a.AllAuto();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(a.CauThu[static_cast<size_t>(i)]->GetComponent<PlaA>()->DDK) << i;
  EXPECT_FALSE(controls->playe);
  EXPECT_EQ(a.CauDK.get(), a.CauThu[6].get()) << "releasing keeps the name of the last active player";
  // The keeper can be handed the controls; he has no DDK to set.
  a.ChoDk(a.CauThu[10]);
  EXPECT_EQ(controls->playe.get(), a.CauThu[10].get());
}

}  // namespace
