#pragma once
// The outfield player's header volume, round head and shoulders, parked
// outside the "header" state. Its launch is the kick model's issue; today it
// holds its fields.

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
};
