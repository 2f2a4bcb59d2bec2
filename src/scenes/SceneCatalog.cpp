/*
 * Ties the scene names to the functions that build them and gets the program ready to open one.
 * LoadGame loads the clubs into the engine's shared world, with ClubHooks adding a component to
 * each club on the way, and then registers the builders with the scene manager. OpenStore
 * separately picks where the save lives.
 */
#include "scenes/SceneCatalog.h"

#include "clubs/ClubsLoader.h"
#include "match/ATeam.h"
#include "engine/store/SqliteStore.h"
#include "scenes/CupCalendarScreen.h"
#include "scenes/FriendlyScreen.h"
#include "scenes/LeagueCalendarScreen.h"
#include "scenes/LineUpScreen.h"
#include "scenes/MainMenu.h"
#include "scenes/MatchScene.h"
#include "scenes/PreMatchScreen.h"
#include "scenes/SceneNames.h"
#include "scenes/SeasonScreen.h"
#include "scenes/SettingsScreen.h"
#include "scenes/TransfersScreen.h"

namespace scenes {

std::string FirstScene() { return std::string(SceneNames::kMainMenu); }

std::unique_ptr<eng::Store> OpenStore(const std::string& path, bool headless) {
  // An explicit path wins even in a headless run. An empty one gives memory when headless and the
  // default file otherwise.
  if (path.empty() && headless) return std::make_unique<eng::Store>();
  std::string file = path.empty() ? eng::SqliteStore::DefaultPath() : path;
  if (file.empty()) {
    // No home folder: play on, without saving.
    eng::Log::Warning("store: no user data folder found; the game will not be saved");
    return std::make_unique<eng::Store>();
  }
  return std::make_unique<eng::SqliteStore>(file);
}

ClubsLoader::Hooks ClubHooks() {
  // Every club object carries its side's ATeam: the screens write who plays
  // it, and simulated fixtures keep their score there until it is saved.
  ClubsLoader::Hooks hooks;
  // The hook belongs to Load, which LoadGame finishes before it registers scenes, so builders run
  // after it find the ATeam in place.
  hooks.onClub = [](eng::GameObject& club) { club.AddComponent<ATeam>(); };
  return hooks;
}

void RegisterScenes(eng::SceneManager& scenes) {
  namespace N = SceneNames;
  scenes.Register(std::string(N::kMainMenu), BuildMainMenu);
  scenes.Register(std::string(N::kLineUp), BuildLineUp);
  scenes.Register(std::string(N::kSeason), BuildSeason);
  scenes.Register(std::string(N::kLeagueCalendar), BuildLeagueCalendar);
  scenes.Register(std::string(N::kCupCalendar), BuildCupCalendar);
  scenes.Register(std::string(N::kPreMatch), BuildPreMatch);
  scenes.Register(std::string(N::kMatch), BuildMatch);
  scenes.Register(std::string(N::kTransfers), BuildTransfers);
  scenes.Register(std::string(N::kFriendly), BuildFriendly);
  scenes.Register(std::string(N::kSettings), BuildSettings);
}

bool LoadGame(eng::Engine& engine, std::string& error) {
  const ClubsLoader::Result clubs = ClubsLoader::Load(engine, ClubsLoader::DefaultPath(), ClubHooks());
  // A failed load returns before RegisterScenes, so this call adds no scene to the manager and
  // passes the loader's message on.
  if (!clubs.ok) {
    error = clubs.error;
    return false;
  }
  RegisterScenes(engine.scenes());
  return true;
}

}  // namespace scenes
