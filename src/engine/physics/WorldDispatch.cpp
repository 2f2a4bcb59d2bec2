// Bullet's narrow phase walk over the step's pairs, done in our dispatcher.
//
// Bullet's btCollisionDispatcher::dispatchAllCollisionPairs hands its pair
// cache a callback; the cache walks its pair array and calls the callback for
// each pair, which calls the dispatcher's near callback, which asks the
// dispatcher (virtually) whether the pair needs a test, wraps both objects,
// finds the pair's algorithm once and runs it. Here that is one loop doing the
// same, in the same order: the pair array's size is read again after each
// pair, as the cache does (an algorithm may not add or remove pairs, but the
// cache would follow if one did); the callback always keeps the pair, so
// nothing is removed. Used only where Bullet's path would be exactly this: a
// hashed pair cache walked in its own order (no sorting for determinism) and
// the dispatcher's default near callback.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <typeinfo>

#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

void SimulationDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                                     btDispatcher* dispatcher) {
  if (info.m_deterministicOverlappingPairs || getNearCallback() != &btCollisionDispatcher::defaultNearCallback ||
      typeid(*cache) != typeid(btHashedOverlappingPairCache)) {
    btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
    return;
  }
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!Needs(o0, o1)) continue;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) continue;
    btManifoldResult result(&w0, &w1);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
      pair.m_algorithm->processCollision(&w0, &w1, info, &result);
    } else {
      const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(o0, o1, info, &result);
      if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
    }
  }
}

}  // namespace eng
