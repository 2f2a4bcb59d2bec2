#pragma once
// An axis-aligned box (in object space) of full edge lengths `size` around
// `center`, scaled per axis by the object's world scale.

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  ENG_COMPONENT(BoxCollider)

  Vector3 size{1, 1, 1};

  void Fields(FieldVisitor& v) override {
    Collider::Fields(v);
    v(size);
  }

 protected:
  btCollisionShape* BuildShape(Vector3 scale) const override;
  Vector4 ShapeSizes() const override { return {size.x, size.y, size.z, 0}; }
};

}  // namespace eng
