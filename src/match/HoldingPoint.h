#pragma once
// Where a held ball sits. Roots never turn, only their models do; the
// holding point is a child of a root's pick-up volume, so it is turned by
// hand with the model's yaw: a held ball stays at the feet (or in the
// hands) ahead of the body, and a kick or throw along the facing leaves it
// without passing through the body.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace HoldingPoint {

// `offset` is the holding point's authored place under its volume for a
// model facing +z; `volume` the volume's place under the root. Only the
// model's yaw counts (a model looking up or down keeps the ball's height).
inline void FollowModel(eng::Transform& point, const eng::Transform& model, eng::Vector3 volume, eng::Vector3 offset) {
  eng::Vector3 f = model.localRotation() * eng::Vector3{0, 0, 1};
  f.y = 0;
  if (f.sqrMagnitude() < 1e-8f) return;
  f = f.normalized();
  const eng::Vector3 o = volume + offset;
  const eng::Vector3 right{f.z, 0, -f.x};
  point.SetLocalPosition(right * o.x + f * o.z + eng::Vector3{0, o.y, 0} - volume);
}

}  // namespace HoldingPoint
