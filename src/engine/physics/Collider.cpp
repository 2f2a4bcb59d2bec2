#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

// Out of line: the kept Bullet shape is a complete type only here.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

Vector3 Collider::worldCenter() const {
  const Transform& t = *transform();
  return t.position() + t.rotation() * Vector3::Scale(center, t.lossyScale());
}

}  // namespace eng
