#pragma once
// Turns each step's touching pairs into Enter/Stay/Exit callbacks. Private to
// the physics module (PhysicsWorld owns one).
//
// Pairs are keyed by the two colliders' creation indices (older first) and kept
// sorted, so callbacks come in the same order on every run. The Refs and
// registration serials kept with last step's pairs mean a collider that left
// the world (disabled, destroyed) never gets a callback for them.
//
// Most pairs touch for many steps running and most of them have nobody who
// hears their Stay (a body volume resting on the ground, heard by a root that
// only wants Enter): a pair keeps which callbacks the components of its four
// objects override, as long as the scene's components stay as they were, so
// such a step costs a few compares.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

class GameObject;
class Scene;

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

  // A solid touch to fill in where it is kept, with no points yet. Each step
  // fills the same records again, whose point lists keep their room: solid
  // contacts allocate nothing once the game runs. KeepSolid adds it, DropSolid
  // lets it go.
  Touch& NewSolid();
  void KeepSolid();
  void DropSolid();
  // A trigger touch: no points, no velocity.
  void AddTrigger(Collider* a, Collider* b, Rigidbody* bodyA, Rigidbody* bodyB);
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
    // The callbacks the components of a's object, a's body's object (when
    // another), b's object and b's body's object override, and which of
    // those components (by index) hear contacts at all, as the scene's
    // components were at `heardVersion`. Kept while none come or go (one
    // that dies bumps the version too); a pair given other colliders or
    // bodies lets it go.
    std::uint16_t hears[4] = {};
    std::uint16_t hearsAny = 0;  // all four together
    std::uint64_t hearers[4] = {};
    // Of those, the ones whose class overrides each phase's callback of the
    // pair's kind (Enter, Stay, Exit), and the four objects themselves (null
    // for a body's object that is the collider's own).
    std::uint64_t calls[3][4] = {};
    std::uint8_t callsAny[3] = {};  // bit k: calls[phase][k] is not empty
    GameObject* objects[4] = {};
    const Scene* heardScene = nullptr;  // none yet
    std::uint64_t heardVersion = 0;
    bool heardTrigger = false;
    bool heardWhole = false;  // none of the four had more components than are kept
  };
  struct Current {
    std::uint64_t ka = 0, kb = 0;
    Touch touch;
  };
  struct Key {
    std::uint64_t ka = 0, kb = 0;
    std::size_t index = 0;  // into current_
  };
  struct Arrival {
    std::uint64_t ka = 0, kb = 0;
    bool trigger = false;
  };
  enum class Phase { Enter, Stay, Exit };
  // Bullet keeps at most four points a manifold: a list with room for two
  // never grows for a pair of one body's two parts on another (a keeper's
  // arms and capsule on the ball).
  static constexpr std::size_t kManifoldPoints = 4;

  // Still in the world under the same registration.
  static bool Live(const Collider* c, std::uint32_t serial);
  // The next record of `current_` to fill, its points cleared.
  Current& Next();
  static std::uint16_t Handles(Phase phase, bool trigger);
  // Nobody on the pair hears `handles`, by what the pair keeps, which still
  // holds.
  static bool Silent(const Pair& p, std::uint16_t handles);
  // What the pair keeps still holds.
  static bool Heard(const Pair& p);
  // Looks through the pair's four objects again.
  static void Listen(Pair& p, Collider& a, Rigidbody* bodyA, Collider& b, Rigidbody* bodyB);
  void Deliver(Phase phase, Pair& p, const Touch* t);
  // A trigger delivery through what the pair keeps (which holds, and someone
  // hears `phase`), while no collider has left the world.
  void DeliverKept(Phase phase, Pair& p, const Touch* t);
  // The side heard first.
  static int First(const Pair& p, const Collider& a, const Collider& b);
  // The callbacks of a delivery from side `s` (0: the side heard first),
  // object `k` and its component `from` on; `a`, `b` and their bodies as the
  // delivery took them.
  struct Sending {
    Collider* a;
    Collider* b;
    Rigidbody* bodyA;
    Rigidbody* bodyB;
    int first;  // the side heard first
  };
  void Send(Phase phase, Pair& p, const Touch* t, const Sending& d, int s, int k, std::size_t from);
  // Takes the touch's colliders and bodies into a pair that goes on from the
  // last step (or a new one).
  static void TakeTouch(Pair& p, const Current& c);

  // This step's touches are the first `used_` records; the rest wait, with
  // their point lists' room, for a step with more.
  std::vector<Current> current_;
  std::size_t used_ = 0;
  std::vector<Pair> previous_;
  // Working lists kept between steps for their capacity.
  std::vector<std::size_t> unique_;  // into current_, one a pair, in key order
  // This step's touches in key order, and the keys they came in, in the
  // order they came (kept: the next step's touches may come the same way).
  std::vector<Key> order_;
  std::vector<Arrival> arrival_;
  std::vector<Pair> scratchNext_, scratchBefore_;
  // The last step's touches had a key each, and `previous_` holds one pair for
  // each of them in `unique_`'s order: touches that come as they came then
  // are those pairs again, each of the same kind.
  bool carried_ = false;
  Collision scratchCollision_;
  // While the callbacks run: the lists above are in use, and a collider
  // leaving the world then is silenced by its serial, not dropped from them.
  bool dispatching_ = false;
  // Colliders that left the world so far (every one passes Forget), and the
  // count when every pair being delivered had both colliders in it: while
  // the two agree, all of them still have.
  std::uint64_t departures_ = 0;
  static constexpr std::uint64_t kUnsettled = ~std::uint64_t{0};
  std::uint64_t settled_ = kUnsettled;
};

// Found for every touch of every step: inline.
inline ContactTracker::Current& ContactTracker::Next() {
  if (used_ == current_.size()) {
    current_.emplace_back();
    current_.back().touch.points.reserve(2 * kManifoldPoints);
  }
  Current& c = current_[used_++];
  c.touch.points.clear();
  return c;
}

inline ContactTracker::Touch& ContactTracker::NewSolid() {
  Touch& t = Next().touch;
  t.trigger = false;
  return t;
}

inline void ContactTracker::KeepSolid() {
  Current& c = current_[used_ - 1];
  Touch& t = c.touch;
  if (t.a->creationIndex() > t.b->creationIndex()) {
    std::swap(t.a, t.b);
    std::swap(t.bodyA, t.bodyB);
    for (auto& p : t.points) p.normal = -p.normal;
    t.relativeVelocity = -t.relativeVelocity;
  }
  c.ka = t.a->creationIndex();
  c.kb = t.b->creationIndex();
}

inline void ContactTracker::AddTrigger(Collider* a, Collider* b, Rigidbody* bodyA, Rigidbody* bodyB) {
  Current& c = Next();
  if (a->creationIndex() > b->creationIndex()) {
    std::swap(a, b);
    std::swap(bodyA, bodyB);
  }
  c.ka = a->creationIndex();
  c.kb = b->creationIndex();
  c.touch.a = a;
  c.touch.b = b;
  c.touch.bodyA = bodyA;
  c.touch.bodyB = bodyB;
  c.touch.trigger = true;
  c.touch.relativeVelocity = {};
}

}  // namespace eng
