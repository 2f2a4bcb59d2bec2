#pragma once
// A rigid body simulated by the scene's PhysicsWorld (Bullet underneath).
//
// - The body is simulated while it is enabled and its object active in the
//   scene (its colliders leave the world with it). Its shape is made of the
//   solid colliders on its object and on descendants that have no nearer
//   Rigidbody. A body without solid colliders still moves and carries its
//   triggers, but touches nothing. Clones start at rest, whatever the
//   template's velocity.
// - Dynamic bodies: each fixed step (0.02 s) gravity, ConstantForce, AddForce
//   and contacts act, then the pose is written back to the Transform. Setting
//   the Transform between steps teleports the body and keeps its velocity.
// - A velocity no one sets coasts: only drag, gravity, forces and contacts
//   change it. Drag k means v(t + dt) = v(t)·e^(−k·dt); angular drag likewise.
// - Kinematic bodies follow their Transform before each step, push dynamic
//   bodies and raise trigger contacts; they read zero velocity and ignore
//   SetVelocity and forces. SetKinematic(true) keeps the position and zeroes
//   the velocity; SetKinematic(false) starts the body at rest.
// - Authored values (mass, drag, gravity, constraints, continuous collision)
//   may be changed at any time; they take effect at the next step.
// - Units: the pitch's units, seconds, mass in kg; angular values in radians.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace eng {

class PhysicsWorld;

enum class ForceMode {
  Force,    // newtons, acts during the next step
  Impulse,  // newton-seconds, changes the velocity at once
};

class Rigidbody final : public Component {
 public:
  ENG_COMPONENT(Rigidbody)

  float mass = 1.0f;           // kg; values below 1e-4 are treated as 1e-4
  float drag = 0.0f;           // 1/s, linear
  float angularDrag = 0.05f;   // 1/s, spin
  bool useGravity = true;
  bool freezeRotationX = false;  // rotation constraints, world axes
  bool freezeRotationY = false;
  bool freezeRotationZ = false;
  // Sweeps the body's motion each step, so a fast small body (the ball) can
  // pass neither a thin solid collider nor a thin trigger volume unnoticed.
  bool continuousCollision = false;

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool on);
  void SetFreezeRotation(bool on) { freezeRotationX = freezeRotationY = freezeRotationZ = on; }

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);
  void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(mass, drag, angularDrag, useGravity, freezeRotationX, freezeRotationY, freezeRotationZ,
      continuousCollision, kinematic_);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool kinematic_ = false;
  // Values held while the body is not in a world (templates, inactive objects).
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  Vector3 pendingForce_{};
  PhysicsWorld* world_ = nullptr;
  int record_ = -1;              // slot in the world's body table; -1 outside it
  btRigidBody* body_ = nullptr;  // owned by the world; null until built
};

}  // namespace eng
