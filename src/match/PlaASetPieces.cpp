// The computer's restart takers: its pass (throw-ins, kick-offs, short free
// kicks, and passes in open play), its corner, its choice at a free kick or
// penalty, and the two angle measures the pass and the animation use.
//
// The player's frame logic starts these anew in every frame in which the
// computer's taker holds the dead ball, so several copies run at once. Each
// copy aims only while `KoXoay` is clear: the first copy to aim fixes the
// target, the power and the foot variant until the kick's recovery clears
// it; later copies only set the foot back to a pass.

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/FootShot.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"

namespace {

// The computer passes from this far into the attacked half and shoots
// nearer the goal.
constexpr float kFreeKickShotX = 8.0f;
// From this far the pass is played as a long pass, except at a throw-in.
constexpr float kLongPassFrom = 8.0f;
// The computer's throw-in waits this long after the throw-in is ready; its
// kick-off four times as long (the receiver is drawn, not scored).
constexpr float kThrowInWait = 2.0f;
constexpr float kKickOffWait = 4.0f;
// The first TeamMate slots are the defenders: a kick-off is never played
// back to them.
constexpr int kFirstKickOffReceiver = 3;
// Kick routines keep the player busy this long after the kick is requested.
constexpr float kKickBusy = 0.5f;
// The pass's recovery; the corner's is longer.
constexpr float kPassRecovery = 0.8f;
constexpr float kCornerRecovery = 1.0f;
// A corner is aimed one unit beyond the penalty spot, up to a unit either
// side, with a power in this band.
constexpr float kCornerDepth = 1.0f;
constexpr float kCornerSpread = 1.0f;
constexpr float kCornerPowerLow = 5.5f, kCornerPowerHigh = 6.5f;

FootShot* FootOf(const PlaA& p) { return p.Shot ? p.Shot->GetComponent<FootShot>() : nullptr; }

void SetFoot(FootShot* foot, bool pass, bool passL, bool shoot) {
  if (!foot) return;
  foot->pass = pass;
  foot->passL = passL;
  foot->shoot = shoot;
}

eng::Vector3 PositionOf(const eng::GameObject* g) { return g ? g->transform()->position() : eng::Vector3{}; }

}  // namespace

float PlaA::Corner(eng::GameObject* GanNhat, eng::GameObject* ban1, eng::Vector3 ban2) {
  const eng::Vector3 from = PositionOf(ban1);
  return eng::Vector3::Angle(PositionOf(GanNhat) - from, ban2 - from);
}

float PlaA::CornerGocV(eng::GameObject* GanNhat, eng::GameObject* ban1, eng::Vector3 VanToc) {
  return eng::Vector3::Angle(PositionOf(GanNhat) - PositionOf(ban1), VanToc);
}

float PlaA::PassPower(float d) {
  // Each power carries the ball to the far end of its band along the ground;
  // from 8 the ball is lofted, which needs less (8 to 10) and then as much
  // again.
  if (d < 3.0f) return 3.0f;
  if (d < 5.0f) return 3.8f;
  if (d < 8.0f) return 6.3f;
  if (d < 10.0f) return 5.5f;
  return 6.3f;
}

float PlaA::TurnWait(float degrees) {
  if (degrees < 40.0f) return 0.0f;
  if (degrees < 60.0f) return 0.1f;
  if (degrees <= 90.0f) return 0.15f;
  return 0.2f;
}

bool PlaA::ShootsFreeKick(bool benTrai, float x) { return benTrai ? x >= kFreeKickShotX : x <= -kFreeKickShotX; }

void PlaA::DaPhat() {
  if (ShootsFreeKick(teamTA && teamTA->BenTrai, transform()->position().x))
    StartRoutine(ShotBong());
  else
    StartRoutine(ChuyenBong());
}

eng::Routine PlaA::FreeKickForTeam() { co_await eng::Wait(0.0f); }

eng::Routine PlaA::ChuyenBong() {
  shotN = true;
  int chosen = 0;
  Forcee = 0;
  FootShot* foot = FootOf(*this);
  SetFoot(foot, true, false, false);
  const MatchMa* m = teamTA ? teamTA->match.get() : nullptr;
  if (m && m->ThrowN) {
    chosen = TinhDiem();
    co_await eng::Wait(kThrowInWait);
  } else if (m && m->isPlay) {
    chosen = TinhDiem();
    co_await eng::Wait(0.0f);
  } else if (m && m->FreeKick) {
    chosen = TinhDiem();
  } else {
    co_await eng::Wait(kKickOffWait);
    chosen = random().Range(kFirstKickOffReceiver, static_cast<int>(TeamMate.size()));
  }

  const Bongg* ball = Bong ? Bong->GetComponent<Bongg>() : nullptr;
  if (!hurt && ball && ball->Bo.get() == gameObject()) {
    if (mybody) mybody->SetVelocity({0, 0, 0});
    float kept = 0;
    if (!KoXoay) {
      const eng::GameObject* mate =
          chosen >= 0 && chosen < static_cast<int>(TeamMate.size()) ? TeamMate[static_cast<size_t>(chosen)].get() : nullptr;
      CTtoi = PositionOf(mate ? mate : gameObject());
      XoayChn = true;
      kept = eng::Vector3::Distance(CTtoi, transform()->position());
      Forcee = PassPower(kept);
      if (foot) foot->Luc = Forcee;
      gocS = random().Range(1, 4);
      KoXoay = true;
    }
    // The per-frame turn runs during this wait.
    if (const float wait = TurnWait(Corner(Go.get(), gameObject(), CTtoi)); wait > 0) co_await eng::Wait(wait);

    if (m && m->ThrowN) {
      if (myanim) myanim->Play(AnimNames::kThrowIn);
    } else if (speed > 0 && myanim) {
      const bool rightFoot = gocS != 3;
      if (kept < kLongPassFrom) {
        if (Forcee <= 5)
          myanim->Play(rightFoot ? AnimNames::kPassP : AnimNames::kPassT);
        else
          myanim->Play(rightFoot ? AnimNames::kPassLP : AnimNames::kPassLT);
      } else {
        SetFoot(foot, false, true, false);
        if (Forcee <= 3)
          myanim->Play(rightFoot ? AnimNames::kPassP : AnimNames::kPassT);
        else if (Forcee <= 6)
          myanim->Play(rightFoot ? AnimNames::kPassLP : AnimNames::kPassLT);
        else
          myanim->Play(rightFoot ? AnimNames::kShootP : AnimNames::kShootT);
      }
    }
    DcGetBall = false;
    speed = 0;
    StartRoutine(TroLaiTrcKhiShoot(spt, kPassRecovery));
  }
  co_await eng::Wait(kKickBusy);
  shotN = false;
}

eng::Routine PlaA::DaPhatGoc() {
  shotN = true;
  FootShot* foot = FootOf(*this);
  SetFoot(foot, false, true, false);
  co_await eng::NextFrame();

  if (mybody) mybody->SetVelocity({0, 0, 0});
  if (!KoXoay) {
    const eng::Vector3 spot = teamTA && teamTA->PenIN ? teamTA->PenIN->transform()->position() : eng::Vector3{};
    const bool plusX = teamTA && teamTA->BenTrai;
    const float r = random().Range(-kCornerSpread, kCornerSpread);
    if (PlaCon) {
      eng::Transform* model = PlaCon->transform();
      model->LookAt({spot.x + (plusX ? kCornerDepth : -kCornerDepth), model->position().y, spot.z + r});
    }
    Forcee = random().Range(kCornerPowerLow, kCornerPowerHigh);
    if (foot) foot->Luc = Forcee;
    KoXoay = true;
  }
  if (myanim) {
    const bool right = GocSut() <= 0;
    if (Forcee <= 3)
      myanim->Play(right ? AnimNames::kPassLP : AnimNames::kPassLT);
    else
      myanim->Play(right ? AnimNames::kShootP : AnimNames::kShootT);
  }
  DcGetBall = false;
  speed = 0;
  StartRoutine(TroLaiTrcKhiShoot(spt, kCornerRecovery));
  co_await eng::Wait(kKickBusy);
  shotN = false;
}
