// The window service with a real (offscreen) SDL window: sizes, resolution
// setting and events reaching the input in screen pixels.

#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/GLRenderer.h"

using namespace eng;

namespace {

// Runs the window service against a real hidden SDL window and GL renderer, and skips where either
// cannot be created. SetUp builds the window, then the renderer, connects them, and hands both to
// the engine, keeping plain pointers for the tests. Events pushed into SDL's queue reach the input
// when the engine runs a frame.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window::Settings s;
    s.width = 400;
    s.height = 300;
    s.hidden = true;
    s.vsync = false;
    auto w = Window::Create(s);
    if (!w) GTEST_SKIP() << "no window or GL context can be had here; window test skipped";
    // The renderer needs the GL context that came with the window, so the window is created first.
    auto r = GLRenderer::Create(w->drawableWidth(), w->drawableHeight());
    if (!r) GTEST_SKIP() << "no GL 3.3 renderer here; window test skipped";
    w->AttachRenderer(r.get());
    // These pointers stay valid after the moves below, because moving a unique_ptr does not move
    // its object.
    window = w.get();
    renderer = r.get();
    engine.AddService<Renderer>(std::move(r));
    engine.AddService(std::move(w));
  }
  Engine engine;
  Window* window = nullptr;
  GLRenderer* renderer = nullptr;
};

TEST_F(WindowTest, ScreenFollowsTheWindowUntilAResolutionIsSet) {
  // Compared with the drawable size and not 400 × 300, since a high-density display may give more
  // pixels than points.
  EXPECT_EQ(renderer->screenWidth(), window->drawableWidth());
  EXPECT_EQ(renderer->screenHeight(), window->drawableHeight());
  EXPECT_GT(window->refreshRate(), 0);
  Application app(engine, window);
  app.SetResolution(200, 150, false);
  EXPECT_EQ(renderer->screenWidth(), 200);
  EXPECT_EQ(app.screenHeight(), 150);
  EXPECT_EQ(renderer->drawableWidth(), window->drawableWidth()) << "the window itself keeps its size";
}

TEST_F(WindowTest, PolledEventsArriveInScreenPixels) {
  // Doubling the resolution makes screen pixels differ from window points, so an unscaled position
  // would fail the check.
  Application(engine, window).SetResolution(window->drawableWidth() * 2, window->drawableHeight() * 2, false);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 0;
  SDL_PushEvent(&e);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  engine.Frame(1.0 / 60.0);
  // The edges are spent at the end of the frame; the held state remains.
  EXPECT_TRUE(engine.input().GetKey(Key::Space));
  EXPECT_TRUE(engine.input().GetMouseButton());
  float scale = static_cast<float>(renderer->screenHeight()) / static_cast<float>(wh > 0 ? wh : 1);
  // The top row maps to the highest y: with 300 points and 600 pixels the scale is 2, giving 299 ×
  // 2 = 598.
  EXPECT_NEAR(engine.input().mousePosition().y, (wh - 1) * scale, 0.01f);
}

}  // namespace
