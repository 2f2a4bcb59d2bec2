#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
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

// Broadphase group and mask of an object: its layer's bit and the layers it
// meets. Bullet's own sweeps (continuous collision) test these, and so does
// the pair filter before anything else. Every object gets them explicitly:
// left to Bullet, a kinematic body would land in the static group, whose mask
// skips other static objects such as trigger volumes.
int GroupOf(int layer) { return static_cast<int>(LayerBit(layer)); }

constexpr float kMinMass = 1e-4f;

int ClampLayer(int layer, const GameObject& go) {
  if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return layer;
  Log::Warning("physics: object '" + go.name + "' has layer " + std::to_string(layer) + ", outside 0..31; using " +
               (layer < 0 ? "0" : "31"));
  return layer < 0 ? 0 : PhysicsWorld::kLayerCount - 1;
}

// Poses closer than this are the same: parts of bodies are compared every
// step, and a move of 1e-5 units is nothing anyone can see.
bool SamePose(const btTransform& a, const btTransform& b) {
  btVector3 d = a.getOrigin() - b.getOrigin();
  return d.length2() <= 1e-10f && std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-7f;
}

bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

float DampingFromDrag(float k) {
  // Bullet scales velocity by (1 − damping)^dt per step, so this gives e^(−k·dt).
  if (!(k > 0.0f)) return 0.0f;
  return 1.0f - std::exp(-k);
}

}  // namespace

btTransform ColliderWorldPose(const Collider& c) { return ColliderWorldPose(c, c.transform()->lossyScale()); }

btTransform PoseInBody(const Collider& c, Vector3 scale, const Transform& body) {
  const Transform& t = *c.transform();
  if (&t == &body) return bt::Pose(Vector3::Scale(c.center, scale), Quaternion::identity());
  Quaternion inv = body.rotation().Inverse();
  Quaternion r = t.rotation();
  Vector3 p = t.position();
  if (c.center != Vector3{}) p += r * Vector3::Scale(c.center, scale);
  return bt::Pose(inv * (p - body.position()), inv * r);
}

btTransform ColliderWorldPose(const Collider& c, Vector3 scale) {
  const Transform& t = *c.transform();
  Quaternion r = t.rotation();
  Vector3 p = t.position();
  if (c.center != Vector3{}) p += r * Vector3::Scale(c.center, scale);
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
  // Layers first: most candidate pairs (a body's own parts, parked volumes)
  // end here without looking at the records.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  return w_.PairAllowed(w_.SideOf(o0), w_.SideOf(o1));
}

Rigidbody* PhysicsWorld::Impl::BodyOf(const Side& s) const {
  return s.body >= 0 ? bodies[static_cast<size_t>(s.body)].rb : nullptr;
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
  // Players move about 0.05 a step: stretching each moving box ahead of its
  // motion spares the tree a re-insert (and a pair search) on most steps.
  broadphase.setVelocityPrediction(1.0f);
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
  world.addCollisionObject(r.object.get(), GroupOf(r.layer), static_cast<int>(owner.matrix_[static_cast<size_t>(r.layer)]));
  r.objectInWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& b) {
  if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& b) {
  if (!b.body || b.inWorld) return;
  world.addRigidBody(b.body.get(), GroupOf(b.layer), static_cast<int>(owner.matrix_[static_cast<size_t>(b.layer)]));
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
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderRecord& r = colliders[static_cast<size_t>(b.solids[i])];
    r.child = static_cast<int>(i);
    r.pose = PoseInBody(*r.col, r.scale, *rb.transform());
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

  // The world scale changes almost never; its cheap fingerprint (column
  // lengths and handedness of the world matrix) spares the full lossy scale.
  const Matrix4x4& m = t.localToWorldMatrix();
  Vector3 c0{m.m[0][0], m.m[0][1], m.m[0][2]}, c1{m.m[1][0], m.m[1][1], m.m[1][2]}, c2{m.m[2][0], m.m[2][1], m.m[2][2]};
  Vector4 print{c0.sqrMagnitude(), c1.sqrMagnitude(), c2.sqrMagnitude(), Vector3::Dot(c0, Vector3::Cross(c1, c2)) < 0 ? -1.0f : 1.0f};
  Vector3 scale = r.scale;
  if (!(print == r.scalePrint)) {
    r.scalePrint = print;
    scale = t.lossyScale();
  }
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
    btTransform pose = ColliderWorldPose(c, scale);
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
  btTransform rel = PoseInBody(c, scale, *b.rb->transform());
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
      t.bodyA = BodyOf(SideOf(colliders[static_cast<size_t>(h)].object.get()));
      t.bodyB = b.rb;
      t.trigger = true;
      contacts.Add(std::move(t));
    }
  }
}

void PhysicsWorld::Impl::RefreshAfterStep() {
  // A volume rides on its body: it moves by the body's motion in this step.
  // (Animation between steps is picked up by the next step's sync.)
  for (auto& b : bodies) b.stepMotion = b.body && !b.kinematic ? b.body->getWorldTransform() * b.prePose.inverse()
                                                                 : btTransform::getIdentity();
  for (auto& r : colliders) {
    if (!r.col || !r.object || r.place != ColliderRecord::Place::OnBody) continue;
    const BodyRecord& b = bodies[static_cast<size_t>(r.body)];
    if (!b.body || b.kinematic) continue;
    r.pose = b.stepMotion * r.pose;
    r.object->setWorldTransform(r.pose);
  }
  // The broadphase is not run again here: its pairs from the start of the step
  // are a superset of what can touch now except for bodies that moved into new
  // volumes during the step, which the next step finds (and the swept test of
  // fast bodies finds at once).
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
    t.bodyA = BodyOf(s0);
    t.bodyB = BodyOf(s1);
    Vector3 v0 = s0.body >= 0 ? bodies[static_cast<size_t>(s0.body)].preVelocity : Vector3{};
    Vector3 v1 = s1.body >= 0 ? bodies[static_cast<size_t>(s1.body)].preVelocity : Vector3{};
    t.relativeVelocity = v0 - v1;
    contacts.Add(std::move(t));
  }
}

namespace {

// A convex piece of a Bullet object in world space; `child` is its compound
// index (-1 for an object that is one convex shape).
struct ShapePart {
  const btConvexShape* shape;
  btTransform pose;
  int child;
};

void PartsOf(const btCollisionObject* o, std::vector<ShapePart>& out) {
  out.clear();
  const btCollisionShape* s = o->getCollisionShape();
  if (s->isCompound()) {
    auto* c = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < c->getNumChildShapes(); ++i)
      if (c->getChildShape(i)->isConvex())
        out.push_back({static_cast<const btConvexShape*>(c->getChildShape(i)),
                       o->getWorldTransform() * c->getChildTransform(i), i});
  } else if (s->isConvex()) {
    out.push_back({static_cast<const btConvexShape*>(s), o->getWorldTransform(), -1});
  }
}

// Whether a sphere touches one of our shapes, in closed form. Body volumes are
// mostly spheres, tested against the ground, boards and player capsules every
// step; Bullet's general GJK costs several times as much per pair.
bool SphereTouches(const btVector3& c, btScalar r, const ShapePart& o, bool& known) {
  known = true;
  switch (o.shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar reach = r + static_cast<const btSphereShape*>(o.shape)->getRadius();
      return (c - o.pose.getOrigin()).length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 local = o.pose.invXform(c);
      btVector3 half = static_cast<const btBoxShape*>(o.shape)->getHalfExtentsWithMargin();
      btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                        btClamped(local.z(), -half.z(), half.z()));
      return (local - nearest).length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(o.shape);
      btVector3 local = o.pose.invXform(c);
      int axis = cap->getUpAxis();
      btVector3 nearest(0, 0, 0);
      nearest[axis] = btClamped(local[axis], -cap->getHalfHeight(), cap->getHalfHeight());
      btScalar reach = r + cap->getRadius();
      return (local - nearest).length2() <= reach * reach;
    }
    default:
      known = false;
      return false;
  }
}

// Whether two convex shapes overlap or touch. Only a yes or no is needed, so
// GJK on the shapes' cores (margins taken off) is enough: no penetration depth,
// no contact manifold to go stale.
bool Touching(const ShapePart& a, const ShapePart& b) {
  bool known = false;
  bool touch = false;
  if (a.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    touch = SphereTouches(a.pose.getOrigin(), static_cast<const btSphereShape*>(a.shape)->getRadius(), b, known);
  else if (b.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    touch = SphereTouches(b.pose.getOrigin(), static_cast<const btSphereShape*>(b.shape)->getRadius(), a, known);
  if (known) return touch;
  btGjkEpaSolver2::sResults r;
  btVector3 guess = b.pose.getOrigin() - a.pose.getOrigin();
  if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
  if (btGjkEpaSolver2::Distance(a.shape, a.pose, b.shape, b.pose, guess, r))
    return r.distance <= a.shape->getMargin() + b.shape->getMargin();
  return r.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace

void PhysicsWorld::Impl::FindTriggerTouches() {
  std::vector<ShapePart> parts0, parts1;
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    Side s0 = SideOf(o0), s1 = SideOf(o1);
    if ((!s0.trigger && !s1.trigger) || !PairAllowed(s0, s1)) continue;
    // Every touching combination: a body's compound may touch a volume with
    // several of its parts.
    PartsOf(o0, parts0);
    PartsOf(o1, parts1);
    for (const ShapePart& p0 : parts0)
      for (const ShapePart& p1 : parts1) {
        if (!Touching(p0, p1)) continue;
        int c0 = ColliderOf(o0, p0.child), c1 = ColliderOf(o1, p1.child);
        if (c0 < 0 || c1 < 0) continue;
        ContactTracker::Touch t;
        t.a = colliders[static_cast<size_t>(c0)].col;
        t.b = colliders[static_cast<size_t>(c1)].col;
        t.bodyA = BodyOf(s0);
        t.bodyB = BodyOf(s1);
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
