#pragma once
// The game window: an SDL2 window with a GL 3.3 core context, as an engine
// service.
//
// - PollInput drains SDL's events into eng::Input (see SdlInputTranslator)
//   and follows window resizes.
// - Render presents the frame (swaps buffers); its ServiceOrder puts it after
//   the renderer, so the frame is drawn before it is shown.
// - The screen size follows the window's drawable size unless a resolution is
//   set (SetResolution), in which case the renderer draws at that size and
//   scales to the window. Pointer positions are always in screen pixels.
// - The window can be resized by the player; sizes follow at the next poll.
// Works with no X at all under SDL_VIDEODRIVER=offscreen. Create returns null,
// with a log line, when no window or context can be had. SDL stays behind
// this header: only the platform folder sees it.

#include <memory>
#include <string>

#include "engine/core/Engine.h"

struct SDL_Window;

namespace eng {

class GLRenderer;
class SdlInputTranslator;

class Window final : public EngineService {
 public:
  // Bounds of a screen side, in pixels, for the window and a set resolution.
  static constexpr int kMinSide = 16;
  static constexpr int kMaxSide = 8192;

  struct Settings {
    std::string title = "Football";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // tests and screenshots need no visible window
    bool vsync = true;
  };

  static std::unique_ptr<Window> Create(const Settings& settings);
  ~Window() override;

  ServiceOrder order() const override { return ServiceOrder::Present; }
  void PollInput(Input& input) override;
  void Render(Scene& scene) override;
  void Shutdown() override;

  // The renderer whose drawable and screen sizes this window keeps up to date.
  void AttachRenderer(GLRenderer* renderer);

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // The desktop's resolution and refresh rate (60 when the display does not say).
  int displayWidth() const;
  int displayHeight() const;
  int refreshRate() const;
  bool vsync() const { return vsync_; }
  std::string videoDriver() const;

  // A fixed screen size (clamped to 16..8192 a side), and full screen on the
  // desktop's own mode (no monitor mode switch) or back in a window.
  void SetResolution(int width, int height, bool fullScreen);
  bool fullScreen() const { return fullScreen_; }

 private:
  Window();
  void UpdateSizes();
  // The display the window is on (the first one when SDL cannot tell).
  int DisplayIndex() const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  GLRenderer* renderer_ = nullptr;
  std::unique_ptr<SdlInputTranslator> translator_;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  int fixedWidth_ = 0, fixedHeight_ = 0;
  bool fullScreen_ = false;
  bool vsync_ = false;
  bool videoInitialised_ = false;
};

}  // namespace eng
