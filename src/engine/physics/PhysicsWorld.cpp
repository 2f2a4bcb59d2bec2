#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Broadphase groups. The pair filter decides who meets whom, but Bullet's own
// sweeps still test group against mask, and a kinematic body left in Bullet's
// default static group would be skipped by them: every kind gets its own group
// and a mask that lets all through.
constexpr int kGroupDynamic = 1 << 6;
constexpr int kGroupKinematic = 1 << 7;
constexpr int kGroupStatic = 1 << 8;
constexpr int kGroupTrigger = 1 << 9;
constexpr int kMaskAll = -1;

constexpr float kMinMass = 1e-4f;

int ClampLayer(int layer, const GameObject& go) {
  if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return layer;
  Log::Warning("physics: object '" + go.name + "' has layer " + std::to_string(layer) + ", outside 0..31; using " +
               (layer < 0 ? "0" : "31"));
  return layer < 0 ? 0 : PhysicsWorld::kLayerCount - 1;
}

bool SamePose(const btTransform& a, const btTransform& b) {
  btVector3 d = a.getOrigin() - b.getOrigin();
  return d.length2() <= 1e-12f && std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-7f;
}

bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

float DampingFromDrag(float k) {
  // Bullet scales velocity by (1 − damping)^dt per step, so this gives e^(−k·dt).
  if (!(k > 0.0f)) return 0.0f;
  return 1.0f - std::exp(-k);
}

}  // namespace

btTransform ColliderWorldPose(const Collider& c) {
  const Transform& t = *c.transform();
  Quaternion r = t.rotation();
  Vector3 p = t.position() + r * Vector3::Scale(c.center, t.lossyScale());
  return bt::Pose(p, r);
}

// ---------------------------------------------------------------------------
// Pair rules

PhysicsWorld::Impl::Side PhysicsWorld::Impl::SideOf(const btCollisionObject* o) const {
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

bool PhysicsWorld::Impl::PairAllowed(const Side& a, const Side& b) const {
  if (a.solidless || b.solidless) return false;
  if (a.body >= 0 && a.body == b.body) return false;  // parts of one body never meet
  if (a.body < 0 && b.body < 0) return false;         // two static colliders never report
  if (!owner.LayersCollide(a.layer, b.layer)) return false;
  if (!a.trigger && !b.trigger) return a.dynamic || b.dynamic;  // something must respond
  return true;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  return w_.PairAllowed(w_.SideOf(o0), w_.SideOf(o1));
}

int PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  int slot = o->getUserIndex();
  if (o->getUserIndex2() == static_cast<int>(OwnerKind::Collider)) return slot;
  const BodyRecord& b = bodies[static_cast<size_t>(slot)];
  if (childIndex < 0 || childIndex >= static_cast<int>(b.solids.size())) return b.solids.empty() ? -1 : b.solids[0];
  return b.solids[static_cast<size_t>(childIndex)];
}

// ---------------------------------------------------------------------------
// Construction

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o),
      dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config),
      filter(*this) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(bt::To(owner.gravity()));
  // One step per fixed step, taken by our accumulator; Bullet must not
  // interpolate or sub-step on its own.
  world.setLatencyMotionStateInterpolation(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& r : colliders) RemoveObjectFromWorld(r);
  for (auto& b : bodies) RemoveBodyFromWorld(b);
  for (auto& b : bodies)
    if (b.rb) b.rb->body_ = nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
  matrix_.fill(kAllLayers);
  impl_ = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  impl_->world.setGravity(bt::To(g));
  for (auto& b : impl_->bodies)
    if (b.rb) b.mass = -1.0f;  // re-push gravity with the other values
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Warning("physics: SetLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                 ") ignored: layers are 0..31");
    return;
  }
  LayerMask before = matrix_[static_cast<size_t>(a)];
  if (collide) {
    matrix_[static_cast<size_t>(a)] |= 1u << b;
    matrix_[static_cast<size_t>(b)] |= 1u << a;
  } else {
    matrix_[static_cast<size_t>(a)] &= ~(1u << b);
    matrix_[static_cast<size_t>(b)] &= ~(1u << a);
  }
  if (before != matrix_[static_cast<size_t>(a)]) impl_->filterDirty = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

// ---------------------------------------------------------------------------
// Registration

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.world_) return;
  rb.world_ = this;
  rb.record_ = impl_->AddBody(rb);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb.world_ != this) return;
  impl_->RemoveBody(rb.record_);
  rb.world_ = nullptr;
  rb.record_ = -1;
  rb.body_ = nullptr;
}

void PhysicsWorld::Add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  ++c.serial_;
  c.record_ = impl_->AddCollider(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  impl_->contacts.Forget(c);
  impl_->RemoveCollider(c.record_);
  c.world_ = nullptr;
  c.record_ = -1;
}

void PhysicsWorld::Add(ConstantForce& f) {
  if (f.world_) return;
  f.world_ = this;
  f.record_ = static_cast<int>(impl_->forces.size());
  impl_->forces.push_back({&f, nullptr, 0});
}

void PhysicsWorld::Remove(ConstantForce& f) {
  if (f.world_ != this) return;
  auto& v = impl_->forces;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const ForceRecord& r) { return r.cf == &f; }), v.end());
  for (size_t i = 0; i < v.size(); ++i) v[i].cf->record_ = static_cast<int>(i);
  f.world_ = nullptr;
  f.record_ = -1;
}

void PhysicsWorld::Add(Cloth& c) {
  if (c.world_) return;
  c.world_ = this;
  impl_->cloths.push_back(&c);
}

void PhysicsWorld::Remove(Cloth& c) {
  if (c.world_ != this) return;
  auto& v = impl_->cloths;
  v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  c.world_ = nullptr;
}

int PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  int slot;
  if (!freeBodies.empty()) {
    // Lowest free slot first, so slot use depends only on the order of events.
    auto it = std::min_element(freeBodies.begin(), freeBodies.end());
    slot = *it;
    freeBodies.erase(it);
  } else {
    slot = static_cast<int>(bodies.size());
    bodies.emplace_back();
  }
  BodyRecord& b = bodies[static_cast<size_t>(slot)];
  b = BodyRecord{};
  b.rb = &rb;
  structureDirty = true;
  ++generation;
  return slot;
}

void PhysicsWorld::Impl::RemoveBody(int slot) {
  BodyRecord& b = bodies[static_cast<size_t>(slot)];
  if (b.body && b.rb) {
    // Keep the motion across deactivation, as a body out of the world would.
    if (!b.kinematic) {
      b.rb->velocity_ = bt::From(b.body->getLinearVelocity());
      b.rb->angularVelocity_ = bt::From(b.body->getAngularVelocity());
    }
  }
  RemoveBodyFromWorld(b);
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& r = colliders[i];
    if (r.col && r.body == slot) {
      DetachCollider(r);
      r.place = ColliderRecord::Place::Unresolved;
    }
  }
  b = BodyRecord{};
  freeBodies.push_back(slot);
  structureDirty = true;
  ++generation;
}

int PhysicsWorld::Impl::AddCollider(Collider& c) {
  int slot;
  if (!freeColliders.empty()) {
    auto it = std::min_element(freeColliders.begin(), freeColliders.end());
    slot = *it;
    freeColliders.erase(it);
  } else {
    slot = static_cast<int>(colliders.size());
    colliders.emplace_back();
  }
  ColliderRecord& r = colliders[static_cast<size_t>(slot)];
  r = ColliderRecord{};
  r.col = &c;
  structureDirty = true;
  return slot;
}

void PhysicsWorld::Impl::RemoveCollider(int slot) {
  ColliderRecord& r = colliders[static_cast<size_t>(slot)];
  DetachCollider(r);
  r = ColliderRecord{};
  freeColliders.push_back(slot);
}

// ---------------------------------------------------------------------------
// Structure

void PhysicsWorld::Impl::DetachCollider(ColliderRecord& r) {
  RemoveObjectFromWorld(r);
  r.object.reset();
  if (r.place == ColliderRecord::Place::OnBody && !r.trigger && r.body >= 0) {
    BodyRecord& b = bodies[static_cast<size_t>(r.body)];
    b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), static_cast<int>(&r - colliders.data())),
                   b.solids.end());
    b.shapeDirty = true;
  }
  r.child = -1;
  r.body = -1;
  r.place = ColliderRecord::Place::Unresolved;
}

void PhysicsWorld::Impl::RemoveObjectFromWorld(ColliderRecord& r) {
  if (r.object && r.objectInWorld) world.removeCollisionObject(r.object.get());
  r.objectInWorld = false;
}

void PhysicsWorld::Impl::AddObjectToWorld(ColliderRecord& r) {
  if (!r.object || r.objectInWorld) return;
  int group = r.trigger ? kGroupTrigger : kGroupStatic;
  world.addCollisionObject(r.object.get(), group, kMaskAll);
  r.objectInWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& b) {
  if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& b) {
  if (!b.body || b.inWorld) return;
  world.addRigidBody(b.body.get(), b.kinematic ? kGroupKinematic : kGroupDynamic, kMaskAll);
  b.inWorld = true;
}

void PhysicsWorld::Impl::ReAddAll() {
  // Pairs are filtered when Bullet first finds them; re-adding makes the
  // broadphase look at every pair again under the new rules.
  for (auto& b : bodies)
    if (b.rb && b.inWorld) {
      RemoveBodyFromWorld(b);
      AddBodyToWorld(b);
    }
  for (auto& r : colliders)
    if (r.col && r.objectInWorld) {
      RemoveObjectFromWorld(r);
      AddObjectToWorld(r);
    }
}

void PhysicsWorld::Impl::ResolveCollider(int slot) {
  ColliderRecord& r = colliders[static_cast<size_t>(slot)];
  Collider& c = *r.col;
  GameObject* go = c.gameObject();
  Rigidbody* rb = go->GetComponentInParent<Rigidbody>();
  int bodySlot = rb && rb->world_ == &owner ? rb->record_ : -1;

  ColliderRecord::Place place;
  if (!rb)
    place = ColliderRecord::Place::Static;
  else if (bodySlot < 0)
    place = ColliderRecord::Place::Parked;  // its body is out of the world
  else
    place = ColliderRecord::Place::OnBody;

  bool trigger = c.isTrigger;
  r.parent = go->parent();
  r.root = go->root();
  if (place == r.place && bodySlot == r.body && trigger == r.trigger) return;

  DetachCollider(r);
  r.place = place;
  r.body = bodySlot;
  r.trigger = trigger;
  r.posed = false;
  if (place == ColliderRecord::Place::Parked) return;

  if (!r.shape) {
    r.sizes = c.ShapeSizes();
    r.scale = c.transform()->lossyScale();
    r.shape.reset(c.BuildShape(r.scale));
  }
  r.layer = ClampLayer(go->layer, *go);

  if (place == ColliderRecord::Place::OnBody && !trigger) {
    BodyRecord& b = bodies[static_cast<size_t>(bodySlot)];
    b.solids.push_back(slot);
    b.shapeDirty = true;
    return;
  }
  // Static solids and every trigger are Bullet objects of their own.
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserIndex(slot);
  r.object->setUserIndex2(static_cast<int>(OwnerKind::Collider));
  int flags = r.object->getCollisionFlags();
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= place == ColliderRecord::Place::OnBody ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                  : btCollisionObject::CF_STATIC_OBJECT;
  r.object->setCollisionFlags(flags);
  r.object->forceActivationState(DISABLE_DEACTIVATION);
  r.material = c.material;
  r.object->setFriction(c.material.friction);
  r.object->setRestitution(c.material.bounciness);
  r.pose = ColliderWorldPose(c);
  r.posed = true;
  r.object->setWorldTransform(r.pose);
  r.object->setInterpolationWorldTransform(r.pose);
  AddObjectToWorld(r);
}

void PhysicsWorld::Impl::ApplyBodyMaterial(BodyRecord& b) {
  if (!b.body || b.solids.empty()) return;
  ColliderRecord& first = colliders[static_cast<size_t>(b.solids.front())];
  b.body->setFriction(first.col->material.friction);
  b.body->setRestitution(first.col->material.bounciness);
  first.material = first.col->material;
}

void PhysicsWorld::Impl::BuildBodyShape(int slot) {
  BodyRecord& b = bodies[static_cast<size_t>(slot)];
  Rigidbody& rb = *b.rb;
  bool wasIn = b.inWorld;
  RemoveBodyFromWorld(b);

  // Oldest collider first: child order (and so the body's material) must not
  // depend on the order in which colliders were enabled.
  std::sort(b.solids.begin(), b.solids.end(), [&](int x, int y) {
    return colliders[static_cast<size_t>(x)].col->creationIndex() < colliders[static_cast<size_t>(y)].col->creationIndex();
  });
  auto compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, static_cast<int>(b.solids.size()));
  btTransform bodyPose = bt::Pose(rb.transform()->position(), rb.transform()->rotation());
  btTransform inv = bodyPose.inverse();
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRecord& r = colliders[static_cast<size_t>(b.solids[i])];
    r.child = static_cast<int>(i);
    r.pose = inv * ColliderWorldPose(*r.col);
    r.posed = true;
    compound->addChildShape(r.pose, r.shape.get());
  }
  b.direct = b.solids.size() == 1 && IsIdentity(colliders[static_cast<size_t>(b.solids[0])].pose);
  b.hasSolids = !b.solids.empty();

  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(slot);
    b.body->setUserIndex2(static_cast<int>(OwnerKind::Body));
    // Gravity is set per body (useGravity), never copied from the world.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.kinematic = rb.kinematic_;
    b.body->setLinearVelocity(bt::To(rb.velocity_));
    b.body->setAngularVelocity(bt::To(rb.angularVelocity_));
    b.pos = rb.transform()->position();
    b.rot = rb.transform()->rotation();
    b.body->setCenterOfMassTransform(bodyPose);
    b.layer = ClampLayer(rb.gameObject()->layer, *rb.gameObject());
    rb.body_ = b.body.get();
  }
  btCollisionShape* shape = &emptyShape;
  if (b.direct)
    shape = colliders[static_cast<size_t>(b.solids[0])].shape.get();
  else if (b.hasSolids)
    shape = compound.get();
  b.body->setCollisionShape(shape);
  b.compound = std::move(compound);
  b.shapeDirty = false;
  b.mass = -1.0f;  // inertia depends on the shape: push the values again
  ConfigureBody(b);
  ApplyBodyMaterial(b);
  (void)wasIn;
  AddBodyToWorld(b);
}

void PhysicsWorld::Impl::ConfigureBody(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  float mass = std::max(rb.mass, kMinMass);
  bool changed = mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
                 rb.useGravity != b.gravity || rb.freezeRotationX != b.fx || rb.freezeRotationY != b.fy ||
                 rb.freezeRotationZ != b.fz || rb.continuousCollision != b.ccd;
  if (!changed) return;
  btRigidBody& body = *b.body;
  b.mass = mass;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.gravity = rb.useGravity;
  b.fx = rb.freezeRotationX;
  b.fy = rb.freezeRotationY;
  b.fz = rb.freezeRotationZ;
  b.ccd = rb.continuousCollision;

  if (b.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (b.solids.size() == 1) {
      // The collider's own inertia (a sphere's 2/5·m·r², not its bounding
      // box's): a rolling ball keeps 5/7 of its speed only with the right one.
      colliders[static_cast<size_t>(b.solids[0])].shape->calculateLocalInertia(mass, inertia);
    } else if (b.solids.size() > 1) {
      b.compound->calculateLocalInertia(mass, inertia);
    } else {
      inertia = btVector3(mass, mass, mass) * 0.01f;
    }
    body.setMassProps(mass, inertia);
  }
  body.setDamping(DampingFromDrag(rb.drag), DampingFromDrag(rb.angularDrag));
  body.setGravity(rb.useGravity && !b.kinematic ? bt::To(owner.gravity()) : btVector3(0, 0, 0));
  btVector3 factor(b.fx ? 0.0f : 1.0f, b.fy ? 0.0f : 1.0f, b.fz ? 0.0f : 1.0f);
  body.setAngularFactor(factor);
  body.setAngularVelocity(body.getAngularVelocity() * factor);
  // Bullet's gyroscopic term bypasses the angular factor and would turn a
  // frozen axis; a body with a frozen axis does without it.
  int flags = body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  if (!b.fx && !b.fy && !b.fz) flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  body.setFlags(flags);
  body.updateInertiaTensor();

  // Continuous collision: Bullet sweeps a sphere inside the shape once the
  // body moves more than that sphere's radius in a step.
  b.sweepRadius = 0.0f;
  b.sweepOffset = btVector3(0, 0, 0);
  if (!b.solids.empty()) {
    ColliderRecord& first = colliders[static_cast<size_t>(b.solids.front())];
    btVector3 mn, mx;
    first.shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    b.sweepRadius = std::min(half.x(), std::min(half.y(), half.z()));
    b.sweepOffset = first.pose.getOrigin();
  }
  if (b.ccd && b.sweepRadius > 0.0f) {
    body.setCcdMotionThreshold(b.sweepRadius);
    body.setCcdSweptSphereRadius(b.sweepRadius * 0.95f);
  } else {
    body.setCcdMotionThreshold(0.0f);
    body.setCcdSweptSphereRadius(0.0f);
  }
}

void PhysicsWorld::Impl::EnsureStructure() {
  bool any = false;
  if (structureDirty) {
    structureDirty = false;
    any = true;
    for (size_t i = 0; i < colliders.size(); ++i)
      if (colliders[i].col) ResolveCollider(static_cast<int>(i));
  } else {
    // Cheap check for moves in the hierarchy and trigger flips.
    for (size_t i = 0; i < colliders.size(); ++i) {
      ColliderRecord& r = colliders[i];
      if (!r.col) continue;
      GameObject* go = r.col->gameObject();
      if (r.place == ColliderRecord::Place::Unresolved || go->parent() != r.parent || go->root() != r.root ||
          r.col->isTrigger != r.trigger) {
        ResolveCollider(static_cast<int>(i));
        any = true;
      }
    }
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRecord& b = bodies[i];
    if (b.rb && (b.shapeDirty || !b.body)) {
      BuildBodyShape(static_cast<int>(i));
      any = true;
    }
  }
  if (filterDirty) {
    filterDirty = false;
    ReAddAll();
    any = true;
  }
  if (any) world.updateAabbs();
}

// ---------------------------------------------------------------------------
// Per step

void PhysicsWorld::Impl::PlaceBodyFromTransform(BodyRecord& b, bool keepVelocity) {
  Transform& t = *b.rb->transform();
  b.pos = t.position();
  b.rot = t.rotation();
  btTransform pose = bt::Pose(b.pos, b.rot);
  if (b.kinematic) {
    b.body->setWorldTransform(pose);
  } else {
    btVector3 v = b.body->getLinearVelocity();
    btVector3 w = b.body->getAngularVelocity();
    b.body->setCenterOfMassTransform(pose);
    if (keepVelocity) {
      b.body->setLinearVelocity(v);
      b.body->setAngularVelocity(w);
    }
  }
}

void PhysicsWorld::Impl::SyncBody(int slot) {
  BodyRecord& b = bodies[static_cast<size_t>(slot)];
  if (!b.body) return;
  Rigidbody& rb = *b.rb;
  int layer = ClampLayer(rb.gameObject()->layer, *rb.gameObject());
  if (layer != b.layer) {
    b.layer = layer;
    RemoveBodyFromWorld(b);
    AddBodyToWorld(b);
  }
  ConfigureBody(b);
  if (!b.solids.empty() && colliders[static_cast<size_t>(b.solids.front())].material !=
                               colliders[static_cast<size_t>(b.solids.front())].col->material)
    ApplyBodyMaterial(b);

  Transform& t = *rb.transform();
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  if (p != b.pos || q != b.rot) PlaceBodyFromTransform(b, /*keepVelocity=*/true);

  if (!b.kinematic) {
    if (rb.pendingForce_ != Vector3{}) b.body->applyCentralForce(bt::To(rb.pendingForce_));
  }
  rb.pendingForce_ = {};
  b.preVelocity = b.kinematic ? Vector3{} : bt::From(b.body->getLinearVelocity());
  b.prePose = b.body->getWorldTransform();
}

void PhysicsWorld::Impl::SyncCollider(int slot) {
  ColliderRecord& r = colliders[static_cast<size_t>(slot)];
  if (r.place == ColliderRecord::Place::Parked || r.place == ColliderRecord::Place::Unresolved) return;
  Collider& c = *r.col;
  Transform& t = *c.transform();

  Vector3 scale = t.lossyScale();
  Vector4 sizes = c.ShapeSizes();
  if (scale != r.scale || !(sizes == r.sizes)) {
    r.scale = scale;
    r.sizes = sizes;
    std::unique_ptr<btCollisionShape> fresh(c.BuildShape(scale));
    if (r.object) {
      bool in = r.objectInWorld;
      RemoveObjectFromWorld(r);
      r.object->setCollisionShape(fresh.get());
      r.shape = std::move(fresh);
      if (in) AddObjectToWorld(r);
    } else {
      r.shape = std::move(fresh);
      if (r.body >= 0) BuildBodyShape(r.body);
    }
  }

  if (r.object) {
    int layer = ClampLayer(c.gameObject()->layer, *c.gameObject());
    if (layer != r.layer) {
      r.layer = layer;
      RemoveObjectFromWorld(r);
      AddObjectToWorld(r);
    }
    if (!(r.material == c.material)) {
      r.material = c.material;
      r.object->setFriction(c.material.friction);
      r.object->setRestitution(c.material.bounciness);
    }
    btTransform pose = ColliderWorldPose(c);
    if (!r.posed || !(pose == r.pose)) {
      r.pose = pose;
      r.posed = true;
      r.object->setWorldTransform(pose);
    }
    return;
  }

  // A solid part of a body: keep its place in the body's compound current (a
  // child collider may be moved by animation).
  BodyRecord& b = bodies[static_cast<size_t>(r.body)];
  if (!b.compound || r.child < 0) return;
  Transform& bt_ = *b.rb->transform();
  btTransform rel = bt::Pose(bt_.position(), bt_.rotation()).inverse() * ColliderWorldPose(c);
  // Rounding in the inverse makes tiny differences on every step; only a real
  // move of the part is worth an update.
  if (SamePose(rel, r.pose)) return;
  r.pose = rel;
  if (b.direct) {
    BuildBodyShape(r.body);  // off its body's origin now: needs the compound
    return;
  }
  b.compound->updateChildTransform(r.child, rel, true);
}

void PhysicsWorld::Impl::SyncBeforeStep() {
  EnsureStructure();
  // Constant forces first: they go on top of the bodies' pending AddForce.
  for (auto& f : forces) {
    if (f.generation != generation) {
      f.rb = f.cf->GetComponent<Rigidbody>();
      f.generation = generation;
    }
    if (f.rb && f.rb->body_ && !f.rb->kinematic_ && f.cf->enabled()) f.rb->pendingForce_ += f.cf->force;
  }
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].rb) SyncBody(static_cast<int>(i));
  for (size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i].col) SyncCollider(static_cast<int>(i));
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    if (!b.rb || !b.body || b.kinematic) continue;
    const btTransform& pose = b.body->getWorldTransform();
    Transform& t = *b.rb->transform();
    t.SetPositionAndRotation(bt::From(pose.getOrigin()), bt::From(pose.getRotation()));
    // Read back what the Transform made of it (a parent turns it into local
    // values), so only a change by game code counts as a teleport.
    b.pos = t.position();
    b.rot = t.rotation();
  }
}

void PhysicsWorld::Impl::SweepTriggers() {
  // Bullet's continuous collision skips objects without contact response, so a
  // fast ball could jump a thin trigger volume between two steps. Sweep its
  // sphere along the step's motion and count every trigger it passed.
  struct AllHits final : btCollisionWorld::ConvexResultCallback {
    PhysicsWorld::Impl& w;
    Impl::Side me;
    std::vector<int> hits;
    AllHits(PhysicsWorld::Impl& world, Impl::Side s) : w(world), me(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex2() != static_cast<int>(OwnerKind::Collider)) return false;
      Impl::Side other = w.SideOf(o);
      return other.trigger && w.PairAllowed(me, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
      hits.push_back(r.m_hitCollisionObject->getUserIndex());
      return m_closestHitFraction;  // keep collecting: every volume counts
    }
  };

  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRecord& b = bodies[i];
    if (!b.rb || !b.body || b.kinematic || !b.ccd || b.sweepRadius <= 0.0f || !b.inWorld) continue;
    btTransform from = b.prePose;
    btTransform to = b.body->getWorldTransform();
    from.setOrigin(from * b.sweepOffset);
    to.setOrigin(to * b.sweepOffset);
    if ((to.getOrigin() - from.getOrigin()).length2() < 1e-12f) continue;
    btSphereShape sphere(b.sweepRadius);
    AllHits cb(*this, SideOf(b.body.get()));
    world.convexSweepTest(&sphere, from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end());
    cb.hits.erase(std::unique(cb.hits.begin(), cb.hits.end()), cb.hits.end());
    int mine = b.solids.empty() ? -1 : b.solids.front();
    if (mine < 0) continue;
    for (int h : cb.hits) {
      ContactTracker::Touch t;
      t.a = colliders[static_cast<size_t>(h)].col;
      t.b = colliders[static_cast<size_t>(mine)].col;
      t.trigger = true;
      contacts.Add(std::move(t));
    }
  }
}

void PhysicsWorld::Impl::RefreshAfterStep() {
  for (auto& r : colliders) {
    if (!r.col || !r.object || r.place != ColliderRecord::Place::OnBody) continue;
    btTransform pose = ColliderWorldPose(*r.col);
    if (!(pose == r.pose)) {
      r.pose = pose;
      r.object->setWorldTransform(pose);
    }
  }
  world.updateAabbs();
  world.computeOverlappingPairs();
}

void PhysicsWorld::Impl::FindSolidTouches() {
  // The manifolds the solver just worked on: contacts as the step met them.
  constexpr float kSolidSlop = 0.01f;  // a resting contact hovers around zero
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    Side s0 = SideOf(o0), s1 = SideOf(o1);
    if (s0.trigger || s1.trigger || !PairAllowed(s0, s1)) continue;
    ContactTracker::Touch t;
    int c0 = -1, c1 = -1;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kSolidSlop) continue;
      if (c0 < 0) {
        c0 = ColliderOf(o0, pt.m_index0);
        c1 = ColliderOf(o1, pt.m_index1);
      }
      ContactPoint cp;
      cp.point = bt::From((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = bt::From(pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      t.points.push_back(cp);
    }
    if (c0 < 0 || c1 < 0) continue;
    t.a = colliders[static_cast<size_t>(c0)].col;
    t.b = colliders[static_cast<size_t>(c1)].col;
    Vector3 v0 = s0.body >= 0 ? bodies[static_cast<size_t>(s0.body)].preVelocity : Vector3{};
    Vector3 v1 = s1.body >= 0 ? bodies[static_cast<size_t>(s1.body)].preVelocity : Vector3{};
    t.relativeVelocity = v0 - v1;
    contacts.Add(std::move(t));
  }
}

void PhysicsWorld::Impl::FindTriggerTouches() {
  // Every touching (collider, collider) combination of one broadphase pair; a
  // body's compound can touch a volume with several of its parts.
  struct Probe final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* first;
    std::vector<std::pair<int, int>> parts;  // child index on first, on second
    explicit Probe(const btCollisionObject* f) : first(f) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper*, int, int i1) override {
      if (cp.getDistance() > 0.0f) return 0;
      std::pair<int, int> p = w0->getCollisionObject() == first ? std::make_pair(i0, i1) : std::make_pair(i1, i0);
      if (std::find(parts.begin(), parts.end(), p) == parts.end()) parts.push_back(p);
      return 0;
    }
  };

  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    Side s0 = SideOf(o0), s1 = SideOf(o1);
    if ((!s0.trigger && !s1.trigger) || !PairAllowed(s0, s1)) continue;
    Probe probe(o0);
    world.contactPairTest(o0, o1, probe);
    for (auto [i0, i1] : probe.parts) {
      int c0 = ColliderOf(o0, i0), c1 = ColliderOf(o1, i1);
      if (c0 < 0 || c1 < 0) continue;
      ContactTracker::Touch t;
      t.a = colliders[static_cast<size_t>(c0)].col;
      t.b = colliders[static_cast<size_t>(c1)].col;
      t.trigger = true;
      contacts.Add(std::move(t));
    }
  }
}

void PhysicsWorld::FixedStep(float dt) {
  Impl& w = *impl_;
  w.SyncBeforeStep();
  w.world.stepSimulation(dt, 0, dt);
  ++steps_;
  w.WriteBack();
  w.RefreshAfterStep();
  w.FindSolidTouches();
  w.FindTriggerTouches();
  w.SweepTriggers();
  w.contacts.Dispatch();
  for (size_t i = 0; i < w.cloths.size(); ++i) w.cloths[i]->Simulate(dt);
}

}  // namespace eng
