/*
 * Copies the running match into a plain snapshot, then tests that copy and words the first break
 * it meets. `Gather` finds the match, fills both sides through `GatherSide` and lists players,
 * keepers and officials through `AddBody`; `Check` then works from the snapshot and the limits,
 * without touching the scene. Two records outlive a call: the people seen on each side, from which
 * substitutions are counted, and the moment each restart began to wait. Neither is cleared here,
 * so one object should follow one match, frame after frame in order.
 */
#include "matchflow/MatchChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "common/MatchValues.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"
#include "matchflow/PausM.h"

namespace {

using Role = MatchSnapshot::Role;

bool Finite(eng::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const char* RoleName(Role r) { return r == Role::Player ? "player" : r == Role::Keeper ? "keeper" : "official"; }

const char* SideName(int side) { return side == 0 ? "side A" : side == 1 ? "side B" : "officials"; }

// Declared apart from its body so that the attribute makes the compiler check the arguments
// against the format.
std::string Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* fmt, ...) {
  // A longer line is cut to 255 characters and the terminator.
  char line[256];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  return line;
}

}  // namespace

MatchCheckLimits MatchCheckLimits::From(const MatchValues& v) {
  MatchCheckLimits l;
  l.playerMinHeight = v[MatchValue::PlayerMinHeight];
  l.playerMaxHeight = v[MatchValue::PlayerMaxHeight];
  l.keeperMinHeight = v[MatchValue::KeeperMinHeight];
  l.keeperMaxHeight = v[MatchValue::KeeperMaxHeight];
  // In the net the ball is held to a tighter box, inside this one.
  l.ballClampX = v[MatchValue::BallClampX];
  l.ballClampZ = v[MatchValue::BallClampZ];
  return l;
}

double MatchCheckLimits::RestartSeconds(MatchSnapshot::Pending kind) {
  // The set-up takes 2.2 s; then the computer's taker: a throw-in waits 2 s
  // more, a corner or free-kick taker walks to the ball after 3 s, a penalty
  // taker after 10 s, and the computer's goal kick is struck at 4 s. Each
  // kick lands on the ball within half a second of its request; a second's
  // margin on top.
  switch (kind) {
    // The sum is 5.9 s; a corner comes to 7.7 s, a goal kick to 5.52 s, a free kick to 7.72 s and
    // a penalty to 14.7 s.
    case MatchSnapshot::kThrowIn: return 2.2 + 2.0 + 0.2 + 0.5 + 1.0;
    case MatchSnapshot::kCorner: return 2.2 + 3.0 + 1.0 + 0.5 + 1.0;
    case MatchSnapshot::kGoalKick: return 4.02 + 0.5 + 1.0;
    case MatchSnapshot::kFreeKick: return 2.22 + 3.0 + 1.0 + 0.5 + 1.0;
    case MatchSnapshot::kPenalty: return 2.2 + 10.0 + 1.0 + 0.5 + 1.0;
    default: return 0;
  }
}

const char* PendingName(MatchSnapshot::Pending kind) {
  static constexpr const char* kNames[] = {"throw-in", "corner", "goal kick", "free kick", "penalty"};
  // The names stand in the order of the `Pending` enum, so a new kind needs its name at the same
  // position.
  return kind >= 0 && kind < MatchSnapshot::kPendingKinds ? kNames[kind] : "?";
}

std::string MatchChecks::Run(eng::Scene& scene) {
  // No match reads the same as no break: both give an empty line.
  if (!Gather(scene, snapshot_)) return {};
  return Check(snapshot_);
}

void MatchChecks::AddBody(MatchSnapshot& out, Role role, int side, const eng::GameObject& g) {
  // Bodies beyond the fixed room of 48 are left out, which keeps the gathering free of allocation.
  if (out.bodyCount >= MatchSnapshot::kMaxBodies) return;
  MatchSnapshot::Body& b = out.bodies[static_cast<size_t>(out.bodyCount++)];
  // The slots are reused from call to call; without this reset a body lacking a rigidbody or a
  // record would keep the velocity or stamina of the slot's last occupant.
  b = {};
  b.role = role;
  b.side = side;
  b.position = g.transform()->position();
  if (const auto* body = g.GetComponent<eng::Rigidbody>()) b.velocity = body->velocity();
  const eng::Component* logic = role == Role::Player   ? static_cast<const eng::Component*>(g.GetComponent<PlaA>())
                                : role == Role::Keeper ? g.GetComponent<GKA>()
                                                       : nullptr;
  // An official has no logic component here, so his height is not checked.
  b.clamped = logic && logic->isActiveAndEnabled();
  if (const ChiSo* record = g.GetComponent<ChiSo>()) {
    b.name = record->ten.c_str();
    b.hasStamina = role != Role::Official;
    b.stamina = record->stamin;
  } else {
    b.name = g.name.c_str();
  }
}

void MatchChecks::GatherSide(const MatchMa& m, int i, MatchSnapshot& out) {
  MatchSnapshot::Side& s = out.sides[static_cast<size_t>(i)];
  s.goals = i == 0 ? m.goal1 : m.goal2;
  s.shootOutGoals = i == 0 ? m.goalPen1 : m.goalPen2;
  const eng::GameObject* object = (i == 0 ? m.team1 : m.team2).get();
  const ATeam* side = object ? object->GetComponent<ATeam>() : nullptr;
  // The goals are already set at this point; the other counts stay at the zeros `Gather` gave
  // them.
  if (!side) return;
  auto& seen = seen_[static_cast<size_t>(i)];
  int& seenCount = seenCount_[static_cast<size_t>(i)];
  int sentOffSeen = 0;
  for (const eng::Ref<eng::GameObject>& ref : side->CauThu) {
    const eng::GameObject* g = ref.get();
    if (!g) continue;
    const ChiSo* record = g->GetComponent<ChiSo>();
    // Counted before the test for activity, because a player who was sent off may have an inactive
    // object and would otherwise be missed.
    if (record && record->theVang >= 2) ++sentOffSeen;
    if (!g->activeInHierarchy()) continue;
    const PlaA* p = g->GetComponent<PlaA>();
    // An object with both components counts as an outfield player.
    const bool keeper = !p && g->GetComponent<GKA>();
    if (!p && !keeper) continue;
    if (p && p->DDK) ++s.active;
    AddBody(out, keeper ? Role::Keeper : Role::Player, i, *g);
    bool known = false;
    for (int k = 0; k < seenCount && !known; ++k) known = seen[static_cast<size_t>(k)].get() == g;
    // The cast only lets the reference be stored; the entry is used for comparing identity. Once
    // the 32 places are full, newcomers are no longer recorded, by which time the count is far
    // above the limit.
    if (!known && seenCount < kMaxSeen) seen[static_cast<size_t>(seenCount++)] = const_cast<eng::GameObject*>(g);
  }
  // Thirteen different people seen on the pitch mean two substitutions; fewer than eleven must not
  // give a negative number.
  s.substitutions = seenCount > 11 ? seenCount - 11 : 0;
  s.sentOff = sentOffSeen;
  if (const TeamLineUp* lineup = object->GetComponent<TeamLineUp>()) {
    // The larger count stands, so a change that only one of the two sources shows is still
    // counted: 13 seen and 3 in `KoDung` give 3.
    s.substitutions = std::max(s.substitutions, static_cast<int>(lineup->KoDung.size()));
    s.sentOff = std::max(s.sentOff, lineup->ctbd);
  }
}

bool MatchChecks::Gather(eng::Scene& scene, MatchSnapshot& out) {
  // The search runs only while the reference is empty, so later frames skip the scan of the scene.
  if (!match_) match_ = scene.FindObjectOfType<MatchMa>();
  if (!match_ || !match_->isActiveAndEnabled()) return false;
  if (!flow_) flow_ = scene.FindObjectOfType<PausM>();
  const MatchMa& m = *match_;
  out.time = scene.engine().time().frameTimeAsDouble();
  out.isStart = m.isStart;
  out.isPlay = m.isPlay;
  // The order must follow the `Pending` enum, whose values index this array.
  out.pending = {m.ThrowN, m.CornerIn, m.GoalKick, m.FreeKick, m.PenK};
  out.bodyCount = 0;
  // The listed goals and scored kicks below are added up with `+=` and `++`, so they must start
  // from zero on each call.
  out.sides = {};
  for (int i = 0; i < 2; ++i) GatherSide(m, i, out);
  if (flow_) {
    for (const PausM::Goal& g : flow_->goals()) ++out.sides[g.sideA ? 0 : 1].listedGoals;
    // Each entry adds its value to the total, so a scored kick has to be stored as 1 and a missed
    // one as 0 for the sum to match the score.
    for (int k : flow_->pen1) out.sides[0].shootOutScored += k;
    for (int k : flow_->pen2) out.sides[1].shootOutScored += k;
  } else {
    // Without a flow object there is no list to compare with, so the scores are set against
    // themselves and those two checks pass.
    out.sides[0].listedGoals = out.sides[0].goals;
    out.sides[1].listedGoals = out.sides[1].goals;
    out.sides[0].shootOutScored = out.sides[0].shootOutGoals;
    out.sides[1].shootOutScored = out.sides[1].shootOutGoals;
  }
  // Side −1 marks an official and must not be used as an index into `sides`.
  for (const eng::Ref<eng::GameObject>* o : {&m.trongT, &m.trongTR, &m.trongTL})
    if (*o && (*o)->activeInHierarchy()) AddBody(out, Role::Official, -1, **o);
  out.hasBall = m.bong && m.bong->GetComponent<Bongg>();
  if (out.hasBall) {
    out.ballPosition = m.bong->transform()->position();
    const auto* body = m.bong->GetComponent<eng::Rigidbody>();
    out.ballVelocity = body ? body->velocity() : eng::Vector3{};
  }
  return true;
}

std::string MatchChecks::Check(const MatchSnapshot& s) {
  const MatchCheckLimits& l = limits_;
  const float e = MatchCheckLimits::kSlack;
  for (int i = 0; i < s.bodyCount; ++i) {
    const MatchSnapshot::Body& b = s.bodies[static_cast<size_t>(i)];
    const char* role = RoleName(b.role);
    // Finiteness comes first: a comparison with NaN is false, so a NaN height would slip through
    // the clamp test below.
    if (!Finite(b.position))
      return Printf("position not finite: %s %s (%s)", role, b.name, SideName(b.side));
    if (!Finite(b.velocity))
      return Printf("velocity not finite: %s %s (%s)", role, b.name, SideName(b.side));
    if (b.clamped) {
      const bool keeper = b.role == Role::Keeper;
      const float low = keeper ? l.keeperMinHeight : l.playerMinHeight;
      const float high = keeper ? l.keeperMaxHeight : l.playerMaxHeight;
      if (b.position.y < low - e || b.position.y > high + e)
        return Printf("height outside its clamp: %s %s (%s) at %.3f, clamp %.2f to %.2f", role, b.name,
                      SideName(b.side), b.position.y, low, high);
    }
    const float ends = MatchCheckLimits::kStaminaSlack;
    // Written as a negated "inside" test so that a NaN stamina is reported too. With the slack,
    // −0.1 to 100.1 passes.
    if (b.hasStamina &&
        !(b.stamina >= MatchCheckLimits::kStaminaMin - ends && b.stamina <= MatchCheckLimits::kStaminaMax + ends))
      return Printf("stamina outside its bounds: %s %s (%s) at %g", role, b.name, SideName(b.side), b.stamina);
  }
  if (s.hasBall) {
    if (!Finite(s.ballPosition)) return "position not finite: the ball";
    if (!Finite(s.ballVelocity)) return "velocity not finite: the ball";
    // The clamp is applied before each physics step: the frame may end one
    // step's travel past it.
    const float step = eng::Time::kFixedDeltaTime;
    // The allowance grows with speed: at 30 units a second and a step of 0.02 s, for instance, the
    // ball may end 0.6 units past the clamp.
    if (std::fabs(s.ballPosition.x) > l.ballClampX + std::fabs(s.ballVelocity.x) * step + e ||
        std::fabs(s.ballPosition.z) > l.ballClampZ + std::fabs(s.ballVelocity.z) * step + e)
      return Printf("ball outside its clamp: at (%.2f, %.2f), clamp x %.2f z %.2f", s.ballPosition.x,
                    s.ballPosition.z, l.ballClampX, l.ballClampZ);
  }
  for (int i = 0; i < 2; ++i) {
    const MatchSnapshot::Side& side = s.sides[static_cast<size_t>(i)];
    const char* name = SideName(i);
    if (side.active > 1) return Printf("more than one active player: %s has %d", name, side.active);
    if (side.goals != side.listedGoals)
      return Printf("score not equal to the scorer list: %s has %d goals, %d listed", name, side.goals,
                    side.listedGoals);
    if (side.shootOutGoals != side.shootOutScored)
      return Printf("shoot-out score not equal to its kicks: %s has %d, %d kicks scored", name, side.shootOutGoals,
                    side.shootOutScored);
    if (side.substitutions > MatchCheckLimits::kMaxSubstitutions)
      return Printf("more than %d substitutions: %s made %d", MatchCheckLimits::kMaxSubstitutions, name,
                    side.substitutions);
    if (side.sentOff > MatchCheckLimits::kMaxSentOff)
      return Printf("more than %d sent off: %s had %d", MatchCheckLimits::kMaxSentOff, name, side.sentOff);
  }
  // A pending restart counts from the frame its flag rose with the ball
  // dead; the ball back in play, or the period over, ends every wait.
  for (int k = 0; k < MatchSnapshot::kPendingKinds; ++k) {
    const size_t i = static_cast<size_t>(k);
    const bool waiting = s.pending[i] && !s.isPlay && s.isStart;
    // The start is stamped only on the change from not waiting to waiting; stamping it on each
    // frame would keep the elapsed time at zero.
    if (waiting && !wasPending_[i]) pendingSince_[i] = s.time;
    wasPending_[i] = waiting;
    const auto kind = static_cast<MatchSnapshot::Pending>(k);
    // A corner that began waiting at 100.0 s is reported once the time passes 107.7 s.
    if (waiting && s.time - pendingSince_[i] > MatchCheckLimits::RestartSeconds(kind))
      return Printf("%s not taken in time: pending for %.1f s, allowed %.1f s", PendingName(kind),
                    s.time - pendingSince_[i], MatchCheckLimits::RestartSeconds(kind));
  }
  return {};
}
