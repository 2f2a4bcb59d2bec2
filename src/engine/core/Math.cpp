/*
 * Converts rotations between quaternions, Euler angles and matrices, blends them, and builds and
 * applies 4x4 transforms. Matrices are stored as m[column][row] and multiply column vectors from
 * the left, so in A * B the transform B acts first and the translation sits in m[3]. Slerp is
 * split in two: ArcTo does the work that does not depend on t, and SlerpAt finishes it for one t.
 * The affine variants skip terms that are known in advance, so they hold only for matrices whose
 * bottom row is 0 0 0 1.
 */
#include "engine/core/Math.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace eng {

namespace {
// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 becomes 270. A
// tiny negative such as -0.000001 rounds to exactly 360 after the addition, which the last test
// turns into 0.
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

// Returns degrees, each wrapped by Wrap360. The quaternion is normalized first because the matrix
// entry formulas hold only for unit length.
Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz. Read the rotation matrix entries.
  Quaternion q = normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Row 1, column 2 of the matrix is -sin(x).
  float m12 = 2.0f * (yz - wx);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // The limit lies about 0.8 degrees from straight up or down. Closer than that, the arguments of
  // both atan2 calls shrink toward zero and y and z can no longer be told apart.
  if (std::fabs(sx) < 0.9999f) {
    float m02 = 2.0f * (xz + wy);
    float m22 = 1.0f - 2.0f * (xx + yy);
    float m10 = 2.0f * (xy + wz);
    float m11 = 1.0f - 2.0f * (xx + zz);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put all of the remaining rotation into y.
    float m20 = 2.0f * (xz - wy);
    float m00 = 1.0f - 2.0f * (yy + zz);
    // With z taken as 0, m00 is cos(y) and m20 is -sin(y). Euler angles (90, 50, 20) therefore
    // come back as (90, 30, 0), the same rotation.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

// Builds the rotation that takes +z to forward and keeps +y as close to up as it can. The three
// axes are made perpendicular first, then the matrix they form is converted to a quaternion.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  // Without a usable direction there is nothing to look along, so the result is identity.
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward parallel to up: pick any perpendicular right axis.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // f and r are unit length and perpendicular, so u needs no normalizing.
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w² - 1. The branches pick a component that is large enough to divide by: s
  // is four times that component, and the others come from sums or differences of mirrored
  // entries.
  float tr = m00 + m11 + m22;
  Quaternion q;
  if (tr > 0.0f) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    // Looking along -z with up +y gives the diagonal -1, 1, -1 and lands here: s is 4, y is 1 and
    // the rest are 0, a half turn about y.
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite vectors the cross product vanishes and gives no axis. Any axis perpendicular to a
  // will do; up replaces right when a lies along x.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which normalizing turns into
  // the half-angle form. For 90 degrees both are 1 and become 0.707, the sine and cosine of 45.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

// Prepares a blend from a to b that can be sampled at many values of t without repeating acos.
QuaternionArc Quaternion::ArcTo(Quaternion a, Quaternion b) {
  QuaternionArc arc;
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b selects the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  arc.to = b;
  // Near 1 the sine used as a divisor approaches zero, and a dot product rounded above 1 would
  // make acos return NaN. The angle fields are not computed in this case, so SlerpAt must test the
  // flag first.
  arc.nearlySame = d > 0.9995f;
  if (arc.nearlySame) return arc;
  arc.angle = std::acos(d);
  arc.sinAngle = std::sin(arc.angle);
  return arc;
}

// The arc must have been made from this same a, since it stores only the far end.
Quaternion Quaternion::SlerpAt(Quaternion a, const QuaternionArc& arc, float t) {
  t = Mathf::Clamp01(t);
  const Quaternion& b = arc.to;
  if (arc.nearlySame) return Lerp(a, b, t);
  const float th = arc.angle, s = arc.sinAngle;
  // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. Halfway along a 60 degree arc both are
  // 0.5 / 0.866, about 0.577.
  float wa = std::sin((1.0f - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpAt(a, ArcTo(a, b), t); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Takes the shorter way like ArcTo; an end that ArcTo already flipped is left as it is.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

// The dot product is the cosine of half the angle, hence the factor 2, and fabs makes q and -q
// count as equal. Differences under about 0.16 degrees are reported as exactly 0.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float ang = Angle(from, to);
  // Avoids dividing by zero, and makes repeated calls end exactly on the target.
  if (ang == 0.0f) return to;
  // A limit of 30 degrees on a 90 degree gap gives t = 1/3. A negative limit does not turn away
  // from the target, because SlerpAt clamps t to 0.
  return Slerp(from, to, std::min(1.0f, maxDegrees / ang));
}

// Sets only the last column and relies on a default-constructed matrix being the identity, as
// Scale and Rotate do for the entries they leave alone.
Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

// The columns are the images of the x, y and z axes. q must be unit length, as it is not
// normalized here. For 90 degrees about y, column 0 comes out as (0, 0, -1), so +x turns to -z.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  Matrix4x4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = 1 - 2 * (yy + zz);
  r.m[0][1] = 2 * (xy + wz);
  r.m[0][2] = 2 * (xz - wy);
  r.m[1][0] = 2 * (xy - wz);
  r.m[1][1] = 1 - 2 * (xx + zz);
  r.m[1][2] = 2 * (yz + wx);
  r.m[2][0] = 2 * (xz + wy);
  r.m[2][1] = 2 * (yz - wx);
  r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

// Gives Translate * Rotate * Scale without the two products: a point is scaled first, then turned,
// then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  // Most transforms are unscaled; a product by 1 changes nothing.
  if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) {
    // Scaling whole columns stretches along the object's own axes; scaling rows would stretch
    // along the parent's.
    for (int row = 0; row < 3; ++row) {
      r.m[0][row] *= s.x;
      r.m[1][row] *= s.y;
      r.m[2][row] *= s.z;
    }
  }
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
  // View space looks down +z; GL clip space expects -z, so z is negated here.
  Matrix4x4 r;
  // At a 90 degree vertical field of view t is 1, and a narrower view enlarges the picture.
  float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  r.m[0][0] = t / aspect;
  r.m[1][1] = t;
  r.m[2][2] = (f + n) / (f - n);
  // Copies view depth into w, so the later division by w shrinks distant things.
  r.m[2][3] = 1.0f;
  // With m[2][2], this maps depth n to -1 and f to 1 after the division. For n = 1 and f = 3 the
  // entries are 2 and -3: depth 1 gives -1 / 1 and depth 3 gives 3 / 3. n and f must differ.
  r.m[3][2] = -2.0f * f * n / (f - n);
  // Clears the identity's 1, which would otherwise be added to the depth in w.
  r.m[3][3] = 0.0f;
  return r;
}

// Maps each range to -1..1 by a scale and an offset, so no pair of bounds may be equal. With l = 0
// and rt = 800, x = 400 becomes 400 * 0.0025 - 1 = 0. w stays 1.
Matrix4x4 Matrix4x4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  r.m[0][0] = 2.0f / (rt - l);
  r.m[1][1] = 2.0f / (t - b);
  r.m[2][2] = 2.0f / (f - n);
  r.m[3][0] = -(rt + l) / (rt - l);
  r.m[3][1] = -(t + b) / (t - b);
  r.m[3][2] = -(f + n) / (f - n);
  return r;
}

// Each column of a product is a sum of this matrix's columns scaled by the
// other's entries; SSE does the four rows of a column at once, each lane with
// the very sums (from +0, in the same order) that the plain loop does.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
#if defined(__SSE2__)
  const __m128 a0 = _mm_loadu_ps(m[0]), a1 = _mm_loadu_ps(m[1]), a2 = _mm_loadu_ps(m[2]), a3 = _mm_loadu_ps(m[3]);
  for (int c = 0; c < 4; ++c) {
    __m128 s = _mm_setzero_ps();
    s = _mm_add_ps(s, _mm_mul_ps(a0, _mm_set1_ps(o.m[c][0])));
    s = _mm_add_ps(s, _mm_mul_ps(a1, _mm_set1_ps(o.m[c][1])));
    s = _mm_add_ps(s, _mm_mul_ps(a2, _mm_set1_ps(o.m[c][2])));
    s = _mm_add_ps(s, _mm_mul_ps(a3, _mm_set1_ps(o.m[c][3])));
    _mm_storeu_ps(r.m[c], s);
  }
#else
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
#endif
  return r;
}

// o must have the bottom row 0 0 0 1, or the dropped terms would matter; this matrix needs it as
// well for the result to be affine.
Matrix4x4 Matrix4x4::MultiplyAffine(const Matrix4x4& o) const {
  // The sums of operator* without the terms o's bottom row makes exact: the
  // first three columns' products by 0 (added to a sum that started at +0 and
  // so is never -0) and the translation's product by 1. The bottom row comes
  // out 0 0 0 1 as before.
  Matrix4x4 r;
#if defined(__SSE2__)
  const __m128 a0 = _mm_loadu_ps(m[0]), a1 = _mm_loadu_ps(m[1]), a2 = _mm_loadu_ps(m[2]);
  for (int c = 0; c < 4; ++c) {
    __m128 s = _mm_setzero_ps();
    s = _mm_add_ps(s, _mm_mul_ps(a0, _mm_set1_ps(o.m[c][0])));
    s = _mm_add_ps(s, _mm_mul_ps(a1, _mm_set1_ps(o.m[c][1])));
    s = _mm_add_ps(s, _mm_mul_ps(a2, _mm_set1_ps(o.m[c][2])));
    // Only o's last column has a 1 in its bottom row, so only that column picks up this matrix's
    // translation.
    if (c == 3) s = _mm_add_ps(s, _mm_loadu_ps(m[3]));
    _mm_storeu_ps(r.m[c], s);
  }
#else
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 3; ++k) s += m[k][row] * o.m[c][k];
      if (c == 3) s += m[3][row];
      r.m[c][row] = s;
    }
#endif
  return r;
}

// Use it when only the position of a product is needed; the other three columns are never
// computed.
Vector3 Matrix4x4::MultiplyAffineTranslation(Vector3 t) const {
  // MultiplyAffine's last column, with TRS's translation for o.m[3].
#if defined(__SSE2__)
  const __m128 a0 = _mm_loadu_ps(m[0]), a1 = _mm_loadu_ps(m[1]), a2 = _mm_loadu_ps(m[2]);
  __m128 s = _mm_setzero_ps();
  s = _mm_add_ps(s, _mm_mul_ps(a0, _mm_set1_ps(t.x)));
  s = _mm_add_ps(s, _mm_mul_ps(a1, _mm_set1_ps(t.y)));
  s = _mm_add_ps(s, _mm_mul_ps(a2, _mm_set1_ps(t.z)));
  s = _mm_add_ps(s, _mm_loadu_ps(m[3]));
  // The store writes four lanes, so the buffer needs room for the unused fourth.
  float out[4];
  _mm_storeu_ps(out, s);
  return {out[0], out[1], out[2]};
#else
  const float o[3] = {t.x, t.y, t.z};
  float r[3];
  for (int row = 0; row < 3; ++row) {
    float s = 0;
    for (int k = 0; k < 3; ++k) s += m[k][row] * o[k];
    r[row] = s + m[3][row];
  }
  return {r[0], r[1], r[2]};
#endif
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // Keeps a point with w at or near zero from dividing by zero; its coordinates become very large
  // instead.
  float w = std::fabs(r.w) < 1e-20f ? 1e-20f : r.w;
  return {r.x / w, r.y / w, r.z / w};
}

// Ignores the bottom row and does no division, so it matches MultiplyPoint only for affine
// matrices, not for a perspective one.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// For directions and offsets: the translation is left out, but scale still applies, so a unit
// vector may not stay unit.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
  return r;
}

// Works for any invertible matrix, projections included. inv collects the cofactors already
// transposed, and dividing them by the determinant gives the inverse.
Matrix4x4 Matrix4x4::Inverse() const {
  // Cofactor expansion on the flat column-major array.
  const float* a = &m[0][0];
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses the four cofactors that belong to the first stored column instead of expanding again.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A singular matrix yields the default matrix, with no other sign to the caller. The limit is
  // absolute: a uniform scale of 1e-11 has determinant 1e-33 and counts as singular.
  if (std::fabs(det) < 1e-30f) return r;
  float id = 1.0f / det;
  float* o = &r.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] * id;
  return r;
}

}  // namespace eng
