#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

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

// Same bits, so that -0 and +0 count as different (play must not change by a bit).
::testing::AssertionResult SameBits(const eng::Matrix4x4& a, const eng::Matrix4x4& b) {
  if (std::memcmp(a.m, b.m, sizeof a.m) == 0) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure();
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      if (std::memcmp(&a.m[c][row], &b.m[c][row], sizeof(float)) != 0)
        r << " [" << c << "][" << row << "] " << a.m[c][row] << " vs " << b.m[c][row];
  return r;
}

TEST(Math, AffineProductsAndWorldMatricesAreTheFullProductBitForBit) {
  // Poses that put exact zeros, negative zeros and ones in the matrices (axis
  // turns, zero and negative scales), then arbitrary ones.
  struct Pose {
    Vector3 t;
    Quaternion r;
    Vector3 s;
  };
  std::vector<Pose> poses = {
      {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
      {{-0.0f, 0, -0.0f}, Quaternion::Euler(0, 180, 0), {1, 1, 1}},
      {{1, -2, 0}, Quaternion::Euler(90, 0, 0), {2, -1, 0.5f}},
      {{0, 0.25f, -3}, Quaternion::Euler(0, -90, 180), {0, 1, 1}},
      {{-0.0f, -0.0f, -0.0f}, Quaternion{0, -0.0f, 0, -1}, {-1, 1, -0.0f}},
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-5.0f, 5.0f);
  for (int i = 0; i < 40; ++i)
    poses.push_back({{u(rng), u(rng), u(rng)}, Quaternion::Euler(u(rng) * 70, u(rng) * 70, u(rng) * 70),
                     i % 2 ? Vector3{1, 1, 1} : Vector3{u(rng), u(rng), u(rng)}});
  for (const Pose& a : poses)
    for (const Pose& b : poses) {
      const auto ma = eng::Matrix4x4::TRS(a.t, a.r, a.s), mb = eng::Matrix4x4::TRS(b.t, b.r, b.s);
      ASSERT_TRUE(SameBits(ma.MultiplyAffine(mb), ma * mb));
      ASSERT_TRUE(SameBits(ma.MultiplyAffine(mb).MultiplyAffine(ma), (ma * mb) * ma));
    }
  // A transform's cached world matrix is the plain product down its chain,
  // also after an ancestor moves.
  eng::Engine e;
  auto& s = e.activeScene();
  eng::GameObject* chain[3] = {s.CreateGameObject("a")};
  chain[1] = s.CreateGameObject("b", chain[0]);
  chain[2] = s.CreateGameObject("c", chain[1]);
  for (std::size_t k = 0; k + 2 < poses.size(); k += 3) {
    for (int j = 0; j < 3; ++j) {
      const Pose& p = poses[k + static_cast<std::size_t>(j)];
      chain[j]->transform()->SetLocalPosition(p.t);
      chain[j]->transform()->SetLocalRotation(p.r);
      chain[j]->transform()->SetLocalScale(p.s);
    }
    const auto local = [&](int j) {
      const eng::Transform& t = *chain[j]->transform();
      return eng::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    };
    EXPECT_TRUE(SameBits(chain[2]->transform()->localToWorldMatrix(), local(0) * local(1) * local(2)));
    chain[0]->transform()->SetLocalPosition(poses[k].t + Vector3{1, 0, 0});
    EXPECT_TRUE(SameBits(chain[2]->transform()->localToWorldMatrix(), local(0) * local(1) * local(2)));
  }
}

template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(Math, WorldValuesReadInAnyOrderAreTheEagerOnesBitForBit) {
  // Position, rotation, matrix and its inverse are each worked out when first
  // read: any order of reads gives the bits of the full products down the chain.
  eng::Engine e;
  auto& s = e.activeScene();
  eng::GameObject* chain[3] = {s.CreateGameObject("a")};
  chain[1] = s.CreateGameObject("b", chain[0]);
  chain[2] = s.CreateGameObject("c", chain[1]);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-5.0f, 5.0f);
  auto pose = [&](int j) {
    eng::Transform& t = *chain[j]->transform();
    // Every third one on an axis, for exact zeros and ones in the products.
    const bool axis = rng() % 3 == 0;
    t.SetLocalPosition(axis ? Vector3{0, -0.0f, u(rng)} : Vector3{u(rng), u(rng), u(rng)});
    t.SetLocalRotation(axis ? Quaternion::Euler(0, 90, 0) : Quaternion::Euler(u(rng) * 70, u(rng) * 70, u(rng) * 70));
    t.SetLocalScale(rng() % 2 ? Vector3{1, 1, 1} : Vector3{u(rng), u(rng), u(rng)});
  };
  auto local = [&](int j) {
    const eng::Transform& t = *chain[j]->transform();
    return eng::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  };
  auto check = [&](int order) {
    const eng::Matrix4x4 m[3] = {local(0), local(0) * local(1), local(0) * local(1) * local(2)};
    Quaternion r[3] = {chain[0]->transform()->localRotation()};
    for (int j = 1; j < 3; ++j) r[j] = (r[j - 1] * chain[j]->transform()->localRotation()).normalized();
    for (int j = 2; j >= 0; --j) {
      const eng::Transform& t = *chain[j]->transform();
      SCOPED_TRACE(::testing::Message() << "order " << order << ", depth " << j);
      if (order == 0 || order == 3) {
        EXPECT_TRUE(Same(t.position(), m[j].GetPosition()));
      }
      if (order <= 1 || order == 3) {
        EXPECT_TRUE(Same(t.rotation(), r[j]));
      }
      if (order == 2) {
        EXPECT_TRUE(SameBits(t.worldToLocalMatrix(), m[j].Inverse()));
      }
      if (order == 3 && j > 0) continue;  // below the root, no matrix is worked out
      EXPECT_TRUE(SameBits(t.localToWorldMatrix(), m[j]));
      EXPECT_TRUE(SameBits(t.worldToLocalMatrix(), m[j].Inverse()));
      EXPECT_TRUE(Same(t.position(), m[j].GetPosition()));
      EXPECT_TRUE(Same(t.rotation(), r[j]));
    }
  };
  for (int k = 0; k < 60; ++k) {
    for (int j = 0; j < 3; ++j) pose(j);
    check(k % 4);
    // An ancestor moves: the chain below follows, whatever was read before.
    chain[k % 2]->transform()->SetLocalPosition(chain[k % 2]->transform()->localPosition() + Vector3{1, 0, 0});
    check((k + 1) % 4);
    // The same bits again change nothing but the version; a zero of the other
    // sign is a new value.
    eng::Transform& root = *chain[0]->transform();
    const std::uint64_t v = root.localVersion();
    root.SetLocalPosition(root.localPosition());
    root.SetLocalRotation(root.localRotation());
    EXPECT_EQ(root.localVersion(), v + 2);
    check(k % 4);
    root.SetLocalPosition({-0.0f, 0.0f, -0.0f});
    EXPECT_TRUE(Same(root.position(), Vector3{-0.0f, 0.0f, -0.0f}));
    root.SetLocalPosition({0.0f, -0.0f, 0.0f});
    EXPECT_TRUE(Same(root.position(), Vector3{0.0f, -0.0f, 0.0f}));
    check((k + 2) % 4);
  }
}

TEST(Math, WorldValuesFollowEachKindOfChangeBitForBit) {
  // A move leaves the moved part's own rotation standing and a turn its own
  // position, so what is stale differs from change to change. Mixed
  // moves, turns, scalings, world placings, turns toward a point and
  // reparentings, each followed by a few reads of any value anywhere (reads
  // leave some values worked out and some stale), must always give the eager
  // products down the chain.
  eng::Engine e;
  auto& s = e.activeScene();
  eng::GameObject* a = s.CreateGameObject("a");
  eng::GameObject* b = s.CreateGameObject("b", a);
  eng::GameObject* c = s.CreateGameObject("c", b);
  eng::GameObject* d = s.CreateGameObject("d", c);
  eng::GameObject* f = s.CreateGameObject("f");
  eng::GameObject* all[] = {a, b, c, d, s.CreateGameObject("e", a), f, s.CreateGameObject("g", f)};
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-5.0f, 5.0f), size(0.5f, 2.0f);
  auto any = [&] { return all[rng() % std::size(all)]->transform(); };
  auto point = [&] { return rng() % 4 == 0 ? Vector3{0, -0.0f, u(rng)} : Vector3{u(rng), u(rng), u(rng)}; };
  auto turn = [&] {
    return rng() % 4 == 0 ? Quaternion::Euler(0, 90, 0) : Quaternion::Euler(u(rng) * 70, u(rng) * 70, u(rng) * 70);
  };
  auto eager = [](const eng::Transform& t, eng::Matrix4x4& m, Quaternion& r) {
    std::vector<const eng::Transform*> up;
    for (const eng::Transform* p = &t; p; p = p->parent()) up.push_back(p);
    for (auto it = up.rbegin(); it != up.rend(); ++it) {
      const eng::Matrix4x4 l = eng::Matrix4x4::TRS((*it)->localPosition(), (*it)->localRotation(), (*it)->localScale());
      m = it == up.rbegin() ? l : m * l;
      r = it == up.rbegin() ? (*it)->localRotation() : (r * (*it)->localRotation()).normalized();
    }
  };
  for (int step = 0; step < 3000; ++step) {
    eng::Transform& t = *any();
    const int op = static_cast<int>(rng() % 7);
    switch (op) {
      case 0: t.SetLocalPosition(point()); break;
      case 1: t.SetLocalRotation(turn()); break;
      case 2: t.SetLocalScale(rng() % 2 ? Vector3{1, 1, 1} : Vector3{size(rng), size(rng), size(rng)}); break;
      case 3: t.SetPosition(point()); break;
      case 4: t.LookAt(point()); break;
      case 5: t.SetRotation(turn()); break;
      default: c->SetParent(c->parent() == b ? f : b, rng() % 2 == 0); break;
    }
    for (int k = static_cast<int>(rng() % 4); k >= 0; --k) {
      const eng::Transform& r = *any();
      eng::Matrix4x4 m;
      Quaternion q;
      eager(r, m, q);
      SCOPED_TRACE(::testing::Message() << "step " << step << ", op " << op << ", read " << r.gameObject()->name);
      switch (rng() % 4) {
        case 0: ASSERT_TRUE(Same(r.position(), m.GetPosition())); break;
        case 1: ASSERT_TRUE(Same(r.rotation(), q)); break;
        case 2: ASSERT_TRUE(SameBits(r.localToWorldMatrix(), m)); break;
        default: ASSERT_TRUE(SameBits(r.worldToLocalMatrix(), m.Inverse())); break;
      }
    }
  }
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
