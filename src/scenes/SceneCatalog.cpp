#include "scenes/SceneCatalog.h"

#include "scenes/Welcome.h"

namespace scenes {

std::string FirstScene() { return "Welcome"; }

std::unique_ptr<eng::Store> OpenStore(const std::string& path, bool headless, std::string& error) {
  (void)path;
  (void)headless;
  (void)error;
  return std::make_unique<eng::Store>();
}

bool LoadGame(eng::Engine& engine, std::string& error) {
  (void)error;
  engine.scenes().Register("Welcome", BuildWelcome);
  return true;
}

}  // namespace scenes
