#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::SetKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  velocity_ = {};
  angularVelocity_ = {};
  pendingForce_ = {};
  if (world_ && body_) world_->impl_->SetKinematic(record_);
}

Vector3 Rigidbody::velocity() const {
  if (kinematic_) return {};
  return body_ ? bt::From(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (kinematic_) return;
  if (body_)
    body_->setLinearVelocity(bt::To(v));
  else
    velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
  if (kinematic_) return {};
  return body_ ? bt::From(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (kinematic_) return;
  // Bullet's angular factor only filters torques and contacts, not a spin set
  // directly, so frozen axes are cleared here.
  if (freezeRotationX) w.x = 0;
  if (freezeRotationY) w.y = 0;
  if (freezeRotationZ) w.z = 0;
  if (body_)
    body_->setAngularVelocity(bt::To(w));
  else
    angularVelocity_ = w;
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (kinematic_) return;
  if (mode == ForceMode::Force) {
    pendingForce_ += f;
    return;
  }
  float m = mass > kMinMass ? mass : kMinMass;
  SetVelocity(velocity() + f / m);
}

void PhysicsWorld::Impl::SetKinematic(int slot) {
  BodyRecord& b = bodies[static_cast<size_t>(slot)];
  if (!b.body) return;
  bool wasIn = b.inWorld;
  RemoveBodyFromWorld(b);
  b.kinematic = b.rb->kinematic_;
  b.mass = -1.0f;
  ConfigureBody(b);
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->clearForces();
  // Where the Transform is now: code may have moved it since the last step.
  PlaceBodyFromTransform(b, /*keepVelocity=*/false);
  // No made-up motion from the old pose: a kinematic body's velocity is
  // derived from its previous pose.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  b.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  if (wasIn) AddBodyToWorld(b);
}

}  // namespace eng
