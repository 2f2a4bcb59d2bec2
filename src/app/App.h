#pragma once
// The `football` program: option handling, start-up of the engine and the
// game's data, and the headless or windowed frame loop.

#include <string>
#include <vector>

namespace app {

// Runs the program with argv[1..]; returns the process exit code (0 success,
// 1 a start-up failure such as bad game data, 2 bad options).
int Run(const std::vector<std::string>& args);

}  // namespace app
