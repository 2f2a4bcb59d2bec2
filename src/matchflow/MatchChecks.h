#pragma once
// What must hold in a running match after every frame, checked when a run
// asks for it (`--check`; the soak always does):
// - at most one active player a side;
// - every player and keeper on the pitch within his height clamp (while his
//   own logic, which applies it, runs: the ceremony stands the winners'
//   keeper on the podium with his switched off);
// - every stamina within the record's 0 to 100 (a frame's change past an
//   end is allowed: the match puts it back the frame after);
// - no position or velocity that is not a finite number (players, keepers,
//   officials, the ball);
// - the ball within its clamp (held to it before each physics step, so the
//   step itself may carry it past by its own travel, no more);
// - a pending throw-in, corner, goal kick, free kick or penalty taken (the
//   ball in play again) within the time the match's own set-up, the
//   computer taker's wait and the kick need, with a margin;
// - each side's score equal to its entries in the scorer list, and its
//   shoot-out score to its scored kicks;
// - no more than five substitutions or three sent off a side.
//
// `Gather` reads the scene into a snapshot (allocation-free once the match
// is found: the bodies go into fixed room) and `Check` tests one; `Run` does
// both. A break is one line naming the invariant and what broke it; the run
// adds the frame and the seed. Clamps and limits come from the match's
// values, never from copies.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class MatchMa;
class MatchValues;
class PausM;

struct MatchSnapshot {
  enum class Role : std::uint8_t { Player, Keeper, Official };
  struct Body {
    Role role = Role::Player;
    int side = -1;              // 0 side A, 1 side B, -1 an official
    const char* name = "";      // for the line; valid while the frame's objects stand
    eng::Vector3 position{}, velocity{};
    bool clamped = false;       // his own logic runs, and with it his height clamp
    bool hasStamina = false;
    float stamina = 100;        // the record's, 0 to 100
  };
  struct Side {
    int active = 0;        // players marked as the side's active player
    int goals = 0;         // the match's score
    int listedGoals = 0;   // the scorer list's entries for the side
    int shootOutGoals = 0;
    int shootOutScored = 0;  // scored kicks in the shoot-out's record
    int substitutions = 0;
    int sentOff = 0;
  };
  enum Pending { kThrowIn, kCorner, kGoalKick, kFreeKick, kPenalty, kPendingKinds };

  static constexpr int kMaxBodies = 48;

  double time = 0;  // scaled seconds
  bool isStart = false, isPlay = false;
  std::array<bool, kPendingKinds> pending{};
  bool hasBall = false;
  eng::Vector3 ballPosition{}, ballVelocity{};
  std::array<Side, 2> sides{};
  std::array<Body, kMaxBodies> bodies{};
  int bodyCount = 0;
};

// The bounds the checks hold a match to.
struct MatchCheckLimits {
  float playerMinHeight = 0, playerMaxHeight = 0;
  float keeperMinHeight = 0, keeperMaxHeight = 0;
  float ballClampX = 0, ballClampZ = 0;
  static constexpr float kStaminaMin = 0, kStaminaMax = 100;
  // Stamina crosses an end for one frame before it is put back; a frame
  // changes it by a few hundredths at most.
  static constexpr float kStaminaSlack = 0.1f;
  static constexpr int kMaxSubstitutions = 5, kMaxSentOff = 3;
  // Clamps are applied in the frame; the next physics step may carry a body
  // past one by a hair before the clamp brings it back.
  static constexpr float kSlack = 1e-3f;

  static MatchCheckLimits From(const MatchValues& values);
  // Scaled seconds from a dead ball of the kind to the ball in play again.
  static double RestartSeconds(MatchSnapshot::Pending kind);
};

const char* PendingName(MatchSnapshot::Pending kind);

class MatchChecks {
 public:
  explicit MatchChecks(const MatchCheckLimits& limits) : limits_(limits) {}

  // The scene's match into `out`; false when the scene holds no match.
  bool Gather(eng::Scene& scene, MatchSnapshot& out);
  // The first invariant `s` breaks, as one line; empty when all hold.
  // Keeps the pending restarts' start times from one call to the next.
  std::string Check(const MatchSnapshot& s);
  // Gather and Check; empty when all hold or there is no match.
  std::string Run(eng::Scene& scene);

 private:
  void GatherSide(const MatchMa& m, int side, MatchSnapshot& out);
  void AddBody(MatchSnapshot& out, MatchSnapshot::Role role, int side, const eng::GameObject& g);

  MatchCheckLimits limits_;
  MatchSnapshot snapshot_;
  eng::Ref<MatchMa> match_;
  eng::Ref<PausM> flow_;
  // The players seen on the pitch so far, each side: those beyond the
  // eleven came on as substitutes.
  static constexpr int kMaxSeen = 32;
  std::array<std::array<eng::Ref<eng::GameObject>, kMaxSeen>, 2> seen_{};
  std::array<int, 2> seenCount_{};
  std::array<double, MatchSnapshot::kPendingKinds> pendingSince_{};
  std::array<bool, MatchSnapshot::kPendingKinds> wasPending_{};
};
