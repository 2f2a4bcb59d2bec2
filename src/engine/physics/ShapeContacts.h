#pragma once
// Closed-form contacts for the pairs a match makes most: a player's capsule on
// the ground, the boards and the goal boxes, and the ball against a player.
// Bullet's general convex test (GJK, with EPA when the shapes overlap) took
// about a third of each step on these; these are exact and a few dozen
// operations each. Private to the physics module, which registers them with
// Bullet's dispatcher (PhysicsContactAlgorithms.cpp); plain math here so that
// tests can check them.

#include "engine/core/Math.h"

namespace eng {

// The closest approach of two shapes: `normal` points from the second shape
// to the first, `onSecond` lies on the second shape's surface, `distance` is
// the gap between the surfaces (negative: how deep they overlap).
struct ShapeContact {
  Vector3 normal;
  Vector3 onSecond;
  float distance = 0.0f;
};

// A capsule (the segment from a to b, radius r) and a box centred at the
// origin with half extents `half`, all in the box's own space.
ShapeContact CapsuleBoxContact(Vector3 a, Vector3 b, float r, Vector3 half);
// The same by the general walk over the pieces between the segment's face
// crossings, which CapsuleBoxContact leaves out for an upright segment over
// the top face (the same bits either way).
ShapeContact CapsuleBoxContactByPieces(Vector3 a, Vector3 b, float r, Vector3 half);
// A sphere and a capsule (the segment from a to b, radius rc), in one space.
ShapeContact SphereCapsuleContact(Vector3 centre, float rs, Vector3 a, Vector3 b, float rc);

}  // namespace eng
