// The humanoid rig: bones, proportions at scale 1, triangle budget and the
// shirt's panel layout.

#include "engine/render/HumanoidRig.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

using namespace eng;

namespace {

// World-space bounds of every vertex drawn under `root`.
void WorldBounds(GameObject* root, Vector3& mn, Vector3& mx) {
  // Inverted infinities let the first vertex set both corners. With no vertices at all the box
  // stays inside out, so a rig without meshes fails the height checks instead of passing as a box
  // at the origin.
  float inf = std::numeric_limits<float>::infinity();
  mn = {inf, inf, inf};
  mx = {-inf, -inf, -inf};
  for (MeshRenderer* mr : root->GetComponentsInChildren<MeshRenderer>())
    for (const Vector3& v : mr->mesh->vertices) {
      // Vertices are stored relative to their own bone, so each goes through its renderer's
      // transform before boxes from different bones can be merged.
      Vector3 w = mr->transform()->TransformPoint(v);
      mn = Vector3::Min(mn, w);
      mx = Vector3::Max(mx, w);
    }
}

// Each test gets a fresh fixture, and so its own engine and scene; rigs built in one test never
// show up in another. No window or renderer is added, as the tests read only transforms and CPU
// mesh data.
class HumanoidRigTest : public ::testing::Test {
 protected:
  Scene& scene() { return engine.activeScene(); }
  Engine engine;
};

TEST_F(HumanoidRigTest, EveryBoneResolvesByPathAndCarriesItsPart) {
  GameObject* root = HumanoidRig::Build(scene(), nullptr);
  EXPECT_EQ(root->name, HumanoidBones::kRoot);
  for (const char* path : HumanoidBones::kAll) {
    GameObject* bone = root->FindChild(path);
    // Stops the test here, since the next lines dereference the bone.
    ASSERT_NE(bone, nullptr) << path;
    bool hasPart = bone->GetComponent<MeshRenderer>() != nullptr;
    // Compared both ways: every listed bone must have a mesh of its own except the torso, which
    // must have none. The shirt checked below hangs under the torso as a child.
    EXPECT_EQ(hasPart, std::string(path) != HumanoidBones::kTorso) << path;
  }
  EXPECT_EQ(std::size(HumanoidBones::kAll), 15u);
  GameObject* shirt = root->FindChild(HumanoidBones::kShirt);
  ASSERT_NE(shirt, nullptr);
  EXPECT_EQ(shirt->parent(), root->FindChild(HumanoidBones::kTorso));
}

TEST_F(HumanoidRigTest, ProportionsMatchTheBodyAtScaleOne) {
  GameObject* root = HumanoidRig::Build(scene(), nullptr);
  Vector3 mn, mx;
  WorldBounds(root, mn, mx);
  EXPECT_NEAR(mx.y, 0.80f, 0.01f) << "height";
  EXPECT_NEAR(mn.y, 0.0f, 0.005f) << "soles on the ground";
  // A bone's position is its joint, so these are joint heights above the soles: hip at 0.42 and
  // knee at 0.22 leave 0.20 for the thigh.
  auto jointY = [&](const char* path) { return root->FindChild(path)->transform()->position().y; };
  EXPECT_NEAR(jointY(HumanoidBones::kUpperArmL), 0.66f, 1e-4f);
  EXPECT_NEAR(jointY(HumanoidBones::kUpperLegR), 0.42f, 1e-4f);
  EXPECT_NEAR(jointY(HumanoidBones::kLowerLegL), 0.22f, 1e-4f);
  EXPECT_NEAR(root->FindChild(HumanoidBones::kUpperArmL)->transform()->position().x, -0.09f, 1e-4f) << "left is -x";
  GameObject* head = root->FindChild(HumanoidBones::kHead);
  Vector3 hmn, hmx;
  head->GetComponent<MeshRenderer>()->mesh->Bounds(hmn, hmx);
  // Steps down 0.055 from the top of the head mesh to reach its centre. A centre at 0.74 puts the
  // top at 0.795, which agrees with the total height of 0.80 within its tolerance.
  EXPECT_NEAR(head->transform()->TransformPoint({0, hmx.y - 0.055f, 0}).y, 0.74f, 0.005f) << "head centre";
  Vector3 fmn, fmx;
  root->FindChild(HumanoidBones::kFootL)->GetComponent<MeshRenderer>()->mesh->Bounds(fmn, fmx);
  EXPECT_NEAR(fmx.z - fmn.z, 0.11f, 0.005f) << "foot length";
  // The foot's origin is its joint, so more of the mesh must lie in front of it than behind: of a
  // length of 0.11, over 0.055 has to be on the +z side.
  EXPECT_GT(fmx.z, -fmn.z) << "toes point forward (+z)";
}

TEST_F(HumanoidRigTest, AboutFifteenHundredTrianglesSharedBetweenRigs) {
  auto meshes = HumanoidMeshes::Create();
  GameObject* a = HumanoidRig::Build(scene(), nullptr, {}, meshes);
  GameObject* b = HumanoidRig::Build(scene(), nullptr, {}, meshes);
  std::size_t triangles = 0;
  for (MeshRenderer* mr : a->GetComponentsInChildren<MeshRenderer>()) triangles += mr->mesh->triangleCount();
  EXPECT_GE(triangles, 1300u);
  EXPECT_LE(triangles, 1700u);
  // Compares pointers, not contents: both rigs must hold the very same mesh object, which comes
  // from passing one mesh set to both builds.
  EXPECT_EQ(a->FindChild(HumanoidBones::kShirt)->GetComponent<MeshRenderer>()->mesh,
            b->FindChild(HumanoidBones::kShirt)->GetComponent<MeshRenderer>()->mesh);
}

TEST_F(HumanoidRigTest, TurningABoneMovesItsChildrenAroundTheJoint) {
  GameObject* root = HumanoidRig::Build(scene(), nullptr);
  Transform* thigh = root->FindChild(HumanoidBones::kUpperLegR)->transform();
  Transform* foot = root->FindChild(HumanoidBones::kFootR)->transform();
  Vector3 hip = thigh->position();
  float reach = Vector3::Distance(foot->position(), hip);
  // A quarter turn about x carries the foot's drop below the hip over into +z, while any z offset
  // it had becomes height. Ending level with the hip therefore also shows that the foot hung
  // straight below it.
  thigh->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // leg swung forward
  EXPECT_NEAR(Vector3::Distance(foot->position(), hip), reach, 1e-4f);
  EXPECT_NEAR(foot->position().y, hip.y, 1e-3f);
  EXPECT_GT(foot->position().z, hip.z + 0.3f);
}

TEST_F(HumanoidRigTest, ShirtHasSidesAndPanelsBothOnTheShirtShader) {
  GameObject* root = HumanoidRig::Build(scene(), nullptr);
  auto* mr = root->FindChild(HumanoidBones::kShirt)->GetComponent<MeshRenderer>();
  // Sub-mesh and material counts must agree, as material i draws sub-mesh i; the asserts also
  // guard the indexing below.
  ASSERT_EQ(mr->mesh->subMeshCount(), 2);
  ASSERT_EQ(mr->sharedMaterials.size(), 2u);
  EXPECT_EQ(mr->sharedMaterials[0]->shader, "Shirt");
  EXPECT_EQ(mr->sharedMaterials[1]->shader, "Shirt");
  EXPECT_GT(mr->mesh->submeshes[0].size(), 0u);
  EXPECT_GT(mr->mesh->submeshes[1].size(), 0u);
}

// Panel vertices (sub-mesh 1) on the front (z > 0) and the back, and where
// their texture coordinates land.
struct PanelUv {
  float frontUAtRight = 0, frontUAtLeft = 0;  // at the body's right (+x) and left
  float backUAtRight = 0, backUAtLeft = 0;
  Vector2 frontMin{1e9f, 1e9f}, frontMax{-1e9f, -1e9f}, backMin{1e9f, 1e9f}, backMax{-1e9f, -1e9f};
};

PanelUv Survey(const Mesh& shirt) {
  PanelUv s;
  // Seeds lie beyond the shirt's half width on the opposite side, so the first vertex of each
  // panel replaces them.
  float frontRightX = -1, frontLeftX = 1, backRightX = -1, backLeftX = 1;
  // Goes through indices, not vertices, to see only what the panels use. Shared vertices come up
  // repeatedly, which changes no minimum or maximum.
  for (std::uint32_t i : shirt.submeshes[1]) {
    const Vector3& p = shirt.vertices[i];
    const Vector2& uv = shirt.uv[i];
    bool front = p.z > 0;
    Vector2& mn = front ? s.frontMin : s.backMin;
    Vector2& mx = front ? s.frontMax : s.backMax;
    mn = {std::min(mn.x, uv.x), std::min(mn.y, uv.y)};
    mx = {std::max(mx.x, uv.x), std::max(mx.y, uv.y)};
    float& rx = front ? frontRightX : backRightX;
    float& lx = front ? frontLeftX : backLeftX;
    // The comma keeps both writes under the if, so the extreme x and its u always come from the
    // same vertex. On a tie the first vertex seen wins.
    if (p.x > rx) rx = p.x, (front ? s.frontUAtRight : s.backUAtRight) = uv.x;
    if (p.x < lx) lx = p.x, (front ? s.frontUAtLeft : s.backUAtLeft) = uv.x;
  }
  return s;
}

TEST(ShirtLayoutTest, PanelsFillTheirRectanglesAsSeenFromOutside) {
  struct Case {
    const char* what;
    ShirtUvLayout layout;
    bool backRightAtStart;  // the body's right lands on the back rect's u start
  };
  ShirtUvLayout plain;
  plain.mirrorBackU = false;
  ShirtUvLayout custom;
  // Unequal sizes and positions for front and back, so a mesh that ignored the layout or swapped
  // the two rectangles would fail.
  custom.front = {0.1f, 0.6f, 0.5f, 0.3f};
  custom.back = {0.5f, 0.05f, 0.4f, 0.4f};
  const Case cases[] = {
      {"defaults (back mirrored)", ShirtUvLayout{}, true},
      {"back not mirrored", plain, false},
      {"custom rectangles", custom, true},
  };
  for (const Case& c : cases) {
    MeshPtr shirt = HumanoidMeshes::Create(c.layout)->shirt;
    PanelUv s = Survey(*shirt);
    const auto& f = c.layout.front;
    const auto& b = c.layout.back;
    EXPECT_NEAR(s.frontMin.x, f.u, 1e-4f) << c.what;
    EXPECT_NEAR(s.frontMax.x, f.u + f.width, 1e-4f) << c.what;
    EXPECT_NEAR(s.frontMin.y, f.v, 1e-4f) << c.what;
    EXPECT_NEAR(s.frontMax.y, f.v + f.height, 1e-4f) << c.what;
    EXPECT_NEAR(s.backMin.x, b.u, 1e-4f) << c.what;
    EXPECT_NEAR(s.backMax.x, b.u + b.width, 1e-4f) << c.what;
    EXPECT_NEAR(s.backMin.y, b.v, 1e-4f) << c.what;
    EXPECT_NEAR(s.backMax.y, b.v + b.height, 1e-4f) << c.what;
    // Facing the front, the viewer's left is the body's right.
    EXPECT_NEAR(s.frontUAtRight, f.u, 1e-4f) << c.what;
    EXPECT_NEAR(s.frontUAtLeft, f.u + f.width, 1e-4f) << c.what;
    // Mirroring swaps the ends of the back rectangle. With the custom back, starting at u 0.5 and
    // 0.4 wide, the body's right gets 0.5 and its left 0.9; unmirrored it would be the other way
    // round.
    EXPECT_NEAR(s.backUAtRight, c.backRightAtStart ? b.u : b.u + b.width, 1e-4f) << c.what;
    EXPECT_NEAR(s.backUAtLeft, c.backRightAtStart ? b.u + b.width : b.u, 1e-4f) << c.what;
  }
}

TEST(ShirtLayoutTest, SidesAndSleevesStayOnThePanelEdges) {
  // Sides and sleeves sample a panel's outer column and nothing samples
  // outside the panels, so lettering never wraps round the body.
  ShirtUvLayout l;
  // Both panels span the same u range, 0.2 to 0.2 + 0.6 = 0.8, so a single pair of edge values
  // serves front and back below.
  l.front = {0.2f, 0.5f, 0.6f, 0.5f};
  l.back = {0.2f, 0.0f, 0.6f, 0.5f};
  MeshPtr shirt = HumanoidMeshes::Create(l)->shirt;
  for (std::uint32_t i : shirt->submeshes[0]) {
    float u = shirt->uv[i].x;
    bool onEdge = std::fabs(u - 0.2f) < 1e-4f || std::fabs(u - 0.8f) < 1e-4f;
    bool inside = u > 0.2f - 1e-4f && u < 0.8f + 1e-4f;
    EXPECT_TRUE(inside) << "vertex " << i;
    // Only vertices far out in x must sit exactly on an edge column; those nearer the middle need
    // only stay within the panels' u range.
    if (std::fabs(shirt->vertices[i].x) > 0.08f) {
      EXPECT_TRUE(onEdge) << "vertex " << i << " at the side";
    }
  }
}

}  // namespace
