// The ball's bookkeeping on a small pitch: possession by the holder's tag,
// the pick-up, the glue and the lag, the clamps, the kicking foot and the
// tackling leg, the loose ball's contacts; and the shoot-out's end rule over
// every sequence of kicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "BallFixture.h"

namespace {

using matchtest::BallPitch;
using MV = MatchValue;
using eng::Vector3;

TEST_F(BallPitch, PossessionFollowsTheHoldersTag) {
  struct Case {
    const char* tag;
    bool taA, gkA, taB, gkB;
    bool releasesA, releasesB;  // the side left without an active player
  };
  const Case cases[] = {
      {"TeamA", true, false, false, false, false, false},
      {"GKA", true, true, false, true, false, true},
      {"TeamB", false, false, true, false, false, false},
      {"GKB", false, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    eng::GameObject* holder = Player(c.tag, {3, 0, 3});
    PlaA* active[2];
    for (int s = 0; s < 2; ++s) {
      side[s]->TA = !(s == 0 ? c.taA : c.taB);
      side[s]->TGK = false;
      eng::GameObject* p = scene.CreateGameObject("Active");
      p->SetActive(false);  // only its flag is read
      active[s] = p->AddComponent<PlaA>();
      active[s]->DDK = true;
      side[s]->CauThu[0] = p;
    }
    match->isPlay = true;
    ball->parentt = HoldingPoint(holder);
    Step();
    EXPECT_EQ(ball->Bo.get(), holder) << c.tag;
    EXPECT_EQ(ball->LastPlayer.get(), holder) << c.tag;
    EXPECT_EQ(side[0]->TA, c.taA) << c.tag;
    EXPECT_EQ(side[1]->TA, c.taB) << c.tag;
    EXPECT_EQ(side[0]->TGK, c.gkA) << c.tag;
    EXPECT_EQ(side[1]->TGK, c.gkB) << c.tag;
    EXPECT_EQ(active[0]->DDK, !c.releasesA) << c.tag;
    EXPECT_EQ(active[1]->DDK, !c.releasesB) << c.tag;
    ball->parentt = nullptr;
    Step();
    EXPECT_FALSE(ball->Bo) << c.tag;
    EXPECT_EQ(ball->BoTrc.get(), holder) << c.tag << ": the previous holder is kept";
    holder->SetActive(false);
  }
}

TEST_F(BallPitch, APlayerInTrainingTouchesOnlySideA) {
  match->callB = false;
  match->isPlay = true;
  side[1]->TA = true;
  eng::GameObject* keeper = Player("GKB", {3, 0, 3});
  ball->parentt = HoldingPoint(keeper);
  Step();
  EXPECT_TRUE(side[0]->TGK);
  EXPECT_TRUE(side[1]->TA) << "an absent side B is never touched";
}

TEST_F(BallPitch, PickUpGlueAndLag) {
  eng::GameObject* p = Player("TeamA", {2, 0, 0});
  eng::GameObject* point = HoldingPoint(p);
  // The ball rolls into the pick-up volume.
  ballObject->transform()->SetPosition(point->transform()->position() + Vector3{0.05f, 0, 0});
  body->SetVelocity({-1, 0, 0});
  Step();
  EXPECT_EQ(ball->parentt.get(), point);
  EXPECT_FALSE(lift->enabled()) << "a held ball carries no loose-ball force";
  EXPECT_FALSE(body->isKinematic());
  Step();
  EXPECT_EQ(ball->Bo.get(), p);

  // Glued while the ball is in play or a restart is on; left alone otherwise.
  match->isPlay = true;
  p->transform()->SetPosition({4, 0, 1});
  Step();
  EXPECT_LT(Vector3::Distance(BallAt(), point->transform()->position()), 1e-4f);
  match->isPlay = false;
  p->transform()->SetPosition({4.3f, 0, 1});
  Step();
  const float lag = Vector3::Distance(BallAt(), point->transform()->position());
  EXPECT_GT(lag, 0.25f) << "a held ball is not glued between spells";

  // More than the hold lag behind: the loose-ball force returns, possession stays.
  p->transform()->SetPosition({6, 0, 1});
  Step();
  EXPECT_GT(Vector3::Distance(BallAt(), point->transform()->position()), values[MV::BallHoldLag]);
  EXPECT_TRUE(lift->enabled());
  EXPECT_EQ(ball->parentt.get(), point);
  match->FreeKick = true;  // a restart pulls it back
  Step();
  EXPECT_LT(Vector3::Distance(BallAt(), point->transform()->position()), 1e-4f);
}

TEST_F(BallPitch, TheBallStaysWithinItsClamps) {
  struct Case {
    bool inNet;
    Vector3 at;
    float x, z;
  };
  const float cx = values[MV::BallClampX], cz = values[MV::BallClampZ];
  const float nx = values[MV::BallNetClampX], nz = values[MV::BallNetClampZ];
  const Case cases[] = {{false, {30, 2, 20}, cx, cz}, {false, {-30, 2, -20}, -cx, -cz}, {false, {5, 2, 5}, 5, 5},
                        {true, {20, 0.3f, 3}, nx, nz},  {true, {-20, 0.3f, -3}, -nx, -nz}};
  for (const Case& c : cases) {
    ball->InNet = c.inNet;
    ballObject->transform()->SetPosition(c.at);
    body->SetVelocity({});
    Step();
    EXPECT_NEAR(BallAt().x, c.x, 1e-3f) << c.at.x;
    EXPECT_NEAR(BallAt().z, c.z, 1e-3f) << c.at.z;
  }
}

// A kicking foot or tackling leg of `kicker` placed over the ball.
eng::GameObject* Volume(eng::Scene& scene, const char* tag, eng::GameObject* kicker, Vector3 at) {
  eng::GameObject* v = scene.CreateGameObject(tag, kicker);
  v->tag = tag;
  v->transform()->SetPosition(at);
  auto* s = v->AddComponent<eng::SphereCollider>();
  s->isTrigger = true;
  s->radius = 0.22f;
  if (std::string(tag) == "pass") v->AddComponent<FootShot>()->Bo = kicker;
  return v;
}

TEST_F(BallPitch, AKickingFootTakesARestartUnlessOneIsBeingSetUp) {
  for (bool settingUp : {true, false}) {
    eng::GameObject* kicker = Player("TeamB", {10, 0, 5}, true);
    kicker->child(0)->SetActive(false);  // no pick-up in the way
    match->isPlay = match->isStart = false;
    match->GoalKick = true;
    ball->KoKick = settingUp;
    for (ATeam* s : side) s->DcTim = false;
    ballObject->transform()->SetPosition({-5, 0.035f, 5});
    body->SetVelocity({});
    Volume(scene, "pass", kicker, {-5, 0.05f, 5});
    Step(2);
    EXPECT_EQ(match->isPlay, !settingUp);
    EXPECT_EQ(match->isStart, !settingUp);
    EXPECT_EQ(match->GoalKick, settingUp);
    EXPECT_EQ(side[0]->DcTim && side[1]->DcTim, !settingUp);
    if (!settingUp) EXPECT_EQ(ball->LastPlayer.get(), kicker) << "the restart's kicker touched it last";
    kicker->SetActive(false);
  }
}

TEST_F(BallPitch, ATacklingLegKnocksAHeldBallLooseWhateverTheSetUp) {
  eng::GameObject* p = Player("TeamA", {0, 0, 0});
  eng::GameObject* defender = Player("TeamB", {1, 0, 1});
  defender->child(0)->SetActive(false);
  ball->KoKick = true;
  ball->parentt = HoldingPoint(p);
  lift->SetEnabled(false);
  ballObject->transform()->SetPosition(HoldingPoint(p)->transform()->position());
  p->child(0)->SetActive(false);  // the holder's volume must not take it straight back
  Volume(scene, "tackle", defender, HoldingPoint(p)->transform()->position());
  Step();
  EXPECT_FALSE(ball->parentt);
  EXPECT_TRUE(lift->enabled());
  EXPECT_FALSE(body->isKinematic());
}

// A held ball is put back on its holding point every frame while its body
// keeps falling; knocked loose, it must not take that speed with it into the
// ground and bounce off it far over everybody's heads.
TEST_F(BallPitch, ABallTackledLooseAfterSecondsHeldDropsWhereItWas) {
  ballObject->GetComponent<eng::SphereCollider>()->material = {1.0f, 1.0f};  // as the match builds it
  eng::GameObject* holder = Player("TeamA", {0, 0, 0});
  eng::GameObject* tackler = Player("TeamB", {1, 0, 1});
  tackler->child(0)->SetActive(false);
  holder->child(0)->SetActive(false);  // his volume must not take it straight back
  match->isPlay = true;
  ball->parentt = HoldingPoint(holder);
  lift->SetEnabled(false);
  body->SetKinematic(false);  // as a pick-up leaves it
  ballObject->transform()->SetPosition(HoldingPoint(holder)->transform()->position());
  body->SetVelocity({0, -20, 0});  // what seconds held gather
  Step(10);
  Volume(scene, "tackle", tackler, BallAt());
  float highest = 0;
  for (int i = 0; i < 100; ++i) {
    Step();
    highest = std::max(highest, BallAt().y);
  }
  EXPECT_FALSE(ball->parentt);
  EXPECT_LT(highest, 0.1f) << "the tackled ball flew up";
}

TEST_F(BallPitch, ALooseBallAsksTheComputerToChaseAndAPlayerItHitsStops) {
  side[0]->Autom = false;  // the user's side
  side[1]->Autom = true;
  match->isPlay = true;
  // Onto the ground: only the side the computer plays is asked.
  body->SetKinematic(false);  // the match ball starts kinematic until it is first played
  ballObject->transform()->SetPosition({0, 0.2f, 0});
  body->SetVelocity({0, -2, 0});
  Step(10);
  EXPECT_FALSE(side[0]->DcTimGN);
  EXPECT_TRUE(side[1]->DcTimGN);
  // Into a player of side A: both sides are asked, side A has it, he stops dead.
  side[1]->DcTimGN = false;
  eng::GameObject* p = Player("TeamA", {3, 0, 0}, true);
  p->child(0)->SetActive(false);
  auto* rb = p->GetComponent<eng::Rigidbody>();
  rb->SetVelocity({-1.5f, 0.2f, 0.5f});
  ballObject->transform()->SetPosition({2.6f, 0.3f, 0});
  body->SetVelocity({6, 0, 0});
  Step(4);
  EXPECT_TRUE(side[0]->DcTimGN);
  EXPECT_TRUE(side[1]->DcTimGN);
  EXPECT_TRUE(side[0]->TA);
  EXPECT_FALSE(side[1]->TA);
  EXPECT_EQ(ball->LastPlayer.get(), p);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 0.05f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 0.05f);
}

TEST_F(BallPitch, APenaltyInPlayEndsWhenTheBallMeetsSomethingNotWhenItLeavesTheGround) {
  struct Case {
    const char* what;
    float y, vy;
    bool stillPending;
  };
  const Case cases[] = {
      {"struck up off the ground it lies on", values[MatchValue::BallRadius], 2.1f, true},
      {"struck from the holding point just above it", 0.05f, 2.1f, true},
      {"dropped onto the ground", 0.2f, -2.0f, false},
  };
  for (const Case& c : cases) {
    match->isPlay = true;
    match->PenK = true;
    body->SetKinematic(false);
    body->SetVelocity({});
    ballObject->transform()->SetPosition({0, c.y, 0});
    Step(3);  // at rest where it is put
    match->PenK = true;
    body->SetVelocity({9, c.vy, 0});
    Step(6);
    EXPECT_EQ(match->PenK, c.stillPending) << c.what;
  }
}

// Whether the shoot-out's result can no longer change: five kicks each, then
// sudden death decided only when both have taken as many.
bool Settled(int nA, int nB, int gA, int gB) {
  if (nA < 5 || nB < 5) {
    const int leftA = std::max(0, 5 - nA), leftB = std::max(0, 5 - nB);
    return gA > gB + leftB || gB > gA + leftA;
  }
  return nA == nB && gA != gB;
}

TEST(ShootOut, TheEndRuleNeverEndsAnOpenShootOutAndEndsLateOnlyWhereKnown) {
  constexpr int kKicks = 7;
  std::set<std::pair<int, int>> lateAt;  // (side A's kicks, B's lead) where it waited
  int sequences = 0;
  for (int bits = 0; bits < (1 << (2 * kKicks)); ++bits) {
    int n[2] = {0, 0}, g[2] = {0, 0};
    bool settledEarlier = false;
    for (int k = 0; k < 2 * kKicks; ++k) {
      const int s = k % 2;  // side A always kicks first
      ++n[s];
      g[s] += (bits >> k) & 1;
      const bool ends = Bongg::ShootOutDecided(n[0], n[1], g[0], g[1]);
      const bool settled = Settled(n[0], n[1], g[0], g[1]);
      ASSERT_TRUE(!ends || settled) << "ended an open shoot-out at " << g[0] << "-" << g[1] << " after " << n[0]
                                    << " and " << n[1] << " kicks";
      if (settledEarlier) ASSERT_TRUE(ends) << "waited more than one kick";
      if (ends) break;
      if (settled) {
        lateAt.insert({n[0], g[1] - g[0]});
        ASSERT_EQ(s, 0) << "it can only wait for side B's reply";
        settledEarlier = true;
      }
    }
    ++sequences;
  }
  EXPECT_EQ(sequences, 1 << (2 * kKicks));
  const std::set<std::pair<int, int>> named = {{4, 2}, {5, 1}};
  EXPECT_EQ(lateAt, named) << "late only when B leads by 2 after A's fourth or by 1 after A's fifth";
}

TEST(ShootOut, TheCasesAKeeperOfTheRulesWouldQuote) {
  struct Case {
    int nA, nB, gA, gB;
    bool ends;
  };
  const Case cases[] = {{3, 3, 3, 0, true},  {4, 3, 3, 0, true},  {4, 3, 1, 3, false}, {4, 4, 4, 2, true},
                        {5, 4, 3, 4, false}, {5, 5, 4, 3, true},  {6, 5, 6, 5, false}, {6, 6, 5, 5, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Bongg::ShootOutDecided(c.nA, c.nB, c.gA, c.gB), c.ends) << c.gA << "-" << c.gB << " after " << c.nA
                                                                         << " and " << c.nB;
}

}  // namespace
