#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other side of a contact between
// two solid colliders, seen from the receiving side. Valid only during the
// callback (the pointers are not kept by the engine).
//
// - `normal` points from the other collider towards the receiver (the way the
//   receiver is pushed); `point` is the deepest contact point.
// - `relativeVelocity` is the receiver's body velocity minus the other body's,
//   both taken before the step that made the contact (a static side counts as
//   still), so it tells how hard the two met.
// - Exit carries no contact points.

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;  // negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // its body; null when it is static
  Collider* thisCollider = nullptr;  // the receiver's collider in this contact
  Vector3 point{};
  Vector3 normal{};
  Vector3 relativeVelocity{};
  std::vector<ContactPoint> contacts;
};

}  // namespace eng
