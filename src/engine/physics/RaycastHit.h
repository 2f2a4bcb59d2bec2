#pragma once
// The first collider met by a line cast.

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body; null when static
  Vector3 point{};
  Vector3 normal{};     // surface normal at `point`, facing the cast's start
  float distance = 0.0f;  // from the cast's start
};

}  // namespace eng
