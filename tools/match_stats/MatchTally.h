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
};
