#pragma once
// The user's touch controls for the side he plays: a joystick, three
// buttons, a power bar over the controlled player and the aim arrows. They
// steer one player at a time, `playe` (an outfield player or the keeper),
// which only the side changes. Cloned from its template by the side's start
// when the user plays the side (which writes `teamAa`); a match has at most
// one. The mouse stands in for touch, and the keyboard's arrow keys may push
// the stick too.
//
// Each frame (`Update`): the panel shows only while the match runs, unpaused
// and outside a replay; an out-of-play ball ends the chase; with a
// controlled player, the chase runs him at the ball, the pushed stick shows
// and turns his aim arrow (or the keeper's penalty arrow, or the ball's
// set-piece arrow) and turns and runs him along it once his facing is within
// 45°, and the power bar shows his charge; then the stick's heading `Gocc`
// is worked out for the next frame, the panel's pass and long-pass buttons
// hide at a penalty, and the development keys act. After every other
// component (`LateUpdate`) the power bar follows the controlled player on
// the screen.
//
// The six button handlers and `TimGN` are public: the panel's buttons call
// them through `ControllButton`, the development keys directly. With no
// controlled player they do nothing (but releasing the pass button still
// ends the chase). The keeper's column needs a pending goal kick.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "match/ATeam.h"

class Replayer;
class PlaA;
class GKA;
class Bongg;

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

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Joystick: a press or a drag on the base sets the deflection and moves
  // the knob; a point that cannot be placed in the base changes nothing.
  void OnStickDrag(const eng::PointerEvent& e);
  // The pointer left the base: the stick is centred.
  void OnStickUp();

  // Buttons, press and release.
  void PrePass();
  void SPass();
  void PrePassL();
  void SPassL();
  void PreShot();
  void SShot();
  // Asks the side for another controlled player (not with the ball at his feet).
  void TimGN();
  // At a throw-in the arrow points back into the pitch, 25° or more off the line.
  void GocKhiThrow();

  // The stick's deflection for a point `local` (from the base's centre) in a
  // base of `size`: −1 to 1 across it, at most length 1.
  static eng::Vector3 DeflectionOf(eng::Vector2 local, eng::Vector2 size);
  // The heading of a deflection in degrees: 0 up, +90 right, −90 left, ±180 down; 0 when centred.
  static float HeadingOf(eng::Vector3 input);
  // `Gocc` limited for a thrower standing at `z`.
  static float ThrowInHeading(float gocc, float z);
  // The power bar's fill for a charge against its ceiling; full when the
  // ceiling is not positive and anything is charged.
  static float PowerFraction(float force, float max);

 private:
  void ReadArrowKeys();
  void DevelopmentKeys(PlaA* p);
  void PlaceKnob();
  void ShowPowerBar(float force, float max);
  void HidePowerBar(bool resetFill);
  Bongg* Ball() const;
  bool BallLoose() const;

  eng::Ref<eng::GameObject> Plla;  // the controlled player's model
  eng::Ref<MatchMa> match;
  eng::Ref<Replayer> repp;
  bool keysSteer_ = false;  // the arrow keys, not a pointer, hold the stick
};
