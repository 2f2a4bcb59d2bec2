// The closed-form capsule-box and sphere-capsule contacts against a brute-force
// walk along the capsule's segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/ShapeContacts.h"

namespace {

using eng::ShapeContact;
using eng::Vector3;

// Holds the contact functions to distances measured here by simpler means, on random shapes and on
// hand-picked awkward ones. One helper measures from a point to a box and is sampled along a
// segment to find the true gap; the other measures from a point to a segment and shows where the
// returned normal leads. The random tests each start their own generator from the same seed, so
// the order of the draws fixes the cases. One test allows no tolerance and compares two routes to
// a contact as bit patterns.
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
  // A segment with no length gives zero over zero; the floor under the divisor makes t 0 there, so
  // the distance is to a.
  float t = std::clamp(Vector3::Dot(p - a, d) / std::max(d.sqrMagnitude(), 1e-12f), 0.0f, 1.0f);
  return (p - (a + d * t)).magnitude();
}

struct Lcg {  // a fixed sequence, the same on every run
  std::uint32_t s = 2024;
  float Next(float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly, so the fraction runs from 0 to just
    // under 1.
    return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
  }
  // Braces fix the order of the draws, x then y then z; plain call arguments would leave it to the
  // compiler.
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
    // The segment is at most about 10.4 long (6 on each axis), so samples lie at most 0.0026 apart
    // and one is within 0.0013 of the closest point. The walk can overstate the gap by no more
    // than that, which the 2e-3 tolerances below cover.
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
  // Without this the loop could skip nearly every case and still pass.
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
  // The distance is the axis's height over the face less the radius: 0.545 - 0.5 - 0.055 = -0.01
  // for the first. With the end inside, at 0.45, it is -0.05 - 0.055 = -0.105.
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

// CapsuleBoxContact answers an upright segment over the top face without the
// walk over pieces; every other segment takes the walk. Either way the bits
// are the walk's.
TEST(ShapeContacts, AnUprightCapsuleOverTheTopGetsTheWalksBits) {
  const Vector3 half{30, 0.5f, 20};
  const float top = half.y, up = 0.67f, r = 0.055f;
  // Copied to integers because 0.0f == -0.0f as floats, while their bits differ.
  auto bits = [](const ShapeContact& c) {
    std::uint32_t u[7];
    const float f[7] = {c.normal.x, c.normal.y, c.normal.z, c.onSecond.x, c.onSecond.y, c.onSecond.z, c.distance};
    std::memcpy(u, f, sizeof u);
    return std::vector<std::uint32_t>(u, u + 7);
  };
  struct Case {
    const char* what;
    Vector3 a;
    Vector3 d;  // b - a
  };
  const Case cases[] = {
      {"standing, a hair above", {1, top + 0.001f, 2}, {0, up, 0}},
      {"the lowest point a float above the face", {1, std::nextafter(top, 1.0f), 2}, {0, up, 0}},
      {"the end exactly on the face", {1, top, 2}, {0, up, 0}},
      {"a gap under a millionth", {1, top + 4e-7f, 2}, {0, up, 0}},
      {"exactly over the edge", {half.x, top + 0.01f, -half.z}, {0, up, 0}},
      {"a float past the edge", {std::nextafter(half.x, 99.0f), top + 0.01f, 0}, {0, up, 0}},
      {"signed zeros", {-0.0f, top + 0.02f, 0.0f}, {0.0f, up, -0.0f}},
      {"a hair off upright", {1, top + 0.01f, 2}, {1e-7f, up, 0}},
      {"no length", {1, top + 0.01f, 2}, {0, 0, 0}},
      {"upside down", {1, top + 0.7f, 2}, {0, -up, 0}},
      {"high over the box", {-12, top + 3, 7}, {0, up, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The sum rounds at the size of a: 1 + 1e-7f lands on the next float above 1, so that segment
    // really does lean, by one float.
    const Vector3 b = k.a + k.d;
    EXPECT_EQ(bits(eng::CapsuleBoxContact(k.a, b, r, half)), bits(eng::CapsuleBoxContactByPieces(k.a, b, r, half)));
  }
  Lcg rng;
  for (int k = 0; k < 20000; ++k) {
    const Vector3 h{rng.Next(0.05f, 2), rng.Next(0.05f, 2), rng.Next(0.05f, 2)};
    // The lower end falls on both sides of the top face, and x and z reach past the largest half
    // extent of 2, so some segments miss the face altogether.
    const Vector3 a{rng.Next(-2.5f, 2.5f), h.y + rng.Next(-0.1f, 0.2f), rng.Next(-2.5f, 2.5f)};
    const Vector3 b = a + Vector3{0, rng.Next(0.1f, 1), 0};
    SCOPED_TRACE(k);
    ASSERT_EQ(bits(eng::CapsuleBoxContact(a, b, r, h)), bits(eng::CapsuleBoxContactByPieces(a, b, r, h)));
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
    // The normal points from the capsule to the sphere, so the gap plus the sphere's radius leads
    // from the contact point to the centre.
    EXPECT_NEAR((c.onSecond + c.normal * (c.distance + rs) - centre).magnitude(), 0.0f, 1e-3f);
  }
  // With the centre on the axis no direction is nearest, so the test takes any unit normal across
  // it. The distance is 0 - 0.1 - 0.05 = -0.15.
  ShapeContact onAxis = eng::SphereCapsuleContact({0, 0.5f, 0}, 0.1f, {0, 0, 0}, {0, 1, 0}, 0.05f);
  EXPECT_NEAR(onAxis.distance, -0.15f, 1e-6f);
  EXPECT_NEAR(onAxis.normal.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(onAxis.normal.y, 0.0f, 1e-5f);  // out across the axis
}

}  // namespace
