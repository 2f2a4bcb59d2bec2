/*
 * Runs a flat pinned net and a ball through the physics scene and compares the cloth's moving
 * vertices with the rest mesh they started from. SetUp builds the net at the world origin and the
 * ball half a unit in front of its centre; each test then sets the ball's velocity, steps the
 * scene and reads the cloth back. Because the net stands at the origin, its local vertices can be
 * measured directly against the ball's world position. The tests cover yielding and recovery, a
 * run with a null renderer, a very fast ball, and a cloned net.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Cloth.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"

namespace {

using eng::Vector3;

// A flat net in the object's xy plane, 1.0 × 0.5, its border pinned like a
// net's back held by the frame.
eng::MeshPtr NetMesh(int cols, int rows, float spacing, std::vector<std::uint32_t>& border) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = "net";
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      m->vertices.push_back({static_cast<float>(c) * spacing, static_cast<float>(r) * spacing, 0});
      if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1)
        border.push_back(static_cast<std::uint32_t>(r * cols + c));
    }
  m->submeshes.emplace_back();
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      // Vertex i is the cell's lower left corner and i + w the one above it. With 11 columns, the
      // cell at row 1, column 2 has i = 13 and gives triangles 13, 14, 24 and 14, 25, 24, both
      // wound the same way so their normals agree.
      auto i = static_cast<std::uint32_t>(r * cols + c);
      auto w = static_cast<std::uint32_t>(cols);
      m->submeshes[0].insert(m->submeshes[0].end(), {i, i + 1, i + w, i + 1, i + w + 1, i + w});
    }
  m->RecalculateNormals();
  return m;
}

class Net : public phystest::PhysicsScene {
 protected:
  void SetUp() override {
    rest = NetMesh(11, 6, 0.1f, border);
    net = scene.CreateGameObject("net");
    renderer = net->AddComponent<eng::MeshRenderer>();
    renderer->mesh = rest;
    scene.BeginBatch();  // fields in place before Awake, as a scene builder has them
    cloth = net->AddComponent<eng::Cloth>();
    cloth->mesh = rest;
    cloth->pinned = border;
    ball = Ball({0.5f, 0.25f, -0.5f}, 0.1f);
    // Without gravity the ball keeps its height of 0.25 and passes straight through the middle of
    // the net.
    Body(ball)->useGravity = false;
    cloth->sphereColliders.push_back(ball->GetComponent<eng::SphereCollider>());
    scene.EndBatch();
  }

  // The largest distance between a moving vertex and its rest place, both in the net's own space;
  // zero means the net hangs exactly as built.
  float Farthest() const {
    float d = 0;
    for (size_t i = 0; i < rest->vertices.size(); ++i)
      d = std::max(d, Vector3::Distance(cloth->vertices()[i], rest->vertices[i]));
    return d;
  }

  std::vector<std::uint32_t> border;
  eng::MeshPtr rest;
  eng::GameObject* net = nullptr;
  eng::MeshRenderer* renderer = nullptr;
  eng::Cloth* cloth = nullptr;
  eng::GameObject* ball = nullptr;
};

TEST_F(Net, TheBallPushesTheNetAsideAndItSpringsBack) {
  ASSERT_NE(cloth->simulatedMesh(), nullptr);
  EXPECT_EQ(renderer->mesh, cloth->simulatedMesh()) << "the renderer draws the moving copy";
  EXPECT_NE(cloth->simulatedMesh(), rest);

  const Vector3 pace{0, 0, 2};
  Body(ball)->SetVelocity(pace);
  float pushed = 0;
  for (int i = 0; i < 30; ++i) {  // through the net plane and 0.7 beyond
    Step();
    Vector3 c = ball->transform()->position();
    for (size_t k = 0; k < rest->vertices.size(); ++k) {
      if (std::find(border.begin(), border.end(), k) != border.end()) {
        EXPECT_EQ(cloth->vertices()[k], rest->vertices[k]) << "pinned vertex " << k;
        continue;
      }
      EXPECT_GE(Vector3::Distance(cloth->vertices()[k], c), 0.1f - 1e-4f) << "vertex " << k << " inside the ball";
    }
    pushed = std::max(pushed, Farthest());
  }
  EXPECT_GT(pushed, 0.05f) << "the net gave way";
  EXPECT_EQ(Body(ball)->velocity(), pace) << "the net never slows the ball";
  std::vector<std::uint32_t> unused;
  EXPECT_EQ(rest->vertices, NetMesh(11, 6, 0.1f, unused)->vertices) << "the shared rest mesh stays as authored";

  // The ball parked far behind; the net settles back and stops changing.
  ball->transform()->SetPosition({0.5f, 0.25f, 5});
  Body(ball)->SetVelocity({});
  Step(150);
  EXPECT_LT(Farthest(), 1e-3f);
  // An unchanged version over ten more steps shows that the settled mesh was not written again,
  // which small vertex differences alone would not tell.
  std::uint64_t version = cloth->simulatedMesh()->version();
  Step(10);
  EXPECT_EQ(cloth->simulatedMesh()->version(), version) << "a still net is not re-uploaded";
}

TEST_F(Net, HeadlessTheNetHangsAtRest) {
  // Nothing draws a headless run, and the net never touches play.
  engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>());
  Body(ball)->SetVelocity({0, 0, 2});
  Step(30);
  EXPECT_GT(ball->transform()->position().z, 0.05f) << "the ball went through the net plane";
  EXPECT_EQ(Farthest(), 0.0f);
}

TEST_F(Net, AShotAtFortyStaysBoundedAndFinite) {
  cloth->maxDeviation = 0.3f;
  Body(ball)->SetVelocity({0, 0, 40});
  // At 0.02 s a step the ball covers 0.8, so the first step takes it from z = -0.5 to 0.3, clear
  // of the flat net at both ends.
  for (int i = 0; i < 80; ++i) {
    Step();
    for (const Vector3& v : cloth->vertices()) {
      ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    ASSERT_LE(Farthest(), 0.3f + 1e-4f);
  }
}

TEST_F(Net, ClonesMoveTheirOwnMesh) {
  auto* copy = scene.Instantiate(*net);
  auto* twin = copy->GetComponent<eng::Cloth>();
  ASSERT_NE(twin->simulatedMesh(), nullptr);
  EXPECT_NE(twin->simulatedMesh(), cloth->simulatedMesh());
  EXPECT_EQ(copy->GetComponent<eng::MeshRenderer>()->mesh, twin->simulatedMesh());
  copy->transform()->SetPosition({0, 0, 3});  // out of the ball's way
  Body(ball)->SetVelocity({0, 0, 2});
  Step(25);
  EXPECT_GT(Farthest(), 0.01f);
  // The clone's vertices are in its own space, so they still equal the rest mesh although the
  // clone stands at z = 3.
  for (size_t i = 0; i < rest->vertices.size(); ++i) EXPECT_EQ(twin->vertices()[i], rest->vertices[i]);
}

}  // namespace
