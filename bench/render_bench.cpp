// Frames per second of a match-sized scene on this machine's GL (Mesa's
// software rasteriser without a GPU) at 1280×720: a stadium of boxes, a
// striped pitch texture, goals, 25 humanoids of about 1,500 triangles with
// their own shirt lettering, 25 name texts and a ball, seen from the
// broadcast camera. Target: at least 60 fps.
//
//   SDL_VIDEODRIVER=offscreen build/bench_render_bench
//
// The "Unbatched" variant leaves the stadium to instancing alone instead of
// merging it (its boxes share one mesh, so both stay in few draws; merging
// wins once the stadium is built of many different meshes).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextMesh.h"

using namespace eng;

namespace {

// What Build hands to RunScene. The renderer pointer is borrowed: the engine owns the object as a
// service, so the pointer is good only as long as engine lives. Both members stay null when set-up
// fails.
struct Stage {
  std::unique_ptr<Engine> engine;
  GLRenderer* renderer = nullptr;
};

// Makes a new material on every call, so parts that are meant to share one must reuse the returned
// pointer, as the stadium's steps do.
MaterialPtr Lit(Color c) {
  auto m = std::make_shared<Material>("Lit");
  m->SetColor(c);
  return m;
}

// Leaves the scale alone; a caller that needs another size sets it through the returned renderer's
// transform.
MeshRenderer* AddMesh(Scene& s, GameObject* parent, const MeshPtr& mesh, const MaterialPtr& mat, Vector3 pos,
                      Quaternion rot = {}) {
  GameObject* go = s.CreateGameObject("Part", parent);
  go->transform()->SetPositionAndRotation(pos, rot);
  auto* mr = go->AddComponent<MeshRenderer>();
  mr->mesh = mesh;
  mr->sharedMaterials = {mat};
  return mr;
}

TexturePtr PitchTexture() {
  auto t = std::make_shared<Texture2D>(512, 512, true);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      // Bands 32 texels wide, 16 across the texture: x = 0 to 31 gives 0 (even, darker), x = 40
      // gives 1 (odd, lighter).
      bool stripe = (x / 32) % 2 == 0;
      // Three texels at each edge (0 to 2 and 509 to 511) and a single one at x = 256. A line wins
      // over the stripe beneath it.
      bool line = x == 256 || x < 3 || x > 508 || y < 3 || y > 508;
      t->SetPixel32(x, y, line ? Color32(240, 240, 240) : stripe ? Color32(60, 140, 60) : Color32(70, 160, 70));
    }
  return t;
}

// Stands of stepped boxes on all four sides, roof posts and boards.
void BuildStadium(Scene& s, GameObject* root) {
  // One unit box serves every step and board, so the local scale set on each part is its size.
  MeshPtr box = MeshFactory::Box({1, 1, 1});
  MaterialPtr concrete = Lit({0.6f, 0.6f, 0.62f}), seats = Lit({0.7f, 0.1f, 0.1f}), board = Lit({0.1f, 0.2f, 0.8f});
  for (int side = 0; side < 4; ++side) {
    // Sides 0 and 1 run along x, at +z and -z; sides 2 and 3 run along z, at +x and -x.
    bool alongX = side < 2;
    float sign = side % 2 ? -1.0f : 1.0f;
    for (int row = 0; row < 8; ++row)
      for (int seg = 0; seg < 6; ++seg) {
        float across = (alongX ? 15.5f : 23.5f) + row * 1.0f;
        // Centres the six segments on 0: with a spacing of 7 they sit at -17.5 to 17.5. The
        // spacing equals the segment length scaled below (7 or 4), so neighbours meet without a
        // gap.
        float along = (static_cast<float>(seg) - 2.5f) * (alongX ? 7.0f : 4.0f);
        // Each row rises 0.58 while a step is 0.6 high, so rows overlap by 0.02 in height and no
        // slit shows between them.
        Vector3 pos = alongX ? Vector3{along, 0.5f + row * 0.58f, sign * across} : Vector3{sign * across, 0.5f + row * 0.58f, along};
        MeshRenderer* step = AddMesh(s, root, box, row % 2 ? seats : concrete, pos);
        step->transform()->SetLocalScale(alongX ? Vector3{7, 0.6f, 1} : Vector3{1, 0.6f, 4});
      }
  }
  for (int i = 0; i < 12; ++i) {
    MeshRenderer* b = AddMesh(s, root, box, board, {-16.5f + i * 3.0f, 0.15f, 12.0f});
    b->transform()->SetLocalScale({2.9f, 0.3f, 0.05f});
    MeshRenderer* b2 = AddMesh(s, root, box, board, {-16.5f + i * 3.0f, 0.15f, -12.0f});
    b2->transform()->SetLocalScale({2.9f, 0.3f, 0.05f});
  }
  MeshPtr post = MeshFactory::Cylinder(0.02f, 0.94f, 10);
  MaterialPtr white = Lit(Color::white());
  for (float end : {-16.42f, 16.42f})
    for (float z : {-1.16f, 1.16f}) AddMesh(s, root, post, white, {end, 0.47f, z});
}

// Returns a Stage with a null renderer if the window or the GL renderer can't be made. The window
// comes first because the renderer is created at its drawable size.
Stage Build(bool batchStadium) {
  Stage st;
  Window::Settings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.hidden = true;
  // Waiting for the display's refresh would cap the measured frame rate.
  ws.vsync = false;
  std::unique_ptr<Window> window = Window::Create(ws);
  if (!window) return st;
  std::unique_ptr<GLRenderer> gl = GLRenderer::Create(window->drawableWidth(), window->drawableHeight());
  if (!gl) return st;
  window->AttachRenderer(gl.get());
  // Taken before the move below, which leaves gl empty.
  st.renderer = gl.get();
  st.engine = std::make_unique<Engine>();
  st.engine->AddService<Renderer>(std::move(gl));
  st.engine->AddService(std::move(window));
  Scene& s = st.engine->activeScene();

  GameObject* cam = s.CreateGameObject("Camera");
  cam->transform()->SetPositionAndRotation({0, 5.64f, -13.65f}, Quaternion::Euler(25, 0, 0));
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 30;
  camera->farClipPlane = 200;
  GameObject* sun = s.CreateGameObject("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
  sun->AddComponent<Light>()->intensity = 0.8f;

  auto pitch = std::make_shared<Material>("Lit");
  pitch->SetMainTexture(PitchTexture());
  GameObject* stadium = s.CreateGameObject("Stadium");
  AddMesh(s, stadium, MeshFactory::Plane(36, 24, 4), pitch, {});
  BuildStadium(s, stadium);
  // Runs once the pitch and all stands hang under the stadium. The players and the ball are
  // created outside it, so they are not part of the merge.
  if (batchStadium) StaticBatch::Combine(stadium);

  auto meshes = HumanoidMeshes::Create();
  auto kit = std::make_shared<Texture2D>(64, 64);
  kit->Fill(Color32(255, 255, 255));
  FontPtr font = Font::Load(Font::DefaultPath(), 48);
  for (int i = 0; i < 25; ++i) {
    HumanoidLook look;
    bool home = i < 11;
    look.shirtSides = std::make_shared<Material>("Shirt");
    look.shirtSides->SetMainTexture(kit);
    look.shirtSides->SetColor("_Color", home ? Color::red() : Color::blue());
    // Cloned after the kit texture and colour are set, so the panels start with both; the
    // lettering then goes on the clone alone.
    look.shirtPanels = look.shirtSides->Clone();
    // Every player's own lettering, as the match makes it.
    auto letters = std::make_shared<Texture2D>(64, 64);
    // Stands in for letters with columns three texels apart, shifted by player: player 0 starts at
    // x = 10, player 9 at 19. Players 0, 10 and 20 get equal patterns but still separate textures,
    // so they can't share one.
    for (int y = 40; y < 56; ++y)
      for (int x = 10 + i % 10; x < 50; x += 3) letters->SetPixel32(x, y, Color32(0, 0, 0, 255));
    look.shirtPanels->SetTexture("_DecalTex", letters);
    look.shirtPanels->SetColor("_Color2", Color::white());
    look.shorts = Lit(home ? Color::white() : Color::black());
    GameObject* p = HumanoidRig::Build(s, nullptr, look, meshes);
    // Rows of seven, 4 apart in x and 5 in z. The integer division has to happen before the cast:
    // i = 24 gives column 3 and row 3, so x = 0 and z = 7.5.
    float x = static_cast<float>(i % 7) * 4.0f - 12.0f, z = static_cast<float>(i / 7) * 5.0f - 7.5f;
    p->transform()->SetPosition({x, 0, z});
    p->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    GameObject* name = s.CreateGameObject("Name", p);
    name->transform()->SetLocalPosition({0, 1.0f, 0});
    auto* t = name->AddComponent<TextMesh>();
    t->text = "PLAYER " + std::to_string(i + 1);
    t->font = font;
    t->fontSize = 90;
    t->characterSize = 0.01f;
    t->anchor = TextAnchor::MiddleCenter;
  }
  AddMesh(s, nullptr, MeshFactory::Sphere(0.045f, 12, 8), Lit(Color::white()), {0, 0.045f, 0});
  return st;
}

// The scene is built outside the timed loop, and again on each call, so neither variant inherits
// anything from the other.
void RunScene(benchmark::State& state, bool batch) {
  Log::SetQuiet(true);
  Stage st = Build(batch);
  // Must come before any use of st.engine, which is null as well in this case.
  if (!st.renderer) {
    state.SkipWithError("no GL 3.3 context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
    return;
  }
  // Uploads and first-use glyphs happen on the first frames.
  for (int i = 0; i < 3; ++i) st.engine->Frame(1.0 / 60.0);
  // Waits for the warm-up frames' GL work, which would otherwise be charged to the first timed
  // frame.
  glFinish();
  for (auto _ : state) {
    st.engine->Frame(1.0 / 60.0);
    // GL may queue commands and return early; without this wait the loop could time only their
    // submission.
    glFinish();
  }
  // Counts of the last frame alone, not a sum over the run.
  const RenderStats& rs = st.renderer->lastFrameStats();
  // A rate is divided by the elapsed time: 300 frames in 3 s report 100.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = rs.drawCalls;
  state.counters["triangles"] = static_cast<double>(rs.triangles);
}

void BM_MatchScene(benchmark::State& state) { RunScene(state, true); }
void BM_MatchSceneUnbatched(benchmark::State& state) { RunScene(state, false); }

// Wall time, because rendering done on other threads would not appear in this thread's CPU time;
// the fps rate uses the same clock.
BENCHMARK(BM_MatchScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_MatchSceneUnbatched)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
