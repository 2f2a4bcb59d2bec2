#pragma once
// Conversions between our math types and Bullet's (single precision both).
// Private to the physics module: game code never sees Bullet types.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace eng::bt {

inline btVector3 To(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion To(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion From(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(To(q.normalized()), To(p)); }

}  // namespace eng::bt
