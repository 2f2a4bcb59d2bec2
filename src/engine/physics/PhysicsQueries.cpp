// Line casts and overlap tests of PhysicsWorld.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// The layer a query tests for a collider: its own object's.
bool InMask(const Collider* c, LayerMask mask) { return (mask & LayerBit(c->gameObject()->layer)) != 0; }

// The owner kind in the second user index tells which list the first user index is a slot in:
// `bodies` or `colliders`.
bool IsOurs(const btCollisionObject* o) {
  return o->getUserIndex2() == static_cast<int>(OwnerKind::Body) ||
         o->getUserIndex2() == static_cast<int>(OwnerKind::Collider);
}

// Broadphase candidates of a body proxy stand for several colliders; the
// exact collider is chosen per hit, so only skip what cannot match at all.
bool ProxyMayMatch(const PhysicsWorld::Impl& w, const btCollisionObject* o, LayerMask mask) {
  // This check comes first because the user index below is used as a slot unchecked, which holds
  // only for the world's own objects.
  if (!IsOurs(o)) return false;
  if (o->getUserIndex2() == static_cast<int>(OwnerKind::Collider))
    return InMask(w.colliders[static_cast<size_t>(o->getUserIndex())].col, mask);
  const BodyRecord& b = w.bodies[static_cast<size_t>(o->getUserIndex())];
  // One solid in the mask lets the whole body through: with parts on layers 1 and 2 and a mask of
  // layer 2, hits on the layer 1 part still arrive and are dropped one by one in
  // `addSingleResult`. A body without solids never matches.
  for (int s : b.solids)
    if (InMask(w.colliders[static_cast<size_t>(s)].col, mask)) return true;
  return false;
}

// Gathers colliders into the caller's list, which must outlive the collector. Bullet asks
// `needsCollision` for each broadphase candidate, then calls `addSingleResult` for each contact
// point of those let through.
struct ContactCollector final : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& w;
  LayerMask mask;
  bool stopAtFirst;
  std::vector<Collider*>& found;
  ContactCollector(const PhysicsWorld::Impl& world, LayerMask m, bool first, std::vector<Collider*>& out)
      : w(world), mask(m), stopAtFirst(first), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Turns away the candidates still to come once something is found. The one being tested still
    // finishes, so the list may end up with more than one collider.
    if (stopAtFirst && !found.empty()) return false;
    return ProxyMayMatch(w, static_cast<btCollisionObject*>(proxy->m_clientObject), mask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet can also report points that are still a small gap apart. Only a distance of zero
    // (touching) or below (overlapping) counts.
    if (cp.getDistance() > 0.0f) return 0;
    // One side is the query's own probe object, which carries no owner kind.
    const btCollisionObject* oa = a->getCollisionObject();
    const btCollisionObject* ob = b->getCollisionObject();
    const btCollisionObject* other = IsOurs(oa) ? oa : ob;
    int child = other == oa ? indexA : indexB;
    if (!IsOurs(other)) return 0;
    // A compound reports its child's index through the wrapper chain.
    if (other->getUserIndex2() == static_cast<int>(OwnerKind::Body)) {
      const btCollisionObjectWrapper* wrap = other == oa ? a : b;
      child = wrap->m_index;
    }
    int slot = w.ColliderOf(other, child);
    if (slot < 0) return 0;
    Collider* c = w.colliders[static_cast<size_t>(slot)].col;
    if (!InMask(c, mask)) return 0;
    // A collider may give several contact points but is listed once.
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// The colliders found, in creation order, in `w.queryFound` (valid until the
// next query).
const std::vector<Collider*>& Overlap(PhysicsWorld::Impl& w, btCollisionShape& shape, const btTransform& pose,
                                      LayerMask mask, bool stopAtFirst) {
  w.EnsureStructure();
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  w.queryFound.clear();
  ContactCollector cb(w, mask, stopAtFirst, w.queryFound);
  w.world.contactTest(&probe, cb);
  // Bullet's order of hits follows its broadphase, so sorting gives callers a stable order.
  std::sort(w.queryFound.begin(), w.queryFound.end(),
            [](const Collider* x, const Collider* y) { return x->creationIndex() < y->creationIndex(); });
  return w.queryFound;
}

}  // namespace

// `hit` may be null when only the answer matters, and it is written only when the result is true.
bool PhysicsWorld::Linecast(Vector3 a, Vector3 b, LayerMask mask, RaycastHit* hit) {
  Impl& w = *impl_;
  w.EnsureStructure();
  // A line shorter than about 1e-6 has no usable direction and hits nothing.
  if ((b - a).sqrMagnitude() < 1e-12f) return false;

  struct Nearest final : btCollisionWorld::ClosestRayResultCallback {
    const Impl& w;
    LayerMask mask;
    int slot = -1;
    Nearest(const Impl& world, LayerMask m, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), w(world), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ProxyMayMatch(w, static_cast<btCollisionObject*>(proxy->m_clientObject), mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a compound, Bullet passes the child's index as the triangle index.
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      int s = w.ColliderOf(r.m_collisionObject, child);
      // Handing back the unchanged fraction makes Bullet carry on as if this part were not there:
      // after a rejected part at 0.3, a matching one at 0.6 is still found.
      if (s < 0 || !InMask(w.colliders[static_cast<size_t>(s)].col, mask)) return m_closestHitFraction;
      // Bullet reports only hits nearer than the closest so far, so the last slot stored belongs
      // to the nearest accepted hit.
      slot = s;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };

  btVector3 from = bt::To(a), to = bt::To(b);
  Nearest cb(w, mask, from, to);
  w.world.rayTest(from, to, cb);
  if (!cb.hasHit() || cb.slot < 0) return false;
  if (hit) {
    Collider* c = w.colliders[static_cast<size_t>(cb.slot)].col;
    hit->collider = c;
    hit->rigidbody = c->attachedRigidbody();
    hit->point = bt::From(cb.m_hitPointWorld);
    hit->normal = bt::From(cb.m_hitNormalWorld).normalized();
    hit->distance = (b - a).magnitude() * cb.m_closestHitFraction;
  }
  return true;
}

// Returns a copy of the shared list, so the result outlasts the next query. A zero or negative
// radius is raised to 1e-4, nearly a point.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, LayerMask mask) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(*impl_, sphere, bt::Pose(centre, Quaternion::identity()), mask, false);
}

bool PhysicsWorld::CheckSphere(Vector3 centre, float radius, LayerMask mask) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  return !Overlap(*impl_, sphere, bt::Pose(centre, Quaternion::identity()), mask, true).empty();
}

// `a` and `b` are the centres of the end caps, not the tips: from y = 0 to y = 2 with radius 0.5,
// the capsule reaches from -0.5 to 2.5.
bool PhysicsWorld::CheckCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask) {
  float r = std::max(radius, 1e-4f);
  Vector3 axis = b - a;
  float len = axis.magnitude();
  // With the ends together, the division by `len` below would give no direction, and the capsule
  // is just a sphere anyway.
  if (len < 1e-6f) {
    btSphereShape sphere(r);
    return !Overlap(*impl_, sphere, bt::Pose(a, Quaternion::identity()), mask, true).empty();
  }
  // Bullet's capsule lies along its local y axis.
  btCapsuleShape capsule(r, len);
  Quaternion turn = Quaternion::FromToRotation(Vector3::up(), axis / len);
  return !Overlap(*impl_, capsule, bt::Pose((a + b) * 0.5f, turn), mask, true).empty();
}

}  // namespace eng
