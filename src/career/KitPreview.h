#pragma once
// The club cards of the screens that set a match up (pre-match, friendly):
// crest, name and rating bar, and a preview shirt in the kit the club will
// wear, lettered "H" and "9" with its sponsors, short name and crest. One
// body for both screens, so a kit looks the same wherever it is chosen.
// Widgets by child position: CareerWidgets::MatchCard. A missing card,
// widget, club record or lettering component skips its step.

namespace eng {
class GameObject;
}
class themText;

namespace KitPreview {

// Crest, name and the rating bar (65 empty, 87 full) of `club` on `card`.
void FillCard(eng::GameObject* card, eng::GameObject* club);

// Kit `kit` (0 first, 1 second) of `club`: its `kitt` is set, the card's
// preview shirt gets the kit's materials (body, sleeves, then the lettered
// panels: 2k + 1, 2k + 1, 2k) and is lettered in the kit's lettering colour.
void DressShirt(themText* lettering, eng::GameObject* card, eng::GameObject* club, int kit);

}  // namespace KitPreview
