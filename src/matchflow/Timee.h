#pragma once
// Sets the game speed (the global time scale) to `t` each time its object
// is shown, so a panel that carries it stills or resumes the game by
// appearing.

#include "engine/core/Component.h"

class Timee : public eng::Component {
 public:
  ENG_COMPONENT(Timee)

  float t = 1;  // the time scale to set

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(t);
  }

  void OnEnable() override;
};
