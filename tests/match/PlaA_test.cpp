// The outfield player's frame on a small pitch with real bodies: speed and
// stamina formulas at their bounds, stamina over frames by role and only in
// play, the formation movement's cases, possession and the pick-up, the
// offside position, turning to the ball and toward targets, the charge, the
// overlapping restores, who stands still, and the animator's parameters.

#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "match/AnimNames.h"

namespace {

using eng::Vector3;
using matchtest::PlayerPitch;

// Three of the steps between neighbouring ratings mark band edges: 79 to 80, 84 to 85 and 88 to
// 89. Inside a band the rise is small (8.64 to 8.832 over the four points from 80 to 84, 0.048 a
// point), while 84 to 85 jumps by 0.218. A bound moved by one point, or a < turned into <=,
// therefore misses its row by far more than the tolerance.
TEST(PlaAFormulas, BaseSpeedBandsAreClosedBelow) {
  const struct {
    float stats, speed;
  } cases[] = {{79, 8.434f}, {80, 8.64f}, {84, 8.832f}, {85, 9.05f}, {88, 9.2f}, {89, 9.517f}, {99, 10.047f}};
  for (const auto& c : cases) EXPECT_NEAR(PlaA::BaseSpeed(c.stats), c.speed, 1e-4f) << c.stats;
}

// The rows lie on one straight line, 0.21 + 0.0009 × stamina: 50 gives 0.21 + 0.045 = 0.255. An
// exhausted player thus keeps 70 % of the full factor and never drops to a standstill.
TEST(PlaAFormulas, StaminaFactorRunsFromEmptyToFull) {
  const struct {
    float stamin, factor;
  } cases[] = {{100, 0.30f}, {50, 0.255f}, {10, 0.219f}, {0, 0.21f}};
  for (const auto& c : cases) EXPECT_NEAR(PlaA::StaminaFactor(c.stamin), c.factor, 1e-6f) << c.stamin;
}

// The limits of 10 and 100 are applied to the value that comes in, not to the result. With half a
// second a frame, 10.5 − 1.2 gives 9.3 and is returned as it is; the next call sees 9.3 and
// returns exactly 10, without draining again. Callers must therefore tolerate a value slightly
// outside 10 to 100 for one frame.
TEST(PlaAFormulas, StaminaTiresTheActiveRunnerAndRestsTheStandingOthers) {
  const float dt = 0.5f;
  const struct {
    // How fast he is moving, held against two thresholds: strictly above 1 tires the active
    // player, 0.1 or less rests the others. Between the two neither role changes.
    float stamin, a;
    bool active, holds;
    float after;
    const char* what;
  } cases[] = {
      {50, 1.0f, true, false, 50, "running exactly 1 is not running"},
      {50, 1.01f, true, false, 49.2f, "active runner without the ball: 1.6 a second"},
      {50, 3.0f, true, true, 48.8f, "with the ball: 2.4 a second"},
      {10.5f, 3.0f, true, true, 9.3f, "may fall under the floor for a frame"},
      {9.3f, 3.0f, true, true, 10, "and is put back on it the next"},
      {10, 3.0f, true, false, 10, "at the floor he stays"},
      {50, 0.05f, true, false, 50, "an active player standing keeps it"},
      {50, 3.0f, false, false, 50, "a runner who is not active keeps it"},
      {50, 0.1f, false, false, 50.2f, "standing at 0.1: 0.4 a second back"},
      {50, 0.11f, false, false, 50, "0.11 is moving"},
      {99.9f, 0, false, false, 100.1f, "may pass 100 for a frame"},
      {100.1f, 0, false, false, 100, "and is put back on it"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(PlaA::StaminaAfter(c.stamin, c.a, c.active, c.holds, dt), c.after, 1e-4f) << c.what;
}

// The per-second rates above, run through real frames. The ball starts 11 from the runner, and two
// seconds at speed 2 bring him only about 4 closer, so he never holds it and the 1.6 rate applies
// rather than 2.4.
TEST_F(PlayerPitch, StaminaChangesOnlyInPlayAndTheFactorFollowsIt) {
  PlaA* runner = AddPlayer(0, {-3, 0, 0}, 0);
  PlaA* rester = AddPlayer(0, {-3, 0, 4}, 1);
  ballObject->transform()->SetPosition({8, 0.035f, 0});
  Step();
  side[0]->ChoDk(runner->gameObject());
  ChiSo* r = runner->GetComponent<ChiSo>();
  ChiSo* s = rester->GetComponent<ChiSo>();
  r->stamin = s->stamin = 50;
  auto run = [&](float seconds) {
    // Frames last 0.02 s; adding 0.5 rounds the quotient to the nearest whole number, so a float
    // division landing just under 50 does not lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
      runner->mybody->SetVelocity({2, 0, 0});  // the user's stick would keep him going
      Step();
    }
  };
  run(1.0f);
  EXPECT_FLOAT_EQ(r->stamin, 50) << "the ball is not in play";
  EXPECT_FLOAT_EQ(s->stamin, 50);
  match->isStart = match->isPlay = true;
  run(1.0f);
  EXPECT_NEAR(r->stamin, 48.4f, 0.05f) << "the active runner tires at 1.6 a second";
  EXPECT_NEAR(s->stamin, 50.4f, 0.05f) << "the standing team-mate recovers at 0.4";
  // One frame drains 0.032 stamina, which moves the factor by only about 0.00003, so the tolerance
  // holds whether the factor was taken before or after that frame's drain.
  EXPECT_NEAR(runner->tlSpeed, PlaA::StaminaFactor(r->stamin), 1e-3f);
  EXPECT_NEAR(rester->tlSpeed, PlaA::StaminaFactor(s->stamin), 1e-3f);
}

// Movee is called directly and no frame runs between the rows, so he stays at the origin, nothing
// rewrites TA or TGK, and the velocity read back is exactly what that one call left.
TEST_F(PlayerPitch, FormationMovementByDistanceAndPossession) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 1);
  Step();  // he finds the ball and his factors
  const float run = p->spt * p->tlSpeed;
  const Vector3 marker{0.7f, 0, -0.3f};  // a velocity no case should leave unless it sets none
  const struct {
    // Where the formation wants him and where the ball lies. As he stands at the origin, both
    // double as offsets from him: a ball at z 1.5 is 1.5 away.
    Vector3 spot, ball;
    // ta says his side has the ball, tgk that a keeper holds it. Only ta without tgk makes him
    // give room to a close ball.
    bool ta, tgk;
    Vector3 velocity;  // expected; `marker` when he gets none
    const char* what;
  } cases[] = {
      {{2, 0, 0}, {0, 0.035f, 3.0f}, true, false, {run, 0, 0}, "ball 3 away: his spot"},
      {{2, 0, 0}, {0, 0.035f, 1.5f}, true, true, {run, 0, 0}, "a keeper holds it: his spot even close"},
      {{2, 0, 0}, {0, 0.035f, 1.5f}, false, false, {run, 0, 0}, "the other side has it: his spot"},
      {{0, 0, 0}, {0, 0.035f, 1.5f}, true, false, {0, 0, -run}, "his side's ball within 2: one off his spot, away"},
      {{0, 0, 0}, {0, 0.035f, 2.5f}, true, false, marker, "between 2 and 3: no new velocity"},
      {{0, 0, 0.3f}, {0, 0.035f, 2.0f}, true, false, marker, "already within 0.5 of the room point"},
      {{0.4f, 0, 0}, {0, 0.035f, 5.0f}, true, false, marker, "within 0.5 of his spot"},
  };
  for (const auto& c : cases) {
    p->spot->transform()->SetPosition(c.spot);
    ballObject->transform()->SetPosition(c.ball);
    side[0]->TA = c.ta;
    side[0]->TGK = c.tgk;
    p->mybody->SetVelocity(marker);
    p->Movee();
    const Vector3 v = p->mybody->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 2e-3f) << c.what;
    EXPECT_NEAR(v.z, c.velocity.z, 2e-3f) << c.what;
  }
}

// Unlike the direct Movee calls above, this goes through whole frames, so facing, physics and the
// stop at the spot are covered too.
TEST_F(PlayerPitch, AnOutfieldPlayerRunsToHisSpotAndStopsThere) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 1);
  p->spot->transform()->SetPosition({4, 0, 2});
  ballObject->transform()->SetPosition({-8, 0.035f, 0});
  match->isStart = match->isPlay = true;
  Run(0.5f);
  const Vector3 v = p->mybody->velocity();
  // His velocity is the unit vector toward (4, 2) times his run speed. The sum of its two parts is
  // therefore run × 6 / √20, about 1.34 times the run speed; a velocity that was not normalised
  // would miss it.
  EXPECT_NEAR(std::fabs(v.x) + std::fabs(v.z), p->spt * p->tlSpeed * (4 + 2) / std::sqrt(20.0f), 0.05f);
  EXPECT_NEAR(Facing(p), std::atan2(4.0f, 2.0f) * 57.29578f, 1.0f) << "far from the ball he looks where he runs";
  Run(4.0f);
  EXPECT_LT(Ground(At(p), {4, 0, 2}), 0.5f);
  EXPECT_LT(Ground(p->mybody->velocity(), {}), 0.05f) << "settled on his spot";
}

// Each row adds a fresh player in a lane of his own, 3 apart in z, with his spot 3 ahead in x, so
// that only the flag under test can keep him from running.
TEST_F(PlayerPitch, NobodyMovesOnHisOwnWhenHeMayNot) {
  const struct {
    bool shootOut, hurt, tackling, mayTakeBall, inPlay;
    bool moves;
    const char* what;
  } cases[] = {
      {false, false, false, true, true, true, "in play he runs to his spot"},
      {false, false, false, true, false, false, "the ball out of play: the set-up places him"},
      {true, false, false, true, true, false, "during a shoot-out"},
      {false, true, false, true, true, false, "hurt"},
      {false, false, true, true, true, false, "tackling"},
      {false, false, false, false, true, false, "without the right to the ball"},
  };
  int i = 1;
  for (const auto& c : cases) {
    match->SutLuanLuu = c.shootOut;
    match->isStart = match->isPlay = c.inPlay;
    PlaA* p = AddPlayer(0, {0, 0, static_cast<float>(3 * i)}, i);
    p->spot->transform()->SetPosition({3, 0, static_cast<float>(3 * i)});
    ++i;
    Step();
    // The flags are set after his first frame, which sets him up. That frame may already have
    // started him running, so his velocity is zeroed as well, and any speed seen below comes from
    // the second frame alone.
    p->hurt = c.hurt;
    p->isTackling = c.tackling;
    p->DcGetBall = c.mayTakeBall;
    p->mybody->SetVelocity({0, 0, 0});
    Step();
    EXPECT_EQ(p->mybody->velocity().x > 1.0f, c.moves) << c.what;
    p->gameObject()->SetActive(false);
  }
}

// All three starting heights lie outside the band, two above and one below, so a single frame has
// to pull him back at either end.
TEST_F(PlayerPitch, HeightStaysWithinItsBand) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 1);
  Step();
  for (float y : {0.5f, 3.0f, -0.2f}) {
    p->transform()->SetPosition({0, y, 0});
    Step();
    EXPECT_GE(At(p).y, 0.0f) << y;
    EXPECT_LE(At(p).y, 0.35f) << y;
  }
}

TEST_F(PlayerPitch, APickUpMakesHimTheActivePlayer) {
  const struct {
    bool training, mayTakeBall;
    bool holds, active;
    const char* what;
  } cases[] = {
      {false, true, true, true, "in a match the side makes him active"},
      {true, true, true, false, "a training match picks nobody"},
      {false, false, false, false, "without the right the ball is his only once it is back"},
  };
  int i = 1;
  for (const auto& c : cases) {
    // A second player of the same side is made active first. The pick-up then has somebody to take
    // the role from, and in training it must visibly stay with him.
    PlaA* other = AddPlayer(1, {0, 0, -5}, 9);
    PlaA* p = AddPlayer(1, {static_cast<float>(4 * i), 0, 0}, i);
    ++i;
    ballObject->transform()->SetPosition({At(p).x + 3, 0.035f, 0});
    Step();
    side[1]->ChoDk(other->gameObject());
    match->isTest = c.training;
    match->isStart = match->isPlay = true;
    p->DcGetBall = c.mayTakeBall;
    p->Hold->SetActive(true);
    // The ball reaches his pick-up volume: the volume holds it at once.
    ballObject->transform()->SetPosition(p->Hold->transform()->position());
    Step(2);
    EXPECT_EQ(ball->Bo.get(), p->gameObject()) << c.what;
    EXPECT_EQ(p->HaveBall, c.holds) << c.what;
    EXPECT_EQ(p->DDK, c.active) << c.what;
    EXPECT_EQ(side[1]->CauDK.get() == p->gameObject(), c.active) << c.what;
    // Taking the ball uses up the right to it and hides the pick-up volume, so he cannot collect
    // it a second time while he holds it.
    if (c.holds) {
      EXPECT_FALSE(p->DcGetBall) << c.what;
      EXPECT_FALSE(p->Hold->activeSelf()) << c.what;
    } else {
      // The ball already counts him as its holder, so giving back the right is enough: one frame
      // later it is his, with no new contact needed.
      p->DcGetBall = true;  // what his restore gives back
      Step();
      EXPECT_TRUE(p->HaveBall) << c.what << ": his once the right is back";
    }
    // The ball is let go and both players are switched off, so the next row starts with a loose
    // ball and nobody near it from this one.
    ball->parentt = nullptr;
    p->gameObject()->SetActive(false);
    other->gameObject()->SetActive(false);
    Step();
  }
}

TEST_F(PlayerPitch, OffsidePositionByPossessionAndRole) {
  PlaA* mate = AddPlayer(0, {-6, 0, 5}, 2);
  PlaA* opponent = AddPlayer(1, {-6, 0, -5}, 2);
  PlaA* active = AddPlayer(0, {-6, 0, 8}, 3);
  const struct {
    bool started, training, ta, isActive;
    // Side A attacks +x, so a player is beyond the line when x is greater than xOff: 5 is past a
    // line at 0, −1 is not.
    float x, xOff;
    int holder;  // 0 loose, last held by a side-mate; 1 loose, last held by an opponent; 2 held by an opponent
    // Where a row expects a change, the flag starts at the opposite value; where it expects the
    // flag kept, both are equal. A frame that did nothing would fail the first kind, and one that
    // always judged him anew the second.
    bool before, after;
    const char* what;
  } cases[] = {
      {false, false, true, false, 5, 0, 0, true, false, "before the start nobody is offside"},
      {true, true, true, false, 5, 0, 0, true, false, "nor in training"},
      {true, false, true, false, 5, 0, 0, false, true, "his side's ball, beyond the line"},
      {true, false, true, false, -1, 0, 0, true, false, "his side's ball, onside"},
      {true, false, true, true, -1, 0, 0, true, true, "the active player keeps his flag"},
      {true, false, true, true, 5, 0, 0, false, false, "and does not take one"},
      {true, false, false, false, 5, 0, 0, true, true, "a side-mate's pass on its way keeps it"},
      {true, false, false, false, 5, 0, 1, true, false, "the opponents touched it last"},
      {true, false, false, false, 5, 0, 2, true, false, "an opponent holds it"},
  };
  // Numbers 2 and 3 on this side are taken by mate and active, so the rows count on from 4.
  int i = 4;
  for (const auto& c : cases) {
    PlaA* p = AddPlayer(0, {c.x, 0, -8}, i++);
    ballObject->transform()->SetPosition({-10, 0.035f, -3});
    ball->parentt = nullptr;
    ball->Bo = nullptr;
    Step();
    // Somebody is made active in every row; without it the rows for ordinary players would not be
    // told apart from those for the active one.
    side[0]->ChoDk((c.isActive ? p : active)->gameObject());
    match->isStart = match->isPlay = c.started;
    match->isTest = c.training;
    side[0]->xOff = c.xOff;
    if (c.holder == 2) {
      GiveBall(opponent);
    } else {
      ball->BoTrc = c.holder == 0 ? mate->gameObject() : opponent->gameObject();
    }
    p->OffSide = c.before;
    Step();
    side[0]->TA = c.ta;  // the held ball's holder set it; each case says who has it
    // The frame above let possession settle and has already judged him, perhaps with another TA.
    // The flag is put back so that only the next frame decides.
    p->OffSide = c.before;
    Step();
    EXPECT_EQ(p->OffSide, c.after) << c.what;
    p->gameObject()->SetActive(false);
    ball->parentt = nullptr;
    match->isPlay = false;
    Step();
  }
}

TEST_F(PlayerPitch, HeTurnsToTheBallButNotWithinAFifthOfAUnit) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 0);
  ballObject->transform()->SetPosition({5, 0.035f, 5});
  Step();
  side[0]->ChoDk(p->gameObject());
  const struct {
    // The first position lies at a yaw of about 99°, at a distance of √(0.19² + 0.03²) ≈ 0.192.
    // Had he turned to it, he would be far from the 0 the row expects.
    Vector3 ball;
    bool steered;
    float facingAfter;  // degrees; the start is yaw 0
    bool looking;       // NhinBong after; it starts false
    const char* what;
  } cases[] = {
      {{0.19f, 0.035f, -0.03f}, false, 0, false, "within 0.2: keeps his look"},
      {{2, 0.035f, 0}, false, 90, true, "farther: turns at once"},
      {{0, 0.035f, -0.6f}, true, 0, false, "steered, 0.6 off: keeps his look, not looking"},
      {{-0.45f, 0.035f, 0}, true, -90, true, "steered, within 0.5: turns anyway"},
  };
  for (const auto& c : cases) {
    Face(p, 0);
    p->NhinBong = false;
    p->DangDK = c.steered;
    ballObject->transform()->SetPosition(c.ball);
    // A kinematic ball neither falls nor rolls, so its distance is still the row's own when the
    // frame looks at it.
    body->SetKinematic(true);
    Step();
    EXPECT_NEAR(Facing(p), c.facingAfter, 0.5f) << c.what;
    EXPECT_EQ(p->NhinBong, c.looking) << c.what;
    EXPECT_FALSE(p->HaveBall) << c.what;
  }
}

// Two turns share the five-degree stop but not the block: KoXoay holds the turn to the goal
// (XoayLook), not the one to a kick's target (XoayChn with XoaySut).
TEST_F(PlayerPitch, TurnsTowardTheAttackedGoalOrAKicksTargetUntilWithinFiveDegrees) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 0);
  Step();
  GiveBall(p);  // he holds it, so he does not look at it
  Step(2);
  ASSERT_TRUE(p->HaveBall);

  Face(p, 0);
  p->KoXoay = true;
  p->XoayLook = true;
  Run(0.5f);
  EXPECT_NEAR(Facing(p), 0, 0.5f) << "a fixed aim holds the turn to the goal";
  EXPECT_TRUE(p->XoayLook);

  p->KoXoay = false;
  Step();
  // At rate 5 a frame of 0.02 s covers about a tenth of what is left, here some 9° of 90. A turn
  // done at once, or at twice the rate, would pass the upper bound.
  const float firstStep = Facing(p);
  EXPECT_GT(firstStep, 0.5f);
  EXPECT_LT(firstStep, 10.0f) << "the goal's turn is slow (rate 5)";
  EXPECT_TRUE(RunUntil(3.0f, [&] { return !p->XoayLook; }));
  EXPECT_NEAR(Facing(p), 90, 5.5f) << "Att lies toward +x for a side attacking +x";

  Face(p, 0);
  // Straight behind him, the longest turn there is. It ends within 5° of 180, and as he may arrive
  // from either side the check takes the absolute angle, with half a degree to spare.
  p->CTtoi = {0, 0, -5};
  p->XoayChn = p->XoaySut = true;
  p->KoXoay = true;  // the shot's own turn is not held by its fixed aim
  EXPECT_TRUE(RunUntil(1.0f, [&] { return !p->XoayChn; }));
  EXPECT_FALSE(p->XoaySut);
  EXPECT_GT(std::fabs(Facing(p)), 174.5f);
}

TEST_F(PlayerPitch, TheChargeGrowsFifteenASecondAndStopsJustPastItsCeiling) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 0);
  Step();
  side[0]->ChoDk(p->gameObject());
  p->PrePass();
  Run(0.2f);
  // 15 a second over 0.2 s makes 3. Without a ceiling the further second would bring it to 18.
  EXPECT_NEAR(p->Forcee, 3.0f, 1e-3f);
  Run(1.0f);
  EXPECT_GT(p->Forcee, p->ForceMax);
  EXPECT_LE(p->Forcee, p->ForceMax + 15 * 0.02f + 1e-4f) << "at most one frame's growth past it";
  const float stopped = p->Forcee;
  Run(0.2f);
  EXPECT_FLOAT_EQ(p->Forcee, stopped);
}

// Restores do not cancel each other: each one writes its flags when its own wait ends, whatever
// has happened since. Whoever adds a new restore must expect an older one to end in the middle of
// it.
TEST_F(PlayerPitch, OverlappingRestoresTheLastToEndDecides) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 0);
  Step();
  p->SetEnabled(false);  // only the sequences write his flags now
  p->speed = 0;
  p->DcGetBall = false;
  p->isPreShot = p->KoXoay = p->WaitShoot = true;
  p->Forcee = 5;
  p->StartRoutine(p->TroLaiTrcKhiShoot(0, 1.0f));
  p->StartRoutine(p->DcGetBallNhe(0.5f));
  Run(0.54f);
  EXPECT_TRUE(p->DcGetBall) << "the short restore has ended";
  EXPECT_FLOAT_EQ(p->speed, p->spt);
  EXPECT_TRUE(p->KoXoay) << "but the kick's restore has not";
  // A second kick in between takes speed and the ball again...
  p->speed = 0;
  p->DcGetBall = false;
  // This brings the clock to 1.04 s, just past the older restore's 1.0 s.
  Run(0.5f);
  // ... and the older kick's restore, ending later, gives both back.
  EXPECT_TRUE(p->DcGetBall);
  EXPECT_FLOAT_EQ(p->speed, p->spt);
  EXPECT_FALSE(p->KoXoay || p->isPreShot || p->WaitShoot);
  EXPECT_FLOAT_EQ(p->Forcee, 0);

  p->folow = false;
  p->StartRoutine(p->FollowNhe(0.2f));
  // The tackle begins after the sequence has started, so the check must come at the end of the
  // wait, not at its start.
  p->isTackling = true;
  Run(0.3f);
  EXPECT_FALSE(p->folow) << "a tackle in progress keeps the chase off";
}

TEST_F(PlayerPitch, TheAnimatorFollowsTheFrame) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 0);
  ballObject->transform()->SetPosition({2, 0.035f, 0});
  body->SetKinematic(true);
  Step();
  side[0]->ChoDk(p->gameObject());
  side[0]->ConB = true;
  match->isStart = match->isPlay = true;
  // Set by hand rather than charged, to give the power parameter compared at the end something
  // other than zero to carry.
  p->Forcee = 2.5f;
  Run(0.3f);
  eng::Animator& anim = *p->myanim;
  EXPECT_TRUE(p->folow) << "his side attacks: the user's player chases";
  EXPECT_GT(anim.GetFloat(AnimNames::kSpeed), 1.0f);
  EXPECT_NEAR(anim.GetFloat(AnimNames::kGocV), 180, 2) << "running at the ball";
  EXPECT_TRUE(anim.GetBool(AnimNames::kDK));
  EXPECT_TRUE(anim.GetBool(AnimNames::kNhinBall));
  EXPECT_NE(State(p), std::string(AnimNames::kIdle));

  p->gameObject()->transform()->SetPosition({-4, 0, 0});
  p->mybody->SetVelocity({-2, 0, 0});
  match->isPlay = false;
  Step();
  // He now runs straight away from the ball, the opposite of the 180 above, so an exact 90 is a
  // fixed value for a distant ball and not a measured angle.
  EXPECT_FLOAT_EQ(anim.GetFloat(AnimNames::kGocV), 90) << "the ball 6 away";
  p->hurt = true;
  Step();
  EXPECT_TRUE(anim.GetBool(AnimNames::kHurt));
  EXPECT_FLOAT_EQ(anim.GetFloat(AnimNames::kLuc), p->Forcee);
}

TEST_F(PlayerPitch, AHoldersAngleIsTakenAheadOfHimWhateverSideTheBallSitsOn) {
  PlaA* p = AddPlayer(0, {0, 0, 0}, 0);
  Step();
  GiveBall(p);
  Step(2);
  ASSERT_TRUE(p->HaveBall);
  // Carrying the ball toward −z must not backpedal.
  Face(p, 180);
  // Di is called before each frame, as a held stick would do, so he keeps running the way he faces
  // for 0.6 s.
  for (int i = 0; i < 30; ++i) {
    p->Di();
    Step();
  }
  EXPECT_LT(p->mybody->velocity().z, -1.0f);
  // 180 but for the body's small vertical velocity on the ground.
  EXPECT_NEAR(p->myanim->GetFloat(AnimNames::kGocV), 180, 10);
  EXPECT_NE(State(p), std::string(AnimNames::kBack));
}

}  // namespace
