#include "MatchTally.h"

#include <cmath>

#include "common/PitchFrame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/FootShot.h"
#include "match/GKA.h"
#include "match/GkShoot.h"
#include "match/Heading.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"

namespace {

// A ball this near a keeper's axis (horizontally) and below this height
// passed through his hands or off his body.
constexpr float kKeeperReach = 0.45f;
constexpr float kKeeperReachHeight = 1.0f;
// After play stops with a shot on its way, the score has this many frames
// to show a goal before the shot counts as missed or saved.
constexpr int kGoalGraceFrames = 30;
// Body volumes park two units under the pitch between their windows.
constexpr float kParkedBelow = -1.0f;
// A header this far into the attacked half (the penalty area's line) is
// an attempt on goal; elsewhere it is a clearance or a flick on.
constexpr float kHeaderAtGoalX = 11.2f;

// The goal mouth: posts' inner faces and the bar's underside; the goal line.
constexpr float kGoalLineX = 16.4f;
constexpr float kPostZ = 1.14f;
constexpr float kBarY = 0.90f;
// A loose ball falls at 8 u/s² (gravity less its constant lift).
constexpr float kLooseGravity = 8.0f;
// A shot's flight is read this many frames after the kick is seen, once the
// launch velocity stands.
constexpr int kFlightReadFrames = 1;
// Play that leaves the ball within this of where it was, with one holder,
// for this many frames has stalled.
constexpr float kStallDistance = 1.0f;
constexpr long kStallFrames = 600;
// A kick's pace is read at launch and this many frames later.
constexpr int kBlockedAfterFrames = 4;
constexpr float kBlockedShare = 0.3f;

ATeam* SideIn(eng::Scene& scene, const eng::Ref<eng::GameObject>& object) {
  return object && &object->scene() == &scene ? object->GetComponent<ATeam>() : nullptr;
}

}  // namespace

int MatchTally::SideOfPlayer(const eng::GameObject* player) const {
  if (!player) return -1;
  const ATeam* side = nullptr;
  if (const auto* p = player->GetComponent<PlaA>()) side = p->teamTA.get();
  if (const auto* k = player->GetComponent<GKA>()) side = k->team1.get();
  for (int i = 0; i < 2; ++i)
    if (side && side == teams_[i].get()) return i;
  if (MatchTags::IsSideA(player->tag)) return 0;
  if (MatchTags::IsSideB(player->tag)) return 1;
  return -1;
}

void MatchTally::Resolve(int nextSide, bool keeperHolding) {
  if (trace_ && pending_ != Pending::None) {
    const bool pass = pending_ == Pending::Pass;
    const bool saved = !pass && (keeperTouched_ || (keeperHolding && nextSide == 1 - pendingSide_));
    std::fprintf(trace_, "%6ld   %s of side %c: %s\n", frame_, pass ? "pass" : "shot", "AB"[pendingSide_],
                 pass ? (nextSide == pendingSide_ ? "completed" : "lost") : (saved ? "saved" : "missed"));
  }
  if (pending_ == Pending::Pass && nextSide >= 0 && nextSide == pendingSide_) ++sides_[pendingSide_].completed;
  if (pending_ == Pending::Shot) {
    const int other = 1 - pendingSide_;
    if (keeperTouched_ || (keeperHolding && nextSide == other)) ++sides_[other].saves;
  }
  pending_ = Pending::None;
  keeperTouched_ = false;
  graceFrames_ = -1;
}

void MatchTally::Kick(int side, bool shot) {
  // A shoot-out is no part of the match's play.
  if (side < 0 || (match_ && match_->SutLuanLuu)) return;
  if (restartKind_ >= 0) {
    SideTally& t = sides_[side];
    int* taken[5] = {&t.throwIns, &t.corners, &t.goalKicks, &t.freeKicks, &t.penalties};
    ++*taken[restartKind_];
    restartKind_ = -1;
  }
  Resolve(side, false);
  kickSide_ = side;
  kickFrames_ = 0;
  // The computer's shot from its own half is a clearance up the pitch.
  const bool clearance = shot && !PitchFrame::InAttackedHalfBeyond(teams_[side]->BenTrai, ballAt_.x, 0.0f);
  if (trace_)
    std::fprintf(trace_, "%6ld %s by side %c at x %.1f z %.1f (%.1f up)\n", frame_,
                 clearance ? "clearance" : shot ? "shot" : "kick", "AB"[side], ballAt_.x, ballAt_.z,
                 PitchFrame::AttackSign(teams_[side]->BenTrai) * ballAt_.x);
  SideTally& t = sides_[side];
  if (clearance) {
    ++t.clearances;
    return;
  }
  if (shot)
    ++t.shots;
  else
    ++t.passes;
  pending_ = shot ? Pending::Shot : Pending::Pass;
  pendingSide_ = side;
  pendingOnTarget_ = false;
  shotCheckFrames_ = shot ? kFlightReadFrames : 0;
}

bool MatchTally::GoingIn(int side, eng::Vector3 p, eng::Vector3 v) const {
  const float line = teams_[side]->BenTrai ? kGoalLineX : -kGoalLineX;
  if (v.x == 0.0f || (line - p.x) / v.x <= 0.0f) return false;
  const float t = (line - p.x) / v.x;
  const float z = p.z + v.z * t;
  const float y = p.y + v.y * t - 0.5f * kLooseGravity * t * t;
  // A ball that lands on the way still rolls on along the same line.
  return std::fabs(z) < kPostZ && y < kBarY;
}

void MatchTally::Restarts(const MatchMa& m) {
  const bool now[5] = {m.ThrowN, m.CornerIn, m.GoalKick, m.FreeKick, m.PenK};
  for (int k = 0; k < 5; ++k) {
    if (now[k] && !flags_[k] && !m.SutLuanLuu) {
      restartKind_ = k;
      if (trace_) std::fprintf(trace_, "%6ld %s\n", frame_, kRestartNames[k]);
    }
    flags_[k] = now[k];
  }
}

void MatchTally::Dives(eng::Scene& scene) {
  for (GKA* keeper : scene.FindObjectsOfType<GKA>()) {
    const eng::Animator* anim = keeper->PlaCon ? keeper->PlaCon->GetComponent<eng::Animator>() : nullptr;
    const bool diving = anim && (anim->currentStateName() == AnimNames::kBatP || anim->currentStateName() == AnimNames::kBatT);
    bool& was = diving_[keeper];
    if (diving && !was && !match_->SutLuanLuu) {
      const int side = SideOfPlayer(keeper->gameObject());
      if (side >= 0) ++sides_[side].dives;
      if (trace_) std::fprintf(trace_, "%6ld dive by side %c at x %.1f z %.1f\n", frame_, side >= 0 ? "AB"[side] : '?',
                               keeper->transform()->position().x, keeper->transform()->position().z);
    }
    was = diving;
  }
}

void MatchTally::Stalls(bool inPlay, const eng::GameObject* holder) {
  if (!inPlay || holder != stallHolder_ || eng::Vector3::Distance(ballAt_, stallAt_) > kStallDistance) {
    stallAt_ = ballAt_;
    stallHolder_ = holder;
    stallFrames_ = 0;
    return;
  }
  if (++stallFrames_ != kStallFrames) return;
  const int side = teams_[0]->TA ? 0 : teams_[1]->TA ? 1 : -1;
  if (side >= 0) ++sides_[side].stalls;
  if (trace_) std::fprintf(trace_, "%6ld STALL ball (%.2f, %.2f, %.2f)\n", frame_, ballAt_.x, ballAt_.y, ballAt_.z);
}

void MatchTally::Held(int side, bool keeper) {
  if (trace_ && side >= 0)
    std::fprintf(trace_, "%6ld held by side %c%s at x %.1f z %.1f (%.1f up)\n", frame_, "AB"[side],
                 keeper ? " (keeper)" : "", ballAt_.x, ballAt_.z, PitchFrame::AttackSign(teams_[side]->BenTrai) * ballAt_.x);
  if (pending_ == Pending::None || side < 0) return;
  // A keeper collecting a dead ball for his restart has saved nothing.
  Resolve(side, keeper && match_ && match_->isPlay);
}

void MatchTally::Observe(eng::Scene& scene) {
  ++frame_;
  if (!match_) match_ = scene.FindObjectOfType<MatchMa>();
  if (!match_) return;
  MatchMa& m = *match_;
  for (int i = 0; i < 2; ++i)
    if (!teams_[i]) teams_[i] = SideIn(scene, i == 0 ? m.team1 : m.team2);
  if (!teams_[0] || !teams_[1]) return;

  const int goals[2] = {m.goal1, m.goal2};
  for (int i = 0; i < 2; ++i) {
    if (goals[i] > goals_[i]) {
      sides_[i].goals += goals[i] - goals_[i];
      if (trace_) std::fprintf(trace_, "%6ld GOAL side %c\n", frame_, "AB"[i]);
      if (pending_ == Pending::Shot && pendingSide_ == i) {
        if (!pendingOnTarget_) ++sides_[i].onTarget;
        pending_ = Pending::None;
        keeperTouched_ = false;
        graceFrames_ = -1;
      }
    }
    goals_[i] = goals[i];
  }

  eng::GameObject* ball = scene.FindWithTag(MatchTags::kBall);
  if (ball) ballAt_ = ball->transform()->position();
  Restarts(m);
  Dives(scene);
  for (FootShot* foot : scene.FindObjectsOfType<FootShot>()) {
    if (!foot->gameObject()->activeInHierarchy()) continue;
    const Armed now{foot->pass || foot->passL || foot->shoot, foot->shoot};
    Armed& before = armed_[foot];
    if (before.any && !now.any) Kick(SideOfPlayer(foot->Bo.get()), before.shot);
    before = now;
  }
  for (GkShoot* foot : scene.FindObjectsOfType<GkShoot>()) {
    if (!foot->gameObject()->activeInHierarchy()) continue;
    const Armed now{foot->throww || foot->pass || foot->passLong || foot->shoot, foot->shoot};
    Armed& before = armed_[foot];
    if (before.any && !now.any) Kick(SideOfPlayer(foot->Bo.get()), before.shot);
    before = now;
  }

  if (pending_ == Pending::Shot && shotCheckFrames_ > 0 && --shotCheckFrames_ == 0 && ball) {
    const auto* rb = ball->GetComponent<eng::Rigidbody>();
    if (rb && GoingIn(pendingSide_, ballAt_, rb->velocity())) {
      pendingOnTarget_ = true;
      ++sides_[pendingSide_].onTarget;
    }
  }

  const Bongg* b = ball ? ball->GetComponent<Bongg>() : nullptr;
  if (kickSide_ >= 0 && ball) {
    const auto* rb = ball->GetComponent<eng::Rigidbody>();
    const float pace = rb ? std::hypot(rb->velocity().x, rb->velocity().z) : 0.0f;
    if (kickFrames_ == 0) kickPace_ = pace;
    if (++kickFrames_ > kBlockedAfterFrames) {
      if (b && !b->parentt && pace < kBlockedShare * kickPace_) {
        ++sides_[kickSide_].blocked;
        if (trace_) std::fprintf(trace_, "%6ld   blocked (%.1f to %.1f)\n", frame_, kickPace_, pace);
      }
      kickSide_ = -1;
    }
  }
  // A header leaves the ball loose with the header as its holder until the
  // ball's next step; the kicking feet leave their volumes parked.
  if (b && !b->parentt && b->Bo && b->Bo.get() != header_.get()) {
    if (const Heading* head = b->Bo->GetComponentInChildren<Heading>(); head && head->transform()->position().y > kParkedBelow) {
      const int side = SideOfPlayer(b->Bo.get());
      if (side >= 0) ++sides_[side].headers;
      const PlaA* p = b->Bo->GetComponent<PlaA>();
      const bool atGoal = p && p->teamTA && PitchFrame::InAttackedHalfBeyond(p->teamTA->BenTrai, ballAt_.x, kHeaderAtGoalX);
      if (atGoal)
        Kick(side, true);
      else if (side >= 0 && pending_ != Pending::None)
        Resolve(side, false);
    }
  }
  header_ = b && !b->parentt ? b->Bo.get() : nullptr;
  eng::GameObject* holder = b && b->parentt ? b->Bo.get() : nullptr;
  if (holder && holder != holder_.get()) Held(SideOfPlayer(holder), holder->GetComponent<GKA>() != nullptr);
  holder_ = holder;

  if (pending_ == Pending::Shot && ball) {
    const ATeam& other = *teams_[1 - pendingSide_];
    if (const eng::GameObject* keeper = other.CauThu.size() > 10 ? other.CauThu[10].get() : nullptr) {
      const eng::Vector3 k = keeper->transform()->position(), p = ball->transform()->position();
      if (std::hypot(p.x - k.x, p.z - k.z) <= kKeeperReach && p.y < kKeeperReachHeight) keeperTouched_ = true;
    }
  }

  const bool inPlay = m.isPlay;
  Stalls(inPlay, holder);
  if (trace_ && frame_ % 300 == 0) {
    std::fprintf(trace_, "%6ld   ball (%.2f, %.2f, %.2f) %s%s, flags%s%s%s%s%s%s, TA %d%d, chasers", frame_, ballAt_.x,
                 ballAt_.y, ballAt_.z, holder ? "held by " : "loose", holder ? holder->name.c_str() : "",
                 m.isStart ? " start" : "", inPlay ? " play" : "", m.ThrowN ? " throw" : "", m.CornerIn ? " corner" : "",
                 m.GoalKick ? " goalkick" : "", m.FreeKick ? " free" : "", teams_[0]->TA, teams_[1]->TA);
    for (const auto& t : teams_) {
      const eng::GameObject* c = t->CauDK.get();
      const PlaA* p = c ? c->GetComponent<PlaA>() : nullptr;
      if (c)
        std::fprintf(trace_, " %s(%.1f, %.1f)%s%s", c->name.c_str(), c->transform()->position().x,
                     c->transform()->position().z, p && p->DcGetBall ? "" : " no-get", p && p->shotN ? " shotN" : "");
    }
    std::fprintf(trace_, "\n");
  }
  if (trace_ && inPlay != wasInPlay_) std::fprintf(trace_, "%6ld %s\n", frame_, inPlay ? "in play" : "play stops");
  if (inPlay) {
    kickedOff_ = true;
    if (teams_[0]->TA)
      ++sides_[0].possessionFrames;
    else if (teams_[1]->TA)
      ++sides_[1].possessionFrames;
  }
  if (wasInPlay_ && !inPlay) {
    if (pending_ == Pending::Pass) Resolve(-1, false);
    if (pending_ == Pending::Shot) graceFrames_ = kGoalGraceFrames;
  }
  if (graceFrames_ > 0 && --graceFrames_ == 0) Resolve(-1, false);
  wasInPlay_ = inPlay;
}
