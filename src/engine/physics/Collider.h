#pragma once
// Base of the collision shapes. A collider takes part in the scene's physics
// while it is enabled and its object active; disabling or destroying it drops
// its contacts without any Exit callback, and enabling it inside an overlap
// raises Enter at the next step.
//
// - Its body (`attachedRigidbody`) is the nearest Rigidbody on its object or an
//   ancestor. Without one the collider is static (ground, posts, boards, rule
//   volumes): it does not move by itself but follows its Transform before each
//   step when code moves it.
// - A solid collider on a body is part of that body's shape. A trigger is never
//   solid: it reports overlaps (OnTriggerEnter/Stay/Exit) and follows its own
//   object before each step, so a volume on a moving body part moves with it.
// - `center` and the sizes are in the object's local space; the object's world
//   scale scales the shape (spheres and capsule radii by the largest relevant
//   axis).
// - Layers: a trigger or static collider uses its own object's layer; the
//   solid colliders of a body collide under the layer of the body's object,
//   and the body takes the material of its oldest solid collider.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;
class Transform;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  Vector3 center{};
  bool isTrigger = false;
  PhysicsMaterial material;

  // The body this collider belongs to, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World centre of the shape.
  Vector3 worldCenter() const;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(center, isTrigger, material);
  }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class PhysicsWorld;
  friend class ContactTracker;
  // A new Bullet shape for this collider's sizes at the given world scale,
  // centred on the origin; the world owns it.
  virtual btCollisionShape* BuildShape(Vector3 scale) const = 0;
  // The sizes the shape was built from; the world rebuilds the shape when they
  // (or the world scale) change.
  virtual Vector4 ShapeSizes() const = 0;

 private:
  PhysicsWorld* world_ = nullptr;
  int record_ = -1;           // slot in the world's collider table; -1 outside it
  std::uint32_t serial_ = 0;  // bumps on every registration, so stale pairs are told apart
  // What the world let go of when this collider left it (disabled): its
  // shape with the sizes and scale it was built from, and the room of its list
  // of ancestors. Taken back when it comes back, so a volume switched off and
  // on in play allocates nothing (its Bullet object waits in the world).
  std::unique_ptr<btCollisionShape> keptShape_;
  Vector3 keptScale_{};
  Vector4 keptSizes_{};
  std::vector<const Transform*> keptChain_;
};

}  // namespace eng
