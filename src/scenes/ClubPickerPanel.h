#pragma once
// The club picker of the season screen, built in code: a panel over the whole
// screen with the league page of club buttons on the left, the card of the
// club pressed on the right (the season screen's squad card) and the button
// that starts the career. ChoseTeam runs it; its object is the panel, built
// hidden (the season screen shows it while no club is chosen).

#include <string>

namespace eng {
class GameObject;
}
class ChoseTeam;
class OpenScene;

namespace scenes {

// `frame`: the season screen's 1280×720 frame (the panel's shade covers its
// whole canvas). `menu`: the season screen's switcher, for the way back to
// the menu.
ChoseTeam* BuildClubPicker(eng::GameObject* frame, OpenScene* menu);

}  // namespace scenes
