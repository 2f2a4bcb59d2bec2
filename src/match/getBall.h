#pragma once
// A pick-up volume: the outfield player's `Hold`, the keeper's `NhanBall`.
// When the ball enters it the ball becomes held at `BoBall`, whoever held it
// before: its loose-ball force goes off, its body turns dynamic at rest.
// Whether a player may take the ball at all is decided by enabling and
// disabling the volume. The holding point must be a direct child of this
// object, which is a direct child of the player object: the ball finds its
// holder two levels up.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class getBall : public eng::Component {
 public:
  ENG_COMPONENT(getBall)

  eng::Ref<eng::GameObject> BoBall;  // the holding point

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(BoBall);
  }

  void OnTriggerEnter(eng::Collider& other) override;
};
