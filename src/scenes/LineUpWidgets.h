#pragma once
// The pieces the two lineup editors share, built the same way on the lineup
// screen and on the match's in-match lineup panel: the cards, the top bar
// with its club header, the pitch with the formation layout and the eleven
// cards on its places, the formation chooser, the role cards and the bench
// (or bought players). Positions are the 1280×720 frame's.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "scenes/FormationCatalog.h"
#include "scenes/UiKit.h"

namespace scenes::LineUpWidgets {

// Every lineup card; the formation places are spaced for it.
inline constexpr eng::Vector2 kCardSize{150, 54};
// The pitch picture's bottom-left corner in the frame.
inline constexpr eng::Vector2 kPitchCorner{24, 16};
inline constexpr int kRoles = 4;

// A lineup card (children in LineUpCards.h: shirt with number, holder with
// name, position, rating), centred at `centre` in canvas units.
eng::GameObject* MakeCard(eng::GameObject* parent, eng::Vector2 centre, const std::string& name);
using CardMaker = std::function<eng::GameObject*(eng::GameObject* parent, eng::Vector2 centre, const std::string& name)>;

eng::Text* Label(eng::GameObject* parent, const UiRect& r, const std::string& text, int size, eng::Color colour,
                 eng::TextAnchor align, bool bold, const std::string& name);
eng::Button* SmallButton(eng::GameObject* parent, const UiRect& r, const std::string& text, std::function<void()> f,
                         eng::Color colour = UiColours::kButton, int size = 18);

struct TopBar {
  eng::Button* back = nullptr;
  eng::GameObject* club = nullptr;  // child 0 the crest, child 1 the name
};
// BACK at the left, the club header, `title` at the right.
TopBar BuildTopBar(eng::GameObject* frame, const std::string& title);

struct Board {
  eng::GameObject* layout = nullptr;    // Animator of the formation layout; child 0's children the 11 places
  eng::GameObject* formation = nullptr; // child 0: name text, picture
  std::vector<eng::Ref<eng::GameObject>> cards;  // 29, card i for slot i
  std::vector<eng::Ref<eng::GameObject>> roles;  // 4
  eng::GameObject* squad = nullptr;      // the bench panel
  eng::GameObject* extraButton = nullptr;  // switches the bench for the bought players
  std::vector<std::string> names;       // formation names (the layout's states)
  std::vector<eng::SpritePtr> pictures; // formation pictures
};
// The pitch with its layout and cards 0-10, the formation chooser (NEXT
// FORMATION calls `nextFormation`), the role cards and the bench panel with
// cards 11-28; cards come from `card`.
Board BuildBoard(eng::GameObject* frame, const FormationCatalog& formations, const CardMaker& card,
                 std::function<void()> nextFormation);

}  // namespace scenes::LineUpWidgets
