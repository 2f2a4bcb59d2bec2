#pragma once
// A goal's visual net: a cloth pushed by the ball. Once the ball exists its
// sphere collider becomes the cloth's only collider. The net stops nothing:
// the goal's static boxes do.

#include "engine/core/Component.h"
#include "engine/physics/SphereCollider.h"

class LuoiBall : public eng::Component {
 public:
  ENG_COMPONENT(LuoiBall)

  eng::Ref<eng::SphereCollider> bongB;  // the ball's sphere collider

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(bongB);
  }

  void Awake() override { pa = true; }
  void Update() override;

 private:
  bool pa = false;  // the collider still has to be handed to the cloth
};
