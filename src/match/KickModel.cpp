#include "match/KickModel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "match/Bongg.h"

namespace KickModel {

namespace {

using eng::Vector3;

// A long pass from wider than this (the touchline is at 10.6) is a wing ball.
constexpr float kWingZ = 7.0f;
// From this far up the pitch a wing ball is a cross (the penalty area starts at 11.2).
constexpr float kCrossFromX = 12.0f;
// A cross aims across the pitch toward x no deeper than this: between the
// penalty spot (13) and the goal area (14.7), where headers are won.
constexpr float kCrossTargetX = 13.5f;
// A shot from at least this far up (toward either goal) is driven low and
// hard; nearer the halfway line it is lofted.
constexpr float kDrivenShotX = 9.0f;
// Below this power a shot is a low, fast push; a set-piece shot above the
// high bound is lofted over the wall.
constexpr float kSoftShot = 3.0f;
constexpr float kSetPieceLoftAbove = 6.0f;

// Horizontal speed k·L along d, vertical `up`.
Vector3 Along(Vector3 d, float k, float L, float up) { return {k * L * d.x, up, k * L * d.z}; }

}  // namespace

float ClampFoot(float L) {
  if (L < kFootPowerMin) return kFootPowerMin;
  if (L >= kFootPowerMax) return kFootPowerMax;
  return L;
}

float ClampKeeper(float L) {
  if (L < kKeeperPowerMin) return kKeeperPowerMin;
  if (L >= kKeeperPowerMax) return kKeeperPowerMax;
  return L;
}

bool SetPiece(const FootSituation& s) { return !s.isPlay && (s.CornerIn || s.FreeKick || s.PenK); }

bool Cross(const FootSituation& s) {
  if (!s.isPlay || s.CornerIn || s.FreeKick || std::fabs(s.foot.z) <= kWingZ) return false;
  return s.BenTrai ? s.foot.x >= kCrossFromX : s.foot.x <= -kCrossFromX;
}

Launch Foot(FootKind kind, float L, const FootSituation& s, Vector3 d) {
  const bool setPiece = SetPiece(s);
  switch (kind) {
    case FootKind::Pass:
      if (!setPiece) return {Along(d, 1.5f, L, 1.0f), kPassSound, true};
      // Without the arrow the taker plays it along his facing, a little harder.
      return {Along(d, s.ballArrow ? 1.5f : 1.8f, L, 1.0f)};
    case FootKind::LongPass: {
      if (setPiece) {
        // A corner rises the same whatever the power: it must drop at heading height.
        if (s.CornerIn) return {Along(d, 1.6f, L, 4.8f)};
        return {Along(d, 1.5f, L, 0.7f * L)};
      }
      if (Cross(s)) {
        const Vector3 across = Aim(s.foot, {std::clamp(s.foot.x, -kCrossTargetX, kCrossTargetX), s.foot.y, 0.0f});
        return {Along(across, 1.5f, L, 0.8f * L), kCrossSound, false};
      }
      const bool wing = s.isPlay && !s.CornerIn && !s.FreeKick && std::fabs(s.foot.z) > kWingZ;
      if (wing) return {Along(d, 1.5f, L, 0.7f * L)};
      return {Along(d, 1.5f, L, 0.7f * L), kLongPassSound, true};
    }
    case FootKind::Shot:
      if (L < kSoftShot) return {Along(d, 4.0f, L, 1.0f)};
      if (setPiece) return L <= kSetPieceLoftAbove ? Launch{Along(d, 3.0f, L, 0.7f * L)} : Launch{Along(d, 2.0f, L, 5.0f)};
      return std::fabs(s.foot.x) >= kDrivenShotX ? Launch{Along(d, 3.0f, L, 0.7f * L)} : Launch{Along(d, 2.0f, L, 5.0f)};
  }
  return {};
}

Launch Keeper(KeeperKind kind, float L, Vector3 d) {
  switch (kind) {
    case KeeperKind::Throw: return {Along(d, 2.0f, L, 3.0f)};
    case KeeperKind::Pass: return {Along(d, 1.8f, L, 1.0f)};
    case KeeperKind::LongKick: return {Along(d, 2.0f, L, 5.0f)};
    case KeeperKind::Shot: return {Along(d, 3.0f, L, 0.7f * L)};
  }
  return {};
}

Launch Header(float L, bool BenTrai, float ballX) {
  const bool attackedHalf = BenTrai ? ballX >= 0.0f : ballX <= 0.0f;
  const float vx = BenTrai ? L : -L;
  if (attackedHalf) return {{vx, -1.0f, 0.0f}};
  return {{vx, 3.0f, 0.0f}, kHeaderSound, false};
}

Vector3 Aim(Vector3 from, Vector3 to) {
  const Vector3 d = to - from;
  const float m = d.magnitude();
  return m > 0.0f ? d / m : Vector3{};
}

void Release(eng::GameObject& ball) {
  if (auto* b = ball.GetComponent<Bongg>()) b->parentt = nullptr;
  if (auto* f = ball.GetComponent<eng::ConstantForce>()) f->SetEnabled(true);
  if (auto* rb = ball.GetComponent<eng::Rigidbody>()) rb->SetKinematic(false);
}

void Release(eng::GameObject& ball, Vector3 velocity) {
  Release(ball);
  if (auto* rb = ball.GetComponent<eng::Rigidbody>()) rb->SetVelocity(velocity);
}

void PlaySound(eng::GameObject* soundObject, int sound) {
  eng::GameObject* calls = soundObject ? soundObject->child(3) : nullptr;
  eng::GameObject* source = calls ? calls->child(sound) : nullptr;
  if (auto* a = source ? source->GetComponent<eng::AudioSource>() : nullptr) a->Play();
}

}  // namespace KickModel
