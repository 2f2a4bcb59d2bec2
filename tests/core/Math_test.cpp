#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, YawTurnsForwardToSinCos) {
  for (float yaw : {0.0f, 30.0f, 90.0f, -90.0f, 180.0f, 271.0f}) {
    float r = yaw * eng::Mathf::Deg2Rad;
    ExpectNear(Quaternion::Euler(0, yaw, 0) * Vector3::forward(), {std::sin(r), 0, std::cos(r)});
  }
  // Pitch down is positive x; rolls keep forward.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
  ExpectNear(Quaternion::Euler(0, 0, 45) * Vector3::forward(), {0, 0, 1});
}

TEST(Math, EulerRoundTripsAndLookRotationFaces) {
  const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {-45, 10, 5}, {80, 170, -20}};
  for (Vector3 a : angles) {
    Quaternion q = Quaternion::Euler(a);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 1e-2f) << a.x << "," << a.y << "," << a.z;
  }
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {-3, 0.5f, 2}};
  for (Vector3 d : dirs) ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
}

TEST(Math, MatricesInvertAndComposeLikeTransforms) {
  eng::Engine e;
  auto& s = e.activeScene();
  auto* parent = s.CreateGameObject("p");
  auto* child = s.CreateGameObject("c", parent);
  parent->transform()->SetLocalPosition({1, 2, 3});
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({0, 0, 1});
  ExpectNear(child->transform()->position(), {3, 2, 3});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
  // Re-parenting keeps the world pose.
  child->SetParent(nullptr);
  ExpectNear(child->transform()->position(), {3, 2, 3});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  // Moving the parent moves a child (cached world values are invalidated).
  child->SetParent(parent);
  parent->transform()->SetPosition({0, 0, 0});
  ExpectNear(child->transform()->position(), {2, 0, 0});
  EXPECT_EQ(eng::Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(eng::Mathf::RoundToInt(3.5f), 4);
  EXPECT_NEAR(eng::Mathf::DeltaAngle(350, 10), 20.0f, 1e-5f);
}

TEST(Random, RangesAndScriptedDraws) {
  eng::Random r(7);
  bool sawTop = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = r.Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    sawTop = sawTop || v == 2;
  }
  EXPECT_TRUE(sawTop);
  eng::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  r.Script({2, 0.25, 9});
  EXPECT_EQ(r.Range(0, 4), 2);
  EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.25f);
  EXPECT_EQ(r.Range(0, 4), 3);  // clamped into the range
  EXPECT_EQ(r.scriptedLeft(), 0u);
}

}  // namespace
