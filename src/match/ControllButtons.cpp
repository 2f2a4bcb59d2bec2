// The touch controls' six button handlers and the player switch. The
// outfield column acts on the controlled player's kicks, chase and tackle;
// the keeper's only at a pending goal kick, where a press arms his kick and
// starts his charge and any release puts the ball in play for it.

#include <cmath>

#include "common/PitchFrame.h"
#include "engine/core/Transform.h"
#include "match/Bongg.h"
#include "match/Controll.h"
#include "match/GKA.h"
#include "match/PlaA.h"

namespace {

// The long-pass button charges only this close to the ball; farther it
// switches player (the pick-up reaches 0.15 to 0.18, so 2 is "approaching").
constexpr float kLongPassReach = 2.0f;
// The switch picks a defender for a low ball this deep in the user's half.
constexpr float kOwnZoneX = 5.0f, kLowBall = 1.0f, kWideBall = 5.0f;

// The keeper's goal-kick buttons: a short pass, a long kick, a shot.
constexpr int kKeeperPass = 1, kKeeperLong = 2, kKeeperShot = 3;

}  // namespace

void Controll::PrePass() {
  if (!playe || !teamAa || !match) return;
  if (!teamAa->TA) {
    follow = true;
    return;
  }
  if (auto* p = playe->GetComponent<PlaA>()) {
    if (!p->isTackling) p->PrePass();
  } else if (auto* k = playe->GetComponent<GKA>(); k && match->GoalKick) {
    k->PrePass(kKeeperPass);
  }
}

void Controll::SPass() {
  if (playe && teamAa && match) {
    if (auto* p = playe->GetComponent<PlaA>()) {
      if (teamAa->TA) {
        if (p->Forcee > 0) {
          p->SPass();
        } else {
          // Nothing charged: the release cancels a waiting pass instead of kicking.
          p->WaitPass = false;
          p->isPreShot = false;
        }
        if (!p->folow && !p->isTackling) p->folow = true;
      }
    } else if (auto* k = playe->GetComponent<GKA>(); k && teamAa->TA && match->GoalKick) {
      k->PreF = false;
      match->isPlay = true;
    }
  }
  follow = false;
}

void Controll::PrePassL() {
  if (!playe || !teamAa || !match) {
    TimGN();
    return;
  }
  if (!teamAa->TA) {
    TimGN();
    return;
  }
  if (auto* p = playe->GetComponent<PlaA>()) {
    const bool close = Bong && eng::Vector3::Distance(playe->transform()->position(),
                                                      Bong->transform()->position()) < kLongPassReach;
    if (!match->ThrowN && !p->isTackling && close)
      p->PrePassL();
    else
      TimGN();
  } else if (auto* k = playe->GetComponent<GKA>(); k && match->GoalKick) {
    k->PrePass(kKeeperLong);
  }
}

void Controll::SPassL() {
  if (!playe || !teamAa || !match) return;
  if (auto* p = playe->GetComponent<PlaA>()) {
    if (match->ThrowN) return;
    if (p->Forcee > 0) {
      p->SPassL();
    } else {
      p->WaitPassL = false;
      p->isPreShot = false;
    }
    if (teamAa->TA && !p->folow && !p->isTackling) p->folow = true;
  } else if (auto* k = playe->GetComponent<GKA>(); k && match->GoalKick) {
    k->PreF = false;
    match->isPlay = true;
  }
}

void Controll::PreShot() {
  if (!playe || !teamAa || !match) return;
  if (auto* p = playe->GetComponent<PlaA>()) {
    if (p->isTackling) return;
    const bool loose = BallLoose();
    if (p->HaveBall || p->folow || loose) {
      if (!match->ThrowN && (teamAa->ConB || loose)) {
        if (loose) teamAa->ConB = true;
        p->PreShot();
      }
    } else if (match->isPlay && !teamAa->TA) {
      p->TacBong();
    }
  } else if (auto* k = playe->GetComponent<GKA>(); k && match->GoalKick) {
    k->PrePass(kKeeperShot);
  }
}

void Controll::SShot() {
  if (!playe || !teamAa || !match) return;
  if (auto* p = playe->GetComponent<PlaA>()) {
    if (match->ThrowN || p->isTackling) return;
    if (p->isPreShot)
      p->SShot();
    else
      p->WaitShoot = false;
    if (!p->folow) {
      if (BallLoose()) teamAa->ConB = true;
      p->folow = true;
    }
  } else if (auto* k = playe->GetComponent<GKA>(); k && match->GoalKick) {
    k->PreF = false;
    match->isPlay = true;
  }
}

void Controll::TimGN() {
  if (!playe || !teamAa || !match || match->SutLuanLuu || !match->isPlay || !Bong) return;
  const auto* p = playe->GetComponent<PlaA>();
  const auto* k = p ? nullptr : playe->GetComponent<GKA>();
  if ((p && p->HaveBall) || (k && k->HaveBall)) return;
  const eng::Vector3 b = Bong->transform()->position();
  const bool ownZone = teamAa->BenTrai ? b.x < -kOwnZoneX : b.x > kOwnZoneX;
  if (b.y < kLowBall && ownZone) {
    if (std::fabs(b.z) > kWideBall)
      teamAa->TimTrungVe();
    else
      teamAa->TimHauVe(0);
    return;
  }
  const Bongg* ball = Ball();
  if (!ball || !ball->Bo) {
    teamAa->TimDKGanNhat();
  } else if (MatchTags::IsSideA(ball->Bo->tag) != MatchTags::IsSideA(playe->tag)) {
    teamAa->TimHauVe(0);
  }
}
