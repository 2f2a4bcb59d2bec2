// Pixels of small known scenes drawn by the GL renderer offscreen.

#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "GLContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextMesh.h"

using namespace eng;

namespace {

constexpr int kW = 320, kH = 240;

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 4) {
  int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                       << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

Color32 At(const Texture2D& t, Vector3 screen) {
  return t.GetPixel32(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
}

TexturePtr Solid(int w, int h, const std::function<Color32(int, int)>& f) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->filter = Texture2D::Filter::Point;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, f(x, y));
  return t;
}

// A mipmapped 64x32 picture whose every texel differs from its neighbours in
// colour and alpha, so a level halved wrongly shows.
TexturePtr Gradient() {
  auto t = std::make_shared<Texture2D>(64, 32, /*mipmaps=*/true);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      t->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 4), 9, static_cast<std::uint8_t>(y * 8),
                                  static_cast<std::uint8_t>((x * 37 + y * 11) % 256)));
  return t;
}

class GLRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  }

  Camera* AddCamera(Vector3 pos, Color bg, float depth = 0) {
    GameObject* go = gl.scene().CreateGameObject("Camera");
    go->transform()->SetPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->nearClipPlane = 0.1f;
    cam->backgroundColor = bg;
    cam->depth = depth;
    return cam;
  }

  MeshRenderer* AddMesh(const char* name, MeshPtr mesh, MaterialPtr mat, Vector3 pos, Quaternion rot = {}) {
    GameObject* go = gl.scene().CreateGameObject(name);
    go->transform()->SetPositionAndRotation(pos, rot);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = std::move(mesh);
    mr->sharedMaterials = {std::move(mat)};
    return mr;
  }

  rendertest::GLContext gl{kW, kH};
};

// A known scene: a lit box, a quad with a decal in a second colour
// and a 3D text, seen by one camera with one light from behind it.
TEST_F(GLRendererTest, KnownSceneHasExpectedColoursAtChosenPoints) {
  Camera* cam = AddCamera({0, 0, -5}, Color::blue());
  GameObject* sun = gl.scene().CreateGameObject("Sun");
  auto* light = sun->AddComponent<Light>();
  light->intensity = 0.6f;
  light->ambient = {0.2f, 0.2f, 0.2f, 1};  // faces the light squarely: 0.2 + 0.6 = 0.8

  auto red = std::make_shared<Material>("Lit");
  red->SetColor(Color::red());
  // Turned 30° so two faces show: the front one at cos 30° to the light, the
  // +x one at cos 60°.
  AddMesh("Box", MeshFactory::Box({1, 1, 1}), red, {-1.3f, 0.6f, 0}, Quaternion::Euler(0, 30, 0));

  auto shirt = std::make_shared<Material>("Shirt");
  shirt->SetMainTexture(Solid(4, 4, [](int x, int) { return x < 2 ? Color32(0, 255, 0) : Color32(255, 255, 255); }));
  shirt->SetTexture("_DecalTex", Solid(4, 4, [](int, int y) { return Color32(0, 0, 0, y >= 2 ? 255 : 0); }));
  shirt->SetColor("_Color", {1, 0.5f, 1, 1});
  shirt->SetColor("_Color2", Color::yellow());
  AddMesh("Quad", MeshFactory::Plane(1.2f, 1.2f), shirt, {1.3f, 0.6f, 0}, Quaternion::Euler(-90, 0, 0));

  GameObject* label = gl.scene().CreateGameObject("Label");
  label->transform()->SetPosition({0, -1.1f, 0});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "\u2588\u2588";  // full blocks: solid glyphs to sample
  text->fontSize = 64;
  text->characterSize = 0.08f;
  text->anchor = TextAnchor::MiddleCenter;
  text->color = {1, 0, 1, 1};

  TexturePtr shot = gl.Draw();
  ASSERT_EQ(shot->width(), kW);

  const Quaternion boxRot = Quaternion::Euler(0, 30, 0);
  auto boxFace = [&](Vector3 localCentre) {
    return cam->WorldToScreenPoint(Vector3{-1.3f, 0.6f, 0} + boxRot * localCentre);
  };
  auto shade = [](float cosine) { return static_cast<std::uint8_t>(std::lround(255 * (0.2f + 0.6f * cosine))); };
  EXPECT_TRUE(Near(At(*shot, boxFace({0, 0, -0.5f})), {shade(std::cos(30 * Mathf::Deg2Rad)), 0, 0}));
  EXPECT_TRUE(Near(At(*shot, boxFace({0.5f, 0, 0})), {shade(std::cos(60 * Mathf::Deg2Rad)), 0, 0}));

  // Quad: main texture × _Color below the decal, _Color2 where the decal is.
  auto quad = [&](float u, float v) {
    return cam->WorldToScreenPoint({1.3f + (u - 0.5f) * 1.2f, 0.6f + (v - 0.5f) * 1.2f, 0});
  };
  EXPECT_TRUE(Near(At(*shot, quad(0.25f, 0.25f)), {0, 102, 0}));
  EXPECT_TRUE(Near(At(*shot, quad(0.75f, 0.25f)), {204, 102, 204}));
  EXPECT_TRUE(Near(At(*shot, quad(0.25f, 0.75f)), {204, 188, 3}));
  EXPECT_TRUE(Near(At(*shot, quad(0.75f, 0.75f)), {204, 188, 3}));

  // Text: unlit, in its own colour, centred on its object.
  EXPECT_TRUE(Near(At(*shot, cam->WorldToScreenPoint({0, -1.1f, 0})), {255, 0, 255}, 8));
  EXPECT_TRUE(Near(At(*shot, cam->WorldToScreenPoint({0, -1.1f + 0.6f, 0})), {0, 0, 255}));
  EXPECT_TRUE(Near(shot->GetPixel32(2, 2), {0, 0, 255}));
  EXPECT_GT(gl.renderer->lastFrameStats().drawCalls, 2);
}

// Shirt lettering is kept in GL as its alpha alone: every mipmap level, at
// every texture quality, must hold the alpha the full copy holds, and a
// change to the pixels must reach both copies.
TEST_F(GLRendererTest, AlphaOnlyCopyHoldsTheFullCopysAlphaAtEveryLevel) {
  TexturePtr t = Gradient();
  GLResources res;
  auto levelAlpha = [](std::uint32_t id, int level, bool alphaOnly) {
    glBindTexture(GL_TEXTURE_2D, id);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (alphaOnly) {
      glGetTexImage(GL_TEXTURE_2D, level, GL_RED, GL_UNSIGNED_BYTE, out.data());
    } else {
      std::vector<Color32> rgba(out.size());
      glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
      for (size_t i = 0; i < rgba.size(); ++i) out[i] = rgba[i].a;
    }
    return out;
  };
  auto expectSameLevels = [&](int quality) {
    const std::uint32_t full = res.Texture(t.get(), quality), alpha = res.AlphaTexture(t.get(), quality);
    ASSERT_NE(full, alpha);
    for (int level = 0; level <= 6 - quality; ++level) {
      const std::vector<std::uint8_t> want = levelAlpha(full, level, false);
      ASSERT_FALSE(want.empty()) << "level " << level;
      EXPECT_EQ(levelAlpha(alpha, level, true), want) << "quality " << quality << ", level " << level;
    }
  };
  expectSameLevels(0);
  // Both forms together: 64 × 32 texels of 4 bytes and of 1, each with a
  // third more for the levels.
  EXPECT_EQ(res.textureBytes(), 8192u + 8192 / 3 + 2048 + 2048 / 3);
  expectSameLevels(1);

  t->SetPixel32(5, 5, Color32(1, 2, 3, 200));
  expectSameLevels(0);
  EXPECT_EQ(levelAlpha(res.AlphaTexture(t.get(), 0), 0, true)[5 * 64 + 5], 200);
  EXPECT_EQ(res.AlphaTexture(nullptr, 0), res.clearTexture());
}

// Level `level` of a GL texture as RGBA (an alpha-only copy as white with
// its alpha, the way it samples), with its size.
std::vector<Color32> GLLevel(std::uint32_t id, int level, bool alphaOnly, int* width = nullptr) {
  glBindTexture(GL_TEXTURE_2D, id);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
  if (width) *width = w;
  std::vector<Color32> out(static_cast<size_t>(w) * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (alphaOnly) {
    std::vector<std::uint8_t> a(out.size());
    glGetTexImage(GL_TEXTURE_2D, level, GL_RED, GL_UNSIGNED_BYTE, a.data());
    for (size_t i = 0; i < a.size(); ++i) out[i] = Color32(255, 255, 255, a[i]);
  } else {
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  }
  return out;
}

// A texture that frees its pixels once uploaded has its GL copy as the only
// one. Lowered qualities are halved from that copy to exactly what an upload
// of the full pixels gives, a raised one keeps the copy, the other form is
// made from it, and it is kept through any idle while the texture lives.
TEST_F(GLRendererTest, ReleasedTextureDrawsAtEveryQualityAndOutlivesIdleUntilDestroyed) {
  TexturePtr t = Gradient();
  TexturePtr kept = t->Clone();  // the same pixels, never released
  t->releaseAfterUpload = true;
  GLResources res;
  const std::uint32_t first = res.AlphaTexture(t.get(), 0);
  ASSERT_TRUE(t->pixelsReleased());
  EXPECT_TRUE(t->pixels().empty());
  EXPECT_EQ(t->GetPixel32(3, 3), Color32()) << "a released picture reads as transparent";
  EXPECT_FALSE(kept->pixelsReleased());

  for (int quality : {0, 1, 3}) {
    const std::vector<Color32> want = GLLevel(res.AlphaTexture(kept.get(), quality), 0, true);
    EXPECT_EQ(GLLevel(res.AlphaTexture(t.get(), quality), 0, true), want) << "quality " << quality;
    EXPECT_EQ(GLLevel(res.AlphaTexture(t.get(), quality), 1, true), GLLevel(res.AlphaTexture(kept.get(), quality), 1, true))
        << "mipmaps at quality " << quality;
  }
  // Back to full quality: the detail halved away is gone, the picture stays.
  int width = 0;
  const std::vector<Color32> raised = GLLevel(res.AlphaTexture(t.get(), 0), 0, true, &width);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(raised, GLLevel(res.AlphaTexture(kept.get(), 3), 0, true));
  // The full form, asked for only now, is white with the alpha.
  EXPECT_EQ(GLLevel(res.Texture(t.get(), 0), 0, false), raised);

  // Long unused: the copy of the living released texture stays, the other
  // goes; destroyed, it goes too.
  res.BeginFrame(100000);
  res.Evict(600);
  EXPECT_EQ(res.textureCount(), 1u);
  EXPECT_EQ(res.AlphaTexture(t.get(), 0), first) << "the same GL texture, never remade from nothing";
  t.reset();
  res.BeginFrame(200000);
  res.Evict(600);
  EXPECT_EQ(res.textureCount(), 0u);
}

// Writing into a released texture starts from a transparent picture, which
// is uploaded (and released) anew; a copy of it is that transparent picture.
TEST_F(GLRendererTest, WritingIntoAReleasedTextureUploadsTheNewPicture) {
  auto t = std::make_shared<Texture2D>(16, 16);
  t->Fill(Color32(10, 20, 30, 255));
  t->releaseAfterUpload = true;
  GLResources res;
  res.Texture(t.get(), 0);
  ASSERT_TRUE(t->pixelsReleased());
  TexturePtr copy = t->Clone();
  EXPECT_FALSE(copy->pixelsReleased());
  EXPECT_EQ(copy->GetPixel32(4, 4), Color32());
  EXPECT_TRUE(t->SetPixel32(1, 2, Color32(200, 100, 50, 255)));
  EXPECT_FALSE(t->pixelsReleased());
  EXPECT_EQ(t->GetPixel32(0, 0), Color32());
  const std::vector<Color32> gl = GLLevel(res.Texture(t.get(), 0), 0, false);
  ASSERT_EQ(gl.size(), 256u);
  EXPECT_EQ(gl[2 * 16 + 1], Color32(200, 100, 50, 255));
  EXPECT_EQ(gl[0], Color32());
  EXPECT_TRUE(t->pixelsReleased());
}

// A merged mesh frees its CPU data once uploaded and draws the same from the
// GPU copy alone, frame after frame: culled by the sphere it kept (it lies
// away from its root, so a sphere made from no vertices would cull it), left
// alone by a second merge, and never evicted while it lives.
TEST_F(GLRendererTest, MergedMeshDrawsTheSameOnceItsDataIsFreedAndItsCopyOutlivesIdle) {
  Camera* cam = AddCamera({3, 0.5f, -4}, Color::blue());
  cam->fieldOfView = 40;
  GameObject* stand = gl.scene().CreateGameObject("Stand");
  auto grey = std::make_shared<Material>("Lit");
  grey->SetMainTexture(Gradient());
  auto red = std::make_shared<Material>("Unlit");
  red->SetColor(Color::red());
  for (int i = 0; i < 4; ++i) {
    GameObject* part = gl.scene().CreateGameObject("Part", stand);
    part->transform()->SetLocalPosition({2.2f + 0.5f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0});
    part->transform()->SetLocalRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 30, 0));
    auto* mr = part->AddComponent<MeshRenderer>();
    mr->mesh = MeshFactory::Box({0.4f, 0.6f, 0.4f});
    mr->sharedMaterials = {i % 2 ? red : grey};
  }
  ASSERT_EQ(StaticBatch::Combine(stand), 4);
  MeshPtr merged = stand->FindChild("Combined 0")->GetComponent<MeshRenderer>()->mesh;
  ASSERT_TRUE(merged->releaseAfterUpload);
  const int subMeshes = merged->subMeshCount();
  const std::size_t triangles = merged->triangleCount();
  Vector3 lo, hi;
  merged->Bounds(lo, hi);

  merged->releaseAfterUpload = false;
  const TexturePtr kept = gl.Draw();
  EXPECT_FALSE(merged->dataReleased());
  merged->releaseAfterUpload = true;
  merged->MarkChanged();  // uploaded again, and released this time
  const TexturePtr released = gl.Draw();
  ASSERT_TRUE(merged->dataReleased());
  EXPECT_TRUE(merged->vertices.empty());
  EXPECT_TRUE(merged->submeshes.empty());
  EXPECT_EQ(merged->subMeshCount(), subMeshes);
  EXPECT_EQ(merged->triangleCount(), triangles);
  Vector3 rlo, rhi;
  merged->Bounds(rlo, rhi);
  EXPECT_EQ(rlo, lo);
  EXPECT_EQ(rhi, hi);
  EXPECT_EQ(released->pixels(), kept->pixels());
  EXPECT_EQ(StaticBatch::Combine(stand), 0) << "nothing left to merge";
  EXPECT_EQ(gl.Draw()->pixels(), kept->pixels()) << "from the GPU copy alone";
  EXPECT_NE(At(*kept, cam->WorldToScreenPoint({2.2f, 0, 0})), At(*kept, {5, 5, 0})) << "the stand is in view";

  // Long unused: the copy of the living released mesh stays, another goes;
  // destroyed, it goes too.
  GLResources res;
  GLuint instances = 0;
  glGenBuffers(1, &instances);
  MeshPtr alone = MeshFactory::Box({1, 1, 1});
  alone->releaseAfterUpload = true;
  MeshPtr other = MeshFactory::Box({1, 1, 1});
  const std::uint32_t vao = res.MeshFor(*alone, instances).vao;
  res.MeshFor(*other, instances);
  ASSERT_TRUE(alone->dataReleased());
  res.BeginFrame(100000);
  res.Evict(600);
  EXPECT_EQ(res.meshCount(), 1u);
  EXPECT_EQ(res.MeshFor(*alone, instances).vao, vao) << "the same copy, never remade from nothing";
  EXPECT_EQ(res.MeshFor(*alone, instances).submeshes.at(0).count, 36u);
  alone.reset();
  res.BeginFrame(200000);
  res.Evict(600);
  EXPECT_EQ(res.meshCount(), 0u);
  glDeleteBuffers(1, &instances);
}

// A shirt's lettering handed over before any draw frees its pixels at once
// and draws as one uploaded at the draw does; the null renderer keeps them.
TEST_F(GLRendererTest, LetteringUploadedBeforeItsFirstDrawIsReleasedAndDrawsTheSame) {
  Camera* cam = AddCamera({0, 0, -5}, Color::blue());
  auto lettering = [] {
    TexturePtr t = Solid(4, 4, [](int, int y) { return Color32(0, 0, 0, y >= 2 ? 255 : 0); });
    t->releaseAfterUpload = true;
    return t;
  };
  auto shirt = [&](const TexturePtr& decal) {
    auto m = std::make_shared<Material>("Shirt");
    m->SetMainTexture(Solid(4, 4, [](int, int) { return Color32(255, 255, 255); }));
    m->SetTexture("_DecalTex", decal);
    m->SetColor("_Color2", Color::yellow());
    return m;
  };
  TexturePtr early = lettering();
  TexturePtr late = lettering();
  AddMesh("Early", MeshFactory::Plane(1.2f, 1.2f), shirt(early), {-0.7f, 0, 0}, Quaternion::Euler(-90, 0, 0));
  AddMesh("Late", MeshFactory::Plane(1.2f, 1.2f), shirt(late), {0.7f, 0, 0}, Quaternion::Euler(-90, 0, 0));

  gl.renderer->UploadLettering(*early);
  EXPECT_TRUE(early->pixelsReleased()) << "released before any draw";
  EXPECT_FALSE(late->pixelsReleased());
  TexturePtr shot = gl.Draw();
  EXPECT_TRUE(late->pixelsReleased());
  auto at = [&](float x, float v) { return At(*shot, cam->WorldToScreenPoint({x, (v - 0.5f) * 1.2f, 0})); };
  for (float v : {0.25f, 0.75f}) EXPECT_EQ(at(-0.7f, v), at(0.7f, v)) << "v " << v;
  EXPECT_FALSE(Near(at(-0.7f, 0.25f), at(-0.7f, 0.75f))) << "the lettered half differs from the plain one";

  TexturePtr headless = lettering();
  NullRenderer().UploadLettering(*headless);
  EXPECT_FALSE(headless->pixelsReleased());
  EXPECT_EQ(headless->GetPixel32(0, 3).a, 255);
}

TEST_F(GLRendererTest, CamerasDrawInDepthOrderInsideTheirViewports) {
  // Added first but drawn second: it covers the right half.
  Camera* right = AddCamera({0, 0, -5}, Color::red(), 1);
  right->rect = {0.5f, 0, 0.5f, 1};
  AddCamera({0, 0, -5}, Color::blue(), 0);
  TexturePtr shot = gl.Draw();
  EXPECT_TRUE(Near(shot->GetPixel32(10, kH / 2), {0, 0, 255}));
  EXPECT_TRUE(Near(shot->GetPixel32(kW - 10, kH / 2), {255, 0, 0}));
  EXPECT_EQ(gl.renderer->lastFrameStats().cameras, 2);
}

TEST_F(GLRendererTest, DisabledCulledAndMaskedRenderersAreNotDrawn) {
  Camera* cam = AddCamera({0, 0, -5}, Color::black());
  cam->cullingMask = ~(1u << 5);
  auto white = std::make_shared<Material>("Unlit");
  MeshRenderer* off = AddMesh("Off", MeshFactory::Box({1, 1, 1}), white, {-1.5f, 0, 0});
  off->SetEnabled(false);
  MeshRenderer* masked = AddMesh("Masked", MeshFactory::Box({1, 1, 1}), white, {0, 0, 0});
  masked->gameObject()->layer = 5;
  AddMesh("Shown", MeshFactory::Box({1, 1, 1}), white, {1.5f, 0, 0});
  TexturePtr shot = gl.Draw();
  EXPECT_TRUE(Near(At(*shot, cam->WorldToScreenPoint({-1.5f, 0, -0.5f})), {0, 0, 0}));
  EXPECT_TRUE(Near(At(*shot, cam->WorldToScreenPoint({0, 0, -0.5f})), {0, 0, 0}));
  EXPECT_TRUE(Near(At(*shot, cam->WorldToScreenPoint({1.5f, 0, -0.5f})), {255, 255, 255}));
}

TEST_F(GLRendererTest, ChangedTexturePixelsAndScrolledOffsetShowNextFrame) {
  Camera* cam = AddCamera({0, 0, -5}, Color::black());
  TexturePtr tex = Solid(2, 1, [](int x, int) { return x == 0 ? Color32(255, 0, 0) : Color32(0, 0, 255); });
  tex->wrap = Texture2D::Wrap::Repeat;
  auto mat = std::make_shared<Material>("Unlit");
  mat->SetMainTexture(tex);
  AddMesh("Board", MeshFactory::Plane(2, 2), mat, {}, Quaternion::Euler(-90, 0, 0));
  Vector3 leftQuarter = cam->WorldToScreenPoint({-0.5f, 0, 0});
  EXPECT_TRUE(Near(At(*gl.Draw(), leftQuarter), {255, 0, 0}));

  tex->SetPixel32(0, 0, Color32(0, 255, 0));
  EXPECT_TRUE(Near(At(*gl.Draw(), leftQuarter), {0, 255, 0}));

  // Half a texture of offset brings the other texel under the same spot.
  mat->mainTextureOffset = {0.5f, 0};
  EXPECT_TRUE(Near(At(*gl.Draw(), leftQuarter), {0, 0, 255}));
}

TEST_F(GLRendererTest, TextureQualityLimitHalvesTexturesOnUpload) {
  Camera* cam = AddCamera({0, 0, -5}, Color::black());
  // One-texel checker: full size it stays black and white, halved once it
  // averages to grey.
  TexturePtr checker = Solid(32, 32, [](int x, int y) {
    return (x + y) % 2 ? Color32(255, 255, 255) : Color32(0, 0, 0);
  });
  auto mat = std::make_shared<Material>("Unlit");
  mat->SetMainTexture(checker);
  AddMesh("Checker", MeshFactory::Plane(4, 4), mat, {}, Quaternion::Euler(-90, 0, 0));
  gl.renderer->SetTextureQualityLimit(1);
  Color32 c = At(*gl.Draw(), cam->WorldToScreenPoint({0.1f, 0.1f, 0}));
  EXPECT_TRUE(Near(c, {128, 128, 128}, 6));
  EXPECT_EQ(checker->GetPixel32(1, 0), Color32(255, 255, 255)) << "the CPU pixels stay full size";
}

// An overlay with a clipped quad and a glyph-style texture (black RGB,
// coverage in alpha) that must be drawn in the quad's colour.
class TestOverlay : public SceneSystem, public Overlay2D {
 public:
  explicit TestOverlay(Scene&) {}
  void BuildOverlay(DrawList2D& out, int w, int h) override {
    out.AddQuad(nullptr, false, {0, 0}, {static_cast<float>(w), static_cast<float>(h) / 2}, {0, 0}, {1, 1},
                Color32(255, 0, 0), 0, 0, w / 2, h);
    out.AddQuad(glyphs.get(), true, {0, static_cast<float>(h) / 2}, {static_cast<float>(w), static_cast<float>(h)},
                {0, 0}, {1, 1}, Color32(0, 255, 0));
  }
  TexturePtr glyphs = Solid(2, 2, [](int, int) { return Color32(0, 0, 0, 255); });
};

TEST_F(GLRendererTest, OverlaysDrawAfterCamerasWithClipsAndAlphaTextures) {
  AddCamera({0, 0, -5}, Color::blue());
  gl.scene().System<TestOverlay>();
  TexturePtr shot = gl.Draw();
  EXPECT_TRUE(Near(shot->GetPixel32(kW / 4, kH / 4), {255, 0, 0}));
  EXPECT_TRUE(Near(shot->GetPixel32(3 * kW / 4, kH / 4), {0, 0, 255})) << "outside the clip";
  EXPECT_TRUE(Near(shot->GetPixel32(kW / 2, 3 * kH / 4), {0, 255, 0})) << "alpha-only texture";
}

TEST_F(GLRendererTest, ResolutionBelowTheWindowIsScaledUpAndReadAtItsOwnSize) {
  AddCamera({0, 0, -5}, Color::red());
  gl.renderer->SetScreenSize(kW / 2, kH / 2);
  TexturePtr shot = gl.Draw();
  EXPECT_EQ(shot->width(), kW / 2);
  EXPECT_EQ(shot->height(), kH / 2);
  EXPECT_TRUE(Near(shot->GetPixel32(5, 5), {255, 0, 0}));
}

TEST_F(GLRendererTest, FrameLoopCaptureHandsOverTheLastFrameOnce) {
  AddCamera({0, 0, -5}, Color::green());
  gl.renderer->RequestCapture();
  gl.engine->Frame(1.0 / 60.0);
  TexturePtr shot = gl.renderer->TakeCapture();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel32(kW / 2, kH / 2), {0, 255, 0}));
  gl.engine->Frame(1.0 / 60.0);
  EXPECT_FALSE(gl.renderer->TakeCapture());
}

// The last frame of a screenshot run stays in the back buffer, unpresented,
// and is read at Shutdown after the scene and every GPU copy have gone: the
// same picture, row for row, as a capture at the end of the frame. A frame
// drawn before Shutdown reads the kept picture first.
TEST_F(GLRendererTest, CaptureAtShutdownIsTheFrameKeptUnpresentedOutlivingTheScene) {
  Camera* cam = AddCamera({0, 0, -5}, Color::blue());
  auto picture = std::make_shared<Material>("Unlit");
  picture->SetMainTexture(Gradient());
  AddMesh("Picture", MeshFactory::Plane(2.0f, 1.5f), picture, {-0.8f, -0.6f, 0}, Quaternion::Euler(-90, 0, 0));
  auto frame = [&] { gl.engine->Frame(1.0 / 60.0); };

  gl.renderer->RequestCapture();
  frame();
  TexturePtr atFrameEnd = gl.renderer->TakeCapture();
  ASSERT_TRUE(atFrameEnd);

  gl.renderer->RequestCaptureAtShutdown();
  frame();
  EXPECT_TRUE(gl.renderer->drewFrame());
  EXPECT_FALSE(gl.renderer->hasFrameToPresent()) << "kept in the back buffer";
  EXPECT_FALSE(gl.renderer->TakeCapture()) << "read at Shutdown";
  cam->backgroundColor = Color::red();
  frame();
  EXPECT_TRUE(gl.renderer->hasFrameToPresent());
  TexturePtr overdrawn = gl.renderer->TakeCapture();
  ASSERT_TRUE(overdrawn) << "read before the next frame drew over it";
  EXPECT_EQ(overdrawn->pixels(), atFrameEnd->pixels());

  cam->backgroundColor = Color::blue();
  gl.renderer->RequestCaptureAtShutdown();
  frame();
  gl.engine->Shutdown();
  EXPECT_EQ(gl.renderer->textureCount(), 0u);
  TexturePtr atShutdown = gl.renderer->TakeCapture();
  ASSERT_TRUE(atShutdown);
  EXPECT_EQ(atShutdown->width(), kW);
  EXPECT_EQ(atShutdown->height(), kH);
  EXPECT_EQ(atShutdown->pixels(), atFrameEnd->pixels());
  EXPECT_FALSE(gl.renderer->TakeCapture()) << "handed over once";
}

}  // namespace
