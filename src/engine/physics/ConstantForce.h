#pragma once
// A force pushed onto the Rigidbody of the same object at every fixed step
// while this component is enabled and its object active (a player's weight, the
// ball's lift while it is loose). Without a Rigidbody on the object, or on a
// kinematic one, it does nothing. Changing `force` takes effect at the next step.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class PhysicsWorld;

class ConstantForce final : public Component {
 public:
  ENG_COMPONENT(ConstantForce)

  Vector3 force{};  // newtons, world axes

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(force);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
