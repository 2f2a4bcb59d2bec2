#pragma once
// Surface values of a collider. A contact's bounce and friction are the
// products of the two colliders' values (Bullet's rule), so a surface that must
// give the ball exactly its own value pairs with a ball whose value is 1, and a
// value of 0 on either side removes bounce (or friction) from the contact.

namespace eng {

struct PhysicsMaterial {
  float bounciness = 0.0f;  // restitution, 0 (dead) to 1 (keeps all speed)
  float friction = 0.5f;    // Coulomb coefficient
  bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace eng
