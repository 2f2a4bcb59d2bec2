/*
 * Builds the widget trees behind the lineup editors and hands back pointers to the parts a caller
 * drives later. BuildBoard lays out the pitch and its eleven places first, then reads the places'
 * canvas positions back to set cards over them, so those steps cannot be swapped. Cards take
 * absolute canvas positions, while labels and panels are placed relative to their parent. Player
 * names, numbers, ratings, shirts and the crest start empty for the caller to fill. The header
 * describes some nodes by child index, which makes the order of creation part of the contract.
 */
#include "scenes/LineUpWidgets.h"

#include "clubs/TeamLineUp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "scenes/Palette.h"

namespace scenes::LineUpWidgets {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

constexpr Color kCard{0.07f, 0.10f, 0.17f, 0.94f};
constexpr Color kHolder{0.17f, 0.24f, 0.40f, 1};
constexpr Color kPosition{0.62f, 0.72f, 0.88f, 1};
constexpr Color kRating = Palette::kHighlight;
constexpr Color kBackButton{0.25f, 0.30f, 0.42f, 1};

// Nine cards in two columns leave the second place of the fifth row empty.
constexpr int kBenchCards = 9;
// The bench grid: two columns, five rows. A row pitch of 72 keeps a tap on a
// card more than 40 units (the drop radius) from its neighbours' places.
constexpr float kGridColumnPitch = 164, kGridRowPitch = 72, kGridTop = 70;

// Where a widget's rectangle lies, in the canvas units of the scene being built.
eng::Rect RectOf(GameObject* go) { return go->GetComponent<eng::RectTransform>()->canvasRect(); }

}  // namespace

// The font path is touched only for bold text; otherwise the label keeps what MakeLabel gave it.
eng::Text* Label(GameObject* parent, const UiRect& r, const std::string& text, int size, Color colour,
                 eng::TextAnchor align, bool bold, const std::string& name) {
  eng::Text* t = MakeLabel(parent, r, text, size, colour, align, name);
  if (bold) t->fontPath = eng::Font::DefaultPath(true);
  return t;
}

eng::Button* SmallButton(GameObject* parent, const UiRect& r, const std::string& text, std::function<void()> f,
                         Color colour, int size) {
  // The caption doubles as the object's name, so changing the text passed here also renames the
  // button.
  eng::Button* b = MakeButton(parent, r, text, std::move(f), size, colour, text);
  if (eng::Text* t = ButtonLabel(b)) t->fontPath = eng::Font::DefaultPath(true);
  return b;
}

// The panel is first made at the parent's middle and then moved to `centre` in canvas units, so
// the parent's own position does not shift the card.
GameObject* MakeCard(GameObject* parent, Vector2 centre, const std::string& name) {
  GameObject* card = MakePanel(parent, UiRect::At({0.5f, 0.5f}, {0, 0}, kCardSize), kCard, name)->gameObject();
  card->transform()->SetPosition({centre.x, centre.y, 0});
  eng::Image* shirt = MakeImage(card, UiRect::At({0, 0.5f}, {4, 0}, {44, 44}), nullptr, Color::white(), "Shirt");
  // The shirt and the name band ignore pointer hits, so a tap on them is not taken from the card
  // underneath.
  shirt->raycastTarget = false;
  UiRect number = UiRect::Fill();
  number.position = {0, -3};  // the shirt's chest sits below the icon's middle
  Label(shirt->gameObject(), number, "", 15, Color::white(), eng::TextAnchor::MiddleCenter, true, "Number");
  // The band stretches with the card and gives up 52 units of width at the left: on a 150 wide
  // card it covers x 52 to 150, clear of the 44 wide shirt that starts at 4.
  UiRect band;
  band.anchorMin = {0, 1};
  band.anchorMax = {1, 1};
  band.pivot = {1, 1};
  band.size = {-52, 26};
  eng::Image* holder = MakePanel(card, band, kHolder, "Holder");
  holder->raycastTarget = false;
  UiRect nameRect = UiRect::Fill();
  nameRect.size = {-12, 0};
  Label(holder->gameObject(), nameRect, "", 14, Color::white(), eng::TextAnchor::MiddleLeft, true, "Name");
  Label(card, UiRect::At({0, 0}, {54, 3}, {60, 22}), "", 13, kPosition, eng::TextAnchor::MiddleLeft, false,
        "Position");
  Label(card, UiRect::At({1, 0}, {-7, 3}, {60, 22}), "", 16, kRating, eng::TextAnchor::MiddleRight, true, "Rating");
  return card;
}

TopBar BuildTopBar(GameObject* frame, const std::string& title) {
  UiRect barRect;
  barRect.anchorMin = {0, 1};
  barRect.anchorMax = {1, 1};
  barRect.pivot = {0.5f, 1};
  barRect.size = {0, 64};
  GameObject* bar = MakePanel(frame, barRect, Palette::kBar, "TopBar")->gameObject();
  TopBar top;
  // BACK is made without an action; the caller adds its own through the returned `top.back`.
  top.back = SmallButton(bar, UiRect::At({0, 1}, {24, -12}, {130, 40}), "BACK", nullptr, kBackButton);
  top.club = MakeNode(bar, UiRect::At({0, 1}, {176, -10}, {560, 44}), "Club")->gameObject();
  MakeImage(top.club, UiRect::At({0, 0.5f}, {0, 0}, {44, 44}), nullptr, Color::white(), "Crest");
  Label(top.club, UiRect::At({0, 0.5f}, {56, 0}, {500, 40}), "", 28, Color::white(), eng::TextAnchor::MiddleLeft,
        true, "Name");
  Label(bar, UiRect::At({1, 1}, {-24, -12}, {300, 40}), title, 26, Palette::kCaption, eng::TextAnchor::MiddleRight,
        true, "Title");
  return top;
}

Board BuildBoard(GameObject* frame, const FormationCatalog& formations, const CardMaker& card,
                 std::function<void()> nextFormation) {
  Board board;
  // The pitch, its layout of places and the eleven cards on it.
  const Vector2 pitchSize = formations.placesSize;
  const UiRect pitchRect = UiRect::At({0, 0}, kPitchCorner, pitchSize);
  // Without a pitch picture a plain green panel of the same size and name takes its place, so the
  // rest of the board is laid out the same way.
  GameObject* pitch = formations.pitch ? MakeImage(frame, pitchRect, formations.pitch, Color::white(), "Pitch")->gameObject()
                                       : MakePanel(frame, pitchRect, {0.18f, 0.5f, 0.24f, 1}, "Pitch")->gameObject();
  GameObject* layout = MakeNode(pitch, UiRect::Fill(), "Layout")->gameObject();
  // A zero-sized node at the pitch's middle, which makes each place's coordinates an offset from
  // the centre of the pitch.
  GameObject* places = MakeNode(layout, UiRect::At({0.5f, 0.5f}, {0, 0}, {0, 0}), "Places")->gameObject();
  for (int i = 0; i <= TeamLineUp::kKeeperSlot; ++i) {
    // The first formation gives the starting places, so it needs an entry for each index up to the
    // keeper's slot. With no formations, all the places fall on the centre of the pitch.
    const Vector2 at = formations.formations.empty() ? Vector2{} : formations.formations[0].places[i];
    MakeNode(places, UiRect::At({0.5f, 0.5f}, at, {0, 0}), std::to_string(i));
  }
  auto* animator = layout->AddComponent<eng::Animator>();
  if (!formations.controller.empty()) animator->SetController(formations.controller);
  board.layout = layout;
  // Names and pictures are pushed in pairs, so one index finds both for the same formation.
  for (const FormationEntry& f : formations.formations) {
    board.names.push_back(f.name);
    board.pictures.push_back(f.picture);
  }

  board.cards.resize(TeamLineUp::kSlots);
  // The cards get a node of their own over the same rectangle instead of hanging from the places,
  // so moving a place does not carry its card along.
  GameObject* pitchCards = MakeNode(frame, UiRect::At({0, 0}, kPitchCorner, pitchSize), "PitchCards")->gameObject();
  for (int i = 0; i <= TeamLineUp::kKeeperSlot; ++i)
    board.cards[static_cast<size_t>(i)] = card(pitchCards, RectOf(places->child(i)).center(), "Card" + std::to_string(i));

  // Middle: the formation chooser above the role cards.
  GameObject* forma = MakePanel(frame, UiRect::At({0, 0}, {648, 392}, {256, 252}), Palette::kPanel, "Formation")
                          ->gameObject();
  // Made before the caption and the button so that it is child 0 of the chooser, where Board's
  // users look for the name and picture.
  GameObject* widget = MakeNode(forma, UiRect::Fill(), "Widget")->gameObject();
  Label(widget, UiRect::At({0.5f, 1}, {0, -28}, {240, 30}), "", 24, Color::white(), eng::TextAnchor::MiddleCenter,
        true, "FormationName");
  MakeImage(widget, UiRect::At({0.5f, 1}, {0, -64}, {100, 125}), nullptr, Color::white(), "FormationPicture");
  Label(forma, UiRect::At({0.5f, 1}, {0, -6}, {240, 20}), "FORMATION", 13, Palette::kCaption,
        eng::TextAnchor::MiddleCenter, true, "Caption");
  SmallButton(forma, UiRect::At({0.5f, 0}, {0, 10}, {216, 38}), "NEXT FORMATION", std::move(nextFormation));
  board.formation = forma;

  GameObject* roles = MakePanel(frame, UiRect::At({0, 0}, {648, 16}, {256, 360}), Palette::kPanel, "Roles")
                          ->gameObject();
  Label(roles, UiRect::At({0.5f, 1}, {0, -6}, {240, 20}), "ROLES", 13, Palette::kCaption,
        eng::TextAnchor::MiddleCenter, true, "Caption");
  // The order here fixes what an index in `board.roles` means: 0 is the captain, 3 the corners.
  const char* const roleNames[kRoles] = {"CAPTAIN", "PENALTIES", "FREE KICKS", "CORNERS"};
  for (int r = 0; r < kRoles; ++r) {
    // Roles repeat every 82 units: the captions start at -30, -112, -194 and -276, and each card's
    // holder lies 20 below its caption.
    const float top = -30.0f - 82.0f * static_cast<float>(r);
    Label(roles, UiRect::At({0.5f, 1}, {0, top}, {150, 18}), roleNames[r], 12, kRating, eng::TextAnchor::MiddleLeft,
          true, std::string("RoleName") + std::to_string(r));
    GameObject* holder = MakeNode(roles, UiRect::At({0.5f, 1}, {0, top - 20}, kCardSize), "Role" + std::to_string(r))
                             ->gameObject();
    // Role cards come straight from MakeCard, not from the caller's `card`, so anything a
    // CardMaker adds to its cards is absent here. The empty holder supplies the position.
    board.roles.emplace_back(MakeCard(holder, RectOf(holder).center(), "RoleCard"));
  }

  // Right: the bench, or the bought players.
  GameObject* squad = MakePanel(frame, UiRect::At({0, 0}, {928, 232}, {328, 412}), Palette::kPanel, "Squad")
                          ->gameObject();
  eng::Text* squadTitle = Label(squad, UiRect::At({0, 1}, {10, -8}, {190, 26}), "SUBSTITUTES", 16, Palette::kCaption,
                                eng::TextAnchor::MiddleLeft, true, "Caption");
  GameObject* bench = MakeNode(squad, UiRect::Fill(), "Bench")->gameObject();
  GameObject* signed_ = MakeNode(squad, UiRect::Fill(), "Signed")->gameObject();
  // Card centres are absolute, so the grid is counted from the panel's lower left corner.
  const Vector2 squadCorner = RectOf(squad).min();
  for (int group = 0; group < 2; ++group) {
    for (int j = 0; j < kBenchCards; ++j) {
      // Columns alternate with j % 2 and rows go down with j / 2. Card 0 lies at (82, 342) from
      // the corner, card 1 at (246, 342) and card 8 at (82, 54). The 412 is the squad panel's
      // height and has to change with it.
      const Vector2 at = squadCorner + Vector2{82 + kGridColumnPitch * static_cast<float>(j % 2),
                                               412 - kGridTop - kGridRowPitch * static_cast<float>(j / 2)};
      // Both groups use the same nine places but different slots; together they fill the 18 slots
      // that follow the eleven on the pitch, 29 in all.
      const int slot = (group == 0 ? TeamLineUp::kBenchFirst : TeamLineUp::kBoughtFirst) + j;
      board.cards[static_cast<size_t>(slot)] = card(group == 0 ? bench : signed_, at, "Card" + std::to_string(slot));
    }
  }
  signed_->SetActive(false);
  eng::Button* extra = SmallButton(squad, UiRect::At({1, 1}, {-8, -6}, {118, 30}), "SIGNED", nullptr,
                                   UiColours::kButton, 14);
  eng::Text* extraLabel = ButtonLabel(extra);
  // Added after construction because the action needs the button's own label. It holds Refs and
  // tests them before use, as the button may be pressed after one of these objects has gone.
  extra->AddListener([bench = eng::Ref<GameObject>(bench), signedPlayers = eng::Ref<GameObject>(signed_),
                      title = eng::Ref<eng::Text>(squadTitle), label = eng::Ref<eng::Text>(extraLabel)] {
    if (!bench || !signedPlayers) return;
    // The signed group's own active flag is the only state, so no separate variable can drift from
    // what is shown. The title names the visible group and the button the one a press leads to.
    const bool showSigned = !signedPlayers->activeSelf();
    signedPlayers->SetActive(showSigned);
    bench->SetActive(!showSigned);
    if (title) title->text = showSigned ? "SIGNED PLAYERS" : "SUBSTITUTES";
    if (label) label->text = showSigned ? "BENCH" : "SIGNED";
  });
  board.squad = squad;
  board.extraButton = extra->gameObject();
  return board;
}

}  // namespace scenes::LineUpWidgets
