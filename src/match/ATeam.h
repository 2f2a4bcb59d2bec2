#pragma once
// One side's team logic, on every club object.
//
// Outside a match only the fields are used: the pre-match screens and the
// match set-up write `AI` and `Autom` on the club objects, and the simulated
// fixtures keep their score in `goalF` / `goalA` until the round is saved.
// In a match the side object (the clone of a club object) runs this
// component; its match behaviour lives with the rest of the match code.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ATeam : public eng::Component {
 public:
  ENG_COMPONENT(ATeam)

  bool AI = false;       // the computer plays this side
  bool Autom = false;    // the side plays without user input (the user watches)
  bool TA = false;       // the side has, or last had, the ball
  bool TGK = false;      // a keeper holds the ball
  bool GetFoul = false;  // the side takes the pending free kick or penalty (shoot-out: kicks next)
  bool ConB = false;     // the side uses its with-ball formation layouts
  bool BenTrai = false;  // the side defends the goal at negative x
  bool KickOf = false;   // the side kicks off the match
  eng::Ref<eng::GameObject> Bong;     // the ball
  eng::Ref<eng::GameObject> Formatt;  // carries the side's formation component
  eng::Ref<eng::GameObject> Control;  // template of the touch controls
  eng::Ref<eng::GameObject> CauDK;    // the side's active player
  std::vector<eng::Ref<eng::GameObject>> CauThu = std::vector<eng::Ref<eng::GameObject>>(11);  // on the pitch; 10 the keeper
  bool DcTim = false;    // request: pick the active player from the predicted ball
  bool DcTimGN = false;  // request: pick the player nearest to the ball
  eng::Ref<eng::GameObject> LineFree;  // free-kick defence spots
  eng::Ref<eng::GameObject> CameraM;   // the main camera
  eng::Ref<eng::GameObject> YouGoal;   // marker of the goal the side attacks
  eng::Ref<eng::GameObject> MyGoal;    // marker of the goal the side defends
  eng::Ref<eng::GameObject> throwIn;   // the side's throw-in point
  eng::Ref<eng::GameObject> cornerIn;  // the side's corner point
  eng::Ref<eng::GameObject> PenIN;     // penalty spot in front of the attacked goal
  eng::Ref<eng::GameObject> FreeIn;    // the side's free-kick point
  eng::Ref<eng::GameObject> OffS;      // the side's offside line (its x)
  eng::Ref<eng::GameObject> Celeb;     // where team-mates run after a goal
  int goalF = 0;         // goals for in the club's simulated fixture
  int goalA = 0;         // goals against in the club's simulated fixture
  float tKoBong = 0.0f;  // seconds the ball has been held by the other side (self-playing side)
  float xOff = 0.0f;     // x of the other side's offside line

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(AI, Autom, TA, TGK, GetFoul, ConB, BenTrai, KickOf, Bong, Formatt, Control, CauDK, CauThu, DcTim, DcTimGN,
      LineFree, CameraM, YouGoal, MyGoal, throwIn, cornerIn, PenIN, FreeIn, OffS, Celeb, goalF, goalA, tKoBong, xOff);
  }

 private:
  int dpn = 0;  // index into CauThu of the next shoot-out taker
};
