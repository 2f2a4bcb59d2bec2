// The outfield player's kicks: charging and releasing a pass, long pass or
// shot, the angle of the aim arrow to his facing, the computer's shot and
// the header. A kick only plays the clip; the foot (or head) volume meets
// the ball inside the clip's strike window and launches it.

#include <cmath>

#include "common/PitchFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "match/AnimNames.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/FootShot.h"
#include "match/PlaA.h"

namespace {

using eng::Vector3;

// Releases by power: a pass above 5 is driven like a long pass; a long pass
// up to 3 is played as a pass, above 6 struck like a shot; a shot up to 3 is
// a placed long pass's swing.
constexpr float kPassDriven = 5.0f;
constexpr float kLongSoft = 3.0f, kLongStruck = 6.0f;
constexpr float kShotPlaced = 3.0f;
// Recovery waits: a pass or shot frees him after 0.5 s, a long pass after 1 s.
constexpr float kQuickRecovery = 0.5f, kLongRecovery = 1.0f;
// A penalty is always struck at 3: low, hard, under the bar.
constexpr float kPenaltyPower = 3.0f;
// The computer's shot: aimed up to 1.1 either side of the goal's centre
// (1.3 at a penalty) after a short pause, struck at 3.5 to 5.
constexpr float kShotSpread = 1.1f, kPenaltySpread = 1.3f;
constexpr float kShotPauseLow = 0.1f, kShotPauseHigh = 0.3f;
constexpr float kShotPowerLow = 3.5f, kShotPowerHigh = 5.0f;
constexpr float kShotRecovery = 1.0f, kShotHold = 0.5f;
// The header jumps at the ball lowered by 0.5 (his head, not his feet, meets
// it), harder along the pitch than across, and comes down after 0.2 s.
constexpr float kHeaderAimDrop = 0.5f;
constexpr float kHeaderJumpX = 7.0f, kHeaderJumpY = 8.0f, kHeaderJumpZ = 5.0f;
constexpr float kHeaderRise = 0.2f, kHeaderFall = -5.0f, kHeaderRecovery = 0.3f;

}  // namespace

void PlaA::Charge(bool p, bool l, bool s) {
  Forcee = 0;
  if (FootShot* foot = Shot ? Shot->GetComponent<FootShot>() : nullptr) {
    foot->pass = p;
    foot->passL = l;
    foot->shoot = s;
  }
  isPreShot = true;
}

void PlaA::PrePass() {
  Charge(true, false, false);
  WaitPassL = WaitShoot = false;
}

void PlaA::PrePassL() {
  Charge(false, true, false);
  WaitPass = WaitShoot = false;
}

void PlaA::PreShot() {
  Charge(false, false, true);
  WaitPass = WaitPassL = false;
}

void PlaA::Play(std::string_view state) {
  if (myanim && myanim->controller()) myanim->Play(state);
}

void PlaA::Release(bool& waiting, std::string_view stateP, std::string_view stateT, float recovery) {
  isPreShot = false;
  if (FootShot* foot = Shot ? Shot->GetComponent<FootShot>() : nullptr) foot->Luc = Forcee;
  if (!HaveBall) {
    waiting = true;
    return;
  }
  KoXoay = true;
  Play(GocSut() <= 0 ? stateP : stateT);
  speed = 0;
  waiting = false;
  DcGetBall = false;
  StartRoutine(TroLaiTrcKhiShoot(0, recovery));
}

void PlaA::SPass() {
  const MatchMa* m = Match();
  if (m && m->ThrowN)
    Release(WaitPass, AnimNames::kThrowIn, AnimNames::kThrowIn, kQuickRecovery);
  else if (Forcee <= kPassDriven)
    Release(WaitPass, AnimNames::kPassP, AnimNames::kPassT, kQuickRecovery);
  else
    Release(WaitPass, AnimNames::kPassLP, AnimNames::kPassLT, kQuickRecovery);
}

void PlaA::SPassL() {
  if (Forcee <= kLongSoft)
    Release(WaitPassL, AnimNames::kPassP, AnimNames::kPassT, kLongRecovery);
  else if (Forcee <= kLongStruck)
    Release(WaitPassL, AnimNames::kPassLP, AnimNames::kPassLT, kLongRecovery);
  else
    Release(WaitPassL, AnimNames::kShootP, AnimNames::kShootT, kLongRecovery);
}

void PlaA::SShot() {
  const MatchMa* m = Match();
  if (m && m->PenK) Forcee = kPenaltyPower;
  if (Forcee <= kShotPlaced)
    Release(WaitShoot, AnimNames::kPassLP, AnimNames::kPassLT, kQuickRecovery);
  else
    Release(WaitShoot, AnimNames::kShootP, AnimNames::kShootT, kQuickRecovery);
}

float PlaA::GocSut() {
  if (!Aro || !Aro->activeInHierarchy()) return 0;
  return GocXoay(Aro->child(1));
}

eng::Routine PlaA::ShotBong() {
  shotN = true;
  const MatchMa* m = Match();
  const bool penalty = m && m->PenK;
  const float spread = penalty ? kPenaltySpread : kShotSpread;
  const float nm = random().Range(-spread, spread);
  FootShot* foot = Shot ? Shot->GetComponent<FootShot>() : nullptr;
  if (foot) {
    foot->pass = foot->passL = false;
    foot->shoot = true;
  }
  co_await eng::Wait(random().Range(kShotPauseLow, kShotPauseHigh));

  if (!hurt && HaveBall) {
    if (mybody) mybody->SetVelocity({0, 0, 0});
    // The first copy to get here fixes the aim and the power; later copies
    // (the computer may start one each frame) strike with them.
    if (!KoXoay) {
      const Vector3 goal = teamTA && teamTA->YouGoal ? teamTA->YouGoal->transform()->position() : Vector3{};
      CTtoi = {goal.x, Position().y, goal.z + nm};
      XoayChn = XoaySut = true;
      Forcee = penalty ? kPenaltyPower : random().Range(kShotPowerLow, kShotPowerHigh);
      if (foot) foot->Luc = Forcee;
      gocS = random().Range(1, 4);
      KoXoay = true;
    }
    const bool placed = Forcee <= kShotPlaced;
    if (gocS <= 2)
      Play(placed ? AnimNames::kPassLP : AnimNames::kShootP);
    else
      Play(placed ? AnimNames::kPassLT : AnimNames::kShootT);
    DcGetBall = false;
    speed = 0;
    StartRoutine(TroLaiTrcKhiShoot(0, kShotRecovery));
  }
  co_await eng::Wait(kShotHold);
  shotN = false;
}

eng::Routine PlaA::Headerr() {
  co_await eng::Wait(0);
  if (!Bong) co_return;
  const Vector3 ball = Bong->transform()->position();
  const Vector3 me = Position();
  const Vector3 d = (Vector3{ball.x, ball.y - kHeaderAimDrop, ball.z} - me).normalized();
  LookAtPoint(ball);
  if (mybody) mybody->SetVelocity({kHeaderJumpX * d.x, kHeaderJumpY * d.y, kHeaderJumpZ * d.z});
  Play(AnimNames::kHeader);
  co_await eng::Wait(kHeaderRise);
  if (mybody) {
    const Vector3 v = mybody->velocity();
    mybody->SetVelocity({v.x, kHeaderFall, v.z});
  }
  StartRoutine(TroLaiTrcKhiShoot(0, kHeaderRecovery));
}

void PlaA::SHead() { StartRoutine(Headerr()); }
