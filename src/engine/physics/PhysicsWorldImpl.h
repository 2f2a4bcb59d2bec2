#pragma once
// The Bullet side of a PhysicsWorld: the records that tie our components to
// Bullet objects, the pair filter and the per-step sync. Private to the module.
//
// Records live in slot tables indexed by the slot number the component keeps;
// freed slots are reused in order, so two runs that do the same things build
// the same tables (Bullet's results depend on insertion order).

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "engine/physics/ContactAlgorithms.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Transform;

// What a Bullet object stands for: stored in its user indices.
// A parked object (see PhysicsWorld::Impl::parked) stands for nothing.
enum class OwnerKind : int { Parked = 0, Body = 1, Collider = 2 };

// A body's world pose as its colliders' places on it are worked out from.
struct BodyFrame {
  Quaternion inverseRotation;
  Vector3 position;
  // The body stands unturned, its rotation exactly the identity (every
  // player: his model turns, not his body), so turning by the inverse is
  // left out (see PoseInBody).
  bool unturned = false;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<int> solids;  // collider slots, in compound child order
  bool inWorld = false;
  bool kinematic = false;
  bool shapeDirty = true;
  bool hasSolids = false;
  // The one solid collider's own shape is the body's shape (no compound):
  // Bullet's continuous collision only works on convex shapes, and a compound
  // of one child costs a third more per contact. Bullet's body frame is then
  // the collider's centre, `offset` from the Transform's frame.
  bool direct = false;
  btTransform offset = btTransform::getIdentity();         // Bullet's frame in the Transform's
  btTransform offsetInverse = btTransform::getIdentity();
  bool offsetShifts = true;  // the offset does not turn (always, but for a tilted lone collider)
  // Its pose was pushed from the Transform since the last sync ended (by game
  // code or in this sync) while this is the world's `placings`.
  std::uint64_t placedAt = 0;
  // Its Transform's world pose as this sync read it for its colliders
  // (valid while `frameSync` is the world's `syncs`).
  BodyFrame frame{};
  std::uint64_t frameSync = 0;
  // Pose as last agreed with the Transform (pushed or written back).
  Vector3 pos{};
  Quaternion rot{};
  // Authored values last pushed to Bullet.
  float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
  bool gravity = true, fx = false, fy = false, fz = false, ccd = false;
  int layer = 0;     // clamped to 0..31
  int rawLayer = 0;  // as the object had it (a bad value is logged once)
  // Before the step: for relative velocities and the trigger sweep.
  Vector3 preVelocity{};
  btTransform prePose = btTransform::getIdentity();  // Bullet's frame
  float sweepRadius = 0.0f;
  btVector3 sweepOffset{0, 0, 0};  // sweep sphere centre in body space
};

struct ColliderRecord {
  enum class Place { Unresolved, Parked, Static, OnBody };
  Collider* col = nullptr;
  Place place = Place::Unresolved;
  int body = -1;           // body slot when OnBody (or Parked under a body)
  int child = -1;          // compound child index (solid OnBody)
  bool trigger = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // static solids and all triggers
  bool objectInWorld = false;
  Vector3 scale{1, 1, 1};
  bool scaleFinite = true;  // every part of `scale` is a number (see TakeScale)
  Vector4 sizes{-1, -1, -1, -1};
  btTransform pose = btTransform::getIdentity();  // world pose (own object) or pose in body space (child)
  // A volume riding on a body: its pose in the frame of Bullet's body.
  btTransform relBullet = btTransform::getIdentity();
  // Its world pose's parts that only its body's turn and `relBullet` give
  // (see RidingPose in PhysicsStep.cpp), and the body's basis they were
  // worked out at.
  btMatrix3x3 rideBodyBasis = btMatrix3x3::getIdentity();
  btMatrix3x3 rideBasis = btMatrix3x3::getIdentity();
  btVector3 rideTurned{0, 0, 0};
  bool rideUnturned = true;  // `rideBodyBasis` is exactly the identity
  bool rideKept = false;
  bool posed = false;
  // The collider's transform and its ancestors up to the root, and where the
  // body's transform stands in that list (-1: no body); kept while the
  // hierarchy stays as it was.
  std::vector<const Transform*> chain;
  int bodyLink = -1;
  // What SyncCollider last saw (see there): transform versions and the centre.
  std::uint64_t scaleStamp = ~std::uint64_t{0};
  std::uint64_t poseStamp = ~std::uint64_t{0};
  Vector3 center{};
  int layer = -1;    // clamped to 0..31 once known
  int rawLayer = 0;
  PhysicsMaterial material{-1.0f, -1.0f};
  GameObject* parent = nullptr;  // where the attachment was resolved
  GameObject* root = nullptr;

  void TakeScale(Vector3 s) {
    scale = s;
    scaleFinite = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
  }
};

// A collider slot's isTrigger as its record last took it, beside the field
// itself. The field is plain (a flip tells nobody), so a look at the structure
// polls these small entries, not the whole records; a free slot watches a
// constant false.
struct TriggerWatch {
  const bool* flag;
  bool seen;
};

// A convex piece of a Bullet object in world space; `child` is its compound
// index (-1 for an object that is one convex shape).
struct ShapePart {
  const btConvexShape* shape;
  btTransform pose;
  int child;
};

struct ForceRecord {
  ConstantForce* cf = nullptr;
  Rigidbody* rb = nullptr;
  std::uint64_t generation = 0;
};

// Bullet's continuous collision does two things for a fast body: it stops the
// body at the time of impact (kept) and adds a speculative contact with zero
// restitution (dropped here). The speculative contact cost a dropped ball half
// of its bounce; without it the clamped ball meets the surface on the next step
// with its full speed and bounces by its material.
//
// The per-body parts of Bullet's step (damping and the predicted pose, the
// integration, the bounds refresh) are done here as Bullet does them, object
// for object and operation for operation, leaving out only work that cannot
// change a bit: a body that stands unturned and does not spin (every player)
// only moves its origin, damping factors are worked out once a step per value,
// a sphere's or capsule's bounds are Bullet's own formula inlined. Anything
// else goes to Bullet's own code for that object (WorldStep.cpp says what
// each shortcut relies on; WorldStep_test runs both side by side).
class SimulationWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
  void synchronizeMotionStates() override;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
  void predictUnconstraintMotion(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;

 private:
  btScalar DampingFactor(btScalar damping, btScalar timeStep);
  void UpdateAabb(btCollisionObject& o);

  // Bullet's powf(1 - damping, step) by the damping's bits, for the step
  // length whose bits are `dampedStep_`; a match has a handful of values.
  struct Damping {
    std::uint32_t damping;
    btScalar factor;
  };
  static constexpr int kDampings = 8;
  Damping dampings_[kDampings]{};
  int dampingCount_ = 0;
  std::uint32_t dampedStep_ = 0;
};

// Trigger pairs never go through Bullet's contact manifolds: a persistent
// manifold keeps a deep point alive after the shapes parted (a ball that crossed
// the middle of a volume still "touched" it a step after leaving), so trigger
// overlaps are tested afresh each step instead (PhysicsWorld::FindTriggerTouches).
//
// The walk over the step's pairs is Bullet's own (its pair cache's loop, its
// near callback, its collision test) written out in one loop: the same pairs
// in the same order, the same algorithm called with the same arguments,
// without the three calls through pointers each pair costs in Bullet
// (WorldDispatch.cpp; anything set up otherwise goes to Bullet's code).
class SimulationDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override { return Needs(a, b); }
  void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  // Bullet's needsCollision (two objects at rest, or either refusing the
  // other, need none), after the trigger test.
  static bool Needs(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    if (!a->isActive() && !b->isActive()) return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }
};

// Bullet's solver grows its working arrays to the most contacts it has met;
// a new peak in play (a goalmouth scramble) would allocate. Room for more than
// a match ever has is made once, up front.
class SimulationSolver final : public btSequentialImpulseConstraintSolver {
 public:
  SimulationSolver();
};

// Only pairs that may report or respond reach Bullet's narrow phase.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(PhysicsWorld::Impl& w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  PhysicsWorld::Impl& w_;
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  std::vector<Collider*> queryFound;  // the overlap queries' hits, kept for its capacity
  btDefaultCollisionConfiguration config;
  // Before the dispatcher, which uses them until it goes.
  CapsuleBoxCreateFunc capsuleBox, boxCapsule;
  SphereCapsuleCreateFunc sphereCapsule, capsuleSphere;
  SimulationDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  SimulationSolver solver;
  SimulationWorld world;
  PairFilter filter;
  btEmptyShape emptyShape;

  std::vector<BodyRecord> bodies;
  std::vector<int> freeBodies;
  std::vector<ColliderRecord> colliders;
  std::vector<int> freeColliders;
  static constexpr bool kNoTrigger = false;
  std::vector<TriggerWatch> triggers;  // by collider slot, as many as `colliders`
  // The entries of `triggers` that watch a collider, as the last look at the
  // structure left them: what every later look polls. Made again by each look
  // that gets past its first test, and a collider that comes or goes makes
  // the next one do so before anything reads this.
  std::vector<TriggerWatch> watched;
  // The slots of the colliders with a place in Bullet's world (static or on
  // a body), in slot order, and of those the volumes riding on bodies: what
  // each step syncs and refreshes. Listed again whenever a look at the
  // structure finds something to do, the only time a place changes.
  std::vector<int> placed;
  std::vector<int> riding;
  // Of those, the trigger volumes (static or riding): what a swept ball may
  // meet (see SweepMayMeetVolume).
  std::vector<int> volumes;
  std::vector<ForceRecord> forces;
  std::vector<Cloth*> cloths;
  ContactTracker contacts;
  // Working lists of FindTriggerTouches and SweepTriggers, kept for their
  // capacity: a step in steady play allocates nothing.
  std::vector<ShapePart> parts0, parts1;
  std::vector<int> sweepHits;
  // Bullet objects no collider uses now (volumes switched off), left in
  // Bullet's world with nothing to meet, far from the pitch: a volume switched
  // on takes one back without Bullet making a broadphase proxy and tree nodes
  // for it. Newest last.
  std::vector<std::unique_ptr<btCollisionObject>> parked;

  std::uint64_t shapeRebuilds = 0;
  bool structureDirty = false;
  bool collidersChanged = false;  // a collider came or went since the last look
  std::uint64_t seenHierarchy = ~std::uint64_t{0};  // the scene's hierarchy version the chains were made at
  bool filterDirty = false;
  std::uint64_t generation = 1;  // bumps when bodies come or go
  std::uint64_t syncs = 0;       // SyncBeforeStep calls: no Transform moves within one
  std::uint64_t placings = 1;    // bumps as each sync ends (see BodyRecord::placedAt)
  bool Placed(const BodyRecord& b) const { return b.placedAt == placings; }
  // Ancestor lists' first room: deeper than any body part in a match.
  static constexpr std::size_t kChainRoom = 16;

  // Registration.
  int AddBody(Rigidbody& rb);
  void RemoveBody(int slot);
  int AddCollider(Collider& c);
  void RemoveCollider(int slot);

  // Structure: attachments, Bullet objects, shapes. Cheap when nothing changed.
  void EnsureStructure();
  bool TriggerFlipped() const;
  void ListPlaced();
  void BuildChain(ColliderRecord& r);
  void ResolveCollider(int slot);
  void DetachCollider(ColliderRecord& r);
  void BuildBodyShape(int slot);
  void AddBodyToWorld(BodyRecord& b);
  void RemoveBodyFromWorld(BodyRecord& b);
  void AddObjectToWorld(ColliderRecord& r);
  void RemoveObjectFromWorld(ColliderRecord& r);
  // The record's object goes to `parked`; TakeParked hands one back, like
  // new but still in Bullet's world (null when none is parked).
  void Park(ColliderRecord& r);
  std::unique_ptr<btCollisionObject> TakeParked();
  void ConfigureBody(BodyRecord& b);
  // Nothing for ConfigureBody to do: the authored values are those last
  // pushed, or the body waits for its shape (configured when it is rebuilt).
  bool Configured(const BodyRecord& b) const;
  void ApplyBodyMaterial(BodyRecord& b);
  void ReAddAll();

  // Per step.
  void SyncBeforeStep();
  void ForgetSphereContacts();
  void SyncBody(int slot);
  void SyncCollider(int slot);
  // SyncCollider would find nothing changed since it last took the collider:
  // its transforms' versions on the way to its body (or the root), its
  // centre, sizes, layer and material, and for a volume its body not placed.
  bool Quiet(const ColliderRecord& r) const;
  void WriteBack();
  // Triggers riding on bodies follow the poses just written back, so overlaps
  // are those at the step's end.
  void RefreshAfterStep();
  void FindSolidTouches();
  void FindTriggerTouches();
  void SweepTriggers();

  // Broadphase mask of an object on `layer`: the layers it meets.
  int MaskOf(int layer) const { return static_cast<int>(owner.matrix_[static_cast<size_t>(layer)]); }

  // Body operations forwarded by Rigidbody.
  void SetKinematic(int slot);
  void PlaceBodyFromTransform(BodyRecord& b, bool keepVelocity);

  // Pair rules shared by the broadphase filter and the trigger sweep.
  struct Side {
    int body = -1;          // the body it moves with, -1 when static
    bool trigger = false;
    bool dynamic = false;   // a non-kinematic body's solid shape
    bool solidless = false; // a body proxy without solids: touches nothing
    int layer = 0;
  };
  Side SideOf(const btCollisionObject* o) const;
  bool PairAllowed(const Side& a, const Side& b) const;
  // Whether Bullet's sweep of `sphere` for side `me` from `from` to `to` may
  // report a trigger volume; false only where it provably reports none.
  bool SweepMayMeetVolume(const Side& me, const btSphereShape& sphere, const btTransform& from,
                          const btTransform& to) const;

  // The collider a manifold point belongs to on object `o`; -1 when unknown.
  int ColliderOf(const btCollisionObject* o, int childIndex) const;
  Rigidbody* BodyOf(const Side& s) const;
  // The body's pose in its Transform's frame (Bullet's frame minus the offset).
  static btTransform FramePose(const BodyRecord& b) { return Offset(b.body->getWorldTransform(), b, b.offsetInverse); }
  // `pose` times the body's offset (or its inverse) on the right, and on the left.
  static btTransform Offset(const btTransform& pose, const BodyRecord& b, const btTransform& offset);
  static btTransform Offset(const BodyRecord& b, const btTransform& offset, const btTransform& pose);
};

// Asked for every candidate pair and contact of every step: inline.
inline PhysicsWorld::Impl::Side PhysicsWorld::Impl::SideOf(const btCollisionObject* o) const {
  Side s;
  int slot = o->getUserIndex();
  if (o->getUserIndex2() == static_cast<int>(OwnerKind::Body)) {
    const BodyRecord& b = bodies[static_cast<size_t>(slot)];
    s.body = slot;
    s.dynamic = !b.kinematic;
    s.solidless = !b.hasSolids;
    s.layer = b.layer;
  } else {
    const ColliderRecord& r = colliders[static_cast<size_t>(slot)];
    s.body = r.place == ColliderRecord::Place::OnBody ? r.body : -1;
    s.trigger = r.trigger;
    s.layer = r.layer;
  }
  return s;
}

inline Rigidbody* PhysicsWorld::Impl::BodyOf(const Side& s) const {
  return s.body >= 0 ? bodies[static_cast<size_t>(s.body)].rb : nullptr;
}

inline int PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  int slot = o->getUserIndex();
  if (o->getUserIndex2() == static_cast<int>(OwnerKind::Collider)) return slot;
  const BodyRecord& b = bodies[static_cast<size_t>(slot)];
  if (childIndex < 0 || childIndex >= static_cast<int>(b.solids.size())) return b.solids.empty() ? -1 : b.solids[0];
  return b.solids[static_cast<size_t>(childIndex)];
}

inline bool PhysicsWorld::Impl::PairAllowed(const Side& a, const Side& b) const {
  if (a.solidless || b.solidless) return false;
  if (a.body >= 0 && a.body == b.body) return false;  // parts of one body never meet
  if (a.body < 0 && b.body < 0) return false;         // two static colliders never report
  if (a.layer < 0 || b.layer < 0 || !((owner.matrix_[static_cast<size_t>(a.layer)] >> b.layer) & 1u)) return false;
  if (!a.trigger && !b.trigger) return a.dynamic || b.dynamic;  // something must respond
  return true;
}

// Helpers shared by the module's files.
// Broadphase group and mask of an object: its layer's bit and the layers it
// meets. Bullet's own sweeps (continuous collision) test these, and so does
// the pair filter before anything else. Every object gets them explicitly:
// left to Bullet, a kinematic body would land in the static group, whose mask
// skips other static objects such as trigger volumes.
inline int GroupOf(int layer) { return static_cast<int>(LayerBit(layer)); }

inline constexpr float kMinMass = 1e-4f;

// Asked for every body in every step: inline.
inline bool PhysicsWorld::Impl::Configured(const BodyRecord& b) const {
  if (!b.body || b.shapeDirty) return true;
  const Rigidbody& rb = *b.rb;
  return std::max(rb.mass, kMinMass) == b.mass && rb.drag == b.drag && rb.angularDrag == b.angularDrag &&
         rb.useGravity == b.gravity && rb.freezeRotationX == b.fx && rb.freezeRotationY == b.fy &&
         rb.freezeRotationZ == b.fz && rb.continuousCollision == b.ccd;
}

inline int ClampLayer(int layer, const GameObject& go) {
  if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return layer;
  Log::Warning("physics: object '" + go.name + "' has layer " + std::to_string(layer) + ", outside 0..31; using " +
               (layer < 0 ? "0" : "31"));
  return layer < 0 ? 0 : PhysicsWorld::kLayerCount - 1;
}

// Takes the object's layer into `rawLayer` and `layer` (clamped) when it
// changed since the last look, or when `layer` is not known yet, so a bad
// value is logged once, not every step. True when it took it.
inline bool TakeLayer(const GameObject& go, int& rawLayer, int& layer) {
  if (go.layer == rawLayer && layer >= 0) return false;
  rawLayer = go.layer;
  layer = ClampLayer(rawLayer, go);
  return true;
}

// Products with a transform that only shifts (a body's offset nearly always
// does): the same sums as Bullet's full product, without the products by the
// exact 1s and 0s of its basis.
inline btTransform PhysicsWorld::Impl::Offset(const btTransform& pose, const BodyRecord& b, const btTransform& offset) {
  if (!b.offsetShifts) return pose * offset;
  return btTransform(pose.getBasis(), pose(offset.getOrigin()));
}
inline btTransform PhysicsWorld::Impl::Offset(const BodyRecord& b, const btTransform& offset, const btTransform& pose) {
  if (!b.offsetShifts) return offset * pose;
  return btTransform(pose.getBasis(), pose.getOrigin() + offset.getOrigin());
}

// Poses closer than this are the same: parts of bodies are compared every
// step, and a move of 1e-5 units is nothing anyone can see.
inline bool SamePose(const btTransform& a, const btTransform& b) {
  btVector3 d = a.getOrigin() - b.getOrigin();
  return d.length2() <= 1e-10f && std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-7f;
}


inline float DampingFromDrag(float k) {
  // Bullet scales velocity by (1 − damping)^dt per step, so this gives e^(−k·dt).
  if (!(k > 0.0f)) return 0.0f;
  return 1.0f - std::exp(-k);
}

// World pose of a collider's shape centre: object position plus the rotated,
// scaled centre offset.
btTransform ColliderWorldPose(const Collider& c);
btTransform ColliderWorldPose(const Collider& c, Vector3 worldScale);
// Pose of a solid collider's shape in the space of its body's object. Exact for
// a collider on the body's own object (no inverse, so no rounding to chase).
btTransform PoseInBody(const Collider& c, Vector3 worldScale, const Transform& body);
// The same for a collider on another object than the body's, from the body's
// world pose as read once for all its colliders in a sync.
btTransform PoseInBody(const Collider& c, Vector3 worldScale, const BodyFrame& body);

}  // namespace eng
