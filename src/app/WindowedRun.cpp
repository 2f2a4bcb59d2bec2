#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/audio/MixerAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"

namespace app {

namespace {

// A frame longer than this (a hitch, a debugger stop, a dragged window) is
// counted as this long, so the game does not leap ahead.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kScreenshotFrameSeconds = 1.0 / 60.0;

}  // namespace

int RunWindowed(eng::Engine& engine, const Options& options, const std::string& firstScene) {
  const bool screenshot = !options.screenshot.empty();
  eng::Window::Settings settings;
  settings.title = "Football";
  settings.width = options.width;
  settings.height = options.height;
  // Screenshots must not wait for a display's vertical blank.
  settings.vsync = !screenshot;
  std::unique_ptr<eng::Window> window = eng::Window::Create(settings);
  if (!window) {
    std::fprintf(stderr, "football: no window with OpenGL 3.3 (see the log above); try --headless\n");
    return 1;
  }
  if (!screenshot && !options.frames && window->videoDriver() == "offscreen" && !std::getenv("SDL_VIDEODRIVER"))
    // SDL falls back to drawing off screen when there is no display at all.
    eng::Log::Warning("window: no display found, so nothing can be shown; the game runs until Ctrl+C (for a run "
                      "without a display use --headless, or --screenshot FILE.png)");
  std::unique_ptr<eng::GLRenderer> gl = eng::GLRenderer::Create(window->drawableWidth(), window->drawableHeight());
  if (!gl) {
    std::fprintf(stderr, "football: the renderer could not start (see the log above)\n");
    return 1;
  }
  eng::GLRenderer* renderer = gl.get();
  window->AttachRenderer(renderer);
  eng::Window* win = window.get();
  // Order matters: the renderer draws before the window presents.
  engine.AddService<eng::Renderer>(std::move(gl));
  engine.AddService<eng::Audio>(eng::MixerAudio::Open(engine.time()));
  engine.AddService(std::move(window));
  auto& application = engine.AddService(std::make_unique<eng::Application>(engine, win));
  // A screenshot is a picture of the window at the size asked for.
  if (screenshot) application.FixScreenSize();
  engine.AddService(std::make_unique<eng::Ads>());

  engine.LoadSceneNow(firstScene);

  long frames = options.frames.value_or(-1);
  if (screenshot && frames < 1) frames = 1;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  long done = 0;
  while (!engine.quitRequested() && (frames < 0 || done < frames)) {
    Clock::time_point start = Clock::now();
    double dt = screenshot ? kScreenshotFrameSeconds
                           : std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, kMaxFrameSeconds);
    last = start;
    if (screenshot && done == frames - 1) renderer->RequestCaptureAtShutdown();
    engine.Frame(dt);
    ++done;
    if (!screenshot) {
      // The swap waits for the display when vsync works; this covers the
      // drivers where it does not and a target below the refresh rate.
      auto frameTime = std::chrono::duration<double>(1.0 / std::max(1, application.targetFrameRate()));
      auto deadline = start + std::chrono::duration_cast<Clock::duration>(frameTime);
      if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
    }
  }

  if (!screenshot) return 0;
  // The scene, every GPU copy, the context and the window go before the
  // picture is put together and encoded, so neither the picture nor the
  // encoder's buffers add to the screen's own peak.
  engine.Shutdown();
  eng::TexturePtr shot = renderer->TakeCapture();
  if (!shot) {
    std::fprintf(stderr, "football: quit after %ld of %ld frames; no screenshot written\n", done, frames);
    return 1;
  }
  if (!shot->SavePNG(options.screenshot)) {
    std::fprintf(stderr, "football: cannot write the screenshot to '%s'\n", options.screenshot.c_str());
    return 1;
  }
  eng::Log::Info("screenshot: " + options.screenshot + " (" + std::to_string(shot->width()) + "x" +
                 std::to_string(shot->height()) + ", frame " + std::to_string(done) + ")");
  return 0;
}

}  // namespace app
