#pragma once
// Conversions between our math types and Bullet's (single precision both).
// Private to the physics module: game code never sees Bullet types.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"

namespace eng::bt {

inline btVector3 To(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion To(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion From(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(To(q.normalized()), To(p)); }

// Vectors and bases compared by their bits (== would let a zero's sign pass),
// without a row's unused fourth float: its first two floats as one word, the
// third as another.
inline std::uint64_t RowDifference(const btVector3& a, const btVector3& b) {
  static_assert(sizeof(btScalar) == 4);
  std::uint64_t a01, b01;
  std::uint32_t a2, b2;
  std::memcpy(&a01, &a[0], 8);
  std::memcpy(&b01, &b[0], 8);
  std::memcpy(&a2, &a[2], 4);
  std::memcpy(&b2, &b[2], 4);
  return (a01 ^ b01) | (a2 ^ b2);
}
inline bool SameBits(const btVector3& a, const btVector3& b) { return RowDifference(a, b) == 0; }
inline bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
  return (RowDifference(a[0], b[0]) | RowDifference(a[1], b[1]) | RowDifference(a[2], b[2])) == 0;
}

// Whether a basis is exactly the identity, bit for bit. Players' bodies and
// capsules never turn (their models do) and the pitch's boxes stand square,
// so turning by such a basis, which only multiplies by one and adds zeros,
// is worth leaving out.
inline bool Unturned(const btMatrix3x3& m) {
  return SameBits(m[0], btVector3(1, 0, 0)) && SameBits(m[1], btVector3(0, 1, 0)) && SameBits(m[2], btVector3(0, 0, 1));
}

}  // namespace eng::bt
