#include "scenes/SceneCatalog.h"

#include "engine/store/SqliteStore.h"
#include "scenes/Welcome.h"

namespace scenes {

std::string FirstScene() { return "Welcome"; }

std::unique_ptr<eng::Store> OpenStore(const std::string& path, bool headless, std::string& error) {
  if (path.empty() && headless) return std::make_unique<eng::Store>();
  std::string file = path.empty() ? eng::SqliteStore::DefaultPath() : path;
  if (file.empty()) {
    // No home folder: play on, without saving.
    eng::Log::Warning("store: no user data folder found; the game will not be saved");
    return std::make_unique<eng::Store>();
  }
  (void)error;
  return std::make_unique<eng::SqliteStore>(file);
}

bool LoadGame(eng::Engine& engine, std::string& error) {
  (void)error;
  engine.scenes().Register("Welcome", BuildWelcome);
  return true;
}

}  // namespace scenes
