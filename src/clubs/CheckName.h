#pragma once
// A tool for the authors of the club data, placed in a scene: Space lists in
// the log every pair of players of one club wearing the same shirt text, then
// "Done!"; S writes the house sponsor layout into all 80 clubs. Two more
// checks (namesakes across clubs, the players' club names) exist for use
// from code. It keeps no state and does nothing when its scene starts.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CheckName : public eng::Component {
 public:
  ENG_COMPONENT(CheckName)

  eng::Ref<eng::GameObject> AllT;  // the object carrying the registry

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(AllT);
  }

  void Update() override;

  // Duplicate shirt texts within each club; each pair is logged from both sides.
  void CheckSoAo();
  // The house sponsor layout on every club.
  void dienTT();
  // Players of the same name in two clubs.
  void Check();
  // Every player of the competition's clubs gets his club's name.
  void CheckCLB();
};
