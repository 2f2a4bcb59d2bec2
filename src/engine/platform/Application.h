#pragma once
// The application's services for game code: quit, open a URL, the identifier,
// the screen and display, the resolution setting, the target frame rate and
// the texture quality limit.
//
// Works headless too: without a window the display is taken to be the
// renderer's screen as it was when the service was created (1280×720 when
// there was no renderer yet) at 60 Hz, so setting a resolution never moves
// the display; settings are kept so game code reads back what it set.
//
// A run that must draw at its window's own size (a screenshot) fixes the
// screen size: SetResolution then leaves it and logs once.
//
// OpenURL accepts only http:// and https:// URLs without spaces or control
// characters; anything else is refused with a log line. An accepted URL is
// handed to the desktop's opener as one argument of a spawned process (no
// shell ever sees it). An empty opener (headless runs) logs instead.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Renderer;
class Window;

class Application final : public EngineService {
 public:
  ServiceOrder order() const override { return ServiceOrder::Platform; }
  // The one place the application's identifier is set.
  static constexpr const char* kIdentifier = "org.example.football";
  static constexpr int kDefaultRefreshRate = 60;

  explicit Application(Engine& engine, Window* window = nullptr, std::string urlOpener = "xdg-open");

  const char* identifier() const { return kIdentifier; }
  void Quit() { engine_.RequestQuit(); }

  // True when the URL was handed to the opener (or logged, without one).
  bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  void SetUrlOpener(std::string program) { urlOpener_ = std::move(program); }

  int screenWidth() const;
  int screenHeight() const;
  int nativeWidth() const;
  int nativeHeight() const;
  int refreshRate() const;
  // The screen's size in pixels from now on (clamped to 16..8192 a side);
  // full screen covers the display without changing its mode.
  void SetResolution(int width, int height, bool fullScreen);
  bool fullScreen() const;
  void FixScreenSize() { screenSizeFixed_ = true; }

  // Frames per second the windowed loop aims for; 0 or less means the
  // display's refresh rate. Clamped to at most 1000.
  int targetFrameRate() const;
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 1000 ? 1000 : fps; }

  int textureQualityLimit() const;
  void SetTextureQualityLimit(int halvings);

  void PollInput(Input& input) override;
  void Shutdown() override;

 private:
  Renderer* renderer() const;
  void ReapChildren();

  Engine& engine_;
  Window* window_;
  std::string urlOpener_;
  std::vector<int> children_;
  int targetFrameRate_ = 0;
  bool fullScreen_ = false;
  int textureQualityLimit_ = 0;
  int headlessWidth_ = 0, headlessHeight_ = 0;  // the display without a window
  bool screenSizeFixed_ = false;
  bool toldFixed_ = false;
};

}  // namespace eng
