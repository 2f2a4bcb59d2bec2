// PhysicsWorld: the Transforms and Bullet agreeing before and after a step.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// A turning object's world matrix changes in its last bits every step, and so
// do the column lengths read from it: only a relative change beyond rounding
// is a new scale (a rebuilt shape takes the body out of Bullet's world and
// back, which loses its contacts). Compared with the values the shape was
// built from, so slow drift cannot creep past the tolerance.
constexpr float kScaleTolerance = 1e-5f;
bool Near(float a, float b) { return std::fabs(a - b) <= kScaleTolerance * std::max(std::fabs(a), std::fabs(b)); }
bool SameScale(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool SameScale(Vector4 a, Vector4 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && a.w == b.w; }

}  // namespace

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
  if (TakeLayer(*rb.gameObject(), b.rawLayer, b.layer)) {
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
  if (!SameScale(print, r.scalePrint)) {
    r.scalePrint = print;
    scale = t.lossyScale();
  }
  Vector4 sizes = c.ShapeSizes();
  if (!SameScale(scale, r.scale) || !(sizes == r.sizes)) {
    r.scale = scale;
    r.sizes = sizes;
    std::unique_ptr<btCollisionShape> fresh(c.BuildShape(scale));
    ++shapeRebuilds;
    if (r.object) {
      bool in = r.objectInWorld;
      RemoveObjectFromWorld(r);
      r.object->setCollisionShape(fresh.get());
      r.shape = std::move(fresh);
      if (in) AddObjectToWorld(r);
    } else {
      // The old shape lives until the body has let go of it.
      std::unique_ptr<btCollisionShape> old = std::move(r.shape);
      r.shape = std::move(fresh);
      if (r.body >= 0) BuildBodyShape(r.body);
    }
  }

  if (r.object) {
    if (TakeLayer(*c.gameObject(), r.rawLayer, r.layer)) {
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

void PhysicsWorld::Impl::ForgetSphereContacts() {
  // A sphere meets a surface at one point. Bullet's manifold would keep the
  // points of earlier steps, which on a rolling ball lie just behind where it
  // touches now; their warm-started friction kept a slow ball creeping (about
  // 0.1 u/s for ever) instead of letting its drags stop it. Each step starts
  // a sphere's contacts afresh.
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto rollingSphere = [](const btCollisionObject* o) {
      return !o->isStaticOrKinematicObject() && o->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    };
    if (rollingSphere(m->getBody0()) || rollingSphere(m->getBody1())) m->clearManifold();
  }
}

void PhysicsWorld::Impl::SyncBeforeStep() {
  EnsureStructure();
  ForgetSphereContacts();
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

}  // namespace eng
