// The closed-form capsule-box and sphere-capsule contacts against a brute-force
// walk along the capsule's segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/ShapeContacts.h"

namespace {

using eng::ShapeContact;
using eng::Vector3;

float PointBoxDistance(Vector3 p, Vector3 half) {
  float d2 = 0;
  for (int i = 0; i < 3; ++i) {
    float d = std::max(std::fabs(p[i]) - half[i], 0.0f);
    d2 += d * d;
  }
  return std::sqrt(d2);
}

float PointSegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 d = b - a;
  float t = std::clamp(Vector3::Dot(p - a, d) / std::max(d.sqrMagnitude(), 1e-12f), 0.0f, 1.0f);
  return (p - (a + d * t)).magnitude();
}

struct Lcg {  // a fixed sequence, the same on every run
  std::uint32_t s = 2024;
  float Next(float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
  }
  Vector3 Point(float extent) { return {Next(-extent, extent), Next(-extent, extent), Next(-extent, extent)}; }
};

TEST(ShapeContacts, CapsuleBoxGapMatchesAWalkAlongTheSegment) {
  Lcg rng;
  int separated = 0;
  for (int k = 0; k < 2000; ++k) {
    const Vector3 half{rng.Next(0.05f, 2), rng.Next(0.05f, 2), rng.Next(0.05f, 2)};
    const Vector3 a = rng.Point(3), b = rng.Point(3);
    const float r = rng.Next(0.02f, 0.3f);
    float walked = 1e9f;
    for (int i = 0; i <= 4000; ++i) walked = std::min(walked, PointBoxDistance(a + (b - a) * (i / 4000.0f), half));
    if (walked < 1e-3f) continue;  // overlapping: checked below
    ++separated;
    ShapeContact c = eng::CapsuleBoxContact(a, b, r, half);
    SCOPED_TRACE(k);
    EXPECT_NEAR(c.distance, walked - r, 2e-3f);
    EXPECT_NEAR(c.normal.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(PointBoxDistance(c.onSecond, half), 0.0f, 1e-4f);  // on the box
    // Along the normal from the box point, the segment lies one gap plus a radius away.
    EXPECT_NEAR(PointSegmentDistance(c.onSecond + c.normal * (c.distance + r), a, b), 0.0f, 2e-3f);
  }
  EXPECT_GT(separated, 1000);
}

TEST(ShapeContacts, CapsuleInABoxLeavesThroughTheNearestFace) {
  const Vector3 half{30, 0.5f, 20};  // a ground box, top face at y = 0.5
  struct Case {
    const char* what;
    Vector3 a, b;
    float r;
    Vector3 normal;
    float distance;
  };
  const Case cases[] = {
      {"standing, sunk 0.01", {1, 0.545f, 2}, {1, 1.2f, 2}, 0.055f, {0, 1, 0}, -0.01f},
      {"standing, end inside", {1, 0.45f, 2}, {1, 1.2f, 2}, 0.055f, {0, 1, 0}, -0.105f},
      {"through the side", {29.9f, 0.2f, 0}, {31, 0.2f, 0}, 0.1f, {1, 0, 0}, -0.2f},
      {"lying on top", {-1, 0.5f, 0}, {1, 0.5f, 0}, 0.1f, {0, 1, 0}, -0.1f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ShapeContact c = eng::CapsuleBoxContact(k.a, k.b, k.r, half);
    EXPECT_NEAR((c.normal - k.normal).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(c.distance, k.distance, 1e-5f);
    EXPECT_NEAR(PointBoxDistance(c.onSecond, half), 0.0f, 1e-5f);
  }
}

TEST(ShapeContacts, SphereCapsuleGapMatchesTheSegmentDistance) {
  Lcg rng;
  for (int k = 0; k < 500; ++k) {
    const Vector3 a = rng.Point(1), b = rng.Point(1), centre = rng.Point(2);
    const float rs = rng.Next(0.02f, 0.2f), rc = rng.Next(0.02f, 0.2f);
    ShapeContact c = eng::SphereCapsuleContact(centre, rs, a, b, rc);
    SCOPED_TRACE(k);
    EXPECT_NEAR(c.distance, PointSegmentDistance(centre, a, b) - rs - rc, 1e-4f);
    EXPECT_NEAR(PointSegmentDistance(c.onSecond, a, b), rc, 1e-4f);  // on the capsule
    EXPECT_NEAR((c.onSecond + c.normal * (c.distance + rs) - centre).magnitude(), 0.0f, 1e-3f);
  }
  ShapeContact onAxis = eng::SphereCapsuleContact({0, 0.5f, 0}, 0.1f, {0, 0, 0}, {0, 1, 0}, 0.05f);
  EXPECT_NEAR(onAxis.distance, -0.15f, 1e-6f);
  EXPECT_NEAR(onAxis.normal.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(onAxis.normal.y, 0.0f, 1e-5f);  // out across the axis
}

}  // namespace
