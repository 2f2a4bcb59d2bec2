// SimulationWorld: Bullet's per-body step work, done as Bullet does it.
//
// Each function below walks the same objects in the same order as Bullet's
// own and writes the same fields with the same floating-point operations in
// the same order, so the world after a step has the same bits. What is left
// out never changes a bit:
//  - A body standing exactly unturned (a basis of ones and +0s) with an
//    angular velocity of zeros (either sign) gets, from Bullet's exponential
//    map, a rotation of (0, 0, 0, 1) and back an identity basis of ones and
//    +0s: only `origin + velocity * step` is left of its predicted pose.
//    Players' bodies are such (their rotation is frozen, their models turn).
//  - A damping of 0 multiplies the velocity by powf(1, step), exactly 1; any
//    other damping's factor is the same powf of the same arguments, so it is
//    worked out once per value and step length.
//  - The inverse inertia in world space of an unturned body is its local
//    diagonal with +0s off it (the product by the identity only multiplies by
//    one and adds +0s, for a finite non-negative diagonal); while it already
//    holds those bits Bullet's refresh would write them again.
//  - A sphere's and a capsule's bounds are the shapes' own getAabb code,
//    inlined (the capsule's is in Bullet's header; the sphere's is its centre
//    plus and minus its radius, which is its margin). An unturned capsule's
//    extent is its half sizes: each is multiplied by one and +0s are added.
//    A moving body's half sizes serve both poses it is bounded at.
//  - The hand-over to motion states tests each body inline and calls Bullet
//    only for a body that has a motion state.
// Bullet's velocity setters bump an update counter that its step leaves
// alone, so velocities are written in place, where the step writes them.
// Relied on, and checked by WorldStep_test against a plain Bullet world:
//  - our bodies are made without Bullet's "additional damping" (the
//    construction default; nothing switches it on later);
//  - the build does not contract a*b+c into fused multiply-adds or reorder
//    sums (the default x86-64 target has no FMA instructions);
//  - Bullet is built without its SSE paths (as on Linux), so a btVector3's
//    fourth float is left as the scalar code leaves it.
// Anything else (a turning or spinning body, a body the continuous collision
// sweep may stop, other shapes, a bound past Bullet's size limit) goes
// through Bullet's own code for that object.

#include <bit>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

#define ENG_HOT [[gnu::always_inline]] inline

ENG_HOT std::uint32_t Bits(btScalar v) { return std::bit_cast<std::uint32_t>(v); }

// See the top of the file: the body's pose after a step of its motion is
// its origin moved, nothing else.
ENG_HOT bool MovesStraight(const btRigidBody& b) {
  const btVector3& w = b.getAngularVelocity();
  return ((Bits(w.x()) | Bits(w.y()) | Bits(w.z())) & 0x7fffffffu) == 0 && bt::Unturned(b.getWorldTransform().getBasis());
}

// Bullet's btTransformUtil::integrateTransform for such a body: the origin
// with its fourth float 0, the basis set from the unit quaternion.
ENG_HOT void StraightPose(const btRigidBody& b, btScalar timeStep, btTransform& out) {
  out.setOrigin(b.getWorldTransform().getOrigin() + b.getLinearVelocity() * timeStep);
  out.setBasis(btMatrix3x3::getIdentity());
}

// Written in place: the body is not const, only Bullet's getter is.
ENG_HOT btVector3& Field(const btVector3& v) { return const_cast<btVector3&>(v); }

// A finite, non-negative float whose sign bit is clear.
ENG_HOT bool PlainNonNegative(btScalar v) { return Bits(v) < 0x7f800000u; }

// Whether an unturned body's world inverse inertia already holds what
// btRigidBody::updateInertiaTensor would write: its local diagonal, +0 off it.
ENG_HOT bool InertiaKept(const btRigidBody& b) {
  const btVector3& d = b.getInvInertiaDiagLocal();
  if (!PlainNonNegative(d.x()) || !PlainNonNegative(d.y()) || !PlainNonNegative(d.z())) return false;
  const btMatrix3x3& t = b.getInvInertiaTensorWorld();
  const btVector3 rows[3] = {btVector3(d.x(), 0, 0), btVector3(0, d.y(), 0), btVector3(0, 0, d.z())};
  return std::memcmp(&t[0], &rows[0], sizeof(btVector3)) == 0 && std::memcmp(&t[1], &rows[1], sizeof(btVector3)) == 0 &&
         std::memcmp(&t[2], &rows[2], sizeof(btVector3)) == 0;
}

// btRigidBody::proceedToTransform for a body that is not kinematic, to an
// unturned pose: the interpolation pose and velocities take the new pose and
// the current velocities, then the pose, then the world inverse inertia.
ENG_HOT void Proceed(btRigidBody& b, const btTransform& pose) {
  b.getInterpolationWorldTransform() = pose;
  Field(b.getInterpolationLinearVelocity()) = b.getLinearVelocity();
  Field(b.getInterpolationAngularVelocity()) = b.getAngularVelocity();
  b.getWorldTransform() = pose;
  if (!InertiaKept(b)) b.updateInertiaTensor();
}

// A shape whose bounds are its centre plus and minus fixed half sizes: a
// sphere at any turn (Bullet's own sphere class: its getAabb adds and takes
// its margin, which is its radius), a capsule while unturned (its extent is
// its half sizes, each multiplied by one with +0s added, while they are
// finite and not negative).
enum class Bounds { Shape, Sphere, Capsule };
ENG_HOT Bounds BoundsOf(const btCollisionShape& s, btVector3& half) {
  const int type = s.getShapeType();
  if (type == SPHERE_SHAPE_PROXYTYPE && typeid(s) == typeid(btSphereShape)) {
    const btScalar margin = static_cast<const btSphereShape&>(s).getRadius();
    half = btVector3(margin, margin, margin);
    return Bounds::Sphere;
  }
  if (type == CAPSULE_SHAPE_PROXYTYPE && typeid(s) == typeid(btCapsuleShape)) {
    const auto& capsule = static_cast<const btCapsuleShape&>(s);
    const btScalar radius = capsule.getRadius();
    half = btVector3(radius, radius, radius);
    half[capsule.getUpAxis()] = radius + capsule.getHalfHeight();
    if (PlainNonNegative(half.x()) && PlainNonNegative(half.y()) && PlainNonNegative(half.z())) return Bounds::Capsule;
  }
  return Bounds::Shape;
}

// The shape's bounds at a pose, as its own getAabb gives them.
ENG_HOT void ShapeAabb(const btCollisionShape& s, Bounds kind, const btVector3& half, const btTransform& t,
                       btVector3& aabbMin, btVector3& aabbMax) {
  if (kind == Bounds::Sphere || (kind == Bounds::Capsule && bt::Unturned(t.getBasis()))) {
    aabbMin = t.getOrigin() - half;
    aabbMax = t.getOrigin() + half;
  } else if (kind == Bounds::Capsule) {
    static_cast<const btCapsuleShape&>(s).btCapsuleShape::getAabb(t, aabbMin, aabbMax);
  } else {
    s.getAabb(t, aabbMin, aabbMax);
  }
}

}  // namespace

// A damping not met yet in this step length: Bullet's factor, kept if there
// is room.
btScalar SimulationWorld::DampingFactor(btScalar damping, btScalar timeStep) {
  const btScalar factor = btPow(btScalar(1) - damping, timeStep);
  if (dampingCount_ < kDampings) dampings_[dampingCount_++] = {Bits(damping), factor};
  return factor;
}

// btDiscreteDynamicsWorld::predictUnconstraintMotion: every body that is
// neither static nor kinematic, awake or not, is damped (btRigidBody::
// applyDamping) and its pose after a step of its motion goes to its
// interpolation pose.
void SimulationWorld::predictUnconstraintMotion(btScalar timeStep) {
  if (Bits(timeStep) != dampedStep_) {
    dampedStep_ = Bits(timeStep);
    dampingCount_ = 0;
  }
  const auto factor = [&](btScalar damping) {
    const std::uint32_t key = Bits(damping);
    for (int i = 0; i < dampingCount_; ++i)
      if (dampings_[i].damping == key) return dampings_[i].factor;
    return DampingFactor(damping, timeStep);
  };
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& b = *m_nonStaticRigidBodies[i];
    if (b.isStaticOrKinematicObject()) continue;
    if (b.getLinearDamping() != btScalar(0)) Field(b.getLinearVelocity()) *= factor(b.getLinearDamping());
    if (b.getAngularDamping() != btScalar(0)) Field(b.getAngularVelocity()) *= factor(b.getAngularDamping());
    if (MovesStraight(b))
      StraightPose(b, timeStep, b.getInterpolationWorldTransform());
    else
      b.predictIntegratedTransform(timeStep, b.getInterpolationWorldTransform());
  }
}

// btDiscreteDynamicsWorld::integrateTransforms: every body's hit fraction
// back to 1, and each awake body that is neither static nor kinematic moved
// by its velocities. A body the continuous collision sweep may stop, or one
// that turns, goes through Bullet's own code, in its place in the order (its
// sweep meets the bodies before it where they have already moved to).
void SimulationWorld::integrateTransforms(btScalar timeStep) {
  if (m_applySpeculativeContactRestitution) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  const bool continuous = getDispatchInfo().m_useContinuous;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    btRigidBody& b = *body;
    if (!b.isActive() || b.isStaticOrKinematicObject()) {
      b.setHitFraction(1.f);
      continue;
    }
    if (!MovesStraight(b) || (continuous && b.getCcdSquareMotionThreshold() != btScalar(0))) {
      integrateTransformsInternal(&body, 1, timeStep);
      continue;
    }
    b.setHitFraction(1.f);
    btTransform pose;
    StraightPose(b, timeStep, pose);
    Proceed(b, pose);
  }
}

// btDiscreteDynamicsWorld::synchronizeMotionStates: only a body with a motion
// state has anything to hand over (ours have none).
void SimulationWorld::synchronizeMotionStates() {
  if (m_synchronizeAllMotionStates) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isActive() && b->getMotionState() && !b->isStaticOrKinematicObject()) synchronizeSingleMotionState(b);
  }
}

// btCollisionWorld::updateAabbs: the awake objects (or all, if asked), in
// the world's order, each handed to the broadphase as updateSingleAabb does.
void SimulationWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (m_forceUpdateAllAabbs || o->isActive()) UpdateAabb(*o);
  }
}

// btCollisionWorld::updateSingleAabb: the shape's bounds grown by the contact
// breaking threshold, joined for a moving body with its bounds at the
// interpolation pose; bounds past Bullet's size limit go to Bullet, which
// switches the object off (and says so once).
void SimulationWorld::UpdateAabb(btCollisionObject& o) {
  const btCollisionShape& shape = *o.getCollisionShape();
  btVector3 half;
  const Bounds kind = BoundsOf(shape, half);
  btVector3 minAabb, maxAabb;
  ShapeAabb(shape, kind, half, o.getWorldTransform(), minAabb, maxAabb);
  const btVector3 contactThreshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  minAabb -= contactThreshold;
  maxAabb += contactThreshold;
  if (getDispatchInfo().m_useContinuous && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
      !o.isStaticOrKinematicObject()) {
    btVector3 minAabb2, maxAabb2;
    ShapeAabb(shape, kind, half, o.getInterpolationWorldTransform(), minAabb2, maxAabb2);
    minAabb2 -= contactThreshold;
    maxAabb2 += contactThreshold;
    minAabb.setMin(minAabb2);
    maxAabb.setMax(maxAabb2);
  }
  if (o.isStaticObject() || (maxAabb - minAabb).length2() < btScalar(1e12))
    m_broadphasePairCache->setAabb(o.getBroadphaseHandle(), minAabb, maxAabb, m_dispatcher1);
  else
    updateSingleAabb(&o);
}

}  // namespace eng
