// Frames per second of the real match scene at 1280×720 on this machine's GL
// (Mesa's software rasteriser where there is no GPU): a watched friendly of
// clubs 0 and 1, timed over 600 frames once both sides stand on the pitch
// (the intro camera circling them), with the draw calls and triangles of a
// frame, the textures held by GL and the process's peak resident memory.
// Targets: at least 60 fps, peak memory under 200 MB.
//
//   SDL_VIDEODRIVER=offscreen build/bench_match_scene_bench

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "clubs/ALLTem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

int main() {
  eng::Log::SetQuiet(true);
  eng::Window::Settings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.hidden = true;
  ws.vsync = false;
  std::unique_ptr<eng::Window> window = eng::Window::Create(ws);
  std::unique_ptr<eng::GLRenderer> gl =
      window ? eng::GLRenderer::Create(window->drawableWidth(), window->drawableHeight()) : nullptr;
  if (!gl) {
    std::fprintf(stderr, "no GL 3.3 context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)\n");
    return 1;
  }
  window->AttachRenderer(gl.get());
  eng::GLRenderer* renderer = gl.get();
  eng::Engine engine(nullptr, 1);
  engine.AddService<eng::Renderer>(std::move(gl));
  engine.AddService(std::move(window));
  std::string error;
  if (!scenes::LoadGame(engine, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  scenes::PrepareFriendly(engine.store(), *engine.sharedWorld().FindObjectOfType<ALLTem>(), 0, 1, true);
  engine.LoadSceneNow(scenes::SceneNames::kMatch);
  constexpr double kFrame = 1.0 / 60.0;
  engine.RunFrames(150, kFrame);  // both sides spawned at 2 s
  glFinish();

  auto measure = [&](const char* view) {
    constexpr int kFrames = 600;
    long draws = 0, triangles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      engine.Frame(kFrame);
      draws += renderer->lastFrameStats().drawCalls;
      triangles += static_cast<long>(renderer->lastFrameStats().triangles);
    }
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "match scene 1280x720, %s: %d frames in %.2f s: %.1f fps, %.1f draws/frame, %.0f triangles/frame; "
        "GL textures %zu (%.1f MB), peak resident memory %.0f MB\n",
        view, kFrames, seconds, kFrames / seconds, static_cast<double>(draws) / kFrames,
        static_cast<double>(triangles) / kFrames, renderer->textureCount(),
        static_cast<double>(renderer->textureBytes()) / (1024.0 * 1024.0),
        static_cast<double>(usage.ru_maxrss) / 1024.0);  // kilobytes on Linux
  };
  measure("intro orbit");
  // The rest of the intro, then the broadcast view the match is played in.
  engine.RunFrames(700, kFrame);
  measure("broadcast view");
  return 0;
}
