#include "RestartWatch.h"

#include <algorithm>
#include <cstdio>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"
#include "match/MatchSounds.h"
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

  if (inject_ && ball && m.isPlay && m.isStart && !m.SutLuanLuu) Make(m, scene);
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
      Foul(m, scene, *carrier, frame.InPenaltyAreaAttackedBy(attacksPlusX, at));
      break;
    }
    case 1: Foul(m, scene, *carrier, true); break;
    case 2: Send(m, {-attacked + out * kInsideTheLine, 0.2f, side * kWideOfCentre}, {-out * kOutSpeed, 0, 0}); break;
    case 3: Send(m, {attacked - out * kInsideTheLine, 0.2f, side * kWideOfCentre}, {out * kOutSpeed, 0, 0}); break;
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

void RestartWatch::Foul(MatchMa& m, eng::Scene& scene, PlaA& carrier, bool penalty) {
  Bongg& ball = *m.bong->GetComponent<Bongg>();
  ATeam& fouled = *carrier.teamTA;
  const eng::Vector3 at = carrier.transform()->position();
  PausM* pause = scene.FindObjectOfType<PausM>();
  if (pause) pause->Report("FOUL");
  carrier.hurt = true;
  m.isPlay = false;
  MatchSounds::Play(scene, MatchSounds::kFoulWhistle);
  ball.KoKick = true;
  ball.parentt = nullptr;
  ATeam* a = m.team1 ? m.team1->GetComponent<ATeam>() : nullptr;
  ATeam* b = m.callB && m.team2 ? m.team2->GetComponent<ATeam>() : nullptr;
  if (a) a->AllAuto();
  if (b) b->AllAuto();
  fouled.GetFoul = true;
  if (penalty) {
    m.PenK = true;
    if (pause) pause->Report("PENALTY");
    if (a) a->DaPen(at);
    if (b) b->DaPen(at);
  } else {
    if (fouled.FreeIn) fouled.FreeIn->transform()->SetPosition(at);
    m.FreeKick = true;
    if (a) a->DaPhat(at);
    if (b) b->DaPhat(at);
  }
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
