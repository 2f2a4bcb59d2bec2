#pragma once
// A sphere of `radius` around `center` (object space). The largest axis of the
// object's world scale scales the radius.

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  ENG_COMPONENT(SphereCollider)

  float radius = 0.5f;

  // World radius after the object's scale.
  float worldRadius() const;

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v(radius);
  }

 protected:
  btCollisionShape* BuildShape(Vector3 scale) const override;
  Vector4 ShapeSizes() const override { return {radius, 0, 0, 0}; }
};

}  // namespace eng
