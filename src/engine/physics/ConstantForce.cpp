/*
 * Joins the scene's PhysicsWorld on enable and leaves it on disable.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void ConstantForce::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void ConstantForce::OnDisable() {
  // Starts null, and this class itself never sets it.
  if (world_) world_->Remove(*this);
}

}  // namespace eng
