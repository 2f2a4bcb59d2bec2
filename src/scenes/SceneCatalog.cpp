#include "scenes/SceneCatalog.h"

#include "clubs/ClubsLoader.h"
#include "match/ATeam.h"
#include "engine/store/SqliteStore.h"
#include "scenes/LineUpScreen.h"
#include "scenes/MainMenu.h"
#include "scenes/SceneNames.h"

namespace scenes {

std::string FirstScene() { return std::string(SceneNames::kMainMenu); }

std::unique_ptr<eng::Store> OpenStore(const std::string& path, bool headless) {
  if (path.empty() && headless) return std::make_unique<eng::Store>();
  std::string file = path.empty() ? eng::SqliteStore::DefaultPath() : path;
  if (file.empty()) {
    // No home folder: play on, without saving.
    eng::Log::Warning("store: no user data folder found; the game will not be saved");
    return std::make_unique<eng::Store>();
  }
  return std::make_unique<eng::SqliteStore>(file);
}

bool LoadGame(eng::Engine& engine, std::string& error) {
  // Every club object carries its side's ATeam: the screens write who plays
  // it, and simulated fixtures keep their score there until it is saved.
  ClubsLoader::Hooks hooks;
  hooks.onClub = [](eng::GameObject& club) { club.AddComponent<ATeam>(); };
  const ClubsLoader::Result clubs = ClubsLoader::Load(engine, ClubsLoader::DefaultPath(), hooks);
  if (!clubs.ok) {
    error = clubs.error;
    return false;
  }
  engine.scenes().Register(std::string(SceneNames::kMainMenu), BuildMainMenu);
  engine.scenes().Register(std::string(SceneNames::kLineUp), BuildLineUp);
  return true;
}

}  // namespace scenes
