// Batching, culling and ordering of what a camera draws (no GL involved).

#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

using namespace eng;

namespace {

// Fills a scene with boxes, players or texts, builds the render queue for one camera and inspects
// the resulting lists. A batch names a range in the queue's shared instance array by first index
// and count, so the tests follow that range to reach a colour or a matrix. The camera must exist
// before a build, and the lists describe the scene as it was at the last one.
class RenderQueueTest : public ::testing::Test {
 protected:
  // The camera looks from z = -20 towards the origin, so a larger z is farther away; the ordering
  // tests depend on this. One test also calls this by hand after clearing the scene.
  void SetUp() override {
    GameObject* go = scene().CreateGameObject("Camera");
    go->transform()->SetPosition({0, 5, -20});
    go->transform()->LookAt({0, 0, 0});
    camera = go->AddComponent<Camera>();
  }
  Scene& scene() { return engine.activeScene(); }
  void Build() { queue.Build(scene(), *camera, 16.0f / 9.0f, nullptr); }
  MeshRenderer* AddBox(Vector3 pos, MaterialPtr mat) {
    GameObject* go = scene().CreateGameObject("Box");
    go->transform()->SetPosition(pos);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = box;
    mr->sharedMaterials = {std::move(mat)};
    return mr;
  }
  // Counts opaque instances only; transparent batches and texts are left out.
  std::uint32_t InstanceSum() const {
    std::uint32_t n = 0;
    for (const MeshBatch& b : queue.opaque) n += b.instanceCount;
    return n;
  }

  Engine engine;
  Camera* camera = nullptr;
  RenderQueue queue;
  // One mesh shared by the boxes, so that only their materials can split a batch.
  MeshPtr box = MeshFactory::Box({1, 1, 1});
};

// Both teams' players share their meshes and textures: the draws stay those
// of one player however many there are, whatever their colours.
TEST_F(RenderQueueTest, PlayersInstanceAcrossTeamsAndColours) {
  // Meshes and kit texture are made once, but each player gets new material objects. Batching
  // therefore has to compare what materials contain, not their addresses.
  auto meshes = HumanoidMeshes::Create();
  auto kit = std::make_shared<Texture2D>(8, 8);
  auto build = [&](int n) {
    for (int i = 0; i < n; ++i) {
      HumanoidLook look;
      look.shirtPanels = std::make_shared<Material>("Shirt");
      look.shirtPanels->SetMainTexture(kit);
      look.shirtPanels->SetColor("_Color", i % 2 ? Color::red() : Color::blue());
      look.shorts = std::make_shared<Material>("Lit");
      look.shorts->SetColor(i % 2 ? Color::white() : Color::black());
      GameObject* p = HumanoidRig::Build(scene(), nullptr, look, meshes);
      // Places players on a grid five wide: number 7 lands at x = 7 % 5 - 2 = 0 and z = 7 / 5 - 2
      // = -1.
      p->transform()->SetPosition({static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i / 5) - 2.0f});
    }
  };
  build(1);
  Build();
  // One player sets the baseline for both the draw count and the parts per player.
  const std::size_t draws = queue.opaque.size();
  const std::uint32_t partsPerPlayer = InstanceSum();
  scene().Clear();
  // Clearing the scene removes the camera as well, so a new one is needed before the next build.
  SetUp();
  build(25);
  Build();
  EXPECT_EQ(queue.opaque.size(), draws);
  // Guards the comparison above: equal draw counts would mean little if some players had been
  // dropped.
  EXPECT_EQ(InstanceSum(), 25 * partsPerPlayer);
  EXPECT_LE(draws, 12u);
  // Each instance keeps its own colour.
  bool sawRed = false, sawBlue = false;
  for (const MeshBatch& b : queue.opaque)
    if (b.shader == ShaderKind::Shirt)
      for (std::uint32_t i = 0; i < b.instanceCount; ++i) {
        // Colour is read per instance, which is what lets red and blue shirts share a batch.
        const float* c = queue.instances[b.firstInstance + i].color;
        sawRed |= c[0] == 1 && c[2] == 0;
        sawBlue |= c[0] == 0 && c[2] == 1;
      }
  EXPECT_TRUE(sawRed && sawBlue);
}

TEST_F(RenderQueueTest, DifferentTexturesOrOffsetsSplitBatches) {
  auto a = std::make_shared<Material>("Lit"), b = std::make_shared<Material>("Lit"),
       scrolled = std::make_shared<Material>("Lit");
  b->SetMainTexture(std::make_shared<Texture2D>(2, 2));
  scrolled->mainTextureOffset = {0.25f, 0};
  AddBox({0, 0, 0}, a);
  AddBox({1, 0, 0}, a->Clone());  // same content, own instance: still one draw
  AddBox({2, 0, 0}, b);
  AddBox({3, 0, 0}, scrolled);
  Build();
  // Four boxes give three draws: the first two merge, the third differs by texture and the fourth
  // by offset alone.
  ASSERT_EQ(queue.opaque.size(), 3u);
  EXPECT_EQ(queue.opaque[0].instanceCount, 2u);
}

TEST_F(RenderQueueTest, SkipsWhatTheCameraCannotSee) {
  auto mat = std::make_shared<Material>("Lit");
  AddBox({0, 0, 0}, mat);
  AddBox({0, 0, -40}, mat);                                    // behind the camera
  AddBox({0, 0, 5000}, mat);                                   // past the far plane
  AddBox({1, 0, 0}, mat)->SetEnabled(false);                   // disabled
  AddBox({2, 0, 0}, mat)->gameObject()->SetActive(false);      // inactive
  AddBox({3, 0, 0}, mat)->gameObject()->layer = 7;             // masked out
  AddBox({4, 0, 0}, nullptr);                                  // no material
  // Clears bit 7 and leaves the other layers visible.
  camera->cullingMask &= ~(1u << 7);
  Build();
  EXPECT_EQ(InstanceSum(), 1u);
  // Only the boxes behind the camera and past the far plane count as culled. The other four are
  // passed over without being counted.
  EXPECT_EQ(queue.culled, 2);
}

TEST_F(RenderQueueTest, TransparentMaterialsComeFarToNear) {
  auto glass = std::make_shared<Material>("Unlit");
  glass->transparent = true;
  // Added in the order 0, 10, -10, so neither insertion order nor its reverse would pass; the
  // result must be 10, 0, -10.
  AddBox({0, 0, 0}, glass);
  AddBox({0, 0, 10}, glass);
  AddBox({0, 0, -10}, glass);
  AddBox({0, 0, 5}, std::make_shared<Material>("Lit"));
  Build();
  // Mesh and material are the same, yet the three boxes stay separate draws in depth order.
  ASSERT_EQ(queue.transparent.size(), 3u);
  float previous = 1e9f;
  for (const MeshBatch& b : queue.transparent) {
    // Element 14 is the z translation of a column-major 4x4 matrix, here the box's world z.
    float z = queue.instances[b.firstInstance].model[14];
    EXPECT_LT(z, previous);
    previous = z;
  }
  EXPECT_EQ(queue.opaque.size(), 1u);
}

TEST_F(RenderQueueTest, UnknownShaderDrawsLitAndLogsOnce) {
  Log::Capture log;
  auto odd = std::make_shared<Material>("Sparkle");
  AddBox({0, 0, 0}, odd);
  AddBox({1, 0, 0}, odd);
  Build();
  // Two boxes over two builds give four chances to log, and only one message may appear.
  Build();
  ASSERT_EQ(queue.opaque.size(), 1u);
  EXPECT_EQ(queue.opaque[0].shader, ShaderKind::Lit);
  EXPECT_EQ(log.Count("Sparkle"), 1);
}

TEST_F(RenderQueueTest, TextsShareOneBatchPerAtlasFarToNear) {
  FontPtr font = Font::Load(Font::DefaultPath(), 32);
  ASSERT_TRUE(font);
  for (int i = 0; i < 25; ++i) {
    GameObject* go = scene().CreateGameObject("Name");
    // Created near to far, so the builder has to reverse them to put the far text first.
    go->transform()->SetPosition({0, 1, static_cast<float>(i)});
    auto* t = go->AddComponent<TextMesh>();
    t->text = "PLAYER " + std::to_string(i);
    t->font = font;
  }
  queue.Build(scene(), *camera, 16.0f / 9.0f, nullptr);
  ASSERT_EQ(queue.texts.size(), 1u);
  // Four vertices per quad, with no vertices outside the single batch.
  EXPECT_EQ(queue.textVertices.size(), queue.texts[0].quadCount * 4u);
  EXPECT_GT(queue.textVertices.front().z, queue.textVertices.back().z) << "far text first";
}

}  // namespace
