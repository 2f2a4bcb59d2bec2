#pragma once
// A hidden window with a GL context and a GLRenderer inside an Engine, for
// tests that look at real pixels. When no context can be had at all (no
// video driver, no GL 3.3), `available()` is false and tests skip.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"

namespace rendertest {

class GLContext {
 public:
  GLContext(int width, int height) {
    eng::Window::Settings s;
    s.width = width;
    s.height = height;
    s.hidden = true;
    s.vsync = false;
    std::unique_ptr<eng::Window> w = eng::Window::Create(s);
    if (!w) return;
    std::unique_ptr<eng::GLRenderer> r = eng::GLRenderer::Create(w->drawableWidth(), w->drawableHeight());
    if (!r) return;
    w->AttachRenderer(r.get());
    renderer = r.get();
    window = w.get();
    engine = std::make_unique<eng::Engine>();
    engine->AddService<eng::Renderer>(std::move(r));
    engine->AddService(std::move(w));
  }
  bool available() const { return renderer != nullptr; }
  eng::Scene& scene() { return engine->activeScene(); }
  eng::TexturePtr Draw() {
    // The picture is read back from the frame just drawn, so it must be drawn
    // even when nothing changed since the engine's last frame.
    renderer->RequestRedraw();
    renderer->Render(scene());
    return renderer->ReadScreen();
  }

  std::unique_ptr<eng::Engine> engine;
  eng::GLRenderer* renderer = nullptr;
  eng::Window* window = nullptr;
};

inline const char* kNoGL = "no OpenGL 3.3 context could be created here (no video driver or GL); render test skipped";

}  // namespace rendertest
