#pragma once
// The user's touch controls for the side he plays: joystick, three buttons,
// power bar and aim arrows, steering one player at a time (`playe`). Cloned
// from its template by the side's start when the user plays the side; a
// match has at most one. The controls themselves are the touch-controls
// issue's; today the component holds its fields, which the side writes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/ATeam.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

class Replayer;

class Controll : public eng::Component {
 public:
  ENG_COMPONENT(Controll)

  eng::Ref<eng::Image> bgImg;        // the joystick's base
  eng::Ref<eng::Image> jsImg;        // its knob
  eng::Vector3 InputDirection{};     // stick deflection: x right, z up, length ≤ 1
  eng::Ref<eng::GameObject> playe;   // the controlled player (outfield or keeper)
  eng::Ref<eng::GameObject> Bong;    // the ball
  bool follow = false;               // the user chases the ball
  eng::Ref<eng::GameObject> ConTr;   // the control panel
  eng::Ref<eng::GameObject> Luc;     // the power bar
  float Gocc = 0;                    // stick heading, degrees: 0 up, +90 right
  eng::Ref<ATeam> teamAa;            // the user's side

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(bgImg, jsImg, InputDirection, playe, Bong, follow, ConTr, Luc, Gocc, teamAa);
  }

 private:
  eng::Ref<eng::GameObject> Plla;  // the controlled player's model
  eng::Ref<MatchMa> match;
  eng::Ref<Replayer> repp;
};
