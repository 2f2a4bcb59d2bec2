/*
 * Leaves the scene with one bare object and logs one status line.
 */
#include "scenes/Welcome.h"

#include "engine/core/Log.h"

namespace scenes {

void BuildWelcome(eng::Scene& scene) {
  scene.CreateGameObject("Welcome");
  eng::Log::Info("football: engine running; the match and the career are not built yet");
}

}  // namespace scenes
