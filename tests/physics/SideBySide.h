#pragma once
// Pieces shared by the tests that run our physics code beside Bullet's own
// and compare what each leaves, bit for bit.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace sidebyside {

// Every field of a manifold point, as bits (x, y, z of each vector): == would
// let a zero's sign pass.
inline std::vector<std::uint32_t> Bits(const btManifoldPoint& p) {
  std::vector<std::uint32_t> out;
  auto f = [&](btScalar v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    out.push_back(u);
  };
  auto v = [&](const btVector3& x) {
    for (int i = 0; i < 3; ++i) f(x[i]);
  };
  auto n = [&](int i) { out.push_back(static_cast<std::uint32_t>(i)); };
  v(p.m_localPointA), v(p.m_localPointB), v(p.m_positionWorldOnB), v(p.m_positionWorldOnA), v(p.m_normalWorldOnB);
  f(p.m_distance1), f(p.m_combinedFriction), f(p.m_combinedRollingFriction), f(p.m_combinedSpinningFriction);
  f(p.m_combinedRestitution), n(p.m_partId0), n(p.m_partId1), n(p.m_index0), n(p.m_index1);
  n(p.m_userPersistentData != nullptr), n(p.m_contactPointFlags), f(p.m_appliedImpulse), f(p.m_prevRHS);
  f(p.m_appliedImpulseLateral1), f(p.m_appliedImpulseLateral2), f(p.m_contactMotion1), f(p.m_contactMotion2);
  f(p.m_contactCFM), f(p.m_contactERP), f(p.m_frictionCFM), n(p.m_lifeTime);
  v(p.m_lateralFrictionDir1), v(p.m_lateralFrictionDir2);
  return out;
}

// A world set as the match's physics world sets its own (see PhysicsWorld.cpp).
inline void SetUpAsTheMatch(btDiscreteDynamicsWorld& world, btDbvtBroadphase& broadphase) {
  broadphase.setVelocityPrediction(2.0f);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setLatencyMotionStateInterpolation(false);
  world.setForceUpdateAllAabbs(false);
  world.getDispatchInfo().m_allowedCcdPenetration = 0.001f;
}

// The pitch's ground as a static box (top face at y = 0), added to `world`;
// the shape and object are kept in the caller's lists.
inline void AddGround(btCollisionWorld& world, std::vector<std::unique_ptr<btCollisionShape>>& shapes,
                      std::vector<std::unique_ptr<btCollisionObject>>& objects, bool asleep) {
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)));
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(shapes.back().get());
  o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  o->setFriction(0.8f);
  world.addCollisionObject(o.get());
  if (asleep) o->forceActivationState(ISLAND_SLEEPING);
  objects.push_back(std::move(o));
}

}  // namespace sidebyside
