#include "engine/physics/ShapeContacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Squared distance from the point to the box, and the box's nearest point.
float PointBoxDistance2(Vector3 p, Vector3 half, Vector3* nearest) {
  float d2 = 0.0f;
  Vector3 q;
  for (int i = 0; i < 3; ++i) {
    q[i] = std::clamp(p[i], -half[i], half[i]);
    float d = p[i] - q[i];
    d2 += d * d;
  }
  if (nearest) *nearest = q;
  return d2;
}

}  // namespace

ShapeContact CapsuleBoxContactByPieces(Vector3 a, Vector3 b, float r, Vector3 half) {
  const Vector3 d = b - a;
  // Plain arrays for the loops over the axes below, each written out three
  // times (a vector's component by index is a chain of selects, and a loop of
  // three costs as much as its body), with the sums in the same order.
  const float A[3] = {a.x, a.y, a.z}, D[3] = {d.x, d.y, d.z}, H[3] = {half.x, half.y, half.z};
  // The squared distance from a + t·d to the box is convex in t and a
  // quadratic between the t where the segment crosses a face plane: minimise
  // each piece in closed form and keep the best.
  float cuts[8] = {0.0f, 1.0f};
  int n = 2;
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(D[i]) < 1e-12f) continue;
    for (float side : {-1.0f, 1.0f}) {
      float t = (side * H[i] - A[i]) / D[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  // Every cut lies strictly between the two ends: sort the few cuts (nearly
  // always none) and put the far end after them.
  if (n > 2) {
    for (int i = 3; i < n; ++i)
      for (int j = i; j > 2 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    std::rotate(cuts + 1, cuts + 2, cuts + n);
  }
  float best = std::numeric_limits<float>::max();
  float bestT = 0.0f;
  float bestNearest[3] = {};
  bool found = false;
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    const float mid = 0.5f * (t0 + t1);
    float num = 0.0f, den = 0.0f;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
      float v = A[i] + mid * D[i];
      if (v <= H[i] && v >= -H[i]) continue;
      float s = v > H[i] ? 1.0f : -1.0f;  // this piece lies outside face s·i
      float c = s * A[i] - H[i], e = s * D[i];
      num += c * e;
      den += e * e;
    }
    float t = den > 0.0f ? std::clamp(-num / den, t0, t1) : mid;
    // PointBoxDistance2(a + d * t)
    float f = 0.0f, nearest[3];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
      const float p = A[i] + D[i] * t;
      nearest[i] = std::clamp(p, -H[i], H[i]);
      const float g = p - nearest[i];
      f += g * g;
    }
    if (f < best) {
      best = f;
      bestT = t;
      std::copy(nearest, nearest + 3, bestNearest);
      found = true;
    }
  }
  ShapeContact c;
  Vector3 p = a + d * bestT;
  Vector3 q{bestNearest[0], bestNearest[1], bestNearest[2]};
  if (!found) PointBoxDistance2(p, half, &q);
  const float gap = std::sqrt(best);
  if (gap > 1e-6f) {
    c.normal = (p - q) / gap;
    c.onSecond = q;
    c.distance = gap - r;
    return c;
  }
  // The segment enters the box: push the capsule out through the face that
  // needs the least travel, from the segment's end deepest behind that face.
  float leastPush = std::numeric_limits<float>::max();
  int axis = 1;
  float sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float lo = std::min(a[i], b[i]), hi = std::max(a[i], b[i]);
    if (half[i] - lo < leastPush) {
      leastPush = half[i] - lo;
      axis = i;
      sign = 1.0f;
    }
    if (hi + half[i] < leastPush) {
      leastPush = hi + half[i];
      axis = i;
      sign = -1.0f;
    }
  }
  Vector3 deepest = sign * a[axis] <= sign * b[axis] ? a : b;
  c.normal = Vector3{};
  c.normal[axis] = sign;
  PointBoxDistance2(deepest, half, &c.onSecond);
  c.onSecond[axis] = sign * half[axis];
  c.distance = sign * deepest[axis] - half[axis] - r;
  return c;
}

ShapeContact CapsuleBoxContact(Vector3 a, Vector3 b, float r, Vector3 half) {
  // A player standing or running on the ground: the segment upright, wholly
  // over the top face, within its edges. There are no cuts, the one piece
  // [0, 1] lies outside the top face alone, and its minimum is at the lower
  // end: the same sums as CapsuleBoxContactByPieces for that piece, without
  // the walk that finds it.
  const Vector3 d = b - a;
  if (!(d.x == 0.0f && d.z == 0.0f && d.y >= 1e-12f && a.y > half.y && a.x <= half.x && a.x >= -half.x &&
        a.z <= half.z && a.z >= -half.z))
    return CapsuleBoxContactByPieces(a, b, r, half);
  const float c = 1.0f * a.y - half.y, e = 1.0f * d.y;
  const float num = 0.0f + c * e, den = 0.0f + e * e;
  const float t = den > 0.0f ? std::clamp(-num / den, 0.0f, 1.0f) : 0.5f;
  const Vector3 p = a + d * t;
  const Vector3 q{std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
                  std::clamp(p.z, -half.z, half.z)};
  const float gx = p.x - q.x, gy = p.y - q.y, gz = p.z - q.z;
  const float best = ((0.0f + gx * gx) + gy * gy) + gz * gz;
  const float gap = std::sqrt(best);
  if (!(best < std::numeric_limits<float>::max() && gap > 1e-6f)) return CapsuleBoxContactByPieces(a, b, r, half);
  ShapeContact out;
  out.normal = (p - q) / gap;
  out.onSecond = q;
  out.distance = gap - r;
  return out;
}

ShapeContact SphereCapsuleContact(Vector3 centre, float rs, Vector3 a, Vector3 b, float rc) {
  const Vector3 d = b - a;
  const float len2 = d.sqrMagnitude();
  const float t = len2 > 0.0f ? std::clamp(Vector3::Dot(centre - a, d) / len2, 0.0f, 1.0f) : 0.0f;
  const Vector3 p = a + d * t;
  Vector3 v = centre - p;
  float dist = v.magnitude();
  ShapeContact c;
  if (dist > 1e-6f) {
    c.normal = v / dist;
  } else {
    // On the axis itself: any direction across the axis is as short.
    Vector3 across = std::fabs(d.x) < std::fabs(d.y) ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 n = len2 > 0.0f ? Vector3::Cross(d, across) : Vector3{0, 1, 0};
    c.normal = n.normalized();
    dist = 0.0f;
  }
  c.onSecond = p + c.normal * rc;
  c.distance = dist - rs - rc;
  return c;
}

}  // namespace eng
