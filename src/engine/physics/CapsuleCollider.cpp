/*
 * Scales the capsule's sizes to world units and allocates the Bullet capsule class matching its
 * axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace eng {

btCollisionShape* CapsuleCollider::BuildShape(Vector3 scale) const {
  int axis = direction == 0 || direction == 2 ? direction : 1;
  // A mirrored axis has a negative scale; only its size counts.
  Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  float along = s[axis];
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // The floor keeps a zero scale from giving a zero radius. Radius 0.5, height 2, scale (1, 2, 3)
  // along y: r 1.5, straight 1.
  float r = std::max(radius * across, 1e-4f);
  // Bullet's height is the straight part between the two caps.
  float straight = std::max(height * along - 2.0f * r, 0.0f);
  switch (axis) {
    case 0: return new btCapsuleShapeX(r, straight);
    case 2: return new btCapsuleShapeZ(r, straight);
    default: return new btCapsuleShape(r, straight);
  }
}

}  // namespace eng
