// The outfield player's movement: holding his place in the layout, chasing
// the ball, the user's steering, and turning the model.

#include <cmath>

#include "common/MatchValues.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/PlaA.h"

namespace {

using eng::Vector3;

// Farther than this from the ball (or with a keeper holding it) a player
// simply holds his spot; nearer, his side's carrier gets room.
constexpr float kNearBall = 3.0f;
// Within this of his side's ball he stands one unit off his spot, away from it.
constexpr float kMakeRoom = 2.0f;
// He lets go of a spot within this (his drag coasts him the rest).
constexpr float kAtSpot = 0.5f;
// A ground ball: low and not rising.
constexpr float kGroundBallHeight = 0.8f, kGroundBallRise = 0.5f;
// A defender steps into the passing lane of a ball carried this deep into his half.
constexpr float kInterceptFrom = 7.0f, kInterceptTo = 10.0f;
constexpr float kInterceptLead = 0.5f;  // seconds of the ball's run
// An air ball is chased at a walk toward where it will be.
constexpr float kAirChaseFactor = 0.15f;
constexpr float kAirCloseHorizontal = 1.0f, kAirCloseHeight = 1.0f;
constexpr float kSlowBall = 5.0f;  // |vx| + |vz|: lead 0.1 s below, 1 s above
constexpr float kSlowLead = 0.1f, kFastLead = 1.0f;
// The computer plans a header or a volley when chasing a high ball in the
// middle of either penalty area.
constexpr float kHeaderPlanX = 12.0f, kHeaderPlanZ = 3.0f;
constexpr float kHeaderPowerLow = 3.0f, kHeaderPowerHigh = 5.2f;
// A header starts with him on the ground, the ball within 1.5 each way and
// between 1 and 2 high.
constexpr float kHeaderGround = 0.1f, kHeaderReach = 1.5f, kHeaderLow = 1.0f, kHeaderHigh = 2.0f;
// The plan is given up once the ball is this low.
constexpr float kHeaderPlanDropped = 0.4f;

float HorizontalDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A ball that lands on a player's head sits on the round top of his body, out
// of reach of his feet; chasing it, he would keep running under it and carry
// it there for good. He steps back instead and lets it drop.
bool RestsOnHim(Vector3 ball, Vector3 me, float scale, const MatchValues& mv) {
  const float radius = mv[MatchValue::PlayerCapsuleRadius] * scale;
  const float shoulders = (mv[MatchValue::PlayerCapsuleHeight] - mv[MatchValue::PlayerCapsuleRadius]) * scale;
  return ball.y - me.y >= shoulders && HorizontalDistance(me, ball) <= radius + mv[MatchValue::BallRadius];
}

}  // namespace

void PlaA::LookAtPoint(Vector3 p) {
  if (!PlaCon) return;
  eng::Transform* model = PlaCon->transform();
  const Vector3 at = model->position();
  // Straight above or below him there is no direction to face: keep the last.
  if (std::fabs(p.x - at.x) < 1e-4f && std::fabs(p.z - at.z) < 1e-4f) return;
  modelLook_.LookAt(*model, {p.x, at.y, p.z});
}

void PlaA::RunToward(Vector3 p, float factor) {
  if (!mybody) return;
  const Vector3 u = (p - Position()).normalized();
  const Vector3 v = mybody->velocity();
  mybody->SetVelocity({u.x * speed * factor, v.y, u.z * speed * factor});
}

bool PlaA::HoldsHisSpot(float fromBall) const { return fromBall >= kNearBall || teamTA->TGK || !teamTA->TA; }

void PlaA::Movee() {
  const Vector3 ball = Bong->transform()->position();
  const float d = Vector3::Distance(Position(), ball);
  if (HoldsHisSpot(d)) {
    DenSpot();
    return;
  }
  if (d > kMakeRoom || !spot) return;
  const Vector3 s = spot->transform()->position();
  Vector3 room = s - (ball - s).normalized();
  room.y = Position().y;
  if (Vector3::Distance(Position(), room) > kAtSpot) RunToward(room);
}

void PlaA::DenSpot() {
  if (!spot) return;
  const Vector3 s = spot->transform()->position();
  if (Vector3::Distance(Position(), s) <= kAtSpot) return;
  const Vector3 ball = Bong->transform()->position();
  const bool near = Vector3::Distance(Position(), ball) < kNearBall;
  LookAtPoint(near ? ball : s);
  NhinBong = near;
  RunToward(s);
}

bool PlaA::RunToSpotTurnsHim(const MatchMa& m, Vector3 me, Vector3 ball, float d) const {
  // The frame of a player who is not active runs him to his spot ...
  if (DDK || !m.isPlay || m.SutLuanLuu || hurt || !DcGetBall || isTackling || !spot || !PlaCon) return false;
  // ... after hiding his markers, which changes nothing while they are hidden already ...
  if ((Poin && Poin->activeSelf()) || (Aro && Aro->activeSelf()) || (Hold && Hold->activeSelf())) return false;
  // ... when he is far from the ball, or his side is not on it, and not at his spot yet.
  const Vector3 s = spot->transform()->position();
  if (!HoldsHisSpot(d) || Vector3::Distance(me, s) <= kAtSpot) return false;
  // That run turns him to the ball near it, else to the spot, unless it is
  // straight above or below him.
  const Vector3 to = d < kNearBall ? ball : s;
  const Vector3 at = PlaCon->transform()->position();
  return !(std::fabs(to.x - at.x) < 1e-4f && std::fabs(to.z - at.z) < 1e-4f);
}

void PlaA::FollowBall() {
  const Vector3 ball = Bong->transform()->position();
  const auto* ballBody = ballBody_.Of(Bong.get());
  const Vector3 bv = ballBody ? ballBody->velocity() : Vector3{};
  const Vector3 me = Position();

  const MatchValues& mv = values_ ? *values_ : MatchValues::Of(engine());
  if (ball.y < kGroundBallHeight && bv.y <= kGroundBallRise && RestsOnHim(ball, me, transform()->lossyScale().y, mv)) {
    Vector3 away{me.x - ball.x, 0, me.z - ball.z};
    // Right under it there is no "away": he backs off against his facing.
    if (away.sqrMagnitude() < 1e-8f && Go) away = me - Go->transform()->position();
    away.y = 0;
    LookAtPoint(ball);
    RunToward(me + away.normalized());
  } else if (ball.y < kGroundBallHeight && bv.y <= kGroundBallRise) {
    const bool carriedDeep = teamTA->BenTrai ? ball.x > -kInterceptTo && ball.x < -kInterceptFrom
                                             : ball.x > kInterceptFrom && ball.x < kInterceptTo;
    if (!teamTA->TA && Ball()->parentt && carriedDeep) {
      Vector3 lane = ball + bv * kInterceptLead;
      lane.y = PlaCon ? PlaCon->transform()->position().y : me.y;
      LookAtPoint(lane);
      RunToward(lane);
    } else {
      LookAtPoint(ball);
      if (Go) RunToward(Go->transform()->position());
    }
  } else if (HorizontalDistance(me, ball) > kAirCloseHorizontal || ball.y > kAirCloseHeight) {
    LookAtPoint(ball);
    const float lead = std::fabs(bv.x) + std::fabs(bv.z) <= kSlowBall ? kSlowLead : kFastLead;
    RunToward({ball.x + lead * bv.x, me.y, ball.z + lead * bv.z}, kAirChaseFactor);
    if (Autom && std::fabs(me.x) > kHeaderPlanX && std::fabs(me.z) < kHeaderPlanZ) {
      WaitShoot = true;
      Forcee = random().Range(kHeaderPowerLow, kHeaderPowerHigh);
    }
  }

  if (ball.y >= kGroundBallHeight) {
    if (WaitShoot && me.y < kHeaderGround && std::fabs(me.z - ball.z) <= kHeaderReach &&
        std::fabs(me.x - ball.x) <= kHeaderReach && ball.y >= kHeaderLow && ball.y <= kHeaderHigh)
      StartRoutine(Headerr());
  } else if (ball.y <= kHeaderPlanDropped && Autom) {
    StartRoutine(TroLaiTrcKhiShoot(0, 0));
  }
}

void PlaA::theoBongg() {
  if (!Bong) return;
  const Vector3 ball = Bong->transform()->position();
  LookAtPoint(ball);
  RunToward(ball);
  WaitShoot = WaitPass = WaitPassL = false;
}

void PlaA::Di() {
  if (Go) RunToward(Go->transform()->position());
}

void PlaA::XoayToii(Vector3 Toi, float toDos) {
  if (!PlaCon) return;
  eng::Transform* model = PlaCon->transform();
  const Vector3 along = Toi - Position();
  if (along.sqrMagnitude() < 1e-10f) return;
  const float t = std::min(1.0f, time().deltaTime() * toDos);
  model->SetLocalRotation(eng::Quaternion::Lerp(model->localRotation(), eng::Quaternion::LookRotation(along), t));
}

float PlaA::GocXoay(eng::GameObject* MuiTen) {
  if (!MuiTen || !Go) return 0;
  const Vector3 me = Position();
  auto flat = [&](Vector3 p) {
    const Vector3 d{me.x - p.x, 0, me.z - p.z};
    return d.normalized();
  };
  const Vector3 a = flat(MuiTen->transform()->position()), b = flat(Go->transform()->position());
  return std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * 57.29578f;
}
