#pragma once
// Transform::LookAt for a transform turned toward a target every frame (a
// player's model to the ball), keeping the inputs of its last turn.
//
// A LookAt's local rotation depends on three things only: the offset from
// the transform's world position to the target, the up vector and the
// parent's world rotation. In a frame without a physics step, or while the
// player and the ball both stand, all three keep their bits, and the sums
// would only give the same rotation again; then the kept one is set (the
// transform counts the write in its version, as after any LookAt). Any other
// turn is worked out as Transform::LookAt works it out, so the result is the
// same bit for bit in every case, whoever else turned or moved the transform
// in between. One keeper per turned transform is the use it pays for; it
// gives the right rotation whatever transform it is handed.

#include "engine/core/Math.h"

namespace eng {

class Transform;

class KeptLook {
 public:
  // What `t.LookAt(target, up)` does, bit for bit.
  void LookAt(Transform& t, Vector3 target, Vector3 up = Vector3::up());

  // Quaternion::identity().Inverse() * q, bit for bit, for a finite q: the
  // local rotation a world rotation q makes under an unturned parent (every
  // player's model hangs under an unturned root), without the sums.
  static Quaternion UnturnedInverseTimes(Quaternion q);

 private:
  bool known_ = false;     // a turn was worked out
  bool parented_ = false;  // the transform had a parent then
  Vector3 offset_{};       // target − the transform's world position, then
  Vector3 up_{};
  Quaternion parentTurn_{};  // the parent's world rotation, then
  Quaternion local_{};       // what that turn handed SetLocalRotation
};

}  // namespace eng
