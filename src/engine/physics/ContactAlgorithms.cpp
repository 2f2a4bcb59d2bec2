#include "engine/physics/ContactAlgorithms.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <new>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeContacts.h"

namespace eng {

namespace {

// The capsule's segment in world space.
void Segment(const btCollisionObjectWrapper& w, btVector3& a, btVector3& b) {
  const auto* cap = static_cast<const btCapsuleShape*>(w.getCollisionShape());
  btVector3 half(0, 0, 0);
  half[cap->getUpAxis()] = cap->getHalfHeight();
  a = w.getWorldTransform() * -half;
  b = w.getWorldTransform() * half;
}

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
    const btCollisionObjectWrapper& first = swapped_ ? *body1 : *body0;
    const btCollisionObjectWrapper& second = swapped_ ? *body0 : *body1;
    btVector3 normal, onSecond;
    btScalar distance;
    Contact(first, second, normal, onSecond, distance);
    // Bullet's own algorithms report points out to the breaking threshold,
    // so a resting contact never flickers. The manifold keeps its points
    // from its own first body's side.
    if (distance < manifold_->getContactBreakingThreshold()) {
      if (manifold_->getBody0() == first.getCollisionObject())
        out->addContactPoint(normal, onSecond, distance);
      else
        out->addContactPoint(-normal, onSecond + normal * distance, distance);
    }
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
  virtual void Contact(const btCollisionObjectWrapper& first, const btCollisionObjectWrapper& second,
                       btVector3& normal, btVector3& onSecond, btScalar& distance) const = 0;

 private:
  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
  bool swapped_;
};

// first: the capsule; second: the box.
class CapsuleBoxAlgorithm final : public ClosedFormAlgorithm {
 public:
  using ClosedFormAlgorithm::ClosedFormAlgorithm;

 protected:
  void Contact(const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& box, btVector3& normal,
               btVector3& onSecond, btScalar& distance) const override {
    btVector3 a, b;
    Segment(capsule, a, b);
    const btTransform& boxPose = box.getWorldTransform();
    const auto* shape = static_cast<const btBoxShape*>(box.getCollisionShape());
    const btScalar r = static_cast<const btCapsuleShape*>(capsule.getCollisionShape())->getRadius();
    ShapeContact c = CapsuleBoxContact(bt::From(boxPose.invXform(a)), bt::From(boxPose.invXform(b)), r,
                                       bt::From(shape->getHalfExtentsWithMargin()));
    normal = boxPose.getBasis() * bt::To(c.normal);
    onSecond = boxPose * bt::To(c.onSecond);
    distance = c.distance;
  }
};

// first: the sphere; second: the capsule.
class SphereCapsuleAlgorithm final : public ClosedFormAlgorithm {
 public:
  using ClosedFormAlgorithm::ClosedFormAlgorithm;

 protected:
  void Contact(const btCollisionObjectWrapper& sphere, const btCollisionObjectWrapper& capsule, btVector3& normal,
               btVector3& onSecond, btScalar& distance) const override {
    btVector3 a, b;
    Segment(capsule, a, b);
    const btScalar rs = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    const btScalar rc = static_cast<const btCapsuleShape*>(capsule.getCollisionShape())->getRadius();
    ShapeContact c = SphereCapsuleContact(bt::From(sphere.getWorldTransform().getOrigin()), rs, bt::From(a),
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

}  // namespace eng
