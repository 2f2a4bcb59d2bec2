#pragma once
// The outfield player's header volume, round head and shoulders, parked
// under the pitch outside the "header" state. When the ball enters it the
// heading player becomes its holder and last toucher, the power is twice his
// charged `Forcee`, and the ball goes straight along x toward the goal his
// side attacks (down at it from the attacked half, up and away from his own,
// with the header's sound); his waiting shot is used up. Kind flags and the
// ball's arrow are not touched.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Heading : public eng::Component {
 public:
  ENG_COMPONENT(Heading)

  float Luc = 0;  // the header's power, taken at the contact
  eng::Ref<eng::GameObject> Bo;   // the heading player
  eng::Ref<eng::GameObject> Fro;  // not read
  eng::Ref<eng::GameObject> Go;   // not read

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Luc, Bo, Fro, Go);
  }

  void OnTriggerEnter(eng::Collider& other) override;
};
