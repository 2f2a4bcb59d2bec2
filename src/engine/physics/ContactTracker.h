#pragma once
// Turns each step's touching pairs into Enter/Stay/Exit callbacks. Private to
// the physics module (PhysicsWorld owns one).
//
// Pairs are keyed by the two colliders' creation indices (older first) and kept
// sorted, so callbacks come in the same order on every run. The Refs and
// registration serials kept with last step's pairs mean a collider that left
// the world (disabled, destroyed) never gets a callback for them.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

class Collider;

class ContactTracker {
 public:
  // A pair found touching in this step. `points` have normals pointing from b
  // towards a; `relativeVelocity` is a's body velocity minus b's.
  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;  // the bodies they belong to, null when static
    Rigidbody* bodyB = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;
    Vector3 relativeVelocity{};
  };

  ContactTracker();

  // An empty list for a Touch's points, with the capacity of one an earlier
  // step let go of: solid contacts allocate nothing once the game runs.
  std::vector<ContactPoint> TakePoints();
  // Takes back a list from TakePoints that went unused (or a used one's room).
  void Recycle(std::vector<ContactPoint>& points);
  void Add(Touch t);
  // Diffs this step's touches against the last step's and runs the callbacks.
  void Dispatch();
  // Drops every pair with `c`, silently (it is leaving the world).
  void Forget(const Collider& c);

 private:
  struct Pair {
    std::uint64_t ka = 0, kb = 0;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    std::uint32_t serialA = 0, serialB = 0;
    bool trigger = false;
  };
  struct Current {
    std::uint64_t ka = 0, kb = 0;
    Touch touch;
  };
  struct Key {
    std::uint64_t ka = 0, kb = 0;
    std::size_t index = 0;  // into current_
  };
  enum class Phase { Enter, Stay, Exit };

  // Still in the world under the same registration.
  static bool Live(const Collider* c, std::uint32_t serial);
  void Deliver(Phase phase, const Pair& p, const Touch* t);

  std::vector<Current> current_;
  std::vector<Pair> previous_;
  // Working lists kept between steps for their capacity.
  std::vector<Current> scratchNow_;
  std::vector<Key> order_;
  std::vector<Pair> scratchNext_, scratchBefore_;
  std::vector<std::vector<ContactPoint>> sparePoints_;
  Collision scratchCollision_;
};

}  // namespace eng
