#pragma once
// The windowed frame loop: a window with the GL renderer, sound (or silence
// when no device opens), the application services and the ads stand-in, then
// frames at the display's rate with real, clamped frame times until quit.
//
// --frames N stops after N frames. --screenshot FILE renders N frames (1 when
// --frames is absent or 0) with a fixed 1/60 s frame time, so the picture is
// repeatable, and writes the last one as a PNG. Works with no X at all under
// SDL_VIDEODRIVER=offscreen. Loads `firstScene` once the window exists.
// Returns the process exit code: 0, or 1 when no window/GL or the file fails.

#include <string>

#include "app/Options.h"

namespace eng {
class Engine;
}

namespace app {

int RunWindowed(eng::Engine& engine, const Options& options, const std::string& firstScene);

}  // namespace app
