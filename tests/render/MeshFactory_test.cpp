// The procedural primitives: sizes, outward normals and the front-face winding.

#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;

namespace {

// Checks generated meshes as plain data, with nothing drawn. A table pairs a builder with the
// bounds it should give, and one parameterized test runs the same size, normal, UV and winding
// checks over the whole table. Two plain tests then pin down the plane's UV mapping and the
// flipping of triangles whose winding disagrees with their normals.
struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> make;
  Vector3 min, max;
  bool convex;  // normals point away from the centre
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, SizeNormalsAndWindingAgree) {
  const PrimitiveCase& c = GetParam();
  MeshPtr m = c.make();
  ASSERT_EQ(m->normals.size(), m->vertices.size());
  ASSERT_EQ(m->uv.size(), m->vertices.size());
  Vector3 mn, mx;
  m->Bounds(mn, mx);
  EXPECT_LT(Vector3::Distance(mn, c.min), 1e-4f) << c.name;
  EXPECT_LT(Vector3::Distance(mx, c.max), 1e-4f) << c.name;
  // The expected bounds serve as the reference here, so a shifted mesh has already failed above.
  Vector3 centre = (c.min + c.max) * 0.5f;
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    EXPECT_NEAR(m->normals[i].magnitude(), 1.0f, 1e-4f) << c.name << " vertex " << i;
    EXPECT_TRUE(m->uv[i].x >= -1e-6f && m->uv[i].x <= 1 + 1e-6f && m->uv[i].y >= -1e-6f && m->uv[i].y <= 1 + 1e-6f);
    if (c.convex) {
      // On a box corner at x = 1 with normal +x the dot product is 1. For the plane it would be 0
      // everywhere, because the centre lies in the surface, so the check would prove nothing
      // there.
      EXPECT_GE(Vector3::Dot(m->normals[i], m->vertices[i] - centre), -1e-5f) << c.name << " vertex " << i;
    }
  }
  // Without this an empty mesh would pass, since the loops below would never run.
  ASSERT_GT(m->triangleCount(), 0u);
  for (const auto& sub : m->submeshes)
    for (size_t k = 0; k + 2 < sub.size(); k += 3) {
      Vector3 a = m->vertices[sub[k]], b = m->vertices[sub[k + 1]], cc = m->vertices[sub[k + 2]];
      Vector3 g = Vector3::Cross(b - a, cc - a);
      // The cross product is as long as twice the triangle's area. Zero means corners that
      // coincide or lie on one line, and then there is no direction to compare with the normals.
      ASSERT_GT(g.magnitude(), 0.0f) << c.name << ": degenerate triangle " << k / 3;
      // The renderer culls by winding: a triangle wound against its normals vanishes.
      EXPECT_GT(Vector3::Dot(g, m->normals[sub[k]] + m->normals[sub[k + 1]] + m->normals[sub[k + 2]]), 0.0f)
          << c.name << " triangle " << k / 3;
    }
}

// The lambdas put off building until a test runs. Names become test name suffixes, so they must be
// unique and made of letters, digits or underscores. The capsule's 2 is its full height, caps
// included: y runs from -1 to 1.
INSTANTIATE_TEST_SUITE_P(
    Meshes, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"box", [] { return MeshFactory::Box({2, 1, 0.5f}); }, {-1, -0.5f, -0.25f}, {1, 0.5f, 0.25f}, true},
        PrimitiveCase{"sphere", [] { return MeshFactory::Sphere(0.5f, 12, 8); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
                      true},
        PrimitiveCase{"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2, 12); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f},
                      true},
        PrimitiveCase{"capsule", [] { return MeshFactory::Capsule(0.25f, 2, 12, 3); }, {-0.25f, -1, -0.25f},
                      {0.25f, 1, 0.25f}, true},
        PrimitiveCase{"plane", [] { return MeshFactory::Plane(4, 2, 3); }, {-2, 0, -1}, {2, 0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactoryTest, PlaneFacesUpWithUAlongXAndVAlongZ) {
  MeshPtr p = MeshFactory::Plane(2, 2, 1);
  for (size_t i = 0; i < p->vertices.size(); ++i) {
    EXPECT_EQ(p->normals[i], Vector3::up());
    // The plane is 2 wide and centred, so x = -1 maps to u = 0 and x = 1 to u = 1; v follows z the
    // same way.
    EXPECT_NEAR(p->uv[i].x, p->vertices[i].x / 2 + 0.5f, 1e-6f);
    EXPECT_NEAR(p->uv[i].y, p->vertices[i].z / 2 + 0.5f, 1e-6f);
  }
}

TEST(MeshFactoryTest, OrientToNormalsFlipsOnlyBackwardTriangles) {
  Mesh m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  m.uv.resize(3);
  // The normals point to -z. Order 0, 1, 2 gives (1,0,0) x (0,1,0) = +z and must be flipped; 0, 2,
  // 1 already gives -z and must stay as it is.
  m.submeshes = {{0, 1, 2}, {0, 2, 1}};
  MeshFactory::OrientToNormals(m);
  EXPECT_EQ(m.submeshes[0], (std::vector<std::uint32_t>{0, 2, 1}));
  EXPECT_EQ(m.submeshes[1], (std::vector<std::uint32_t>{0, 2, 1}));
}

}  // namespace
