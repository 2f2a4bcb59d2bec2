#pragma once
// What the two lineup editors (before and during a match) share about their
// cards: how a card shows a player, who holds a role, and who may take one.
//
// A card's children: 0 the shirt image (its child 0 the number text), 1 a
// holder whose child 0 is the name text, 2 the position text, 3 the rating
// text; the in-match panel's cards add 4 the substitution marker, 5 the card
// marker and 6 the stamina frame (its child 0 the bar). The card carries a
// LineUpCardDrag, whose `Playerr` is the player shown.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class ChiSo;
class TeamLineUp;

namespace LineUpCards {

// Ratings as people write them: 87 rather than 87.0, 89.1 rather than 89.0999.
std::string RatingText(float v);
// Shows `player` (number, name, position, rating, the shirt icon and number
// colour of his kit, a keeper the keeper's) on `card`, or a blank card for
// nobody; the card's drag then shows him.
void Fill(eng::GameObject* card, eng::GameObject* player, const TeamLineUp& squad);
// The player in role `r`'s slot, or null.
eng::GameObject* RoleHolder(const TeamLineUp& squad, size_t r);
// An outfield player in slots 0-9 takes any role, a keeper in a slot up to
// 10 only the captaincy (role 0).
bool MayTakeRole(const ChiSo& player, int rr);
// Whether a move between these two slots crossed between the pitch (0-10)
// and the rest, so the role cards show someone else.
bool CrossesBenchLine(int ro1, int ro2);
// The text component of `go`, when it has one, gets `s`.
void SetText(eng::GameObject* go, const std::string& s);
// Cards 0-10 onto the formation layout's eleven places (the children of
// `layout`'s child 0), each place becoming its card's home. Bench cards stay.
void ToPlaces(eng::GameObject* layout, const std::vector<eng::Ref<eng::GameObject>>& cards);

}  // namespace LineUpCards
