#pragma once
// The main menu ("MainMenu"), built in code: the buttons to the other screens
// (positions of the scene switcher's list, SceneNames.h) and the switcher's
// own operations: more games, rate the game, wipe the save (after a
// confirmation) and quit.
//
// A screen whose scene is not registered yet is shown greyed out and does not
// react; so is the market while no club is chosen (it buys for the user's
// club). The lineup button opens the editor on the user's club, or on the
// first club when there is no career: it prepares the keys the editor reads
// the way the season and pre-match screens do ("trophy", "select1",
// "isTest", and the registry's competition list).

#include "engine/core/Scene.h"

namespace eng {
class Store;
}
class ALLTem;

namespace scenes {

void BuildMainMenu(eng::Scene& scene);

// What the lineup button writes before it opens the editor.
void PrepareLineUpFromMenu(eng::Store& store, ALLTem* registry);

}  // namespace scenes
