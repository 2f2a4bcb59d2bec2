#pragma once
// The keeper's kicking volume (tag "pass"): throws, passes, long kicks and
// shots when the ball enters it, armed by the keeper's distribution (kind
// flags and `Luc`). The contact clamps `Luc` to [4, 7] and writes it back,
// then runs each armed launch in the order throw, pass, long kick, shot and
// clears its flag; with several armed the last stands. A throw follows the
// keeper's own aim line `Fro` → `Go`; the kicks follow the ball's set-piece
// arrow while it shows (and hide it), else the same line.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GkShoot : public eng::Component {
 public:
  ENG_COMPONENT(GkShoot)

  float Luc = 0;           // launch power, clamped to [4, 7] at the contact
  bool throww = false;     // one-shot launch kinds
  bool pass = false;
  bool passLong = false;
  bool shoot = false;
  eng::Ref<eng::GameObject> Bo;   // the keeper
  eng::Ref<eng::GameObject> Fro;  // tail of the keeper's aim line
  eng::Ref<eng::GameObject> Go;   // head of that line

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Luc, throww, pass, passLong, shoot, Bo, Fro, Go);
  }

  void OnTriggerEnter(eng::Collider& other) override;
};
