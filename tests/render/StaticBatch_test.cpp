// Merging static geometry into few meshes.

#include "engine/render/StaticBatch.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

using namespace eng;

namespace {

// Builds small trees of boxes, merges them under a root and examines the merged meshes. Merging
// switches its source renderers off, so the tests find the output by collecting the renderers that
// are still enabled. They check grouping, the space the vertices are stored in, winding under a
// mirrored scale, and which renderers are left alone.
class StaticBatchTest : public ::testing::Test {
 protected:
  // Position and scale are relative to the parent, so merging has to chain the transforms up to
  // the root.
  MeshRenderer* Add(GameObject* parent, MaterialPtr mat, Vector3 pos, int layer = 0, Vector3 scale = {1, 1, 1}) {
    GameObject* go = engine.activeScene().CreateGameObject("Part", parent);
    go->layer = layer;
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = box;
    mr->sharedMaterials = {std::move(mat)};
    return mr;
  }
  // Call this after merging. Before that, or if a source was not merged, the sources show up here
  // too.
  std::vector<MeshRenderer*> Combined(GameObject* root) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* mr : root->GetComponentsInChildren<MeshRenderer>())
      if (mr->enabled()) out.push_back(mr);
    return out;
  }
  Engine engine;
  MeshPtr box = MeshFactory::Box({1, 1, 1});
  MaterialPtr grey = std::make_shared<Material>("Lit"), board = std::make_shared<Material>("Unlit");
};

TEST_F(StaticBatchTest, GroupsByLayerAndMaterialAndKeepsTheGeometry) {
  GameObject* stadium = engine.activeScene().CreateGameObject("Stadium");
  stadium->transform()->SetPosition({100, 0, 0});
  GameObject* stand = engine.activeScene().CreateGameObject("Stand", stadium);
  stand->transform()->SetLocalPosition({0, 0, 20});
  std::vector<MeshRenderer*> sources = {Add(stand, grey, {0, 0, 0}), Add(stand, grey, {5, 0, 0}),
                                        Add(stadium, board, {0, 0, -3}), Add(stadium, board, {0, 0, 3}, 4)};
  // The result counts merged source renderers, not the meshes produced, of which there are two.
  EXPECT_EQ(StaticBatch::Combine(stadium), 4);
  for (MeshRenderer* s : sources) EXPECT_FALSE(s->enabled());

  std::vector<MeshRenderer*> out = Combined(stadium);
  ASSERT_EQ(out.size(), 2u) << "one mesh per layer";
  // Picks the outputs by layer, so the test does not depend on the order they were created in.
  MeshRenderer* layer0 = out[0]->gameObject()->layer == 0 ? out[0] : out[1];
  MeshRenderer* layer4 = layer0 == out[0] ? out[1] : out[0];
  EXPECT_EQ(layer4->gameObject()->layer, 4);
  ASSERT_EQ(layer0->mesh->subMeshCount(), 2) << "one sub-mesh per material";
  // Material i belongs to sub-mesh i, so the two lists must keep the same order.
  EXPECT_EQ(layer0->sharedMaterials, (std::vector<MaterialPtr>{grey, board}));
  EXPECT_EQ(layer0->mesh->submeshes[0].size(), 2 * box->submeshes[0].size());
  EXPECT_EQ(layer4->mesh->triangleCount(), box->triangleCount());

  // In root space: the second stand box spans x 4.5..5.5 at z 20; in the
  // world it is where it was.
  Vector3 mn, mx;
  layer0->mesh->Bounds(mn, mx);
  EXPECT_NEAR(mx.x, 5.5f, 1e-4f);
  EXPECT_NEAR(mx.z, 20.5f, 1e-4f);
  // The board box at z = -3 reaches half a unit further, to -3.5.
  EXPECT_NEAR(mn.z, -3.5f, 1e-4f);
  // The root stands at x = 100, so 5.5 becomes 105.5. Vertices stored in world space would be
  // moved twice and end at 205.5.
  EXPECT_NEAR(layer0->transform()->TransformPoint(mx).x, 105.5f, 1e-3f);
}

TEST_F(StaticBatchTest, MirroredPartsKeepFacingOutward) {
  GameObject* root = engine.activeScene().CreateGameObject("Root");
  // A negative scale on one axis reverses the winding, so the merge has to turn the triangles back
  // as well as mirror the normals.
  Add(root, grey, {0, 0, 0}, 0, {-1, 1, 1});
  StaticBatch::Combine(root);
  const Mesh& m = *Combined(root).at(0)->mesh;
  for (size_t k = 0; k + 2 < m.submeshes[0].size(); k += 3) {
    std::uint32_t a = m.submeshes[0][k], b = m.submeshes[0][k + 1], c = m.submeshes[0][k + 2];
    Vector3 g = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    EXPECT_GT(Vector3::Dot(g, m.normals[a]), 0.0f) << "triangle " << k / 3;
    // The box is centred on the origin, so an outward normal has a positive dot product with its
    // vertex, 0.5 on a unit box. The check above alone would also pass if winding and normals were
    // both inverted.
    EXPECT_GT(Vector3::Dot(m.normals[a], m.vertices[a]), 0.0f) << "normal " << k / 3 << " points out";
  }
}

TEST_F(StaticBatchTest, LeavesDisabledInactiveAndMateriallessRenderersAlone) {
  GameObject* root = engine.activeScene().CreateGameObject("Root");
  MeshRenderer* off = Add(root, grey, {});
  off->SetEnabled(false);
  MeshRenderer* hidden = Add(root, grey, {});
  hidden->gameObject()->SetActive(false);
  MeshRenderer* bare = Add(root, nullptr, {});
  // None of the three qualifies: one is disabled, one sits on an inactive object and one has no
  // material.
  EXPECT_EQ(StaticBatch::Combine(root), 0);
  EXPECT_TRUE(bare->enabled());
  // The renderer's own flag is separate from its object's active state, and merging must not touch
  // it.
  EXPECT_TRUE(hidden->enabled());
  EXPECT_EQ(root->childCount(), 3) << "nothing added";
  EXPECT_EQ(StaticBatch::Combine(nullptr), 0);
}

}  // namespace
