#pragma once
// The match manager, on the match scene's manager object beside `SelectTeam`.
//
// It holds the state every match component reads and writes directly: the
// flags below, the two sides, the ball, the officials and the score. There is
// no central loop: the ball, the rule volumes, the players, the keepers and
// the match flow set and clear the flags from their own callbacks and timed
// sequences.
//
// The scene holds the component disabled. `SelectTeam` writes `team1`,
// `team2`, `isTest`, `isKnockOUT`, `isFinal` (and clears `callB` in
// training), then enables it; the Start that follows builds the match: the pause
// menu is enabled, the stands and the ball are cloned, the kick-off is drawn,
// the two sides and the three officials are cloned (templates replaced by
// their clones), and `KickOff` starts, which 2 s later clones the out-of-play
// volumes and gives the kicking side the ball. Each frame in play it clears
// the pending-restart flags once play has resumed (a second later for the
// corner, free kick and penalty) and relays each side the other's offside x.
//
// Every template and marker named for the sides that `callA` / `callB`
// declare must be present; nothing is checked (the builder makes them).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/CachedComponent.h"

class ATeam;
class Bongg;
class CameraMove;
class MatchEvents;

class MatchMa : public eng::Component {
 public:
  ENG_COMPONENT(MatchMa)

  eng::Ref<eng::GameObject> cen;       // centre spot: the ball's spawn and kick-off place
  eng::Ref<eng::GameObject> zt;        // touchline marker at positive z
  eng::Ref<eng::GameObject> zd;        // touchline marker at negative z
  eng::Ref<eng::GameObject> checkKik;  // template of the out-of-play volumes; then its clone
  bool callA = true;                   // side A takes part
  bool callB = true;                   // side B takes part (cleared for a training match)
  eng::Ref<eng::GameObject> team1;     // side A: the chosen club object, then its clone
  eng::Ref<eng::GameObject> team2;     // side B: likewise; absent in training
  int goal1 = 0;                       // goals of side A
  int goal2 = 0;                       // goals of side B
  int goalPen1 = 0;                    // shoot-out goals of side A
  int goalPen2 = 0;                    // shoot-out goals of side B
  eng::Ref<eng::GameObject> CameraM;   // the main camera (tag "MainCamera")
  eng::Ref<eng::GameObject> KD;        // template of the stands; then its clone
  eng::Ref<eng::GameObject> bong;      // template of the ball; then the match ball
  eng::Ref<eng::GameObject> trongT;    // template of the referee; then his clone
  eng::Ref<eng::GameObject> trongTR;   // template of the right linesman; then his clone
  eng::Ref<eng::GameObject> trongTL;   // template of the left linesman; then his clone
  eng::Ref<eng::GameObject> tt;        // the referee's spawn and kick-off marker
  eng::Ref<eng::GameObject> ttR;       // the right linesman's marker
  eng::Ref<eng::GameObject> ttL;       // the left linesman's marker
  eng::Ref<eng::GameObject> gp;        // the training keeper's home spot (goal at +x)
  eng::Ref<eng::GameObject> GK2;       // template of the training keeper; then his clone

  bool isStart = false;     // a period is running
  bool isPlay = false;      // the ball is in play (the clock runs)
  bool ThrowN = false;      // throw-in pending
  bool CornerIn = false;    // corner pending
  bool GoalKick = false;    // goal kick pending
  bool FreeKick = false;    // free kick pending
  bool PenK = false;        // penalty pending; in a shoot-out, a kick is up
  bool SutLuanLuu = false;  // a penalty shoot-out is on (never cleared)
  bool isEnd = false;       // the result is decided (never cleared)
  bool isTest = false;      // training match
  bool isKnockOUT = false;  // knock-out: extra time and a shoot-out when level
  bool isFinal = false;     // final: trophy ceremony

  // Event log: the run's log when it asked for one (found at the set-up), else none.
  MatchEvents* events = nullptr;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(cen, zt, zd, checkKik, callA, callB, team1, team2, goal1, goal2, goalPen1, goalPen2, CameraM, KD, bong,
      trongT, trongTR, trongTL, tt, ttR, ttL, gp, GK2);
    v(isStart, isPlay, ThrowN, CornerIn, GoalKick, FreeKick, PenK, SutLuanLuu, isEnd, isTest, isKnockOUT, isFinal);
  }

  // The set-up runs at the Start after the first enable, so the match
  // set-up's own work (the simulated fixtures) is done before the sides are
  // cloned.
  void Start() override;
  void Update() override;

  // 2 s after the set-up: the out-of-play volumes, then the kicking side's `TA`.
  eng::Routine KickOff();
  // Each clears its flag a second later if the ball is still in play.
  eng::Routine CornerFalse();
  eng::Routine PhatFalse();
  eng::Routine PenFalse();

 private:
  void SetUp();
  void SpawnSides(bool sideAKicksOff);
  void SpawnOfficials();

  // Looked up by every frame: the sides, the camera, the ball.
  CachedComponent<ATeam> side1_, side2_;
  CachedComponent<CameraMove> camera_;
  CachedComponent<Bongg> ball_;
};
