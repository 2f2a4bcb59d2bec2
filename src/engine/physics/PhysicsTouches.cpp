// PhysicsWorld: the pairs that touch after a step, for the contact callbacks.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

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
    ContactTracker::Touch& t = contacts.NewSolid();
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
    if (c0 < 0 || c1 < 0) {
      contacts.DropSolid();  // nothing near enough
      continue;
    }
    t.a = colliders[static_cast<size_t>(c0)].col;
    t.b = colliders[static_cast<size_t>(c1)].col;
    t.bodyA = BodyOf(s0);
    t.bodyB = BodyOf(s1);
    Vector3 v0 = s0.body >= 0 ? bodies[static_cast<size_t>(s0.body)].preVelocity : Vector3{};
    Vector3 v1 = s1.body >= 0 ? bodies[static_cast<size_t>(s1.body)].preVelocity : Vector3{};
    t.relativeVelocity = v0 - v1;
    contacts.KeepSolid();
  }
}


namespace {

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
bool SphereTouches(const btVector3& c, btScalar r, const btConvexShape* shape, const btTransform& pose, bool& known) {
  known = true;
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar reach = r + static_cast<const btSphereShape*>(shape)->getRadius();
      return (c - pose.getOrigin()).length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 local = pose.invXform(c);
      // getHalfExtentsWithMargin's sum, with its margin asked once, not thrice.
      const auto* box = static_cast<const btBoxShape*>(shape);
      const btScalar margin = box->getMargin();
      btVector3 half = box->getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
      btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                        btClamped(local.z(), -half.z(), half.z()));
      return (local - nearest).length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(shape);
      btVector3 local = pose.invXform(c);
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

// Whether the centre of a capsule or a box lies well inside a box's core (the
// box without its margin). Both shapes' cores hold their centres, so the cores
// then overlap and GJK below finds them inside each other: players standing in
// an area volume ask this every step, and GJK costs some thirty times as much.
bool CentreDeepInBox(const btConvexShape* o, const btTransform& pose, const btConvexShape* box,
                     const btTransform& boxPose) {
  const int type = o->getShapeType();
  if (box->getShapeType() != BOX_SHAPE_PROXYTYPE || (type != CAPSULE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE))
    return false;
  constexpr btScalar kDeep = 1e-3f;  // far from where rounding could decide
  const btVector3 local = boxPose.invXform(pose.getOrigin());
  const btVector3& half = static_cast<const btBoxShape*>(box)->getHalfExtentsWithoutMargin();
  return btFabs(local.x()) < half.x() - kDeep && btFabs(local.y()) < half.y() - kDeep &&
         btFabs(local.z()) < half.z() - kDeep;
}

// Whether two convex shapes overlap or touch. Only a yes or no is needed, so
// GJK on the shapes' cores (margins taken off) is enough: no penetration depth,
// no contact manifold to go stale. The poses are read where they are kept.
bool Touching(const btConvexShape* a, const btTransform& pa, const btConvexShape* b, const btTransform& pb) {
  bool known = false;
  bool touch = false;
  if (a->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    touch = SphereTouches(pa.getOrigin(), static_cast<const btSphereShape*>(a)->getRadius(), b, pb, known);
  else if (b->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    touch = SphereTouches(pb.getOrigin(), static_cast<const btSphereShape*>(b)->getRadius(), a, pa, known);
  if (known) return touch;
  if (CentreDeepInBox(a, pa, b, pb) || CentreDeepInBox(b, pb, a, pa)) return true;
  btGjkEpaSolver2::sResults r;
  btVector3 guess = pb.getOrigin() - pa.getOrigin();
  if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
  if (btGjkEpaSolver2::Distance(a, pa, b, pb, guess, r)) return r.distance <= a->getMargin() + b->getMargin();
  return r.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace

void PhysicsWorld::Impl::FindTriggerTouches() {
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    // Every trigger's object has no contact response: two that have one are
    // two solids, the narrow phase's.
    if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
    Side s0 = SideOf(o0), s1 = SideOf(o1);
    if ((!s0.trigger && !s1.trigger) || !PairAllowed(s0, s1)) continue;
    auto add = [&](int child0, int child1) {
      int c0 = ColliderOf(o0, child0), c1 = ColliderOf(o1, child1);
      if (c0 < 0 || c1 < 0) return;
      contacts.AddTrigger(colliders[static_cast<size_t>(c0)].col, colliders[static_cast<size_t>(c1)].col, BodyOf(s0),
                          BodyOf(s1));
    };
    const btCollisionShape* shape0 = o0->getCollisionShape();
    const btCollisionShape* shape1 = o1->getCollisionShape();
    if (shape0->isConvex() && shape1->isConvex()) {
      // Most pairs: two single shapes (a volume and a ball or a player).
      if (!Touching(static_cast<const btConvexShape*>(shape0), o0->getWorldTransform(),
                    static_cast<const btConvexShape*>(shape1), o1->getWorldTransform()))
        continue;
      add(-1, -1);
      continue;
    }
    // Every touching combination: a body's compound may touch a volume with
    // several of its parts.
    PartsOf(o0, parts0);
    PartsOf(o1, parts1);
    for (const ShapePart& p0 : parts0)
      for (const ShapePart& p1 : parts1)
        if (Touching(p0.shape, p0.pose, p1.shape, p1.pose)) add(p0.child, p1.child);
  }
}


bool PhysicsWorld::Impl::SweepMayMeetVolume(const Side& me, const btSphereShape& sphere, const btTransform& from,
                                            const btTransform& to) const {
  // Bullet's sweep walks its broadphase tree and tests the shape of each leaf
  // whose box, grown by the swept shape's box (which also covers its turn), the
  // segment between the two centres crosses: a volume none of whose leaves
  // comes near that segment cannot be reported, whatever its shape. The test
  // below is that crossing with a slack far beyond the rounding of Bullet's
  // own sums, so it only ever says no where Bullet's walk says no.
  constexpr btScalar kSlack = 0.05f;
  constexpr btScalar kFar = 1e4f;  // beyond this, rounding could eat the slack
  const btVector3& a = from.getOrigin();
  const btVector3& b = to.getOrigin();
  if (!(btFabs(a.x()) < kFar && btFabs(a.y()) < kFar && btFabs(a.z()) < kFar && btFabs(b.x()) < kFar &&
        btFabs(b.y()) < kFar && btFabs(b.z()) < kFar))
    return true;
  btVector3 lo = a, hi = a;
  lo.setMin(b);
  hi.setMax(b);
  // A leaf is walked to only if its box reaches [lo + grownMin, hi + grownMax]
  // for the swept shape's box [grownMin, grownMax].
  auto near = [&](const btVector3& grownMin, const btVector3& grownMax) {
    const btVector3 reachLo = lo + grownMin - btVector3(kSlack, kSlack, kSlack);
    const btVector3 reachHi = hi + grownMax + btVector3(kSlack, kSlack, kSlack);
    for (int slot : volumes) {
      const ColliderRecord& r = colliders[static_cast<size_t>(slot)];
      if (!r.objectInWorld) continue;
      const btCollisionObject* o = r.object.get();
      const btDbvtAabbMm& leaf = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
      const btVector3& mn = leaf.Mins();
      const btVector3& mx = leaf.Maxs();
      // Written so that anything not a number reads as "may meet".
      if (mn.x() > reachHi.x() || mn.y() > reachHi.y() || mn.z() > reachHi.z() || mx.x() < reachLo.x() ||
          mx.y() < reachLo.y() || mx.z() < reachLo.z())
        continue;
      if (PairAllowed(me, SideOf(o))) return true;
    }
    return false;
  };
  // First with the most the box can grow: Bullet grows the sphere's box by
  // its turn in the step (at most a full one) times its angular motion disc.
  const btScalar most = sphere.getMargin() + 6.3f * sphere.getAngularMotionDisc();
  if (!near(btVector3(-most, -most, -most), btVector3(most, most, most))) return false;
  // Then with the box as Bullet's convexSweepTest works it out.
  btVector3 linVel, angVel, grownMin, grownMax;
  btTransformUtil::calculateVelocity(from, to, 1.0f, linVel, angVel);
  btTransform turn = btTransform::getIdentity();
  turn.setRotation(from.getRotation());
  sphere.calculateTemporalAabb(turn, btVector3(0, 0, 0), angVel, 1.0f, grownMin, grownMax);
  return near(grownMin, grownMax);
}

void PhysicsWorld::Impl::SweepTriggers() {
  // Bullet's continuous collision skips objects without contact response, so a
  // fast ball could jump a thin trigger volume between two steps. Sweep its
  // sphere along the step's motion and count every trigger it passed.
  struct AllHits final : btCollisionWorld::ConvexResultCallback {
    PhysicsWorld::Impl& w;
    Impl::Side me;
    std::vector<int>& hits;
    AllHits(PhysicsWorld::Impl& world, Impl::Side s, std::vector<int>& list) : w(world), me(s), hits(list) {}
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
    const Side me = SideOf(b.body.get());
    // Mostly the ball in open play, far from every volume it may meet.
    if (!SweepMayMeetVolume(me, sphere, from, to)) continue;
    sweepHits.clear();
    AllHits cb(*this, me, sweepHits);
    world.convexSweepTest(&sphere, from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end());
    cb.hits.erase(std::unique(cb.hits.begin(), cb.hits.end()), cb.hits.end());
    int mine = b.solids.empty() ? -1 : b.solids.front();
    if (mine < 0) continue;
    for (int h : cb.hits)
      contacts.AddTrigger(colliders[static_cast<size_t>(h)].col, colliders[static_cast<size_t>(mine)].col,
                          BodyOf(SideOf(colliders[static_cast<size_t>(h)].object.get())), b.rb);
  }
}

}  // namespace eng
