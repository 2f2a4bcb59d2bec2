/*
 * Owns the SDL window and its GL context, and keeps the renderer and the input translator agreed
 * on sizes. UpdateSizes is the single place that hands sizes out; it runs at creation, when a
 * renderer is attached, after a resize event and after SetResolution. In a frame, PollInput passes
 * events through the translator into Input, and Render swaps the buffers. The renderer is
 * borrowed: Shutdown forgets it but does not delete it.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlInputTranslator.h"
#include "engine/render/GLRenderer.h"

namespace eng {

std::unique_ptr<Window> Window::Create(const Settings& s) {
  // The private constructor rules out make_unique. On each early return below, the destructor runs
  // Shutdown, which undoes just the steps that had succeeded.
  std::unique_ptr<Window> w(new Window());
  // Touches stay touches: no made-up mouse events for them (a tap would count twice).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: SDL video does not start: ") + SDL_GetError());
    return nullptr;
  }
  w->videoInitialised_ = true;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::clamp(s.width, kMinSide, kMaxSide), std::clamp(s.height, kMinSide, kMaxSide), flags);
  if (!w->window_) {
    Log::Error(std::string("window: cannot open a window (video driver '") + w->videoDriver() + "'): " + SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Log::Error(std::string("window: no OpenGL 3.3 core context (video driver '") + w->videoDriver() +
               "'): " + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // vsync_ is true only if it was asked for and the driver accepted it. Turning it off is also an
  // explicit call, because the driver's default may be on.
  w->vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!s.vsync) SDL_GL_SetSwapInterval(0);
  w->UpdateSizes();
  return w;
}

Window::Window() : translator_(std::make_unique<SdlInputTranslator>()) {}

Window::~Window() { Shutdown(); }

// The context goes before its window and the window before the video subsystem. Each handle is
// cleared, so the destructor can run this again after an earlier Shutdown without freeing anything
// twice.
void Window::Shutdown() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoInitialised_ = false;
  renderer_ = nullptr;
}

std::string Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

void Window::AttachRenderer(GLRenderer* renderer) {
  renderer_ = renderer;
  UpdateSizes();
}

void Window::UpdateSizes() {
  if (!window_) return;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // On a HiDPI display a 1280 by 720 window may have a 2560 by 1440 drawable. With no fixed size
  // the screen is then 2560 wide, and a pointer at window x 100 becomes 200.
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  drawableWidth_ = std::max(1, drawableWidth_);
  drawableHeight_ = std::max(1, drawableHeight_);
  // A fixed side of 0 means none is set, so the screen follows the drawable.
  int sw = fixedWidth_ > 0 ? fixedWidth_ : drawableWidth_;
  int sh = fixedHeight_ > 0 ? fixedHeight_ : drawableHeight_;
  if (renderer_) {
    renderer_->SetDrawableSize(drawableWidth_, drawableHeight_);
    renderer_->SetScreenSize(sw, sh);
  }
  translator_->SetSizes(ww, wh, sw, sh);
}

void Window::PollInput(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    switch (translator_->Translate(e, input)) {
      case SdlInputTranslator::Result::Resized:
        UpdateSizes();
        if (renderer_) renderer_->RequestRedraw();
        break;
      case SdlInputTranslator::Result::Exposed:
        // Uncovered or restored: what the window showed may be gone.
        if (renderer_) renderer_->RequestRedraw();
        break;
      default:
        break;
    }
}

void Window::Render(Scene& /*scene*/) {
  // A frame the renderer did not draw leaves the last picture on screen; one
  // it keeps for a capture at shutdown stays in the back buffer.
  if (window_ && (!renderer_ || renderer_->hasFrameToPresent())) SDL_GL_SwapWindow(window_);
}

// SDL returns a negative index on failure, which max turns into display 0.
int Window::DisplayIndex() const { return window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0; }

int Window::displayWidth() const {
  SDL_DisplayMode m;
  // The desktop mode is asked for, not the window's size; if SDL fails or reports no width, the
  // drawable's width stands in.
  return SDL_GetDesktopDisplayMode(DisplayIndex(), &m) == 0 && m.w > 0 ? m.w : drawableWidth_;
}

int Window::displayHeight() const {
  SDL_DisplayMode m;
  return SDL_GetDesktopDisplayMode(DisplayIndex(), &m) == 0 && m.h > 0 ? m.h : drawableHeight_;
}

int Window::refreshRate() const {
  SDL_DisplayMode m;
  if (SDL_GetCurrentDisplayMode(DisplayIndex(), &m) == 0 && m.refresh_rate > 0) return m.refresh_rate;
  return Application::kDefaultRefreshRate;
}

void Window::SetResolution(int width, int height, bool fullScreen) {
  // Stored before the full screen switch, so the new size applies even if that switch fails. The
  // window itself is not resized, only the size the renderer draws at.
  fixedWidth_ = std::clamp(width, kMinSide, kMaxSide);
  fixedHeight_ = std::clamp(height, kMinSide, kMaxSide);
  // SDL is called only for a change. After a failure fullScreen_ keeps its old value, so the next
  // call with the same choice tries again.
  if (window_ && fullScreen != fullScreen_) {
    // The desktop's own mode: the monitor never switches modes, and the
    // renderer scales the chosen resolution to it.
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      Log::Warning(std::string("window: cannot switch full screen: ") + SDL_GetError());
    else
      fullScreen_ = fullScreen;
  }
  // Needed even when full screen did not change, since this passes the new size to the renderer
  // and the translator.
  UpdateSizes();
}

}  // namespace eng
