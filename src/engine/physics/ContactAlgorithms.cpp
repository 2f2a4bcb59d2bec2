#include "engine/physics/ContactAlgorithms.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>

#include "engine/core/SameBits.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeContacts.h"

namespace eng {

namespace {

// A pose whose basis is exactly the identity: nearly every pair has two (a
// player's capsule, the pitch's box). What is left of turning by it is the
// origin's addition, the same to the bit but for the sign of an exact zero.
bool Unturned(const btTransform& t) { return bt::Unturned(t.getBasis()); }
// t * p, t.invXform(p) and t.getBasis() * v, for a pose known to be unturned or not.
btVector3 ToWorld(const btTransform& t, bool unturned, const btVector3& p) {
  return unturned ? p + t.getOrigin() : t * p;
}
btVector3 ToLocal(const btTransform& t, bool unturned, const btVector3& p) {
  return unturned ? p - t.getOrigin() : t.invXform(p);
}
btVector3 Turned(const btTransform& t, bool unturned, const btVector3& v) { return unturned ? v : t.getBasis() * v; }

// A side of a pair with its pose looked at once.
struct Side {
  const btCollisionObjectWrapper& w;
  bool unturned;
  explicit Side(const btCollisionObjectWrapper& wrapper) : w(wrapper), unturned(Unturned(wrapper.getWorldTransform())) {}
  const btTransform& pose() const { return w.getWorldTransform(); }
  // Whether the object itself, at its own pose, is unturned: Bullet keeps a
  // manifold's points relative to the objects, not to a compound's parts.
  bool ObjectUnturned() const {
    const btCollisionObject* o = w.getCollisionObject();
    return &w.getWorldTransform() == &o->getWorldTransform() ? unturned : Unturned(o->getWorldTransform());
  }
};

// The capsule's segment in world space.
void Segment(const Side& s, btVector3& a, btVector3& b) {
  const auto* cap = static_cast<const btCapsuleShape*>(s.w.getCollisionShape());
  btVector3 half(0, 0, 0);
  half[cap->getUpAxis()] = cap->getHalfHeight();
  a = ToWorld(s.pose(), s.unturned, -half);
  b = ToWorld(s.pose(), s.unturned, half);
}

// The result's shape identifiers, which Bullet keeps to itself.
struct ResultIds : btManifoldResult {
  static constexpr int btManifoldResult::*kPart0 = &ResultIds::m_partId0;
  static constexpr int btManifoldResult::*kPart1 = &ResultIds::m_partId1;
  static constexpr int btManifoldResult::*kIndex0 = &ResultIds::m_index0;
  static constexpr int btManifoldResult::*kIndex1 = &ResultIds::m_index1;
};

// A point's combined materials as Bullet's own callbacks make them (its
// default btManifoldResult functions: products, the frictions clamped to
// plus or minus ten), worked out here while those are the callbacks set, so
// a point costs no four calls; any other callback is called as Bullet would.
btScalar ClampedFriction(btScalar f) {
  constexpr btScalar kMaxFriction = 10;
  if (f < -kMaxFriction) f = -kMaxFriction;
  if (f > kMaxFriction) f = kMaxFriction;
  return f;
}
void CombineMaterials(const btCollisionObject* o0, const btCollisionObject* o1, btManifoldPoint& pt) {
  pt.m_combinedFriction = gCalculateCombinedFrictionCallback == &btManifoldResult::calculateCombinedFriction
                              ? ClampedFriction(o0->getFriction() * o1->getFriction())
                              : gCalculateCombinedFrictionCallback(o0, o1);
  pt.m_combinedRestitution = gCalculateCombinedRestitutionCallback == &btManifoldResult::calculateCombinedRestitution
                                 ? o0->getRestitution() * o1->getRestitution()
                                 : gCalculateCombinedRestitutionCallback(o0, o1);
  pt.m_combinedRollingFriction =
      gCalculateCombinedRollingFrictionCallback == &btManifoldResult::calculateCombinedRollingFriction
          ? ClampedFriction(o0->getRollingFriction() * o1->getFriction() + o1->getRollingFriction() * o0->getFriction())
          : gCalculateCombinedRollingFrictionCallback(o0, o1);
  pt.m_combinedSpinningFriction =
      gCalculateCombinedSpinningFrictionCallback == &btManifoldResult::calculateCombinedSpinningFriction
          ? ClampedFriction(o0->getSpinningFriction() * o1->getFriction() +
                            o1->getSpinningFriction() * o0->getFriction())
          : gCalculateCombinedSpinningFrictionCallback(o0, o1);
}

// The friction directions Bullet makes for a contact normal (btPlaneSpace1),
// kept with the normal they were made for: a player's capsule meets the
// ground along the same normal step after step.
struct KeptDirections {
  float normal[3];
  float dir1[3], dir2[3];
  bool valid = false;
};

// Bullet's btManifoldResult::addContactPoint and refreshContactPoints, step for
// step, for a pair of unturned objects: each point is carried between world
// and body space by adding or taking away an origin, where Bullet multiplies
// by the identity as well, and a point that replaces its nearest is written
// in place. Anything Bullet does differently for a flagged object (contact
// stiffness, friction anchors, custom materials) is left to Bullet, as is a
// contact's first point (its start callback).
class UnturnedPoints {
 public:
  // Whether this result and manifold are the plain case written out below.
  static bool Apply(const btManifoldResult& out, const btPersistentManifold& m) {
    constexpr int kFlagged = btCollisionObject::CF_HAS_CONTACT_STIFFNESS_DAMPING |
                             btCollisionObject::CF_HAS_FRICTION_ANCHOR |
                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    return typeid(out) == typeid(btManifoldResult) && m.getNumContacts() > 0 &&
           !((out.getBody0Internal()->getCollisionFlags() | out.getBody1Internal()->getCollisionFlags()) & kFlagged);
  }

  // `threshold` is the manifold's contact breaking threshold.
  static void Add(const btManifoldResult& out, btPersistentManifold& m, const btVector3& normalOnB,
                  const btVector3& pointOnB, btScalar depth, btScalar threshold, KeptDirections& kept) {
    if (depth > threshold) return;
    const btCollisionObject* o0 = out.getBody0Internal();
    const btCollisionObject* o1 = out.getBody1Internal();
    const bool swapped = m.getBody0() != o0;
    const btVector3 pointA = pointOnB + normalOnB * depth;
    const btVector3 localA = pointA - (swapped ? o1 : o0)->getWorldTransform().getOrigin();
    const btVector3 localB = pointOnB - (swapped ? o0 : o1)->getWorldTransform().getOrigin();

    // btPersistentManifold::getCacheEntry
    btScalar shortest = threshold * threshold;
    int index = -1;
    for (int i = 0; i < m.getNumContacts(); ++i) {
      const btVector3 diff = m.getContactPoint(i).m_localPointA - localA;
      const btScalar d2 = diff.dot(diff);
      if (d2 < shortest) {
        shortest = d2;
        index = i;
      }
    }

    // The replacing point as Bullet builds it: every field but those
    // btPersistentManifold::replaceContactPoint carries over (the solver's
    // impulses, the user data, the point's age) starts afresh.
    btManifoldPoint fresh;
    btManifoldPoint& pt = index >= 0 ? m.getContactPoint(index) : fresh;
    if (index < 0) pt = btManifoldPoint(localA, localB, normalOnB, depth);
    pt.m_localPointA = localA;
    pt.m_localPointB = localB;
    pt.m_positionWorldOnB = pointOnB;
    pt.m_positionWorldOnA = pointA;
    pt.m_normalWorldOnB = normalOnB;
    pt.m_distance1 = depth;
    CombineMaterials(o0, o1, pt);
    pt.m_partId0 = out.*(swapped ? ResultIds::kPart1 : ResultIds::kPart0);
    pt.m_partId1 = out.*(swapped ? ResultIds::kPart0 : ResultIds::kPart1);
    pt.m_index0 = out.*(swapped ? ResultIds::kIndex1 : ResultIds::kIndex0);
    pt.m_index1 = out.*(swapped ? ResultIds::kIndex0 : ResultIds::kIndex1);
    pt.m_contactPointFlags = 0;
    pt.m_contactMotion1 = pt.m_contactMotion2 = 0;
    pt.m_contactCFM = pt.m_contactERP = pt.m_frictionCFM = 0;
    pt.m_lateralFrictionDir1.setValue(0, 0, 0);
    pt.m_lateralFrictionDir2.setValue(0, 0, 0);
    const float n[3] = {normalOnB.x(), normalOnB.y(), normalOnB.z()};
    if (kept.valid && SameBits(n, kept.normal)) {
      pt.m_lateralFrictionDir1.setValue(kept.dir1[0], kept.dir1[1], kept.dir1[2]);
      pt.m_lateralFrictionDir2.setValue(kept.dir2[0], kept.dir2[1], kept.dir2[2]);
    } else {
      btPlaneSpace1(pt.m_normalWorldOnB, pt.m_lateralFrictionDir1, pt.m_lateralFrictionDir2);
      std::memcpy(kept.normal, n, sizeof n);
      for (int i = 0; i < 3; ++i) {
        kept.dir1[i] = pt.m_lateralFrictionDir1[i];
        kept.dir2[i] = pt.m_lateralFrictionDir2[i];
      }
      kept.valid = true;
    }
    if (index < 0) m.addManifoldPoint(pt);
  }

  // btPersistentManifold::refreshContactPoints with the manifold's own bodies.
  static void Refresh(btPersistentManifold& m, btScalar threshold) {
    const btVector3& originA = m.getBody0()->getWorldTransform().getOrigin();
    const btVector3& originB = m.getBody1()->getWorldTransform().getOrigin();
    for (int i = m.getNumContacts() - 1; i >= 0; --i) {
      btManifoldPoint& p = m.getContactPoint(i);
      p.m_positionWorldOnA = p.m_localPointA + originA;
      p.m_positionWorldOnB = p.m_localPointB + originB;
      p.m_distance1 = (p.m_positionWorldOnA - p.m_positionWorldOnB).dot(p.m_normalWorldOnB);
      p.m_lifeTime++;
    }
    for (int i = m.getNumContacts() - 1; i >= 0; --i) {
      btManifoldPoint& p = m.getContactPoint(i);
      if (!(p.m_distance1 <= threshold)) {  // btPersistentManifold::validContactDistance
        m.removeContactPoint(i);
        continue;
      }
      const btVector3 projected = p.m_positionWorldOnA - p.m_normalWorldOnB * p.m_distance1;
      const btVector3 across = p.m_positionWorldOnB - projected;
      if (across.dot(across) > threshold * threshold)
        m.removeContactPoint(i);
      else if (gContactProcessedCallback)
        (*gContactProcessedCallback)(p, const_cast<btCollisionObject*>(m.getBody0()),
                                     const_cast<btCollisionObject*>(m.getBody1()));
    }
  }
};

// One pair's manifold and the wrappers' order; `first` is the shape the
// contact's normal points to (the manifold's body 0), `second` the other.
class ClosedFormAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  ClosedFormAlgorithm(btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool swapped)
      : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(shared), swapped_(swapped) {
    const btCollisionObjectWrapper* first = swapped ? body1 : body0;
    const btCollisionObjectWrapper* second = swapped ? body0 : body1;
    if (!manifold_ && m_dispatcher->needsCollision(first->getCollisionObject(), second->getCollisionObject())) {
      manifold_ = m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject());
      ownManifold_ = true;
    }
  }
  ~ClosedFormAlgorithm() override {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* out) override {
    if (!manifold_) return;
    out->setPersistentManifold(manifold_);
    const Side first(swapped_ ? *body1 : *body0);
    const Side second(swapped_ ? *body0 : *body1);
    btVector3 normal, onSecond;
    btScalar distance;
    Contact(first, second, normal, onSecond, distance);
    // Bullet's own algorithms report points out to the breaking threshold,
    // so a resting contact never flickers. The manifold keeps its points
    // from its own first body's side.
    const btScalar threshold = manifold_->getContactBreakingThreshold();
    if (!(distance < threshold)) {
      if (ownManifold_ && manifold_->getNumContacts()) out->refreshContactPoints();
      return;
    }
    btVector3 normalOnB = normal, onB = onSecond;
    if (manifold_->getBody0() != first.w.getCollisionObject()) {
      normalOnB = -normal;
      onB = onSecond + normal * distance;
    }
    if (ownManifold_ && first.ObjectUnturned() && second.ObjectUnturned() && UnturnedPoints::Apply(*out, *manifold_)) {
      UnturnedPoints::Add(*out, *manifold_, normalOnB, onB, distance, threshold, directions_);
      UnturnedPoints::Refresh(*manifold_, threshold);
      return;
    }
    out->addContactPoint(normalOnB, onB, distance);
    if (ownManifold_ && manifold_->getNumContacts()) out->refreshContactPoints();
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;  // continuous collision sweeps a sphere elsewhere
  }
  void getAllContactManifolds(btManifoldArray& out) override {
    if (manifold_ && ownManifold_) out.push_back(manifold_);
  }

 protected:
  // Normal from `second` to `first`, a point on `second`, the gap.
  virtual void Contact(const Side& first, const Side& second, btVector3& normal, btVector3& onSecond,
                       btScalar& distance) = 0;

 private:
  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
  bool swapped_;
  KeptDirections directions_;
};

// first: the capsule; second: the box.
class CapsuleBoxAlgorithm final : public ClosedFormAlgorithm {
 public:
  using ClosedFormAlgorithm::ClosedFormAlgorithm;

 protected:
  void Contact(const Side& capsule, const Side& box, btVector3& normal, btVector3& onSecond,
               btScalar& distance) override {
    const auto* cap = static_cast<const btCapsuleShape*>(capsule.w.getCollisionShape());
    const auto* shape = static_cast<const btBoxShape*>(box.w.getCollisionShape());
    const btScalar r = cap->getRadius();
    const btVector3 half = shape->getHalfExtentsWithMargin();
    // A player standing still and the ground keep their poses to the bit for
    // many steps (a third of the pairs in a match): with both unturned, the
    // contact is a function of the two origins and the sizes alone, so the
    // same bits give the same contact as the last step's.
    const bool keep = capsule.unturned && box.unturned;
    Inputs in{};
    if (keep) {
      const btVector3& c = capsule.pose().getOrigin();
      const btVector3& o = box.pose().getOrigin();
      in = {{c.x(), c.y(), c.z(), o.x(), o.y(), o.z(), r, cap->getHalfHeight(), half.x(), half.y(), half.z()},
            cap->getUpAxis()};
      if (kept_ && SameBits(in, keptFrom_)) {
        normal.setValue(keptContact_[0], keptContact_[1], keptContact_[2]);
        onSecond.setValue(keptContact_[3], keptContact_[4], keptContact_[5]);
        distance = keptContact_[6];
        return;
      }
    }
    btVector3 a, b;
    Segment(capsule, a, b);
    ShapeContact c = CapsuleBoxContact(bt::From(ToLocal(box.pose(), box.unturned, a)),
                                       bt::From(ToLocal(box.pose(), box.unturned, b)), r, bt::From(half));
    normal = Turned(box.pose(), box.unturned, bt::To(c.normal));
    onSecond = ToWorld(box.pose(), box.unturned, bt::To(c.onSecond));
    distance = c.distance;
    kept_ = keep;
    if (keep) {
      keptFrom_ = in;
      const float out[7] = {normal.x(), normal.y(), normal.z(), onSecond.x(), onSecond.y(), onSecond.z(), distance};
      std::memcpy(keptContact_, out, sizeof out);
    }
  }

 private:
  // What a contact is worked out from when both poses are unturned: the
  // capsule's and the box's origins, the radius, the half height, the box's
  // half extents (margin included), and the capsule's axis.
  struct Inputs {
    float values[11];
    int axis;
  };
  Inputs keptFrom_{};
  float keptContact_[7] = {};  // normal, point on the box, gap
  bool kept_ = false;
};
// Bullet's default configuration makes each pair's algorithm in room the size
// of the largest of its own four.
static_assert(sizeof(CapsuleBoxAlgorithm) <=
              std::max({sizeof(btConvexConvexAlgorithm), sizeof(btConvexConcaveCollisionAlgorithm),
                        sizeof(btCompoundCollisionAlgorithm), sizeof(btCompoundCompoundCollisionAlgorithm)}));

// first: the sphere; second: the capsule.
class SphereCapsuleAlgorithm final : public ClosedFormAlgorithm {
 public:
  using ClosedFormAlgorithm::ClosedFormAlgorithm;

 protected:
  void Contact(const Side& sphere, const Side& capsule, btVector3& normal, btVector3& onSecond,
               btScalar& distance) override {
    btVector3 a, b;
    Segment(capsule, a, b);
    const btScalar rs = static_cast<const btSphereShape*>(sphere.w.getCollisionShape())->getRadius();
    const btScalar rc = static_cast<const btCapsuleShape*>(capsule.w.getCollisionShape())->getRadius();
    ShapeContact c = SphereCapsuleContact(bt::From(sphere.pose().getOrigin()), rs, bt::From(a),
                                          bt::From(b), rc);
    normal = bt::To(c.normal);
    onSecond = bt::To(c.onSecond);
    distance = c.distance;
  }
};

template <class Algorithm>
btCollisionAlgorithm* Make(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool swapped) {
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
  return new (mem) Algorithm(ci.m_manifold, ci, body0, body1, swapped);
}

}  // namespace

btCollisionAlgorithm* CapsuleBoxCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                     const btCollisionObjectWrapper* body0,
                                                                     const btCollisionObjectWrapper* body1) {
  return Make<CapsuleBoxAlgorithm>(ci, body0, body1, m_swapped);
}

btCollisionAlgorithm* SphereCapsuleCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                        const btCollisionObjectWrapper* body0,
                                                                        const btCollisionObjectWrapper* body1) {
  return Make<SphereCapsuleAlgorithm>(ci, body0, body1, m_swapped);
}

void RegisterContactAlgorithms(btCollisionDispatcher& dispatcher, CapsuleBoxCreateFunc& capsuleBox,
                               CapsuleBoxCreateFunc& boxCapsule, SphereCapsuleCreateFunc& sphereCapsule,
                               SphereCapsuleCreateFunc& capsuleSphere) {
  capsuleBox.m_swapped = false;
  boxCapsule.m_swapped = true;
  sphereCapsule.m_swapped = false;
  capsuleSphere.m_swapped = true;
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &sphereCapsule);
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &capsuleSphere);
}

}  // namespace eng
