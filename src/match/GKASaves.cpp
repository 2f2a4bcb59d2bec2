// The keeper's frame step, his positioning, coming out and collecting, and
// the contacts that start his dives.

#include <algorithm>
#include <cmath>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/GkShoot.h"
#include "match/HoldingPoint.h"
#include "match/MatchEvents.h"
#include "match/MatchMa.h"

namespace {

using eng::Vector3;

// The keeper's zone: beyond |x| 12 and within |z| 5 (the goal-kick spots lie
// inside it, the corners of the penalty area outside). The boundary itself is
// in no one's zone: a ball at exactly |x| 12 neither sends him out nor calls
// him back.
constexpr float kZoneX = 12.0f;
constexpr float kZoneHalfWidth = 5.0f;
// A loose ball slower than this (|vx| + |vz|) in his zone is his to collect.
constexpr float kCollectSpeed = 3.0f;
// Contacts count only this deep into his half: a sensing sphere of 2 round a
// keeper who has come out to the edge of the area reaches no further.
constexpr float kContactX = 10.5f;
// At this horizontal speed (|vx| + |vz|) and above a ball is a shot to dive
// at; below it he comes out to it instead.
constexpr float kShotSpeed = 8.0f;
// How close (|dx| + |dz|) the ball must pass to draw a dive: about what a
// dive and the arms reach.
constexpr float kDiveReach = 1.5f;
// On target: inside the goal mouth (|z| 1.14) with a margin, under the bar.
constexpr float kOnTargetZ = 1.7f;
constexpr float kOnTargetY = 1.0f;
// The aim point looks this far ahead along the ball's flight.
constexpr float kAimAheadSeconds = 0.1f;
constexpr float kDiveSeconds = 0.15f;
constexpr float kDiveRecoverySeconds = 1.0f;
// After the push the keeper drops and keeps half his sideways speed.
constexpr float kDiveLandingVy = -3.0f;
// A dive freezes his running for this long.
constexpr float kDiveFreezeSeconds = 0.4f;
// Positioning: shifted this far towards the ball's side once the ball is 1
// off the long axis, at a fifth of his speed (about 1.8 u/s), and left alone
// within 0.2 of the target, where he coasts to a stop.
constexpr float kShift = 0.6f;
constexpr float kShiftFromZ = 1.0f;
constexpr float kPositionPace = 0.2f;
constexpr float kSettled = 0.2f;
// Chasing: within 0.2 of the ball he steps towards the field onto it; a ball
// at 0.8 or higher, or rising faster than 0.5, is not chased this frame.
constexpr float kOnTheBall = 0.2f;
constexpr float kChaseHeight = 0.8f;
constexpr float kChaseRise = 0.5f;
// Stamina: 3 a second while chasing (20 × 0.15), never below 15; the chase
// factor runs from 0.202 at 15 to 0.27 at 100.
constexpr float kStaminaPerSecond = 20.0f * 0.15f;
constexpr float kStaminaFloor = 15.0f;
// Collecting: below this height the ball is picked up (or, from a
// team-mate, kicked at once); at it or above, caught.
constexpr float kPickUpHeight = 0.3f;
// The turn towards the field ends within 5° of `TT`, at rate 10 per second.
constexpr float kFacedDegrees = 5.0f;
constexpr float kTurnRate = 10.0f;
// A body touched by the ball while he is busy: feet below 0.2 are pulled down.
constexpr float kBrakeHeight = 0.2f;
constexpr float kBrakeVy = -2.0f;

float Horizontal(Vector3 v) { return std::fabs(v.x) + std::fabs(v.z); }

bool InZone(Vector3 b) { return std::fabs(b.x) >= kZoneX && std::fabs(b.z) <= kZoneHalfWidth; }

}  // namespace

Bongg* GKA::Ball() const { return ballState_.Of(bong.get()); }

// The glue puts the held ball back in his hands every frame, but its body
// stays dynamic: held at chest height with nothing under it, it gathered
// speed downward each physics step until every step carried it to the
// ground and back, so his kicking volume, swinging at his hands, never met
// it and he held it for the rest of the match.
void GKA::RestBallInHands() {
  if (auto* rb = BallBody()) {
    const Vector3 v = rb->velocity();
    if (v.y != 0.0f) rb->SetVelocity({v.x, 0.0f, v.z});
  }
}

bool GKA::Holds() const {
  const Bongg* b = Ball();
  // The holder is written at the next physics step, so in the frame of a
  // launch `Bo` still names him: only a ball that is still glued is his.
  return b && b->Bo.get() == gameObject() && b->parentt;
}

bool GKA::InPlay() const { return match && match->isPlay; }

eng::Rigidbody* GKA::BallBody() const { return ballBody_.Of(bong.get()); }

GkShoot* GKA::Kicker() const { return Shot ? Shot->GetComponent<GkShoot>() : nullptr; }

void GKA::SetVolume(eng::GameObject* volume, bool on) {
  if (!volume) return;
  // The collider, not the object: `NhanBall` carries the holding point the
  // ball is glued to.
  eng::Collider* c = volumeColliders_[volume == NhanBall.get() ? 1 : 0].Of(volume);
  if (c && c->enabled() != on) c->SetEnabled(on);
}

void GKA::Play(std::string_view state) {
  if (myanim) myanim->Play(state);
}

void GKA::Update() {
  if (!values_) values_ = &MatchValues::Of(engine());
  const MatchValues& mv = *values_;
  ClampHeight(*transform(), mv[MatchValue::KeeperMinHeight], mv[MatchValue::KeeperMaxHeight]);
  // A dive cut short (a restart, a replay) leaves no arms down.
  if (!HetNem && arms && arms->center.y != armsHeight) ArmsTo(armsHeight);
  if (!bong) bong = scene().FindWithTag(MatchTags::kBall);
  const bool holds = Holds();
  if (poin) poin->SetActive(holds);
  ComeOutDecision();
  Aniim();
  if (holds) {
    HaveBall = true;
    RestBallInHands();
    StartRoutine(Phat());
    SetVolume(checkB, false);
  } else {
    HaveBall = false;
    if (HetNem) {
      SetVolume(checkB, false);
    } else {
      FaceBallOrField();
      SetVolume(checkB, true);
    }
  }
  if (HaveBall && Follow) Collect();
  if (HaveBall || HetNem) {
    SetVolume(NhanBall, false);
  } else if (Follow) {
    Chase();
  } else {
    Position();
    SetVolume(NhanBall, false);
  }
  if (PreF && force <= forceMax) force += 15.0f * time().deltaTime();
  if (XoayLook && TT && PlaCon) {
    eng::GameObject* model = gameObject()->child(0);
    eng::GameObject* rig = model ? model->child(0) : nullptr;
    eng::GameObject* facing = rig ? rig->child(0) : nullptr;
    const Vector3 at = transform()->position();
    if (facing && Corner(facing->transform()->position(), at, TT->transform()->position()) > kFacedDegrees)
      XoayToii(TT, kTurnRate);
    else
      XoayLook = false;
  }
  if (holdingPoint && NhanBall && PlaCon)
    HoldingPoint::FollowModel(*holdingPoint->transform(), *PlaCon->transform(), NhanBall->transform()->localPosition(),
                              holdingOffset);
}

void GKA::ComeOutDecision() {
  if (!bong || !match) return;
  const Bongg* b = Ball();
  const Vector3 p = bong->transform()->position();
  const bool inPlay = match->isPlay;
  if (team1 && team1->TA && team1->CauDK.get() == gameObject() && !HaveBall && !HetNem && !match->SutLuanLuu)
    Follow = true;
  else if (!inPlay || !InZone(p))
    Follow = false;
  if (HetNem || !b || b->parentt || !inPlay || HaveBall || match->SutLuanLuu) return;
  const auto* rb = BallBody();
  const float pace = rb ? Horizontal(rb->velocity()) : 0.0f;
  const bool ownEnd = BenT ? p.x < -kZoneX : p.x > kZoneX;
  if (std::fabs(p.z) <= kZoneHalfWidth && pace < kCollectSpeed && ownEnd) Follow = true;
}

void GKA::Aniim() {
  const Vector3 v = mybody ? mybody->velocity() : Vector3{};
  if (myanim) {
    const AnimParams& ids = animParams_;
    myanim->SetFloat(ids.speed, Horizontal(v));
    myanim->SetBool(ids.isPlay, InPlay());
    myanim->SetBool(ids.haveBall, HaveBall);
    myanim->SetBool(ids.coBall, team1 && team1->TA);
  }
  const float stamina = record ? record->stamin : 100.0f;
  tlSpeed = stamina * 0.08f / 100.0f + 0.19f;
}

void GKA::FaceBallOrField() {
  if (!PlaCon) return;
  eng::Transform* model = PlaCon->transform();
  if (match && match->PenK) {
    // Straight up the field while a penalty is pending or taken.
    model->SetLocalRotation(eng::Quaternion::Euler(0, BenT ? 90.0f : -90.0f, 0));
  } else if (bong) {
    const Vector3 b = bong->transform()->position(), at = model->position();
    if (std::fabs(b.x - at.x) + std::fabs(b.z - at.z) > 1e-4f) modelLook_.LookAt(*model, {b.x, at.y, b.z});
  }
}

void GKA::Collect() {
  SetVolume(checkB, false);
  if (mybody) mybody->SetVelocity({0, 0, 0});
  const Bongg* b = Ball();
  if (match && match->GoalKick) {
    StartRoutine(GoalKik());
  } else if (metHeight < kPickUpHeight) {
    // A low ball a team-mate played back is kicked away, never picked up.
    if (team1 && b && b->BoTrc && b->BoTrc->tag == team)
      StartRoutine(GoalKik());
    else {
      NotePlayerEvent(match.get(), MatchEventKind::Save, gameObject(), "pick-up");
      Play(AnimNames::kNhatBong);
    }
  } else {
    NotePlayerEvent(match.get(), MatchEventKind::Save, gameObject(), "catch");
    Play(AnimNames::kBatGiua);
  }
  Follow = false;
}

void GKA::Position() {
  if (!spot || !mybody) return;
  const Vector3 at = transform()->position(), s = spot->transform()->position();
  Vector3 target{s.x, at.y, s.z};
  if (InPlay() && bong) {
    const float bz = bong->transform()->position().z;
    if (std::fabs(bz) >= kShiftFromZ) target.z += bz < 0 ? -kShift : kShift;
  }
  if (Vector3::Distance(at, target) <= kSettled) return;
  const Vector3 dir = Vector3{target.x - at.x, 0, target.z - at.z}.normalized() * (speed * kPositionPace);
  mybody->SetVelocity({dir.x, mybody->velocity().y, dir.z});
}

void GKA::Chase() {
  if (!InPlay() || !bong || !mybody) {
    SetVolume(NhanBall, false);
    return;
  }
  SetVolume(NhanBall, true);
  const Vector3 at = transform()->position(), b = bong->transform()->position();
  const auto* rb = BallBody();
  const float rise = rb ? rb->velocity().y : 0.0f;
  const eng::GameObject* target = nullptr;
  Vector3 to{};
  if (Vector3::Distance(at, b) > kOnTheBall) {
    if (b.y < kChaseHeight && rise <= kChaseRise) {
      target = bong.get();
      to = b;
    }
  } else if (TT) {
    target = TT.get();
    to = TT->transform()->position();
  }
  if (target) {
    const Vector3 dir = (to - at).normalized() * (speed * tlSpeed);
    mybody->SetVelocity({dir.x, mybody->velocity().y, dir.z});
  }
  if (record) {
    if (record->stamin > kStaminaFloor)
      record->stamin -= kStaminaPerSecond * time().deltaTime();
    else
      record->stamin = kStaminaFloor;
  }
}

void GKA::OnTriggerEnter(eng::Collider& other) { BallContact(other); }
void GKA::OnTriggerStay(eng::Collider& other) { BallContact(other); }
void GKA::OnCollisionEnter(const eng::Collision& c) { BodyContact(c); }
void GKA::OnCollisionStay(const eng::Collision& c) { BodyContact(c); }

void GKA::BallContact(eng::Collider& other) {
  eng::GameObject* ball = other.gameObject();
  if (!ball->CompareTag(MatchTags::kBall) || !match) return;
  const Vector3 p = ball->transform()->position();
  const bool holds = Holds();
  // Once he holds it the ball sits on his holding point, at chest height, by
  // the time the collecting step looks: the height that decides between a
  // pick-up and a catch is the one at which the ball reached him.
  if (!holds) metHeight = p.y;
  if (!(std::fabs(p.x) > kContactX) || !match->isPlay) return;
  if (match->PenK) {
    if (!holds && !HetNem) StartRoutine(ArowBB && ArowBB->activeSelf() ? BatPenTheoArrow() : BatPenAuto());
    return;
  }
  const auto* rb = ball->GetComponent<eng::Rigidbody>();
  const Vector3 v = rb ? rb->velocity() : Vector3{};
  const float pace = Horizontal(v);
  const Vector3 at = transform()->position();
  if (pace >= kShotSpeed && v.x != 0.0f && !holds && std::fabs(at.x - p.x) + std::fabs(at.z - p.z) <= kDiveReach &&
      !HetNem && PitchFrame::TowardsOwnGoal(BenT, v.x))
    StartRoutine(NhayToi(0.0f));
  if (pace < kShotSpeed && !holds && !HetNem && !match->SutLuanLuu) Follow = true;
}

void GKA::BodyContact(const eng::Collision& c) {
  if (!HetNem || !mybody || !c.gameObject || !c.gameObject->CompareTag(MatchTags::kBall)) return;
  const Vector3 v = mybody->velocity();
  mybody->SetVelocity({0, transform()->position().y > kBrakeHeight ? v.y : kBrakeVy, v.z});
}

Vector3 GKA::DiveVelocity(float h, Vector3 D, float J, bool near) {
  if (h > 0.65f) return {0, D.y * J, D.z * J * (near ? 0.2f : 1.0f)};
  if (h >= 0.6f) return {0, D.y * J * 0.7f, D.z * J * 0.5f};
  if (h > 0.35f) return {0, D.y * J * 0.3f, D.z * J * 0.5f};
  if (h > 0.25f) return {0, D.y * J * 0.15f, D.z * J * 0.5f};
  return {0, -2.0f, D.z * J * 0.5f};
}

eng::Routine GKA::NhayToi(float /*tinh*/) {
  HetNem = true;
  co_await eng::NextFrame();
  bool dived = false;
  if (bong && mybody) {
    const auto* rb = BallBody();
    const Vector3 P = bong->transform()->position() + (rb ? rb->velocity() : Vector3{}) * kAimAheadSeconds;
    const Vector3 at = transform()->position();
    if (std::fabs(P.z) <= kOnTargetZ && std::fabs(P.y) < kOnTargetY) {
      const float S = GocSut(P);
      if (S < 0)
        NhayT();
      else if (S > 0)
        NhayP();
      // His root is at his feet: aimed from there, a dive at a ball level
      // with his middle would lift him over it instead of across to it.
      const auto* body = GetComponent<eng::CapsuleCollider>();
      const Vector3 D = (P - (body ? body->worldCenter() : at)).normalized();
      mybody->SetVelocity(DiveVelocity(P.y, D, jump, std::fabs(at.z - P.z) <= 0.4f));
      // The hands go where he dives; the box stands for them only at their
      // height, so without this a ball below it passes a diving keeper.
      const float scale = transform()->lossyScale().y;
      ArmsTo(std::clamp(scale > 0 ? (P.y - at.y) / scale : armsHeight, armsLowest, armsHeight));
      dived = true;
    }
  }
  if (dived) {
    co_await eng::Wait(kDiveSeconds);
    if (mybody) mybody->SetVelocity({0, kDiveLandingVy, mybody->velocity().z * 0.5f});
  }
  co_await eng::Wait(kDiveRecoverySeconds);
  ArmsTo(armsHeight);
  HetNem = false;
}

float GKA::GocSut(Vector3 vitriM) const {
  const Vector3 at = transform()->position();
  Vector3 a{at.x - vitriM.x, 0, at.z - vitriM.z};
  a = a.normalized();
  const auto* rb = BallBody();
  const Vector3 v = rb ? rb->velocity() : Vector3{};
  return std::atan2(a.x * v.z - a.z * v.x, a.x * v.x + a.z * v.z) * 57.29578f;
}

void GKA::NhayP() {
  Play(AnimNames::kBatP);
  StartRoutine(TroLaiSpeed());
}

void GKA::NhayT() {
  Play(AnimNames::kBatT);
  StartRoutine(TroLaiSpeed());
}

void GKA::NhayGiua() { Play(AnimNames::kBatGiua); }

eng::Routine GKA::TroLaiSpeed() {
  speed = 0;
  co_await eng::Wait(kDiveFreezeSeconds);
  speed = spd;
}

float GKA::Corner(Vector3 b, Vector3 ban1, Vector3 ban2) { return Vector3::Angle(b - ban1, ban2 - ban1); }

void GKA::XoayToii(eng::GameObject* Toi, float toDos) {
  if (!Toi || !PlaCon) return;
  eng::Transform* model = PlaCon->transform();
  const Vector3 look = Toi->transform()->position() - transform()->position();
  if (look.sqrMagnitude() < 1e-8f) return;
  // The model's parent is the keeper's root, which never turns: the world
  // look rotation is taken into the root's frame all the same.
  const eng::Quaternion want = transform()->rotation().Inverse() * eng::Quaternion::LookRotation(look);
  const float t = std::min(1.0f, toDos * time().deltaTime());
  model->SetLocalRotation(eng::Quaternion::Slerp(model->localRotation(), want, t));
}
