#pragma once
// The keeper's kicking volume (tag "pass"): throws, passes, long kicks and
// shots when the ball enters it, armed by the keeper's distribution. Its
// launches are the kick model's issue; today it holds its fields.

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
};
