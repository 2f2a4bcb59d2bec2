#pragma once
// The windowed frame loop: a window with a GL renderer and audio, real frame
// times, --frames and --screenshot. Loads `firstScene` once the window exists.

#include <string>

#include "app/Options.h"

namespace eng {
class Engine;
}

namespace app {

int RunWindowed(eng::Engine& engine, const Options& options, const std::string& firstScene);

}  // namespace app
