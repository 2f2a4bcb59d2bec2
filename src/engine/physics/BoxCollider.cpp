#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace eng {

btCollisionShape* BoxCollider::BuildShape(Vector3 scale) const {
  btVector3 half(std::max(std::fabs(size.x * scale.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y * scale.y) * 0.5f, 1e-4f),
                 std::max(std::fabs(size.z * scale.z) * 0.5f, 1e-4f));
  auto* box = new btBoxShape(half);
  // Bullet keeps a collision margin inside the box (0.04 by default); the
  // goal's net boxes are only 0.06 thick, so the margin must shrink with them.
  float smallest = std::min(half.x(), std::min(half.y(), half.z()));
  box->setMargin(std::min(0.01f, smallest * 0.5f));
  return box;
}

}  // namespace eng
