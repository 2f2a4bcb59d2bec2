// The outfield player's kicks on the small pitch with real bodies and the
// shipped clips: what each charge arms, which state each release plays by
// power and aim and what it takes from him until the recovery, every kick
// state's foot meeting the held ball inside its recovery, the waiting
// release at 35° and 36° with a ball that really arrives, the computer's
// shot and the header's window.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerFixture.h"
#include "match/AnimNames.h"

namespace {

using eng::Vector3;
using matchtest::PlayerPitch;

class KickingPlayer : public PlayerPitch {
 protected:
  // Side A's active player at the origin facing +z, with the ball (or not).
  PlaA* Kicker(bool withBall) {
    ballObject->transform()->SetPosition({6, 0.035f, 6});
    PlaA* p = AddPlayer(0, {0, 0, 0}, 0);
    Step();
    side[0]->ChoDk(p->gameObject());
    Face(p, 0);
    if (withBall) {
      GiveBall(p);
      Step(2);
      EXPECT_TRUE(p->HaveBall);
    }
    foot = p->Shot->GetComponent<FootShot>();
    return p;
  }
  // The aim arrow shown at `yaw` degrees (0 = +z).
  static void Arrow(PlaA* p, float yaw) {
    p->Aro->SetActive(true);
    p->Aro->transform()->SetLocalEulerAngles({0, yaw, 0});
  }
  FootShot* foot = nullptr;
};

TEST_F(KickingPlayer, EachChargeArmsOneKindAndClearsTheOtherWaits) {
  PlaA* p = Kicker(false);
  const struct {
    void (PlaA::*charge)();
    bool pass, passL, shoot;
    bool keepsPass, keepsLong, keepsShot;
    const char* what;
  } cases[] = {
      {&PlaA::PrePass, true, false, false, true, false, false, "PrePass"},
      {&PlaA::PrePassL, false, true, false, false, true, false, "PrePassL"},
      {&PlaA::PreShot, false, false, true, false, false, true, "PreShot"},
  };
  for (const auto& c : cases) {
    p->Forcee = 4;
    p->WaitPass = p->WaitPassL = p->WaitShoot = true;
    foot->pass = foot->passL = foot->shoot = true;
    (p->*c.charge)();
    EXPECT_FLOAT_EQ(p->Forcee, 0) << c.what;
    EXPECT_TRUE(p->isPreShot) << c.what;
    EXPECT_EQ(foot->pass, c.pass) << c.what;
    EXPECT_EQ(foot->passL, c.passL) << c.what;
    EXPECT_EQ(foot->shoot, c.shoot) << c.what;
    EXPECT_EQ(p->WaitPass, c.keepsPass) << c.what;
    EXPECT_EQ(p->WaitPassL, c.keepsLong) << c.what;
    EXPECT_EQ(p->WaitShoot, c.keepsShot) << c.what;
  }
}

enum class Which { Pass, Long, Shot };

TEST_F(KickingPlayer, ReleaseStatesByPowerAndAim) {
  const struct {
    Which release;
    float forcee;
    float arrowYaw;  // NAN: arrow hidden
    bool throwIn, penalty;
    std::string_view state;
    float recovery;
  } cases[] = {
      {Which::Pass, 5.0f, NAN, false, false, AnimNames::kPassP, 0.5f},
      {Which::Pass, 5.01f, NAN, false, false, AnimNames::kPassLP, 0.5f},
      {Which::Pass, 3.0f, 30, false, false, AnimNames::kPassT, 0.5f},
      {Which::Pass, 3.0f, -30, false, false, AnimNames::kPassP, 0.5f},
      {Which::Pass, 6.0f, 30, false, false, AnimNames::kPassLT, 0.5f},
      {Which::Pass, 6.0f, 30, true, false, AnimNames::kThrowIn, 0.5f},
      {Which::Long, 3.0f, NAN, false, false, AnimNames::kPassP, 1.0f},
      {Which::Long, 6.0f, NAN, false, false, AnimNames::kPassLP, 1.0f},
      {Which::Long, 6.01f, NAN, false, false, AnimNames::kShootP, 1.0f},
      {Which::Long, 6.01f, 45, false, false, AnimNames::kShootT, 1.0f},
      {Which::Shot, 3.0f, NAN, false, false, AnimNames::kPassLP, 0.5f},
      {Which::Shot, 3.01f, NAN, false, false, AnimNames::kShootP, 0.5f},
      {Which::Shot, 7.0f, 20, false, false, AnimNames::kShootT, 0.5f},
      {Which::Shot, 6.5f, NAN, false, true, AnimNames::kPassLP, 0.5f},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string what = std::string(c.state) + " case " + std::to_string(n++);
    PlaA* p = Kicker(true);
    match->ThrowN = c.throwIn;
    match->PenK = c.penalty;
    if (!std::isnan(c.arrowYaw)) Arrow(p, c.arrowYaw);
    p->Forcee = c.forcee;
    p->isPreShot = true;
    bool* waiting = c.release == Which::Pass ? &p->WaitPass : c.release == Which::Long ? &p->WaitPassL : &p->WaitShoot;
    *waiting = true;
    switch (c.release) {
      case Which::Pass: p->SPass(); break;
      case Which::Long: p->SPassL(); break;
      case Which::Shot: p->SShot(); break;
    }
    EXPECT_EQ(State(p), c.state) << what;
    EXPECT_FLOAT_EQ(foot->Luc, c.penalty ? 3.0f : c.forcee) << what;
    EXPECT_FALSE(p->isPreShot) << what;
    EXPECT_FALSE(*waiting) << what;
    EXPECT_TRUE(p->KoXoay) << what;
    EXPECT_FALSE(p->DcGetBall) << what;
    EXPECT_FLOAT_EQ(p->speed, 0) << what;
    Run(c.recovery - 0.05f);
    EXPECT_TRUE(p->KoXoay) << what << ": still recovering";
    Run(0.1f);
    EXPECT_FALSE(p->KoXoay) << what << ": recovered";
    EXPECT_TRUE(p->DcGetBall) << what;
    EXPECT_FLOAT_EQ(p->speed, p->spt) << what;
    EXPECT_FLOAT_EQ(p->Forcee, 0) << what;
    match->ThrowN = match->PenK = false;
    p->gameObject()->SetActive(false);
    ball->parentt = nullptr;
    Step();
  }
}

TEST_F(KickingPlayer, AReleaseWithoutTheBallWaitsAndKeepsItsPower) {
  PlaA* p = Kicker(false);
  p->PreShot();
  Run(0.2f);
  const float charged = p->Forcee;
  p->SShot();
  EXPECT_TRUE(p->WaitShoot);
  EXPECT_FALSE(p->isPreShot);
  EXPECT_FLOAT_EQ(p->Forcee, charged);
  EXPECT_FLOAT_EQ(foot->Luc, charged);
  EXPECT_TRUE(p->DcGetBall);
  EXPECT_FLOAT_EQ(p->speed, p->spt);
  Run(0.2f);
  EXPECT_FLOAT_EQ(p->Forcee, charged) << "the charge has stopped";
}

TEST_F(KickingPlayer, EveryKickStateMeetsTheHeldBallBeforeItsRecovery) {
  match->isStart = match->isPlay = true;
  const struct {
    Which release;
    float forcee;
    float arrowYaw;
    bool throwIn;
    float recovery;
  } cases[] = {
      {Which::Pass, 3, NAN, false, 0.5f},  {Which::Pass, 3, 30, false, 0.5f},  // passP, passT
      {Which::Pass, 6, NAN, false, 0.5f},  {Which::Pass, 6, 30, false, 0.5f},  // passLP, passLT
      {Which::Shot, 5, NAN, false, 0.5f},  {Which::Shot, 5, 30, false, 0.5f},  // shootP, shootT
      {Which::Pass, 4, NAN, true, 0.5f},                                       // throwIn
      {Which::Long, 5, NAN, false, 1.0f},                                      // passLP, long recovery
  };
  int n = 0;
  for (const auto& c : cases) {
    PlaA* p = Kicker(true);
    match->ThrowN = c.throwIn;
    if (!std::isnan(c.arrowYaw)) Arrow(p, c.arrowYaw);
    p->Forcee = c.forcee;
    if (c.release == Which::Pass) p->PrePass();
    if (c.release == Which::Long) p->PrePassL();
    if (c.release == Which::Shot) p->PreShot();
    p->Forcee = c.forcee;
    const std::string what = "case " + std::to_string(n++);
    switch (c.release) {
      case Which::Pass: p->SPass(); break;
      case Which::Long: p->SPassL(); break;
      case Which::Shot: p->SShot(); break;
    }
    const std::string state = State(p);
    EXPECT_TRUE(RunUntil(c.recovery, [&] { return !ball->parentt; })) << what << " " << state << ": no contact";
    EXPECT_GT(Ground(body->velocity(), {}), 3.0f) << what << " " << state;
    match->ThrowN = false;
    Run(c.recovery);
    p->gameObject()->SetActive(false);
    Step();
  }
}

// Under the pitch a body volume can meet nothing it listens for, so there it
// is switched off; a clip bringing it out switches it on for its window, and
// it is off again once the clip has parked it.
TEST_F(KickingPlayer, ABodyVolumeIsSwitchedOnOnlyOutOfItsParkPlace) {
  match->isStart = match->isPlay = true;
  PlaA* p = Kicker(true);
  const Vector3 park = values.Vec(MatchValue::PlayerParked);
  eng::GameObject* volumes[] = {p->Shot.get(), p->Heade.get(), p->PlaCon->FindChild("Tackle")};
  auto collider = [](eng::GameObject* v) { return v->GetComponent<eng::Collider>(); };
  for (eng::GameObject* v : volumes) {
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->transform()->localPosition(), park) << v->name;
    EXPECT_FALSE(collider(v)->enabled()) << v->name << " parked";
  }
  p->Forcee = 3;
  p->PrePass();
  p->Forcee = 3;
  p->SPass();
  int framesOn = 0;
  bool out = false;  // where the last frame's clip left the foot
  for (int i = 0; i < 30; ++i) {
    Step();
    // The switch follows the place the step before the physics met.
    EXPECT_EQ(collider(p->Shot.get())->enabled(), out) << "frame " << i;
    framesOn += out;
    out = !(p->Shot->transform()->localPosition() == park);
  }
  EXPECT_GT(framesOn, 0) << "the pass's window";
  EXPECT_FALSE(ball->parentt) << "the foot met the ball";
  Run(1.0f);
  for (eng::GameObject* v : volumes) EXPECT_FALSE(collider(v)->enabled()) << v->name << " parked again";
}

TEST_F(KickingPlayer, AWaitingPassWaitsAt36DegreesAndGoesAt30WhenTheBallArrives) {
  match->isStart = match->isPlay = true;
  side[0]->ConB = true;  // the user's side attacks: its active player chases the loose ball
  PlaA* p = Kicker(false);
  // Press, hold, release without the ball.
  p->PrePass();
  Run(0.2f);
  p->SPass();
  ASSERT_TRUE(p->WaitPass);
  const float power = p->Forcee;
  // The stick is held 36° right of his facing as the ball rolls to him.
  p->DangDK = true;
  Arrow(p, 36);
  ballObject->transform()->SetPosition({0, 0.035f, 2.5f});
  body->SetVelocity({0, 0, -2.5f});
  ASSERT_TRUE(RunUntil(2.0f, [&] { return p->HaveBall; })) << "the ball reaches him";
  // (Not much longer: his side's layout follows possession, and the frame
  // in which he took the ball counted as the other side's, whose restore
  // drops a waiting kick after 0.5 s.)
  Arrow(p, Facing(p) + 36);
  Run(0.3f);
  EXPECT_TRUE(p->WaitPass) << "36° off: it waits";
  EXPECT_TRUE(ball->parentt);
  EXPECT_GT(std::fabs(p->GocSut()), 35.0f);
  EXPECT_NE(State(p), std::string(AnimNames::kPassT));

  Arrow(p, Facing(p) + 30);
  Step();
  EXPECT_FALSE(p->WaitPass) << "30° off: it goes";
  EXPECT_EQ(State(p), std::string(AnimNames::kPassT)) << "the arrow right of his facing: the T variant";
  ASSERT_TRUE(RunUntil(0.5f, [&] { return !ball->parentt; }));
  const Vector3 v = body->velocity();
  EXPECT_NEAR(std::atan2(v.x, v.z) * 57.29578f, Facing(p) + 30, 1.0f) << "along the arrow";
  EXPECT_NEAR(std::hypot(v.x, v.z), 1.5f * power, 0.1f);
}

TEST_F(KickingPlayer, TheWaitingReleaseBoundIs35Degrees) {
  match->isStart = match->isPlay = true;
  const struct {
    float yaw;
    bool fires;
  } cases[] = {{35, true}, {-35, true}, {36, false}, {-36, false}, {0, true}};
  for (const auto& c : cases) {
    PlaA* p = Kicker(true);
    Arrow(p, c.yaw);
    p->Forcee = 4;
    p->WaitPass = true;
    Step();
    EXPECT_EQ(!p->WaitPass, c.fires) << c.yaw << "°, GocSut " << p->GocSut();
    EXPECT_EQ(State(p) == AnimNames::kPassP || State(p) == AnimNames::kPassT, c.fires) << c.yaw;
    p->gameObject()->SetActive(false);
    ball->parentt = nullptr;
    Run(0.6f);
  }
}

TEST_F(KickingPlayer, AWaitingReleaseFiresAtOnceWithTheArrowHidden) {
  match->isStart = match->isPlay = true;
  PlaA* p = Kicker(false);
  p->Forcee = 6.5f;
  p->SPassL();
  ASSERT_TRUE(p->WaitPassL);
  GiveBall(p);
  Step(2);
  EXPECT_FALSE(p->WaitPassL);
  EXPECT_EQ(State(p), std::string(AnimNames::kShootP));
}

TEST_F(KickingPlayer, TheComputersShotAimsAtTheGoalAndHoldsItsSequence) {
  side[1]->BenTrai = false;  // attacks −x
  // Onside: once a kick has put the ball in play, a pick-up beyond the line
  // would be called offside and take the ball off him.
  side[1]->xOff = -20.0f;
  const struct {
    bool penalty, losesBall;
    double spread;
    float z, forcee;
    std::string_view state;
  } cases[] = {
      {false, false, 1.25, 1.1f, 4.0f, AnimNames::kShootT},  // the draw is kept within ±1.1
      {true, false, 1.25, 1.25f, 3.0f, AnimNames::kPassLT},  // ±1.3 at a penalty, struck at 3
      {false, true, 0.5, 0, 0, ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string what = "case " + std::to_string(n);
    ballObject->transform()->SetPosition({8, 0.035f, 6});
    PlaA* p = AddPlayer(1, {-8, 0, static_cast<float>(n++)}, 1);
    Step();
    side[1]->ChoDk(p->gameObject());
    GiveBall(p);
    Step(2);
    ASSERT_TRUE(p->HaveBall) << what;
    match->PenK = c.penalty;
    engine.random().Script({c.spread, 0.2, 4.0, 3});
    p->StartRoutine(p->ShotBong());
    EXPECT_TRUE(p->shotN) << what;
    const FootShot* foot = p->Shot->GetComponent<FootShot>();
    EXPECT_TRUE(foot->shoot && !foot->pass && !foot->passL) << what;
    if (c.losesBall) {
      ball->parentt = nullptr;
      Step();
    }
    Run(0.24f);
    if (c.losesBall) {
      EXPECT_FALSE(p->KoXoay) << what << ": nothing played";
      EXPECT_NE(State(p), std::string(AnimNames::kShootT)) << what;
    } else {
      EXPECT_EQ(State(p), c.state) << what;
      EXPECT_NEAR(p->CTtoi.x, -16.4f, 1e-3f) << what;
      EXPECT_NEAR(p->CTtoi.z, c.z, 1e-3f) << what;
      EXPECT_FLOAT_EQ(p->Forcee, c.forcee) << what;
      EXPECT_EQ(p->gocS, 3) << what;
      EXPECT_FLOAT_EQ(p->speed, 0) << what;
    }
    EXPECT_TRUE(p->shotN) << what << ": held through the second wait";
    Run(0.5f);
    EXPECT_FALSE(p->shotN) << what;
    engine.random().ClearScript();
    match->PenK = false;
    p->gameObject()->SetActive(false);
    ball->parentt = nullptr;
    Run(1.0f);
  }
}

TEST_F(KickingPlayer, AHeaderStartsOnlyWithTheBallBetweenOneAndTwoHigh) {
  match->isStart = match->isPlay = true;
  const struct {
    float height;
    bool heads;
  } cases[] = {{0.99f, false}, {1.0f, true}, {1.5f, true}, {2.0f, true}, {2.01f, false}};
  int n = 0;
  for (const auto& c : cases) {
    ballObject->transform()->SetPosition({-13.5f, 0.035f, 8});
    PlaA* p = AddPlayer(1, {-13, 0, static_cast<float>(n - 2)}, 1 + n);
    ++n;
    Step();
    side[1]->ChoDk(p->gameObject());
    p->folow = true;
    // The ball hangs 1.2 in front of him: he plans a header and may reach it.
    body->SetKinematic(true);
    ballObject->transform()->SetPosition(At(p) + Vector3{-1.2f, c.height, 0});
    Step(2);
    EXPECT_TRUE(p->WaitShoot || State(p) == AnimNames::kHeader) << c.height;
    EXPECT_EQ(State(p) == AnimNames::kHeader, c.heads) << c.height;
    p->gameObject()->SetActive(false);
    body->SetKinematic(false);
    Step();
  }
}

TEST_F(KickingPlayer, AHeaderSendsTheBallTowardTheAttackedGoal) {
  match->isStart = match->isPlay = true;
  ballObject->transform()->SetPosition({-13.5f, 0.035f, 8});
  PlaA* p = AddPlayer(1, {-13, 0, 0}, 1, 80, 95);
  Step();
  side[1]->ChoDk(p->gameObject());
  p->folow = true;
  body->SetKinematic(true);
  ballObject->transform()->SetPosition(At(p) + Vector3{-0.2f, 1.05f, 0});
  ASSERT_TRUE(RunUntil(0.6f, [&] { return !body->isKinematic(); })) << "the head meets it";
  EXPECT_LT(body->velocity().x, -5.0f) << "side B attacks −x; twice a charge of 3 to 5.2";
  EXPECT_EQ(ball->LastPlayer.get(), p->gameObject());
  EXPECT_FALSE(p->WaitShoot);
}

}  // namespace
