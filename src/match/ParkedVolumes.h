#pragma once
// The body volumes clips move: the kick, header and tackle volumes wait at a
// park place under the pitch outside their clip's window, where nothing they
// listen for can reach them. Parked, a volume's collider is off, so the
// physics neither carries it along with its player nor looks for its pairs;
// it is on again in the fixed step it stands anywhere else. The check runs
// just before each physics step, on the place the last animation (or game
// code) left, which is the place the step would have used. One component a
// player looks after all his volumes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class ParkedVolumes : public eng::Component {
 public:
  ENG_COMPONENT(ParkedVolumes)

  eng::Vector3 park;                              // the local place they wait at
  std::vector<eng::Ref<eng::Collider>> volumes;  // each on an object of its own

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(park, volumes);
  }

  void FixedUpdate() override;
};
