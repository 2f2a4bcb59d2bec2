// The computer's play on the ball: what its carrier does each frame, and how
// it rates team-mates as pass targets.
//
// There is no plan and no look-ahead: a carrier runs on the way he faces and
// one draw a frame decides whether he shoots, passes or turns towards the
// attacked goal. Positions are written for a side attacking +x; the other
// side's are the same rules with x negated (`ahead` below), |z| unchanged.

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/PitchFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"

namespace {

// The draw: 1 to 149, each equally likely. Band A (49 values) is the usual
// shot or turn, band B (2 values) a long-range shot or an early pass, band C
// (39 values) a shot inside the area's width; the rest (59 values) carry on.
constexpr int kDrawLow = 1, kDrawHigh = 149;
constexpr int kBandAFrom = 101, kBandATo = 149;
constexpr int kBandBFrom = 51, kBandBTo = 52;
constexpr int kBandCFrom = 1, kBandCTo = 39;

// Where a carrier pressed from close ahead clears it: deep in his own half.
constexpr float kClearBehindX = -9.0f;
// A shot needs him this far up (x > 12) and central (|z| ≤ 3.5) on band A,
// x > 10 and |z| ≤ 4.5 on band B, x ≥ 12 and |z| ≤ 5 on band C.
constexpr float kShootAX = 12.0f, kShootAZ = 3.5f;
constexpr float kShootBX = 10.0f, kShootBZ = 4.5f;
constexpr float kShootCX = 12.0f, kShootCZ = 5.0f;
// Band A turns a free carrier from x > −8 on; band B passes from x < 9.
constexpr float kTurnFromX = -8.0f;
constexpr float kEarlyPassBeforeX = 9.0f;
// Wide by the goal line (|z| > 5, |x| ≥ 13) a carrier crosses at once.
constexpr float kByLineZ = 5.0f, kByLineX = 13.0f;

bool InBand(int r, int from, int to) { return r >= from && r <= to; }

// Pass-target scores.
constexpr float kMarkedRadius = 1.0f;  // an opponent this near the target marks him
constexpr float kLaneRadius = 0.2f;    // the passing lane's half width
constexpr float kShortPass = 8.0f;     // shorter passes are played along the ground
constexpr float kWideZ = 4.5f;         // a carrier or target beyond this |z| is on a wing
constexpr float kCentreZ = 1.3f;       // a target this central gets the cut-back bonus
constexpr float kFacingForward = 90.0f;
constexpr float kBackPassFromX = -8.0f;     // from here on a pass back still helps
constexpr float kAdvancedX = 4.0f;          // up the pitch, a pass into the own half costs
constexpr float kBoxX = 11.5f, kBoxZ = 5.5f, kByTouchlineZ = 7.0f;  // wing into the box

eng::Vector3 Flat(eng::Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

PlaA::OnBall PlaA::ChooseOnBall(int r, eng::Vector3 at, bool attacksPlusX, bool closeAhead, bool turning) {
  // Distance up the pitch towards the attacked goal.
  const float ahead = attacksPlusX ? at.x : -at.x;
  const float width = std::fabs(at.z);
  if (InBand(r, kBandAFrom, kBandATo) && !turning) {
    if (closeAhead) {
      if (ahead < kClearBehindX) return OnBall::Shoot;
      if (ahead > kShootAX && width <= kShootAZ) return OnBall::Shoot;
      return OnBall::Pass;
    }
    if (ahead > kShootAX && width <= kShootAZ) return OnBall::Shoot;
    if (ahead > kTurnFromX) return OnBall::Turn;
    return OnBall::Pass;
  }
  if (InBand(r, kBandBFrom, kBandBTo) && !turning) {
    if (ahead > kShootBX && width <= kShootBZ) return OnBall::Shoot;
    if (ahead < kEarlyPassBeforeX) return OnBall::Pass;
    return OnBall::Nothing;
  }
  if (InBand(r, kBandCFrom, kBandCTo) && !turning && width <= kShootCZ && ahead >= kShootCX) return OnBall::Shoot;
  return OnBall::Nothing;
}

void PlaA::AutoAttack() {
  const MatchMa* m = teamTA ? teamTA->match.get() : nullptr;
  const bool penalty = m && m->PenK;
  const eng::Vector3 at = transform()->position();
  if (!shotN && !penalty) {
    if (std::fabs(at.z) > kByLineZ && std::fabs(at.x) >= kByLineX)
      StartRoutine(ChuyenBong());
    else if (Go)
      RunToward(Go->transform()->position());
  }
  // Drawn every frame, a sequence running or not, so the draws stay in step
  // with the frames.
  const int r = random().Range(kDrawLow, kDrawHigh + 1);
  // A pass started above has already set shotN: one sequence at a time.
  if (shotN) return;
  switch (ChooseOnBall(r, at, teamTA && teamTA->BenTrai, DichToiGan, XoayLook)) {
    case OnBall::Shoot: StartRoutine(ShotBong()); break;
    case OnBall::Pass: StartRoutine(ChuyenBong()); break;
    case OnBall::Turn: XoayLook = true; break;
    case OnBall::Nothing: break;
  }
}

void PlaA::TimTeamMate() {
  std::vector<eng::GameObject*> found = scene().FindGameObjectsWithTag(team);
  eng::GameObject* keeper = scene().FindWithTag(gkk);
  // The list must hold every found player; a short authored list would
  // leave the last ones out of every pass.
  if (TeamMate.size() < std::max<size_t>(found.size(), 1)) TeamMate.resize(std::max<size_t>(found.size(), 1));
  size_t own = 0;
  bool among = false;
  for (size_t i = 0; i < found.size(); ++i) {
    if (found[i] == gameObject()) {
      own = i;
      among = true;
      continue;
    }
    TeamMate[i] = found[i];
  }
  TeamMate[among ? own : 0] = keeper;
}

int PlaA::TinhDiem() {
  const eng::Vector3 at = transform()->position();
  const eng::Vector3 facing = Go ? Flat(Go->transform()->position() - at).normalized() : eng::Vector3{};
  const eng::Vector3 attack = Att ? Flat(Att->transform()->position() - at).normalized() : eng::Vector3{};
  const float GocN = eng::Vector3::Angle(facing, attack);

  // Only team-mates on the pitch compete, the first of them standing as the
  // best until one scores strictly higher (ties to the lowest slot). Starting
  // from whatever lies in slot 0 or 1 would let a sent-off player (scoring
  // 0) take the pass from team-mates scoring below 0; the keeper's slot
  // holds no outfield player and is never chosen.
  int best = 0;
  int bestScore = 0;
  bool any = false;
  for (size_t i = 0; i < TeamMate.size(); ++i) {
    eng::GameObject* mate = TeamMate[i].get();
    if (!mate || !mate->activeInHierarchy() || !mate->GetComponent<PlaA>()) continue;
    const int score = DiemSo(mate->transform()->position(), GocN);
    if (!any || score > bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
      any = true;
    }
  }
  return best;
}

int PlaA::DiemSo(eng::Vector3 PlayerPos, float GocN) {
  if (!Bong) Bong = scene().FindWithTag(MatchTags::kBall);
  const eng::Vector3 P = PlayerPos;
  const eng::Vector3 B = Bong ? Bong->transform()->position() : transform()->position();
  const eng::Vector3 S = transform()->position();
  const float d = eng::Vector3::Distance(P, B);
  eng::PhysicsWorld& physics = Physics();
  GapEne = physics.CheckSphere(P, kMarkedRadius, doiThu);
  KoPass = physics.CheckCapsule(P, B, kLaneRadius, doiThu);

  // For the side attacking −x every x is read negated.
  const float s = PitchFrame::AttackSign(teamTA && teamTA->BenTrai);
  const float px = s * P.x, bx = s * B.x, sx = s * S.x;
  const bool throwIn = teamTA && teamTA->match && teamTA->match->ThrowN;

  int score = GapEne ? 9 : 10;
  if (KoPass && d < kShortPass) score -= 8;
  // From a wing, a ball into the middle (a cut-back most of all); not from
  // a throw-in, which has no wing to play from.
  if (!throwIn && std::fabs(S.z) >= kWideZ) {
    if (std::fabs(P.z) < kCentreZ)
      score += 4;
    else if (std::fabs(P.z) < kWideZ)
      score += 2;
  }
  // From the middle, a ball out to a wing.
  if (std::fabs(S.z) < kWideZ && std::fabs(P.z) >= kWideZ) score += 1;
  // Facing forward, a team-mate ahead of the ball; facing back, a team-mate
  // behind it, unless the carrier is deep in his own half.
  if (GocN < kFacingForward) {
    if (bx < px) score += 1;
  } else if (bx > px) {
    score += sx > kBackPassFromX ? 1 : -1;
  }
  if (sx > kAdvancedX) {
    if (px < 0) score -= 2;
    if (sx > kBoxX && px > kBoxX && std::fabs(P.z) < kBoxZ && std::fabs(S.z) > kByTouchlineZ) score += 2;
  }
  if (!KoPass) score += d < kShortPass ? 1 : -1;
  return score;
}
