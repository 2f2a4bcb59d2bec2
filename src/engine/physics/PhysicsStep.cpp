// PhysicsWorld: the Transforms and Bullet agreeing before and after a step.

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Sums of transform versions along a collider's chain of ancestors, in one
// walk: they only grow, so any change on the way changes the sum. The pose
// sum stops below the body's transform (or goes to the root), the scale sum
// goes to the root.
struct ChainStamps {
  std::uint64_t pose = 0, scale = 0;
};
[[gnu::always_inline]] inline ChainStamps ChainVersions(const ColliderRecord& r) {
  const Transform* const* links = r.chain.data();
  const std::size_t n = r.chain.size();
  const std::size_t end = r.bodyLink >= 0 ? static_cast<std::size_t>(r.bodyLink) : n;
  ChainStamps s;
  std::size_t i = 0;
  for (; i < end; ++i) {
    s.pose += links[i]->localVersion();
    s.scale += links[i]->scaleVersion();
  }
  for (; i < n; ++i) s.scale += links[i]->scaleVersion();
  return s;
}

// The sums below run for every moving part in every step: forced inline, so
// that they stay in registers instead of going through calls and copies
// (the same operations in the same order either way).
#define ENG_HOT [[gnu::always_inline]] inline

// World position of a collider's shape centre, its object turned by `r`.
ENG_HOT Vector3 ShapeCentre(const Collider& c, Vector3 scale, Quaternion r) {
  Vector3 p = c.transform()->position();
  if (c.center != Vector3{}) p += r * Vector3::Scale(c.center, scale);
  return p;
}

// bt::Pose of PoseInBody's place, written out to be inlined with it. Turning
// by an unturned body's inverse would only multiply by one and add zeros,
// which change nothing but the sign of an exact zero: it is left out.
ENG_HOT btTransform PoseInFrame(const Collider& c, Vector3 scale, const BodyFrame& body) {
  Quaternion r = c.transform()->rotation();
  const Vector3 offset = ShapeCentre(c, scale, r) - body.position;
  const Vector3 at = body.unturned ? offset : body.inverseRotation * offset;
  const Quaternion turn = body.unturned ? r : body.inverseRotation * r;
  return btTransform(bt::To(turn.normalized()), bt::To(at));
}

// PoseInBody for a collider on body `b`. The body's pose is read once a sync
// (number `sync`) for all its colliders: nothing moves a Transform while the
// sync runs.
ENG_HOT btTransform PoseOnBody(const Collider& c, Vector3 scale, BodyRecord& b, std::uint64_t sync) {
  const Transform& body = *b.rb->transform();
  if (c.transform() == &body) return PoseInBody(c, scale, body);
  if (b.frameSync != sync) {
    const Quaternion q = body.rotation();
    b.frame = {q.Inverse(), body.position(), q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1};
    b.frameSync = sync;
  }
  return PoseInFrame(c, scale, b.frame);
}

// `v` turned by the body's basis RidingPose keeps. A body standing square
// (every player: his rotation is frozen, his model turns) turns nothing; all
// that is left out is a multiplication by one and additions of zeros, which
// change nothing but the sign of an exact zero.
ENG_HOT btVector3 RideTurn(const ColliderRecord& r, const btVector3& v) {
  const btMatrix3x3& basis = r.rideBodyBasis;
  return r.rideUnturned ? v : v.dot3(basis[0], basis[1], basis[2]);
}

// `pose = bodyPose * r.relBullet`. Bullet's product is the two bases' product
// and `relBullet`'s origin turned by the body's basis, plus the body's origin:
// the first two are kept while the body's basis and `relBullet` stay the
// same. A body that only moved since the last one (a player runs with his
// rotation frozen) turns the volume's place as it did then, so only the
// addition is done again.
ENG_HOT void RidingPose(ColliderRecord& r, const btTransform& bodyPose, btTransform& pose) {
  const btMatrix3x3& basis = bodyPose.getBasis();
  if (!r.rideKept || !bt::SameBits(basis, r.rideBodyBasis)) {
    r.rideBodyBasis = basis;
    r.rideUnturned = bt::Unturned(basis);
    r.rideBasis = r.rideUnturned ? r.relBullet.getBasis() : basis * r.relBullet.getBasis();
    r.rideTurned = RideTurn(r, r.relBullet.getOrigin());
    r.rideKept = true;
  }
  pose.setBasis(r.rideBasis);
  pose.setOrigin(r.rideTurned + bodyPose.getOrigin());
}

// A riding volume's new place on its body. Only what changed is worked out
// again: a volume turning on its body (a player's model turning to the ball)
// redoes both kept parts, one that only slides redoes its turned offset, one
// found where it was neither.
ENG_HOT void TakeRelBullet(ColliderRecord& r, const btTransform& relBullet) {
  if (r.rideKept && bt::SameBits(relBullet.getBasis(), r.relBullet.getBasis())) {
    if (!bt::SameBits(relBullet.getOrigin(), r.relBullet.getOrigin())) r.rideTurned = RideTurn(r, relBullet.getOrigin());
  } else {
    r.rideKept = false;
  }
  r.relBullet = relBullet;
}

#undef ENG_HOT

}  // namespace

// Most colliders in most steps (the ground, the goal, the boards, every
// player's capsule) have nothing to sync: asked inline, so that those cost no
// call.
[[gnu::always_inline]] inline bool PhysicsWorld::Impl::Quiet(const ColliderRecord& r) const {
  if (!r.posed || !r.scaleFinite) return false;
  const ChainStamps stamps = ChainVersions(r);
  if (stamps.scale != r.scaleStamp || stamps.pose != r.poseStamp) return false;
  const Collider& c = *r.col;
  if (!(c.center == r.center) || !(c.ShapeSizes() == r.sizes)) return false;
  if (!r.object) return true;
  if (c.gameObject()->layer != r.rawLayer || r.layer < 0 || !(r.material == c.material)) return false;
  return r.place != ColliderRecord::Place::OnBody || !Placed(bodies[static_cast<size_t>(r.body)]);
}

// Here, beside the step's sync that works them out for every moving part.
btTransform PoseInBody(const Collider& c, Vector3 scale, const BodyFrame& body) { return PoseInFrame(c, scale, body); }

btTransform ColliderWorldPose(const Collider& c, Vector3 scale) {
  Quaternion r = c.transform()->rotation();
  return bt::Pose(ShapeCentre(c, scale, r), r);
}

void PhysicsWorld::Impl::PlaceBodyFromTransform(BodyRecord& b, bool keepVelocity) {
  Transform& t = *b.rb->transform();
  b.pos = t.position();
  b.rot = t.rotation();
  b.placedAt = placings;
  btTransform pose = Offset(bt::Pose(b.pos, b.rot), b, b.offset);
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
  if (!Configured(b)) ConfigureBody(b);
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

  // The world scale is read again only when a scale (or a parent) on the way
  // to the root changed: most colliders never change theirs. Otherwise it is
  // the scale as the shape has it, the same unless it is not a number.
  const ChainStamps stamps = ChainVersions(r);
  Vector3 scale = r.scale;
  bool sameScale = r.scaleFinite;
  if (stamps.scale != r.scaleStamp) {
    r.scaleStamp = stamps.scale;
    scale = c.transform()->lossyScale();
    sameScale = SameScale(scale, r.scale);
  }
  const Vector4 sizes = c.ShapeSizes();
  const bool reshaped = !sameScale || !(sizes == r.sizes);
  if (reshaped) {
    r.TakeScale(scale);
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
  // The collider's place relative to its body (or to the world when static)
  // changed: some transform between them, or the centre.
  const bool moved = !r.posed || reshaped || stamps.pose != r.poseStamp || !(c.center == r.center);
  if (moved) {
    r.poseStamp = stamps.pose;
    r.center = c.center;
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
    btTransform pose;
    if (r.place == ColliderRecord::Place::OnBody) {
      // A volume rides on its body: the body's pose times its place on the
      // body, recomputed only when that place changed. Unless the body was
      // placed since, the pose the last step left (RefreshAfterStep) stands.
      BodyRecord& b = bodies[static_cast<size_t>(r.body)];
      if (moved)
        TakeRelBullet(r, Offset(b, b.offsetInverse, PoseOnBody(c, scale, b, syncs)));
      else if (!Placed(b))
        return;
      if (b.body)
        RidingPose(r, b.body->getWorldTransform(), pose);
      else
        pose = ColliderWorldPose(c, scale);
    } else {
      if (!moved) return;
      pose = ColliderWorldPose(c, scale);
    }
    if (!r.posed || !(pose == r.pose)) {
      r.pose = pose;
      r.posed = true;
      r.object->setWorldTransform(pose);
      // Bullet refreshes only active objects' bounds each step; static ones sleep.
      if (r.place == ColliderRecord::Place::Static && r.objectInWorld) world.updateSingleAabb(r.object.get());
    }
    return;
  }

  // A solid part of a body: keep its place in the body's compound current (a
  // child collider may be moved by animation).
  BodyRecord& b = bodies[static_cast<size_t>(r.body)];
  if (!b.compound || r.child < 0 || !moved) return;
  btTransform rel = PoseOnBody(c, scale, b, syncs);
  // Rounding in the inverse makes tiny differences; only a real move of the
  // part is worth an update.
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
  ++syncs;
  for (int slot : placed)
    if (!Quiet(colliders[static_cast<size_t>(slot)])) SyncCollider(slot);
  ++placings;  // every body's placing in this sync is now behind
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    if (!b.rb || !b.body || b.kinematic) continue;
    const btTransform pose = FramePose(b);
    Transform& t = *b.rb->transform();
    // A body with every rotation frozen (the players) only moves.
    if (b.fx && b.fy && b.fz)
      t.SetPosition(bt::From(pose.getOrigin()));
    else
      t.SetPositionAndRotation(bt::From(pose.getOrigin()), bt::From(pose.getRotation()));
    // Read back what the Transform made of it (a parent turns it into local
    // values), so only a change by game code counts as a teleport.
    if (t.parent()) {
      b.pos = t.position();
      b.rot = t.rotation();
    } else {
      b.pos = t.localPosition();
      b.rot = t.localRotation();
    }
  }
}


void PhysicsWorld::Impl::RefreshAfterStep() {
  // A volume rides on its body: its place on the body (as this step's sync
  // found it) at the body's new pose. (Animation between steps is picked up
  // by the next step's sync.)
  for (int slot : riding) {
    ColliderRecord& r = colliders[static_cast<size_t>(slot)];
    if (!r.col || !r.object || r.place != ColliderRecord::Place::OnBody || !r.posed) continue;
    const BodyRecord& b = bodies[static_cast<size_t>(r.body)];
    if (!b.body || b.kinematic) continue;
    RidingPose(r, b.body->getWorldTransform(), r.pose);
    r.object->setWorldTransform(r.pose);
  }
  // The broadphase is not run again here: its pairs from the start of the step
  // are a superset of what can touch now except for bodies that moved into new
  // volumes during the step, which the next step finds (and the swept test of
  // fast bodies finds at once).
}

}  // namespace eng
