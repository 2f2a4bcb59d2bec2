#pragma once
// Counts what happens in one watched match by looking at it after every
// frame, the way a spectator keeps a tally: it changes nothing in the match.
//
// - A header is a loose ball whose holder's header volume is out (not
//   parked); in the attacked penalty area's depth it is a shot.
// - A kick is a kicking volume (an outfield foot or a keeper's) whose armed
//   kind was set after one frame and cleared after the next: the volumes
//   clear their kind only when they launch the ball. A shot is an armed
//   shot from the attacked half (from the own half, the computer's
//   clearance); every other kind (pass, long pass, cross, throw) is a pass.
// - A pass is completed when the next player to hold the ball, or to kick
//   it first time, is of the passer's side; it fails when an opponent does,
//   or when play stops first.
// - A shot is a goal when the shooter's side scores before the next kick or
//   pick-up; a save when the other side's keeper then holds the ball, or
//   touched it on its way (it passed within his reach) and no goal followed.
// - Possession counts the frames of play in which each side had the ball
//   last (`ATeam.TA`).
// - A restart is the rising edge of its pending flag, counted for the side
//   that takes it (a kick-off: the side whose taker first holds the ball).
// - A dive is a keeper's model entering a diving state; a shot on target is
//   one whose flight, followed straight from the kick, crosses the goal
//   line inside the posts and under the bar (or that scored).
// - A kick is blocked when, 4 frames after its launch was seen, the ball is
//   loose with less than 30 % of its launch pace: it ran into a body.
// - Nothing of a shoot-out is counted.
// - A stall is a stretch of 10 s of play in which the ball neither moved 1
//   nor changed holder: somebody is stuck.

#include <cstdio>
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class ATeam;
class MatchMa;

struct SideTally {
  int shots = 0;       // from the attacked half, headers at goal included
  int clearances = 0;  // the same kick from the own half
  int goals = 0;   // from the score
  int saves = 0;   // made by this side's keeper
  int passes = 0;  // tried
  int completed = 0;
  long possessionFrames = 0;
  int onTarget = 0;  // shots that scored or were going in
  int headers = 0;   // every header, at goal or not
  int dives = 0;     // by this side's keeper
  int throwIns = 0, corners = 0, goalKicks = 0, freeKicks = 0, penalties = 0;  // taken by this side
  int stalls = 0;    // 10 s of play with the ball and its holder unchanged
  int blocked = 0;   // kicks that lost most of their pace at once, the ball still loose
};

class MatchTally {
 public:
  // Call after every frame while the match scene runs.
  void Observe(eng::Scene& scene);
  const SideTally& side(int i) const { return sides_[i]; }
  bool kickedOff() const { return kickedOff_; }
  // Prints every kick, pick-up and outcome with its frame to `out`.
  void Trace(std::FILE* out) { trace_ = out; }

 private:
  enum class Pending { None, Pass, Shot };
  struct Armed {
    bool any = false;
    bool shot = false;
  };
  // 0 for side A, 1 for side B, -1 for neither.
  int SideOfPlayer(const eng::GameObject* player) const;
  void Kick(int side, bool shot);
  void Held(int side, bool keeper);
  void Resolve(int nextSide, bool nextIsKeeperHolding);
  void Restarts(const MatchMa& m);
  void Dives(eng::Scene& scene);
  void Stalls(bool inPlay, const eng::GameObject* holder);
  // Whether a ball at `p` moving at `v` reaches the goal side `side` attacks
  // inside the posts and under the bar, on a straight line.
  bool GoingIn(int side, eng::Vector3 p, eng::Vector3 v) const;

  eng::Ref<MatchMa> match_;
  eng::Ref<ATeam> teams_[2];
  std::map<const void*, Armed> armed_;  // by kicking volume
  SideTally sides_[2];
  int goals_[2] = {0, 0};
  eng::Ref<eng::GameObject> holder_;
  eng::Ref<eng::GameObject> header_;  // the header last seen, so one header counts once
  Pending pending_ = Pending::None;
  int pendingSide_ = -1;
  bool keeperTouched_ = false;  // the pending shot passed within the other keeper's reach
  int graceFrames_ = -1;        // frames left for a goal after play stopped on a shot
  bool wasInPlay_ = false;
  bool kickedOff_ = false;
  std::FILE* trace_ = nullptr;
  long frame_ = 0;
  eng::Vector3 ballAt_{};
  bool pendingOnTarget_ = false;  // the pending shot's first flight was going in
  int shotCheckFrames_ = 0;       // frames after a shot until its flight is read
  bool flags_[5] = {};            // throw-in, corner, goal kick, free kick, penalty last frame
  std::map<const void*, bool> diving_;  // by keeper
  eng::Vector3 stallAt_{};
  const void* stallHolder_ = nullptr;
  long stallFrames_ = 0;
  int restartKind_ = -1;
  int kickSide_ = -1;      // the last kick's side, while its pace is watched
  int kickFrames_ = 0;     // frames since it was seen
  float kickPace_ = 0.0f;  // its launch pace, |v| in the ground plane  // the restart whose first kick is awaited
  static constexpr const char* kRestartNames[5] = {"throw-in", "corner", "goal kick", "free kick", "penalty"};
};
