#pragma once
// The game's scenes by name, the save store the program opens, and the
// start-up load of the game data into the shared world.

#include <memory>
#include <string>

#include "clubs/ClubsLoader.h"
#include "engine/core/Engine.h"

namespace scenes {

// The scene the program opens when no --scene is given.
std::string FirstScene();

// Opens the save store: the file at `path`, or the user's data folder when
// empty; a headless run without a path uses an in-memory store, so tests and
// benchmarks never touch the player's save. Never fails: a file that cannot be
// used leaves the game playing on an in-memory store (logged).
std::unique_ptr<eng::Store> OpenStore(const std::string& path, bool headless);

// What the game adds to each club object as it is loaded (ClubsLoader::Load).
ClubsLoader::Hooks ClubHooks();

// Registers the builder of every scene the game has. Cheap and touches no
// file, so the program can check a scene name before it opens anything.
void RegisterScenes(eng::SceneManager& scenes);

// Registers every scene and loads the game data (clubs) into the shared world.
// False with `error` naming the file and the fault when the data is unusable.
bool LoadGame(eng::Engine& engine, std::string& error);

}  // namespace scenes
