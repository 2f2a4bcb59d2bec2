// PhysicsWorld: which collider belongs to which body, and the Bullet objects
// and shapes that stand for them.

#include <algorithm>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

btTransform ColliderWorldPose(const Collider& c) { return ColliderWorldPose(c, c.transform()->lossyScale()); }

btTransform PoseInBody(const Collider& c, Vector3 scale, const Transform& body) {
  if (c.transform() == &body) return bt::Pose(Vector3::Scale(c.center, scale), Quaternion::identity());
  return PoseInBody(c, scale, BodyFrame{body.rotation().Inverse(), body.position()});
}

void PhysicsWorld::Impl::DetachCollider(ColliderRecord& r) {
  Park(r);
  if (r.place == ColliderRecord::Place::OnBody && !r.trigger && r.body >= 0) {
    BodyRecord& b = bodies[static_cast<size_t>(r.body)];
    b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), static_cast<int>(&r - colliders.data())),
                   b.solids.end());
    b.shapeDirty = true;
    // The body's shape still points at this collider's; take it out of the
    // world with an empty shape until the rebuild, so nothing meets a shape
    // that is about to be freed.
    if (b.body) {
      RemoveBodyFromWorld(b);
      b.body->setCollisionShape(&emptyShape);
      b.compound.reset();
      b.direct = false;
    }
  }
  r.child = -1;
  r.body = -1;
  r.place = ColliderRecord::Place::Unresolved;
}

void PhysicsWorld::Impl::RemoveObjectFromWorld(ColliderRecord& r) {
  if (r.object && r.objectInWorld) world.removeCollisionObject(r.object.get());
  r.objectInWorld = false;
}

namespace {

// Where parked objects wait: far below the pitch, beyond anything a match
// moves to. Left alone there, Bullet's broadphase moves them among its resting
// proxies, where they cost a step nothing; taken back, one is moved out again.
const btVector3 kParkMin(-1.0f, -100001.0f, -1.0f), kParkMax(1.0f, -99999.0f, 1.0f);

}  // namespace

void PhysicsWorld::Impl::Park(ColliderRecord& r) {
  if (!r.object) return;
  btCollisionObject* o = r.object.get();
  if (!r.objectInWorld) world.addCollisionObject(o, 0, 0);
  r.objectInWorld = false;
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  // No group and no mask: no pair is ever made with it, and no query sees it.
  proxy->m_collisionFilterGroup = 0;
  proxy->m_collisionFilterMask = 0;
  world.getPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
  o->setUserIndex(-1);
  o->setUserIndex2(static_cast<int>(OwnerKind::Parked));
  o->setCollisionShape(&emptyShape);  // the collider's own may go with it
  o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  o->forceActivationState(ISLAND_SLEEPING);  // Bullet leaves its bounds alone
  broadphase.setAabb(proxy, kParkMin, kParkMax, &dispatcher);
  parked.push_back(std::move(r.object));
}

std::unique_ptr<btCollisionObject> PhysicsWorld::Impl::TakeParked() {
  if (parked.empty()) return nullptr;
  std::unique_ptr<btCollisionObject> o = std::move(parked.back());
  parked.pop_back();
  // Made again in place, exactly as a new one would be, but for its place in
  // Bullet's world.
  btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  const int index = o->getWorldArrayIndex();
  o->~btCollisionObject();
  new (o.get()) btCollisionObject();
  o->setBroadphaseHandle(proxy);
  o->setWorldArrayIndex(index);
  return o;
}

void PhysicsWorld::Impl::AddObjectToWorld(ColliderRecord& r) {
  if (!r.object || r.objectInWorld) return;
  world.addCollisionObject(r.object.get(), GroupOf(r.layer), MaskOf(r.layer));
  r.objectInWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& b) {
  if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& b) {
  if (!b.body || b.inWorld) return;
  world.addRigidBody(b.body.get(), GroupOf(b.layer), MaskOf(b.layer));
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
  triggers[static_cast<size_t>(slot)].seen = trigger;
  r.posed = false;
  if (place == ColliderRecord::Place::Parked) return;

  if (!r.shape) {
    r.sizes = c.ShapeSizes();
    r.TakeScale(c.transform()->lossyScale());
    // The shape kept from the collider's last time in the world serves when it
    // was built from exactly these values.
    if (c.keptShape_ && SameBits(c.keptSizes_, r.sizes) && SameBits(c.keptScale_, r.scale))
      r.shape = std::move(c.keptShape_);
    else
      r.shape.reset(c.BuildShape(r.scale));
    c.keptShape_.reset();
  }
  if (place == ColliderRecord::Place::OnBody && !trigger) {
    // Part of the body's shape, under the body's layer.
    BodyRecord& b = bodies[static_cast<size_t>(bodySlot)];
    b.solids.push_back(slot);
    b.shapeDirty = true;
    return;
  }
  // Static solids and every trigger are Bullet objects of their own.
  TakeLayer(*go, r.rawLayer, r.layer);
  r.object = TakeParked();
  const bool unparked = r.object != nullptr;
  if (!unparked) r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserIndex(slot);
  r.object->setUserIndex2(static_cast<int>(OwnerKind::Collider));
  int flags = r.object->getCollisionFlags();
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= place == ColliderRecord::Place::OnBody ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                  : btCollisionObject::CF_STATIC_OBJECT;
  r.object->setCollisionFlags(flags);
  // Static objects sleep, so Bullet leaves their bounds alone between moves
  // (PhysicsWorld::Impl's constructor turns off the refresh of every bound
  // every step); volumes riding on bodies stay awake and follow them.
  r.object->forceActivationState(place == ColliderRecord::Place::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  r.material = c.material;
  r.object->setFriction(c.material.friction);
  r.object->setRestitution(c.material.bounciness);
  r.pose = ColliderWorldPose(c);
  r.posed = true;
  r.object->setWorldTransform(r.pose);
  r.object->setInterpolationWorldTransform(r.pose);
  if (!unparked) {
    AddObjectToWorld(r);
    return;
  }
  // Back from the park: its layer's group and mask, and its box where it
  // stands. That is a jump for Bullet, which looks for its pairs at once, as
  // it does for an object just added.
  btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
  proxy->m_collisionFilterGroup = GroupOf(r.layer);
  proxy->m_collisionFilterMask = MaskOf(r.layer);
  r.objectInWorld = true;
  world.updateSingleAabb(r.object.get());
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
  RemoveBodyFromWorld(b);
  ++shapeRebuilds;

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
  // Where the body stands now, in its Transform's frame, before the frame of
  // Bullet's body may move to a new collider centre.
  const btTransform framePose = b.body ? FramePose(b) : bodyPose;
  b.direct = b.solids.size() == 1;
  b.offset = b.direct ? colliders[static_cast<size_t>(b.solids[0])].pose : btTransform::getIdentity();
  b.offsetInverse = b.offset.inverse();
  b.offsetShifts = b.offset.getBasis() == btMatrix3x3::getIdentity();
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
    TakeLayer(*rb.gameObject(), b.rawLayer, b.layer);
    rb.body_ = b.body.get();
  }
  b.body->setCenterOfMassTransform(Offset(framePose, b, b.offset));
  // Volumes riding on the body take their place again in its new frame.
  for (auto& r : colliders)
    if (r.col && r.object && r.place == ColliderRecord::Place::OnBody && r.body == slot) r.posed = false;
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
  AddBodyToWorld(b);
}

void PhysicsWorld::Impl::ConfigureBody(BodyRecord& b) {
  if (Configured(b)) return;
  Rigidbody& rb = *b.rb;
  const float mass = std::max(rb.mass, kMinMass);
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
    b.sweepOffset = b.direct ? btVector3(0, 0, 0) : first.pose.getOrigin();
  }
  if (b.ccd && b.sweepRadius > 0.0f) {
    body.setCcdMotionThreshold(b.sweepRadius);
    body.setCcdSweptSphereRadius(b.sweepRadius * 0.95f);
  } else {
    body.setCcdMotionThreshold(0.0f);
    body.setCcdSweptSphereRadius(0.0f);
  }
}

void PhysicsWorld::Impl::ListPlaced() {
  // Room for every slot, so listing again never allocates in play.
  placed.reserve(colliders.capacity());
  riding.reserve(colliders.capacity());
  volumes.reserve(colliders.capacity());
  watched.reserve(colliders.capacity());
  placed.clear();
  riding.clear();
  volumes.clear();
  watched.clear();
  for (size_t i = 0; i < colliders.size(); ++i) {
    const ColliderRecord& r = colliders[i];
    if (r.col) watched.push_back(triggers[i]);
    if (!r.col || r.place == ColliderRecord::Place::Parked || r.place == ColliderRecord::Place::Unresolved) continue;
    placed.push_back(static_cast<int>(i));
    if (r.object && r.place == ColliderRecord::Place::OnBody) riding.push_back(static_cast<int>(i));
    if (r.object && r.trigger) volumes.push_back(static_cast<int>(i));
  }
}

void PhysicsWorld::Impl::BuildChain(ColliderRecord& r) {
  r.chain.clear();
  r.bodyLink = -1;
  const Transform* body = r.place == ColliderRecord::Place::OnBody ? bodies[static_cast<size_t>(r.body)].rb->transform()
                                                                     : nullptr;
  for (const Transform* t = r.col->transform(); t; t = t->parent()) {
    if (t == body) r.bodyLink = static_cast<int>(r.chain.size());
    r.chain.push_back(t);
  }
}

bool PhysicsWorld::Impl::TriggerFlipped() const {
  // Every step and every query asks: a free slot cannot flip, so only the
  // watched colliders are polled, with no branch per collider.
  unsigned flipped = 0;
  const TriggerWatch* w = watched.data();
  const std::size_t n = watched.size();
#pragma GCC unroll 4
  for (std::size_t i = 0; i < n; ++i) flipped |= static_cast<unsigned>(*w[i].flag != w[i].seen);
  return flipped != 0;
}

void PhysicsWorld::Impl::EnsureStructure() {
  // Ancestors change only when an object moves to another parent.
  const std::uint64_t hierarchy = owner.scene().hierarchyVersion();
  const bool reparented = hierarchy != seenHierarchy;
  seenHierarchy = hierarchy;
  // Every query and every step asks; nearly always nothing came, went, moved
  // in the hierarchy or changed sides since the last time. Only then can a
  // record be unresolved or a body's shape be due.
  if (!structureDirty && !collidersChanged && !filterDirty && !reparented && !TriggerFlipped()) return;
  collidersChanged = false;
  bool any = false;
  if (structureDirty) {
    // A body came or went: every collider's attachment is looked at again.
    structureDirty = false;
    any = true;
    for (size_t i = 0; i < colliders.size(); ++i)
      if (colliders[i].col) ResolveCollider(static_cast<int>(i));
    for (auto& r : colliders)
      if (r.col) BuildChain(r);
  } else {
    // Cheap check for new colliders, trigger flips, and for moves in the
    // hierarchy when there were any; only those are resolved (in slot order,
    // as the full pass would) and get their ancestor lists again.
    for (size_t i = 0; i < colliders.size(); ++i) {
      ColliderRecord& r = colliders[i];
      if (!r.col) continue;
      GameObject* go = r.col->gameObject();
      if (r.place == ColliderRecord::Place::Unresolved || r.col->isTrigger != r.trigger ||
          (reparented && (go->parent() != r.parent || go->root() != r.root))) {
        ResolveCollider(static_cast<int>(i));
        if (!reparented) BuildChain(r);
        any = true;
      }
    }
    if (reparented)
      for (auto& r : colliders)
        if (r.col) BuildChain(r);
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
  ListPlaced();
  if (any) world.updateAabbs();
}

}  // namespace eng
