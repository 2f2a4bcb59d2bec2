/*
 * Sizes a sphere by a single scale factor, so it stays round under uneven scale.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

namespace {
// Signs are dropped, so a mirrored scale of (-3, 1, 2) gives 3.
float LargestAxis(Vector3 s) { return std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z))); }
}  // namespace

float SphereCollider::worldRadius() const { return radius * LargestAxis(transform()->lossyScale()); }

// At zero scale the shape keeps a radius of 1e-4, while worldRadius() returns 0.
btCollisionShape* SphereCollider::BuildShape(Vector3 scale) const {
  return new btSphereShape(std::max(radius * LargestAxis(scale), 1e-4f));
}

}  // namespace eng
