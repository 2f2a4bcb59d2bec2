#pragma once
// A capsule around `center`: `height` is the full length tip to tip (clamped to
// at least 2 × radius), along the object's x, y or z axis (`direction` 0, 1, 2;
// other values read as y). The axis' scale scales the height, the larger of the
// other two the radius.

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
 public:
  ENG_COMPONENT(CapsuleCollider)

  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v(radius, height, direction);
  }

 protected:
  btCollisionShape* BuildShape(Vector3 scale) const override;
  Vector4 ShapeSizes() const override { return {radius, height, static_cast<float>(direction), 0}; }
};

}  // namespace eng
