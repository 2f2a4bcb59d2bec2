// The touch controls: the joystick's maths, the heading, the throw-in limit
// and the power bar's fraction at their bounds; on the small pitch the six
// buttons' outfield and keeper columns, the stick's turning and running,
// the throw-in limit on the arrow, the power bar, the penalty panel, the
// development keys and the arrow keys, and a scripted user's waiting pass;
// in the match scene the joystick driven by the mouse through the panel.

#include <gtest/gtest.h>

#include <cmath>

#include "MatchFixture.h"
#include "PlayerFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "match/AnimNames.h"
#include "match/Controll.h"
#include "match/GKA.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using matchtest::PlayerPitch;

// The offset from the centre is divided by half the base's size, and a result longer than 1 is
// scaled back to length 1. On this base of 200 by 200, (400, -300) becomes (4, -3), whose length
// is 5, and so (0.8, -0.6). The stick's vertical axis comes out as z, the pitch's long way up on
// screen.
TEST(ControllMaths, TheStickRunsMinusOneToOneAndNeverLeavesTheBase) {
  const Vector2 size{200, 200};
  const struct {
    Vector2 local;
    Vector3 input;
  } cases[] = {
      {{100, 0}, {1, 0, 0}},                      // the right edge
      {{0, -100}, {0, 0, -1}},                    // the bottom edge
      {{50, 25}, {0.5f, 0, 0.25f}},               // inside
      {{100, 100}, {0.70711f, 0, 0.70711f}},      // the corner: normalised
      {{400, -300}, {0.8f, 0, -0.6f}},            // far outside
      {{0.001f, 0}, {0.00001f, 0, 0}},            // no dead zone
      {{0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 d = Controll::DeflectionOf(c.local, size);
    EXPECT_NEAR(d.x, c.input.x, 1e-5f) << c.local.x << "," << c.local.y;
    EXPECT_NEAR(d.z, c.input.z, 1e-5f) << c.local.x << "," << c.local.y;
    // The vertical part is exactly zero, so the deflection can be used as a direction on the
    // ground as it is.
    EXPECT_EQ(d.y, 0.0f);
    // Normalising may round a hair above 1, hence the small allowance.
    EXPECT_LE(d.magnitude(), 1.0f + 1e-6f);
  }
  // Without a guard this would divide by zero and pass an infinite or undefined direction on to
  // the player.
  EXPECT_EQ(Controll::DeflectionOf({10, 10}, {0, 0}), Vector3{}) << "a base of no size";
}

// The heading is the angle of atan2(x, z) in degrees, so straight down is +180 and a touch to its
// left jumps to the negative side: (-0.01, -1) is 0.573 degrees past it, giving -179.427. A
// centred stick reads 0, the same as straight up, so the heading alone cannot tell whether the
// stick is pushed.
TEST(ControllMaths, HeadingIsZeroUpNinetyRightAndSignedLeft) {
  const struct {
    Vector3 input;
    float gocc;
  } cases[] = {{{0, 0, 1}, 0},   {{1, 0, 0}, 90},   {{-1, 0, 0}, -90},         {{0, 0, -1}, 180},
               {{0.7f, 0, 0.7f}, 45}, {{-0.01f, 0, -1}, -179.427f}, {{0, 0, 0}, 0}, {{1e-9f, 0, 0}, 90}};
  for (const auto& c : cases)
    EXPECT_NEAR(Controll::HeadingOf(c.input), c.gocc, 1e-3f) << c.input.x << "," << c.input.z;
}

// Heading 0 is +z, so on the side with z above 0 the pitch lies towards 180 and the heading's size
// is raised to at least 115. With z below 0 it is cut to at most 65, and at z = 0 it passes
// unchanged. The sign is kept: -0.1 at z 12 becomes -115, while an exact 0 counts as positive and
// becomes 115.
TEST(ControllMaths, AThrowInPointsBackIntoThePitch) {
  const struct {
    float gocc, z, limited;
  } cases[] = {
      {0, 12, 115},      {114.9f, 12, 115}, {115, 12, 115},  {150, 12, 150},  {-0.1f, 12, -115},
      {-115, 12, -115},  {-170, 12, -170},  {180, -12, 65},  {65, -12, 65},   {64, -12, 64},
      {-66, -12, -65},   {0, -12, 0},       {30, 0, 30},     {-150, 0, -150},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Controll::ThrowInHeading(c.gocc, c.z), c.limited) << c.gocc << " at z " << c.z;
}

// The fraction is the charge over its ceiling and is not cut off at 1: 7.2 of 7 gives about 1.029.
// With a ceiling of zero or below, any charge counts as full and no charge as empty.
TEST(ControllMaths, ThePowerBarGuardsAZeroCeiling) {
  EXPECT_FLOAT_EQ(Controll::PowerFraction(3.5f, 7), 0.5f);
  EXPECT_FLOAT_EQ(Controll::PowerFraction(0, 7), 0);
  EXPECT_NEAR(Controll::PowerFraction(7.2f, 7), 7.2f / 7, 1e-6f) << "a charge ends one step past its ceiling";
  EXPECT_FLOAT_EQ(Controll::PowerFraction(2, 0), 1) << "charged against no ceiling: full, not infinite";
  EXPECT_FLOAT_EQ(Controll::PowerFraction(0, 0), 0);
  EXPECT_FLOAT_EQ(Controll::PowerFraction(2, -1), 1);
}

// The small pitch with the user's controls on side A: a panel of four
// children and a power bar with its fill, as the match builds them.
class UserPitch : public PlayerPitch {
 protected:
  // The order matters. The controls are hung on the side before ChoDk names the active player,
  // because that call is what passes him on to them, and the frame before it lets the new objects
  // start.
  void SetUp() override {
    PlayerPitch::SetUp();
    eng::GameObject* root = scene.CreateGameObject("Controls");
    controls = root->AddComponent<Controll>();
    controls->teamAa = side[0];
    panel = scene.CreateGameObject("ConTr", root);
    // The children are addressed by position, not by name: the penalty test looks at numbers 1, 2
    // and 3 of these four.
    for (int i = 0; i < 4; ++i) scene.CreateGameObject("Control", panel);
    bar = scene.CreateGameObject("Luc", root);
    scene.CreateGameObject("Fill", bar);
    controls->ConTr = panel;
    controls->Luc = bar;
    side[0]->Control = root;
    user = AddPlayer(0, {0, 0, 0}, 0);
    // From the user at the origin the ball lies on the diagonal, at atan2(4, 4) = 45 degrees,
    // which is the facing the chase test expects.
    ballObject->transform()->SetPosition({4, 0.035f, 4});
    Step();
    side[0]->ChoDk(user->gameObject());
  }
  float FillScale() const { return bar->child(0)->transform()->localScale().x; }
  // Measured as the controls measure a heading, 0 along +z and 90 along +x, so the result can be
  // compared with Gocc directly.
  float ArrowYaw() const {
    const Vector3 f = user->Aro->transform()->forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
  // The key stays down after the one frame run here, until Release is called for it. Further steps
  // therefore count as holding it.
  void Press(eng::Key k) {
    engine.input().SetKey(k, true);
    Step();
  }
  void Release(eng::Key k) {
    engine.input().SetKey(k, false);
    Step();
  }

  // Plain pointers to objects made in the scene, null until SetUp has run.
  Controll* controls = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* bar = nullptr;
  PlaA* user = nullptr;
};

TEST_F(UserPitch, TheSideHandsItsActivePlayerToTheControls) {
  EXPECT_EQ(controls->playe.get(), user->gameObject());
}

// PrePass is the press and SPass the release. What the press does depends on TA: false sends the
// player after the ball, true starts a charge.
TEST_F(UserPitch, PassButtonChasesWithoutTheBallAndChargesWithIt) {
  match->isStart = match->isPlay = true;
  side[0]->TA = false;
  controls->PrePass();
  EXPECT_TRUE(controls->follow);
  EXPECT_FALSE(user->isPreShot);
  Run(0.3f);
  EXPECT_GT(user->mybody->velocity().magnitude(), 1.5f) << "he runs at the ball";
  EXPECT_NEAR(Facing(user), 45, 2);
  controls->SPass();
  EXPECT_FALSE(controls->follow);

  // With the ball his pass charges; a release with nothing charged cancels.
  side[0]->TA = true;
  controls->PrePass();
  EXPECT_TRUE(user->isPreShot);
  EXPECT_TRUE(user->Shot->GetComponent<FootShot>()->pass);
  // Power and waiting pass are set by hand to reach the case of a release without charge, whatever
  // the press has gathered so far.
  user->Forcee = 0;
  user->WaitPass = true;
  controls->SPass();
  EXPECT_FALSE(user->WaitPass) << "released with no power: the waiting pass is dropped";
  EXPECT_FALSE(user->isPreShot);
  EXPECT_TRUE(user->folow) << "then he goes after the ball";

  user->isTackling = true;
  controls->PrePass();
  EXPECT_FALSE(user->isPreShot) << "not while tackling";
}

// The limit for charging lies somewhere between the two distances tried, 1.9 and about 2.51. The
// third ball is nearer than both, so there it is the throw-in flag that refuses the charge.
TEST_F(UserPitch, LongPassButtonChargesCloseToTheBallAndSwitchesOtherwise) {
  PlaA* mate = AddPlayer(0, {3.6f, 0, 3.6f}, 1);
  Step();
  side[0]->ChoDk(user->gameObject());
  match->isStart = match->isPlay = true;
  side[0]->TA = true;
  const struct {
    Vector3 ball;
    bool throwIn;
    bool charges;
    const char* what;
  } cases[] = {
      {{1.9f, 0.035f, 0}, false, true, "1.9 from the ball: charges"},
      {{2.5f, 0.035f, 0.2f}, false, false, "2.5 from it: switches"},
      {{1.0f, 0.035f, 0}, true, false, "a throw-in: never charges"},
  };
  for (const auto& c : cases) {
    // An earlier case may have switched to the team-mate, so the user is made active again before
    // each press. No frame runs in the loop, and the button sees the ball exactly where it was
    // just put.
    side[0]->ChoDk(user->gameObject());
    user->isPreShot = false;
    match->ThrowN = c.throwIn;
    body->SetKinematic(true);
    ballObject->transform()->SetPosition(c.ball);
    controls->PrePassL();
    EXPECT_EQ(user->isPreShot, c.charges) << c.what;
    if (c.charges) EXPECT_TRUE(user->Shot->GetComponent<FootShot>()->passL) << c.what;
    controls->SPassL();
  }
  match->ThrowN = false;
  // Without the ball it always switches: to the team-mate nearer the loose ball.
  side[0]->TA = false;
  side[0]->ChoDk(user->gameObject());
  body->SetKinematic(true);
  ballObject->transform()->SetPosition({4, 0.035f, 4});
  controls->PrePassL();
  EXPECT_FALSE(user->isPreShot);
  // The mate at (3.6, 3.6) is about 0.57 from the ball at (4, 4), the user at the origin about
  // 5.66.
  EXPECT_EQ(side[0]->CauDK.get(), mate->gameObject());
  EXPECT_EQ(controls->playe.get(), mate->gameObject());
}

TEST_F(UserPitch, ShotButtonChargesAtALooseBallAndMarksTheSideAttacking) {
  match->isStart = match->isPlay = true;
  side[0]->TA = false;
  // Cleared first, so that finding it set afterwards can be put down to the press.
  side[0]->ConB = false;
  controls->PreShot();
  EXPECT_TRUE(user->isPreShot) << "the ball is loose";
  EXPECT_TRUE(side[0]->ConB);
  EXPECT_TRUE(user->Shot->GetComponent<FootShot>()->shoot);
  // Ending the charge by hand leaves the release nothing to shoot with: no shot waits, yet he
  // still goes after the ball.
  user->isPreShot = false;
  controls->SShot();
  EXPECT_FALSE(user->WaitShoot) << "no charge running: nothing waits";
  EXPECT_TRUE(user->folow);

  // An opponent holds it and he is not after it: the button tackles, never charges.
  PlaA* opponent = AddPlayer(1, {1, 0, 1}, 1);
  Step();
  GiveBall(opponent);
  Step(2);
  user->folow = false;
  user->isPreShot = false;
  controls->PreShot();
  EXPECT_FALSE(user->isPreShot);

  match->ThrowN = true;
  // The ball is loose again, the state in which the first press charged, so now the throw-in has
  // to be what stops it.
  ball->parentt = nullptr;
  controls->PreShot();
  EXPECT_FALSE(user->isPreShot) << "no shot at a throw-in";
}

// With playe null each handler must return without touching a player. Of the three releases only
// SPass clears follow, which is why it is called last and the flag is checked before and after.
TEST_F(UserPitch, WithNoControlledPlayerTheButtonsDoNothingButTheChaseEnds) {
  match->isStart = match->isPlay = true;
  side[0]->TA = true;
  controls->playe = nullptr;
  controls->follow = true;
  controls->PrePass();
  controls->PrePassL();
  controls->PreShot();
  EXPECT_FALSE(user->isPreShot);
  controls->SPassL();
  controls->SShot();
  EXPECT_TRUE(controls->follow);
  controls->SPass();
  EXPECT_FALSE(controls->follow);
  // The per-frame update has to survive a null player as well, and it hides the power bar.
  Step();
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(UserPitch, TheKeepersReleaseAtAGoalKickPutsTheBallInPlay) {
  eng::GameObject* keeper = scene.CreateGameObject("Keeper");
  // Built inactive, the keeper has his ceiling before he wakes.
  keeper->SetActive(false);
  auto* k = keeper->AddComponent<GKA>();
  k->forceMax = 10;
  keeper->SetActive(true);
  // He is named to the controls directly, without going through the side's choice of active
  // player.
  controls->playe = keeper;
  side[0]->TA = true;
  const struct {
    // A pointer to member lets one loop body try all three release buttons.
    void (Controll::*release)();
    bool goalKick, playAfter;
  } cases[] = {{&Controll::SPass, true, true}, {&Controll::SPassL, true, true}, {&Controll::SShot, true, true},
               {&Controll::SPass, false, false}, {&Controll::SShot, false, false}};
  for (const auto& c : cases) {
    match->isPlay = false;
    match->GoalKick = c.goalKick;
    // Both flags are put back for each case, since the previous release may have changed them. At
    // a goal kick the release starts play and clears PreF; otherwise it leaves both alone.
    k->PreF = true;
    (controls->*c.release)();
    EXPECT_EQ(match->isPlay, c.playAfter);
    EXPECT_EQ(k->PreF, !c.playAfter);
  }
  // The keeper's charge shows on the bar, except at a penalty.
  match->isStart = true;
  k->force = 5;
  Step();
  EXPECT_TRUE(bar->activeSelf());
  // 5 of 10 is half the bar. At the penalty below the force is 8, so a fill still being updated
  // would read 0.8 instead of staying at 0.5.
  EXPECT_FLOAT_EQ(FillScale(), 0.5f);
  match->PenK = true;
  k->force = 8;
  Step();
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FLOAT_EQ(FillScale(), 0.5f) << "its scale untouched";
}

TEST_F(UserPitch, WithTheBallHeTurnsToTheStickFirstAndRunsOnceWithin45Degrees) {
  match->isStart = match->isPlay = true;
  side[0]->TA = true;
  GiveBall(user);
  Step(2);
  ASSERT_TRUE(user->HaveBall);
  Face(user, 0);
  controls->InputDirection = {1, 0, 0};  // 90° right of his facing
  // The heading is taken at the frame's end: this first frame still steers
  // along the centred heading.
  Step();
  // Whatever speed that first frame gave him is wiped, so the loop measures running that starts
  // after the stick's heading is known.
  user->mybody->SetVelocity({0, 0, 0});
  int framesBeforeRunning = 0;
  // The counter outlives the loop and is the result: the frames he stood before reaching a speed
  // of 0.5. If he never runs it ends at 100 and fails the upper bound below. The 0.1 degree taken
  // off 45 allows for rounding at the edge.
  for (; framesBeforeRunning < 100; ++framesBeforeRunning) {
    Step();
    if (Ground(user->mybody->velocity(), {}) >= 0.5f) break;
    EXPECT_GE(std::fabs(user->GocSut()), 44.9f) << "he stands while 45° or more off";
  }
  EXPECT_GE(framesBeforeRunning, 3) << "he turned before he ran";
  EXPECT_LT(framesBeforeRunning, 30);
  EXPECT_TRUE(user->Aro->activeSelf());
  EXPECT_NEAR(ArrowYaw(), 90, 0.5f);
  EXPECT_TRUE(user->DangDK);
  Run(1.0f);
  EXPECT_NEAR(Facing(user), 90, 3);
  EXPECT_GT(user->mybody->velocity().x, 1.5f);

  // The stick released: the arrow goes, the facing stays.
  controls->InputDirection = {};
  // Two frames, because the heading is taken at the end of the first and the arrow follows it in
  // the second.
  Step(2);
  EXPECT_FALSE(user->Aro->activeSelf());
  EXPECT_FALSE(user->DangDK);
  // The heading falls back to 0, which would also mean straight ahead along +z, yet he keeps
  // facing 90: a centred stick must not turn him.
  EXPECT_FLOAT_EQ(controls->Gocc, 0);
  EXPECT_NEAR(Facing(user), 90, 3);
}

// Straight up from z 12 is heading 0 and is raised to 115; straight down from z -12 is 180 and is
// cut to 65. The last stick already points at 150, beyond 115, and is left as it is.
TEST_F(UserPitch, AtAThrowInTheArrowPointsBackIntoThePitch) {
  match->isStart = true;
  match->ThrowN = true;
  const struct {
    float z;
    Vector3 stick;
    float arrow;
  } cases[] = {{12, {0, 0, 1}, 115}, {-12, {0, 0, -1}, 65}, {12, {0.5f, 0, -0.866f}, 150}};
  for (const auto& c : cases) {
    user->transform()->SetPosition({0, 0, c.z});
    controls->InputDirection = c.stick;
    Step(2);
    EXPECT_NEAR(ArrowYaw(), c.arrow, 0.5f) << "from z " << c.z;
  }
}

TEST_F(UserPitch, ThePowerBarShowsTheChargeAndThePenaltyHidesTwoButtons) {
  match->isStart = true;
  user->Forcee = 3.5f;
  Step();
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_NEAR(FillScale(), 3.5f / user->ForceMax, 1e-5f);
  // The charge of 3.5 is still there, so this is a charge against a zero ceiling and not an empty
  // bar.
  user->ForceMax = 0;
  Step();
  EXPECT_FLOAT_EQ(FillScale(), 1) << "a zero ceiling shows full";
  user->Forcee = 0;
  Step();
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FLOAT_EQ(FillScale(), 0);

  EXPECT_TRUE(panel->activeSelf());
  match->PenK = true;
  Step();
  EXPECT_FALSE(panel->child(1)->activeSelf());
  EXPECT_FALSE(panel->child(2)->activeSelf());
  EXPECT_TRUE(panel->child(3)->activeSelf());
  match->PenK = false;
  Step();
  EXPECT_TRUE(panel->child(1)->activeSelf() && panel->child(2)->activeSelf());
  // Frames still run at time scale 0, so the controls can notice the pause and hide the panel.
  engine.time().SetTimeScale(0);
  Step();
  EXPECT_FALSE(panel->activeSelf()) << "paused";
  // Time is restored before isStart is cleared, so the second hiding cannot be due to the pause.
  engine.time().SetTimeScale(1);
  match->isStart = false;
  Step();
  EXPECT_FALSE(panel->activeSelf()) << "before the match has started";
}

TEST_F(UserPitch, DevelopmentKeysSteerAndKick) {
  match->isStart = match->isPlay = true;
  side[0]->TA = true;
  Press(eng::Key::A);
  // The key is held for ten more frames, giving him time to turn and gather speed.
  Step(10);
  EXPECT_TRUE(user->Aro->activeSelf());
  EXPECT_NEAR(ArrowYaw(), -90, 0.5f);
  EXPECT_LT(user->mybody->velocity().x, -1.5f) << "he runs along the key's heading";
  Release(eng::Key::A);
  EXPECT_FALSE(user->Aro->activeSelf());

  Press(eng::Key::M);
  EXPECT_TRUE(user->isPreShot);
  // Holding the key gathers power. Without it the release would count as uncharged and drop the
  // pass instead of letting it wait.
  Step(10);
  Release(eng::Key::M);
  EXPECT_TRUE(user->WaitPass) << "released without the ball: it waits";

  match->ThrowN = true;
  Press(eng::Key::L);
  EXPECT_FALSE(user->Shot->GetComponent<FootShot>()->shoot) << "no shot key at a throw-in";
  Release(eng::Key::L);
  match->ThrowN = false;
  Press(eng::Key::L);
  EXPECT_TRUE(user->Shot->GetComponent<FootShot>()->shoot);
  Release(eng::Key::L);
}

TEST_F(UserPitch, TheArrowKeysPushTheStick) {
  match->isStart = match->isPlay = true;
  Press(eng::Key::Right);
  EXPECT_EQ(controls->InputDirection, (Vector3{1, 0, 0}));
  // Right is still held, so the two keys add up to (1, 1), which is scaled to length 1: 0.70711 on
  // each axis, heading 45.
  Press(eng::Key::Up);
  EXPECT_NEAR(controls->InputDirection.x, 0.70711f, 1e-5f);
  EXPECT_NEAR(controls->Gocc, 45, 1e-3f);
  Release(eng::Key::Right);
  Release(eng::Key::Up);
  EXPECT_EQ(controls->InputDirection, Vector3{});
}

// The stick is set one degree outside the 35 degree window, so the pass must not go on contact but
// only after he has turned a little.
TEST_F(UserPitch, AScriptedUserPassesOnceTheArrivingBallIsWithin35DegreesOfTheStick) {
  match->isStart = match->isPlay = true;
  side[0]->TA = side[0]->ConB = true;  // his side played the ball last and attacks
  Face(user, 0);
  // Press pass, hold, release: no ball yet, so the pass waits and he chases.
  controls->PrePass();
  // The hold builds up power; a release with none would cancel the pass.
  Run(0.2f);
  controls->SPass();
  ASSERT_TRUE(user->WaitPass);
  ASSERT_TRUE(user->folow);
  // The stick held 36° right of him while the ball rolls in along his facing.
  controls->InputDirection = {std::sin(36 * 0.0174533f), 0, std::cos(36 * 0.0174533f)};
  ballObject->transform()->SetPosition({0, 0.035f, 3});
  // A kinematic body is not moved by its velocity, so it is made dynamic before the velocity is
  // set. From 3 away at 2.5 a second the ball reaches him in about 1.2 seconds, inside the limit
  // of 2.
  body->SetKinematic(false);
  body->SetVelocity({0, 0, -2.5f});
  ASSERT_TRUE(RunUntil(2.0f, [&] { return user->HaveBall; }));
  EXPECT_GT(std::fabs(user->GocSut()), 35.0f);
  EXPECT_TRUE(user->WaitPass) << "at 36° the pass waits";
  // Holding the ball he turns to the stick; the pass goes as he comes within 35°.
  ASSERT_TRUE(RunUntil(0.5f, [&] { return !user->WaitPass; }));
  EXPECT_LE(std::fabs(user->GocSut()), 35.0f);
  EXPECT_EQ(State(user), std::string(AnimNames::kPassT));
  // The pass animation begins while he still holds the ball. The kick is over once parentt is
  // cleared, and the velocity read before that would not be the pass's.
  ASSERT_TRUE(RunUntil(0.5f, [&] { return !ball->parentt; }));
  const Vector3 v = body->velocity();
  // He may still face up to 35 degrees away from the stick, so a direction within 1 degree of 36
  // shows that the pass follows the stick and not his body.
  EXPECT_NEAR(std::atan2(v.x, v.z) * 57.29578f, 36, 1.0f) << "along the stick's arrow";
}

// The real match scene: the user plays side A; the mouse drags the stick.
TEST(MatchControls, TheMouseDrivesTheStickAndItsKnob) {
  matchtest::Match m;
  m.Friendly(0, 1, /*watch=*/false);
  m.RunSeconds(3.2f);
  // The wait is capped at 1800 frames, 30 seconds at 60 a second, so an intro that never ends
  // fails the next check instead of hanging the test.
  for (int i = 0; i < 60 * 30 && !m.match().isStart; ++i) m.RunFrames(1);  // the intro ends
  ASSERT_TRUE(m.match().isStart);
  m.RunFrames(1);  // the panel shows from the next frame on
  ATeam* a = m.side(0);
  ASSERT_TRUE(a && a->Control);
  Controll* c = a->Control->GetComponent<Controll>();
  // Fatal, since the lines below dereference all of these.
  ASSERT_TRUE(c && c->bgImg && c->jsImg && c->ConTr && c->Luc);
  EXPECT_EQ(c->playe.get(), a->CauThu[0].get());
  EXPECT_NE(c->bgImg.get(), c->jsImg.get());
  ASSERT_EQ(c->ConTr->childCount(), 4);

  auto* base = c->bgImg->GetComponent<eng::RectTransform>();
  auto* knob = c->jsImg->GetComponent<eng::RectTransform>();
  const eng::Rect r = base->screenRect();
  const Vector2 centre = r.center();
  eng::Input& in = m.engine.input();
  const struct {
    Vector2 at;  // from the base's centre, in base half-sizes
    Vector3 input;
    float gocc;
  } cases[] = {
      {{1, 0}, {1, 0, 0}, 90},
      {{0, -1}, {0, 0, -1}, 180},
      {{2, 2}, {0.70711f, 0, 0.70711f}, 45},
      {{-0.02f, -1}, {-0.02f, 0, -1}, -178.85f},
  };
  // The mouse is put over the base before the button goes down, so the press lands on the stick;
  // the later positions are a drag, which may leave the base.
  in.SetMousePosition(centre);
  in.SetMouseButton(true);
  m.RunFrames(1);
  for (const auto& cs : cases) {
    in.SetMousePosition({centre.x + cs.at.x * r.width / 2, centre.y + cs.at.y * r.height / 2});
    // One frame to read the mouse and one more for the heading, which is taken at a frame's end.
    m.RunFrames(2);
    // The expected input follows the stick's own rule. Even (-0.02, -1) has a length of about
    // 1.0002 and is shortened, which leaves its heading at -180 + 1.15, about -178.85.
    const Vector3 want = cs.input.magnitude() > 1 ? cs.input.normalized() : cs.input;
    EXPECT_NEAR(c->InputDirection.x, want.x, 2e-3f) << cs.at.x << "," << cs.at.y;
    EXPECT_NEAR(c->InputDirection.z, want.z, 2e-3f) << cs.at.x << "," << cs.at.y;
    EXPECT_NEAR(c->Gocc, cs.gocc, 0.2f) << cs.at.x << "," << cs.at.y;
    const Vector2 k = knob->anchoredPosition();
    // The knob's offset is in the base's own units, not in screen pixels, so it is divided by half
    // of rect() and not of screenRect().
    EXPECT_LE(std::hypot(k.x / (base->rect().width / 2), k.y / (base->rect().height / 2)), 1.0f + 1e-4f)
        << "the knob stays on the base";
  }
  in.SetMouseButton(false);
  m.RunFrames(1);
  // Letting go centres the input in the same frame; the heading and the knob are checked a frame
  // later.
  EXPECT_EQ(c->InputDirection, Vector3{});
  m.RunFrames(1);
  EXPECT_FLOAT_EQ(c->Gocc, 0);
  EXPECT_NEAR(knob->anchoredPosition().x, 0, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition().y, 0, 1e-4f);
}

}  // namespace
