#pragma once
// The physics of one scene (an eng::SceneSystem, made on first use by
// `scene.System<PhysicsWorld>()`; colliders and bodies create it themselves).
//
// - FixedStep, once per engine fixed step: kinematic bodies and every collider
//   follow their Transforms (dynamic bodies too when code moved them), forces
//   are applied, Bullet takes exactly one sub-step of `dt`, dynamic bodies
//   write their poses back, then contact callbacks run and cloths move.
// - Contacts are the difference between this step's touching pairs and the
//   last step's: Enter, Stay (every step while touching), Exit. Trigger
//   overlaps are taken where the step leaves the shapes, solid contacts where
//   the step's solver met them. A volume enabled or an object moved into an
//   overlap enters at the next step; a body with continuous collision also
//   counts every volume it swept through within a step (no tunnelling); any
//   other body that moves into a volume may be seen one step later.
// - A swept body stops within 0.001 of where its sweep sphere (0.95 of its
//   smallest half extent) first touches, so a fast ball never sinks its centre
//   into a thin solid. A dynamic sphere's solid contacts are found afresh every
//   step (one point per surface, none carried over from where it rolled), and
//   turning never rebuilds a shape: only a real change of scale or size does.
// - A pair reports only when its layers collide and at least one side has a
//   Rigidbody; solid pairs only when one side is dynamic. Each contact goes to every component (even
//   disabled ones) of each collider's object and of its body's object; the
//   trigger's side first (the older collider first when both are triggers or
//   both solid). Pairs are delivered in the order of their colliders' creation,
//   never of memory addresses. A collider disabled or destroyed mid-step gets
//   no further callbacks, and its pairs vanish without Exit.
// - Layers 0..31; every pair of layers collides until SetLayerCollision says
//   otherwise. Out-of-range layers are clamped with a log line.
// - Queries use the colliders as the last step (or the last enable/disable)
//   left them and see triggers too. Masks are bit sets of layers.
// - Same inputs give bit-identical results on one machine.
// - A step in steady play allocates nothing (working lists keep their
//   capacity); a capsule against a box and a sphere against a capsule are
//   met in closed form (ShapeContacts.h), other pairs by Bullet's tests. A
//   body of one solid collider is that collider's shape, centred on it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Cloth;
class Collider;
class ConstantForce;
class Rigidbody;

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(Scene& scene);
  SystemOrder order() const override { return SystemOrder::Physics; }
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& scene() const { return scene_; }

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);

  // Symmetric: SetLayerCollision(a, b, x) also sets (b, a).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // True when the segment from a to b meets a collider on a layer in `mask`;
  // `hit` (optional) gets the nearest one.
  bool Linecast(Vector3 a, Vector3 b, LayerMask mask = kAllLayers, RaycastHit* hit = nullptr);
  // Colliders on layers in `mask` that touch the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, LayerMask mask = kAllLayers);
  // True when a collider on a layer in `mask` touches the sphere (as
  // OverlapSphere's list being non-empty, without making the list).
  bool CheckSphere(Vector3 centre, float radius, LayerMask mask = kAllLayers);
  // True when a collider on a layer in `mask` touches the capsule whose
  // segment runs from a to b.
  bool CheckCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask = kAllLayers);

  void FixedStep(float dt) override;

  // Number of steps taken (tests and benchmarks).
  std::uint64_t stepCount() const { return steps_; }
  // Collision shapes built again since the world began (a collider resized or
  // rescaled, a body's set of solids changed). Each rebuild takes the body out
  // of Bullet's world and back, which drops its contacts: steady play makes none.
  std::uint64_t shapeRebuildCount() const;

  // Registration, called by the components themselves.
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(ConstantForce& f);
  void Remove(ConstantForce& f);
  void Add(Cloth& c);
  void Remove(Cloth& c);

  // The Bullet side, private to the module (PhysicsWorldImpl.h).
  struct Impl;

 private:
  friend class Rigidbody;
  Scene& scene_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<LayerMask, kLayerCount> matrix_;
  std::uint64_t steps_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
