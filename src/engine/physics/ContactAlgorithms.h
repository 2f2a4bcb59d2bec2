#pragma once
// Bullet collision algorithms built on ShapeContacts.h: capsule against box
// and sphere against capsule, in place of Bullet's general convex test for
// those pairs. Each adds one contact point a step to the pair's persistent
// manifold, as Bullet's own sphere-box algorithm does. Private to the physics
// module; PhysicsWorld::Impl registers them with its dispatcher.

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionDispatcher;

namespace eng {

// Makes CapsuleBox algorithms; `swapped` when the box is the pair's first object.
struct CapsuleBoxCreateFunc final : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
};
// Makes SphereCapsule algorithms; `swapped` when the capsule is the first object.
struct SphereCapsuleCreateFunc final : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
};

// Registers the four with `dispatcher` for both orders of each pair (the
// swapped ones for the box or the capsule first). They must outlive its use.
void RegisterContactAlgorithms(btCollisionDispatcher& dispatcher, CapsuleBoxCreateFunc& capsuleBox,
                               CapsuleBoxCreateFunc& boxCapsule, SphereCapsuleCreateFunc& sphereCapsule,
                               SphereCapsuleCreateFunc& capsuleSphere);

}  // namespace eng
