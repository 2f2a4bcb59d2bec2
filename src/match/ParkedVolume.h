#pragma once
// A body volume a clip moves: the kick, header and tackle volumes wait at a
// park place under the pitch outside their clip's window, where nothing they
// listen for can reach them. Parked, the volume's collider is off, so the
// physics neither carries it along with its player nor looks for its pairs;
// it is on again in the fixed step it stands anywhere else. The check runs
// just before each physics step, on the place the last animation (or game
// code) left, which is the place the step would have used.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class ParkedVolume : public eng::Component {
 public:
  ENG_COMPONENT(ParkedVolume)

  eng::Vector3 park;  // the local place the volume waits at

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(park);
  }

  void FixedUpdate() override;

 private:
  eng::Ref<eng::Collider> volume_;  // the object's own collider, found once
};
