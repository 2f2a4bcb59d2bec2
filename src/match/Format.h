#pragma once
// One side's formation layout, on the object named by the side's
// `ATeam.Formatt`.
//
// Players do not work out where to stand: each runs to his spot, child i of
// `Forma` for `CauThu[i]`, and an animation controller on `Forma` moves the
// eleven spots into the layout drawn for the situation. This component only
// chooses the controller (with the ball `formationn[2·Forrm]`, without it
// `formationn[2·Forrm + 1]`) and the state it plays:
//   "0"            kick-off
//   "1" .. "24"    state k + 1 for the ball in zone k
//   "Corner", "Penalty" (in play), "PenaltyF" (shoot-out)
// or, at a free kick near the own goal, places the wall anchors of
// `LineFree` instead.
//
// Zones: `Khu` holds 24 markers, k = 6·row + column, under the side's
// re-faced child, so in the side's own frame column 0 lies by its own goal
// and row 0 along its left touchline. The zone of a point is the first marker
// in index order whose x and z both lie within half a zone spacing of it
// (bounds included), read from the scene each time so the markers turn with
// the ends; a point outside every window has none, and then nothing is
// played: the controller's current state (or, just after an assignment, its
// entry state) stays.
//
// Assigning the controller already held keeps its state running (the
// Animator's rule), so the per-frame re-choice during open play never
// restarts a layout. A change of `Forrm` shows at the next assignment.
// A `Forrm` without both controllers is logged once and formation 0 is used.

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/CachedComponent.h"
#include "match/MatchMa.h"

namespace eng {
class Animator;
}

class Format : public eng::Component {
 public:
  ENG_COMPONENT(Format)

  eng::Ref<eng::GameObject> Bong;       // the ball; found by its tag "ball" when created
  eng::Ref<eng::GameObject> Forma;      // the spots (children 0-10, 10 the keeper's) and their Animator
  eng::Ref<eng::GameObject> Teame;      // the side object, with its ATeam
  eng::Ref<eng::GameObject> LineFree;   // wall anchors: child 0 the wall's 3 slots, child 1 the line's 7
  std::vector<eng::ControllerPtr> formationn;                // 2F: formation F with the ball; 2F + 1 without
  std::vector<eng::Ref<eng::GameObject>> Khu = std::vector<eng::Ref<eng::GameObject>>(24);  // zone markers
  int Forrm = 0;                        // formation index F
  eng::Ref<MatchMa> match;              // found when created

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Bong, Forma, Teame, LineFree, formationn, Khu, Forrm, match);
  }

  void Awake() override;

  // Kick-off: state "0" with the ball / without it.
  void KickOFFCoBall();
  void KickOFFKoBall();
  // Open play (and the set-ups of corners and penalties): the ball's zone.
  void SetAttack();
  void SetDefend();
  // Throw-in at x `xB`: the zone of the touchline row on the ball's side.
  void SetThrowAttack(float xB);
  void SetThrowDefend(float xB);
  // Free kick at `BB`: the taking side plays a zone further up its row.
  void SetFreeKickAttack(eng::Vector3 BB);
  // The other side plays a zone two columns back, or, for a point in the two
  // columns by its own goal, places the wall a third of the way from `BB` to
  // `Goall` (its own goal marker) and shifts the line behind it.
  void SetFreeKickDefend(eng::Vector3 BB, eng::Vector3 Goall);
  // The without-ball controller, and the zone of `BB`: the set-up builds the
  // wall for columns 0 and 1. A point in no zone gives -1, which is no wall
  // zone, so the defenders shift from the ball instead of lining up on
  // anchors that this free kick never placed.
  int FreeKickDefend(eng::Vector3 BB);
  // Play in the current controller: "Corner"; "PenaltyF" during a shoot-out,
  // else "Penalty".
  void SetCorner();
  void SetPen();
  // Goal kick: the with-ball layout of zone 12 (beside the own goal), the
  // without-ball layout of zone 11 (beside the attacked one).
  void GoalKA();
  void GoalKD();

  // The zone of a world point, -1 for none.
  int ZoneOf(eng::Vector3 point) const;

 private:
  // Sets the chosen controller on `Forma`; null when there is no Animator.
  eng::Animator* Assign(bool withBall);
  void Play(const char* state);
  void PlayZone(int zone);
  void ThrowIn(bool withBall, float xB);
  // The first marker in [first, last] within the window of (x, z); only x
  // when `withZ` is false. -1 for none.
  int Search(int first, int last, float x, float z, bool withZ) const;
  void PlaceWall(eng::Vector3 BB, eng::Vector3 Goall);

  float window_ = 2.9f;  // half the zone spacing, from the match values
  int warnedForrm_ = -1;  // the out-of-range index already logged
  CachedComponent<eng::Animator> animator_;  // Forma's, set up every frame
};
