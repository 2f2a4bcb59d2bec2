// What the keeper does with the ball (the throw or kick after a catch, the
// goal kick and the back-pass, the user's goal-kick buttons) and his penalty
// saves. He never lets go of the ball himself: each sequence arms his
// kicking volume and plays a clip, and the volume launches the ball when the
// clip brings it there.

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "match/AnimNames.h"
#include "match/GKA.h"
#include "match/GkShoot.h"
#include "match/MatchMa.h"
#include "match/RoutineRoom.h"

namespace {

using eng::Vector3;

// Near his line he kicks the ball out of his hands; further out he throws.
constexpr float kThrowUpToX = 13.0f;
// The computer's power: from 4 (the volume's minimum) to 3.5 under the
// maximum, so a throw lands 5.5 to 8.9 away and a kick 8.8 to 14.3.
constexpr float kLowestPower = 4.0f;
constexpr float kBelowMax = 3.5f;
constexpr float kHoldBeforeRelease = 1.0f;
constexpr float kAfterRelease = 3.0f;
constexpr float kAfterGoalKick = 1.0f;
// Penalty saves: a short wait for the kick, a push of 0.15 s, then he lands
// where the push left him.
constexpr float kPenaltyReaction = 0.1f;
constexpr float kPenaltyPush = 0.15f;
constexpr float kPenaltyRecovery = 1.0f;
constexpr float kPenaltyRise = 4.0f;
// Far dives towards −z are a little faster than towards +z, whoever dives.
constexpr float kFarPlusZ = 5.0f;
constexpr float kFarMinusZ = 5.5f;
constexpr float kNear = 2.0f;

}  // namespace

void GKA::ReserveSequences() {
  // A release is started every frame he holds the ball; a copy that finds
  // him still holding it after its wait stays for the time after the release.
  ReserveRoutines(RoutineRoom::CopiesOver(kHoldBeforeRelease + kAfterRelease) + RoutineRoom::kOtherSequences);
  // His kicker's lookup is learnt now, not at the first release.
  Kicker();
}

eng::Routine GKA::Phat() {
  HetNem = true;
  co_await eng::Wait(kHoldBeforeRelease);
  if (!Holds()) {
    HetNem = false;
    co_return;
  }
  force = random().Range(kLowestPower, forceMax - kBelowMax);
  if (GkShoot* gk = Kicker()) {
    std::string_view state;
    if (std::fabs(transform()->position().x) <= kThrowUpToX) {
      gk->throww = true;
      gk->shoot = false;
      state = AnimNames::kNemLen;
    } else {
      gk->throww = false;
      gk->passLong = true;
      state = AnimNames::kPhatBong;
    }
    gk->Luc = force;
    Play(state);
    XoayLook = true;
  }
  co_await eng::Wait(kAfterRelease);
  HetNem = false;
}

std::string_view GKA::GoalKickState(float power) {
  if (power < 3.0f) return AnimNames::kKeeperPass;
  if (power < 5.0f) return AnimNames::kKeeperPassL;
  return AnimNames::kKeeperShoot;
}

eng::Routine GKA::GoalKik() {
  HetNem = true;
  co_await eng::NextFrame();
  if (!Holds()) {
    HetNem = false;
    co_return;
  }
  if (GkShoot* gk = Kicker()) {
    std::string_view state;
    if (gk->pass || gk->passLong || gk->shoot) {
      // The user chose the kind with his button; the power he charged picks the clip.
      gk->Luc = force;
      state = GoalKickState(force);
    } else {
      force = random().Range(kLowestPower, forceMax - kBelowMax);
      gk->throww = false;
      gk->passLong = true;
      gk->Luc = force;
      state = AnimNames::kKeeperShoot;
    }
    Play(state);
    XoayLook = true;
  }
  co_await eng::Wait(kAfterGoalKick);
  HetNem = false;
}

void GKA::PrePass(int sh) {
  if (GkShoot* gk = Kicker()) {
    gk->pass = sh == 1;
    gk->passLong = sh == 2;
    gk->shoot = sh != 1 && sh != 2;
  }
  PreF = true;
}

void GKA::SPass() {
  PreF = false;
  if (match) match->isPlay = true;
}

GKA::PenaltyDive GKA::AutoPenaltyDive(int c, bool benT) {
  // His right (`NhayP`) is −z when he faces +x (`BenT`) and +z otherwise.
  auto dive = [](int side, float z) { return PenaltyDive{side, true, {0, kPenaltyRise, z}}; };
  switch (c) {
    case 1: return dive(+1, benT ? -kFarMinusZ : kFarPlusZ);
    case 2:
    case 6: return dive(+1, benT ? -kNear : kNear);
    case 3:
    case 5: return dive(-1, benT ? kNear : -kNear);
    case 4: return dive(-1, benT ? kFarPlusZ : -kFarMinusZ);
    default: return {};  // one in seven: he stays in the middle
  }
}

GKA::PenaltyDive GKA::ArrowPenaltyDive(float g, bool benT) {
  // The arrow gives the world z; his facing gives the side: facing +x, +z is
  // on his left.
  const int towardsPlusZ = benT ? -1 : +1;
  auto dive = [](int side, float z) { return PenaltyDive{side, true, {0, kPenaltyRise, z}}; };
  if (g <= 30.0f) return dive(towardsPlusZ, kFarPlusZ);
  if (g <= 70.0f) return dive(towardsPlusZ, kNear);
  if (g < 110.0f) return {};
  if (g < 150.0f) return dive(-towardsPlusZ, -kNear);
  return dive(-towardsPlusZ, -kFarMinusZ);
}

void GKA::DiveBy(const PenaltyDive& d) {
  if (d.side > 0) NhayP();
  if (d.side < 0) NhayT();
  if (d.moves && mybody) mybody->SetVelocity(d.velocity);
}

eng::Routine GKA::BatPenAuto() { return PenaltySave(random().Range(0, 7)); }

eng::Routine GKA::BatPenTheoArrow() { return PenaltySave(-1); }

eng::Routine GKA::PenaltySave(int draw) {
  HetNem = true;
  const bool byArrow = draw < 0;
  if (byArrow && ArowBB) ArowBB->SetActive(false);
  co_await eng::Wait(kPenaltyReaction);
  DiveBy(byArrow ? ArrowPenaltyDive(gocPen, BenT) : AutoPenaltyDive(draw, BenT));
  co_await eng::Wait(kPenaltyPush);
  if (mybody) mybody->SetVelocity({0, mybody->velocity().y, 0});
  co_await eng::Wait(kPenaltyRecovery);
  HetNem = false;
}
