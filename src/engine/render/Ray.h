#pragma once
// A half-line: an origin and a unit direction (as cameras cast through the
// screen). `GetPoint(d)` is the point d world units along it.

#include "engine/core/Math.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
