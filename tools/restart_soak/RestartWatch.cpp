#include "RestartWatch.h"

#include <algorithm>
#include <cstdio>

#include "clubs/ChiSo.h"
#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"
#include "match/checkGoal.h"
#include "matchflow/PausM.h"

namespace {

// A computer's goal kick is in play before the keeper has come out to the
// ball on the spot; he reaches it well within this.
constexpr double kKinematicInPlayLimit = 3.0;
// A dead ball is made every this many seconds of play, the first after as
// long (the kick-off and the first moves are the match's own).
constexpr double kMakeEvery = 12.0;
// A ball sent out starts this far inside the line, this far wide of the
// goal's centre (or inside the posts, for a goal), moving out at this speed.
constexpr float kInsideTheLine = 0.15f;
constexpr float kWideOfCentre = 5.0f;
constexpr float kInsideThePost = 0.6f;
constexpr float kOutSpeed = 4.0f;
// A made offside: the receiver this far beyond the line (kept within the
// pitch's length and width), the pass from this far short of him.
constexpr float kBeyondTheLine = 1.5f;
constexpr float kDeepest = 15.0f, kWidest = 8.0f;
constexpr float kPassFrom = 1.0f, kPassSpeed = 3.0f;
// The pass is dropped when the forward is not flagged within this.
constexpr int kFlagWaitFrames = 10;

}  // namespace

const char* RestartName(Restart r) {
  static constexpr const char* kNames[] = {"kick-off", "throw-in", "corner", "goal kick", "free kick", "penalty"};
  return kNames[static_cast<int>(r)];
}

double RestartLimit(Restart r) {
  // The set-up (2.2 s), then the computer's taker: a throw-in waits 2 s more;
  // a corner or free kick taker walks to the ball after 3 s, a penalty
  // taker after 10 s; a kick-off is passed 4 s after the taker holds it;
  // the computer's goal kick is in play at 4.02 s. Each kick's strike comes
  // within half a second of its request; a second's margin on top.
  switch (r) {
    case Restart::KickOff: return 0.2 + 4.0 + 0.2 + 0.5 + 1.0;
    case Restart::ThrowIn: return 2.2 + 2.0 + 0.2 + 0.5 + 1.0;
    case Restart::Corner: return 2.2 + 3.0 + 1.0 + 0.5 + 1.0;
    case Restart::GoalKick: return 4.02 + 0.5;
    case Restart::FreeKick: return 2.22 + 3.0 + 1.0 + 0.5 + 1.0;
    case Restart::Penalty: return 2.2 + 10.0 + 1.0 + 0.5 + 1.0;
    default: return 0;
  }
}

void RestartWatch::Begin(Restart r, long frame) {
  const int k = static_cast<int>(r);
  if (log_.count[k] == 0 && log_.firstAt[k] == 0) log_.firstAt[k] = frame;
  pending_ = true;
  kind_ = r;
  since_ = frame;
  reported_ = false;
}

void RestartWatch::Observe(eng::Scene& scene, long frame) {
  if (!match_) match_ = scene.FindObjectOfType<MatchMa>();
  if (!match_) return;
  MatchMa& m = *match_;

  // The watcher skips every replay offer.
  if (PausM* pause = scene.FindObjectOfType<PausM>(); pause && pause->GhiBan) {
    pause->SkipGoal();
    for (checkGoal* g : scene.FindObjectsOfType<checkGoal>())
      if (g->daScore) g->KickOffNow();
    Begin(Restart::KickOff, frame);
  }

  const bool flags[kRestartKinds] = {false, m.ThrowN, m.CornerIn, m.GoalKick, m.FreeKick, m.PenK};
  for (int k = 1; k < kRestartKinds; ++k) {
    if (flags[k] && !was_[k] && !m.isPlay) Begin(static_cast<Restart>(k), frame);
    was_[k] = flags[k];
  }

  if (pending_) {
    const double waited = static_cast<double>(frame - since_) * kFrame;
    const int k = static_cast<int>(kind_);
    if (m.isPlay) {
      pending_ = false;
      ++log_.count[k];
      log_.longest[k] = std::max(log_.longest[k], waited);
    } else if (waited > RestartLimit(kind_) && !reported_) {
      reported_ = true;
      char line[160];
      std::snprintf(line, sizeof line, "%s at frame %ld still waiting after %.1f s", RestartName(kind_), since_,
                    waited);
      log_.faults.emplace_back(line);
    }
  }

  Bongg* ball = m.bong ? m.bong->GetComponent<Bongg>() : nullptr;
  const auto* body = m.bong ? m.bong->GetComponent<eng::Rigidbody>() : nullptr;
  if (ball && body && m.isPlay && !ball->parentt && body->isKinematic()) {
    if (static_cast<double>(++kinematicFrames_) * kFrame > kKinematicInPlayLimit && kinematicFrames_ % 60 == 0) {
      char line[160];
      std::snprintf(line, sizeof line, "ball kinematic in play for %.1f s at frame %ld",
                    static_cast<double>(kinematicFrames_) * kFrame, frame);
      log_.faults.emplace_back(line);
    }
  } else {
    kinematicFrames_ = 0;
  }

  CountPlay(scene, m);
  PassToForward(m, scene);
  if (inject_ && ball && m.isPlay && m.isStart && !m.SutLuanLuu) Make(m, scene);
}

void RestartWatch::CountPlay(eng::Scene& scene, MatchMa& m) {
  bool fouledNow = false;
  for (const PlaA* p : scene.FindObjectsOfType<PlaA>()) {
    Seen& was = seen_[p];
    const ChiSo* record = p->GetComponent<ChiSo>();
    const int card = record ? record->theVang : 0;
    if (p->isTackling && !was.tackling) ++log_.play.tackles;
    if (p->hurt && !was.hurt) fouledNow = true;
    if (card >= 1 && was.card < 1) ++log_.play.bookings;
    if (card >= 2 && was.card < 2) ++log_.play.sendingsOff;
    was = {p->isTackling, p->hurt, card};
  }
  const bool newFreeKick = m.FreeKick && !freeKickWas_ && !m.isPlay;
  const bool newPenalty = m.PenK && !penaltyWas_ && !m.isPlay && !m.SutLuanLuu;
  if (fouledNow && !madeFoul_) {
    ++log_.play.fouls;
    if (newPenalty) ++log_.play.penalties;
  } else if (newFreeKick && !fouledNow) {
    ++log_.play.offsides;
    if (offsideSetUp_) ++log_.play.offsidesSetUp;
  }
  if (!m.isPlay) offsideSetUp_ = false;
  madeFoul_ = false;
  freeKickWas_ = m.FreeKick;
  penaltyWas_ = m.PenK;
}

PlaA* RestartWatch::Carrier(MatchMa& m) {
  const Bongg* ball = m.bong ? m.bong->GetComponent<Bongg>() : nullptr;
  PlaA* carrier = ball && ball->parentt && ball->Bo ? ball->Bo->GetComponent<PlaA>() : nullptr;
  return carrier && carrier->teamTA ? carrier : nullptr;
}

void RestartWatch::Make(MatchMa& m, eng::Scene& scene) {
  if (static_cast<double>(++playFrames_) * kFrame < kMakeEvery) return;
  PlaA* carrier = Carrier(m);
  if (!carrier) return;
  playFrames_ = 0;
  ++log_.made;
  const int kind = nextKind_;
  nextKind_ = (nextKind_ + 1) % kMadeKinds;
  const eng::Vector3 at = carrier->transform()->position();
  const bool attacksPlusX = carrier->teamTA->BenTrai;
  const float attacked = attacksPlusX ? 16.4f : -16.4f;  // the line he attacks
  const float out = attacksPlusX ? 1.0f : -1.0f;        // outwards over it
  const float side = at.z >= 0 ? 1.0f : -1.0f;
  switch (kind) {
    case 0: {
      const PitchFrame frame(MatchValues::Of(scene.engine()));
      Foul(scene, *carrier, frame.InPenaltyAreaAttackedBy(attacksPlusX, at));
      break;
    }
    case 1: Foul(scene, *carrier, true); break;
    case 2: Offside(*carrier); break;
    case 3: Send(m, {-attacked + out * kInsideTheLine, 0.2f, side * kWideOfCentre}, {-out * kOutSpeed, 0, 0}); break;
    case 4: Send(m, {attacked - out * kInsideTheLine, 0.2f, side * kWideOfCentre}, {out * kOutSpeed, 0, 0}); break;
    default: Send(m, {attacked - out * kInsideTheLine, 0.3f, side * kInsideThePost}, {out * kOutSpeed, 0, 0}); break;
  }
}

void RestartWatch::Send(MatchMa& m, eng::Vector3 at, eng::Vector3 velocity) {
  // Off the carrier: he stays the last to have held it.
  m.bong->GetComponent<Bongg>()->parentt = nullptr;
  m.bong->transform()->SetPosition(at);
  if (auto* body = m.bong->GetComponent<eng::Rigidbody>()) {
    body->SetKinematic(false);
    body->SetVelocity(velocity);
  }
}

void RestartWatch::Offside(PlaA& carrier) {
  // The team-mate nearest the goal they attack goes beyond the other side's
  // line; the pass follows once his own frame has flagged him.
  ATeam& side = *carrier.teamTA;
  const float dir = side.BenTrai ? 1.0f : -1.0f;
  PlaA* forward = nullptr;
  for (const eng::Ref<eng::GameObject>& g : side.CauThu) {
    PlaA* p = g && g->activeInHierarchy() ? g->GetComponent<PlaA>() : nullptr;
    if (!p || p == &carrier || p->hurt || p->DDK) continue;
    if (!forward || p->transform()->position().x * dir > forward->transform()->position().x * dir) forward = p;
  }
  if (!forward) return;
  const float x = std::clamp(side.xOff + dir * kBeyondTheLine, -kDeepest, kDeepest);
  const float z = std::clamp(carrier.transform()->position().z, -kWidest, kWidest);
  forward->transform()->SetPosition({x, forward->transform()->position().y, z});
  if (auto* body = forward->GetComponent<eng::Rigidbody>()) body->SetVelocity({0, 0, 0});
  forward_ = forward;
  passer_ = &carrier;
  waitFrames_ = kFlagWaitFrames;
}

void RestartWatch::PassToForward(MatchMa& m, eng::Scene& scene) {
  if (!forward_ || !passer_) return;
  if (--waitFrames_ < 0 || !m.isPlay || Carrier(m) != passer_.get()) {
    forward_ = passer_ = nullptr;
    return;
  }
  if (!forward_->OffSide) return;
  const float dir = forward_->teamTA->BenTrai ? 1.0f : -1.0f;
  const eng::Vector3 at = forward_->transform()->position();
  const float ball = MatchValues::Of(scene.engine())[MatchValue::BallRestartHeight];
  Send(m, {at.x - dir * kPassFrom, ball, at.z}, {dir * kPassSpeed, 0, 0});
  offsideSetUp_ = true;
  forward_ = passer_ = nullptr;
}

void RestartWatch::Foul(eng::Scene& scene, PlaA& carrier, bool penalty) {
  // The match's own call, as a tackle that touches him makes it; the penalty
  // is given at the spot of the area he attacks, wherever he stands.
  eng::Vector3 at = carrier.transform()->position();
  if (penalty && carrier.teamTA->PenIN) at = carrier.teamTA->PenIN->transform()->position();
  if (PausM* pause = scene.FindObjectOfType<PausM>()) pause->Report("FOUL");
  carrier.GetFoull(at);
  madeFoul_ = true;
}

void RestartWatch::Finish(long frame) {
  if (!pending_ || reported_) return;
  const double waited = static_cast<double>(frame - since_) * kFrame;
  if (waited <= RestartLimit(kind_)) return;
  char line[160];
  std::snprintf(line, sizeof line, "%s at frame %ld still waiting at the end, after %.1f s", RestartName(kind_),
                since_, waited);
  log_.faults.emplace_back(line);
}
