// The outfield player's animation parameters and stamina, every frame.

#include <cmath>

#include "clubs/ChiSo.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/PlaA.h"

namespace {

// "gocV" is measured only with the ball this near; farther it reads as side-on.
constexpr float kGocVNear = 3.0f;
constexpr float kGocVFar = 90.0f;
// Stamina, 0 to 100: the factor runs from 0.21 (empty) to 0.30 (full).
constexpr float kFactorAtEmpty = 0.21f, kFactorPerPoint = 0.09f / 100.0f;
// Running is |vx| + |vz| above 1; standing at most 0.1.
constexpr float kRunning = 1.0f, kStanding = 0.1f;
// Points a second: 20 × 0.12 (2.4) running with the ball, 20 × 0.08 (1.6)
// without it; 20 × 0.02 (0.4) back while standing.
constexpr float kDrainWithBall = 20.0f * 0.12f, kDrainWithout = 20.0f * 0.08f, kRecovery = 20.0f * 0.02f;
constexpr float kStaminaFloor = 10.0f, kStaminaFull = 100.0f;

}  // namespace

float PlaA::StaminaFactor(float stamin) { return stamin * kFactorPerPoint + kFactorAtEmpty; }

float PlaA::StaminaAfter(float stamin, float a, bool active, bool holdsBall, float dt) {
  if (a > kRunning && active) {
    // The floor is put back the frame after it is crossed, never before.
    if (stamin > kStaminaFloor)
      stamin -= dt * (holdsBall ? kDrainWithBall : kDrainWithout);
    else
      stamin = kStaminaFloor;
  }
  if (a <= kStanding && !active) {
    if (stamin < kStaminaFull)
      stamin += dt * kRecovery;
    else
      stamin = kStaminaFull;
  }
  return stamin;
}

void PlaA::Animm() {
  const eng::Vector3 v = mybody ? mybody->velocity() : eng::Vector3{};
  const float a = std::fabs(v.x) + std::fabs(v.z);
  if (myanim && myanim->controller()) {
    eng::Animator& anim = *myanim;
    const AnimParams& ids = animParams_;
    anim.SetFloat(ids.speed, a);
    anim.SetBool(ids.nhinBall, NhinBong);
    anim.SetBool(ids.dk, DDK);
    anim.SetBool(ids.hurt, hurt);
    anim.SetFloat(ids.luc, Forcee);
    float gocV = kGocVFar;
    if (Bong && eng::Vector3::Distance(Position(), Bong->transform()->position()) < kGocVNear) {
      // The held ball sits at a fixed offset of the unturned root, not ahead
      // of the body; for its holder the angle is taken to the point ahead of
      // him, where the ball is carried, so he never backpedals with it.
      eng::GameObject* ahead = HaveBall && Go ? Go.get() : Bong.get();
      gocV = CornerGocV(gameObject(), ahead, v);
    }
    anim.SetFloat(ids.gocV, gocV);
    anim.SetBool(ids.ghiB, ghiB);
  }
  ChiSo* record = record_.get();
  const float stamin = record ? record->stamin : 0.0f;
  tlSpeed = StaminaFactor(stamin);
  const MatchMa* m = Match();
  if (record && m && m->isPlay) record->stamin = StaminaAfter(stamin, a, DDK, HaveBall, time().deltaTime());
}
