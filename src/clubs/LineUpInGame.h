#pragma once
// The in-match lineup panel of side A, opened from the pause menu while the
// game stands still: a card for every lineup slot (number, name, position,
// rating, kit icon, substitution marker, card marker, stamina bar), the four
// role cards, the formation's name, picture and layout. Cards are dragged as
// on the pre-match editor (DragInGame); a swap follows the in-match rule
// (SwapRule: pending substitutions, the limit of five, pitch places the live
// side takes at once), and the next formation is taken by the side on the
// pitch at once.
//
// The match set-up hands it side A's side object (`Team`) two seconds after
// the start and enables it; its first fill (cards, role cards, header) comes
// 2 s later, or at the first opening if that is earlier (`demm`). The cards
// are redrawn while the panel is hidden too (bookings, sent-off players,
// substitutions); until `Team` is set every call does nothing. The panel
// keeps no lineup of its own: everything it changes lives on `Team`.
//
// What the scene provides: 29 player cards (`CaT`, the children of
// LineUpCards.h), four role cards (children 0-3), `LineU` with an Animator
// whose states are the formation names and whose child 0's children 0-10 are
// the places of pitch slots 0-10, `Forma` (child 0's child 0 the name text,
// child 1 the picture), `Clubb` (child 0 the logo, child 1 the name).

#include <string>
#include <vector>

#include "clubs/LineUpBoard.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

class TeamLineUp;

class LineUpInGame : public eng::Component, public LineUpBoard {
 public:
  ENG_COMPONENT(LineUpInGame)

  static constexpr float kFirstFillSeconds = 2.0f;

  eng::Ref<eng::GameObject> Team;         // side A's side object
  eng::Ref<eng::GameObject> Clubb;        // header: logo, club name
  int DoH = 0;                            // formation index shown (the side's `Formm`)
  eng::Ref<eng::GameObject> LineU;        // the formation layout
  eng::Ref<eng::GameObject> Forma;        // the formation label
  eng::Ref<eng::GameObject> buttonExtra;  // the bought-players button: league and cup only
  std::vector<eng::SpritePtr> DoiH;       // formation pictures by index
  std::vector<std::string> DoiHStr;       // formation names by index; the layout's state names
  std::vector<eng::Ref<eng::GameObject>> CaT;   // the 29 player cards, card i for slot i
  eng::Ref<eng::GameObject> Linee;        // the panel
  std::vector<eng::Ref<eng::GameObject>> Role;  // the role cards: captain, penalty, free kick, corner
  int demm = 0;                           // 0 until the role cards and header have been filled once

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Team, Clubb, LineU, Forma, buttonExtra, DoiH, DoiHStr, CaT, Linee, Role);
  }

  void Start() override;

  // Opening (after the pause menu has shown `Linee`): the cards, the first
  // fill if not yet made, the formation shown and the pitch cards moved
  // onto its places.
  void SapDoiHinh();
  // Button: close the panel.
  void TroLai();
  // Button: the next formation (the last wraps to the first), which the side
  // on the pitch takes at once.
  void NextDoiHinh();
  // Redraws the player cards.
  void SapVao();
  // The in-match swap rule on `Team`'s side; the cards are redrawn after
  // every outcome.
  void SwapCauThu(eng::GameObject* CauThu1, eng::GameObject* CauThu2) override;
  // After slots ro1 and ro2 swapped: the squad's role rule, then the role
  // cards are redrawn when the move crossed between the pitch and the rest.
  void CheckRole(int ro1, int ro2);
  // A card dropped on role card `rr` (the pre-match editor's rule).
  void ChoRole(eng::GameObject* CauThu, int rr) override;

  const std::vector<eng::Ref<eng::GameObject>>& PlayerCards() const override { return CaT; }
  const std::vector<eng::Ref<eng::GameObject>>& RoleCards() const override { return Role; }

  // The stamina bar of a player with `stamin` (0-100): its scale and colour,
  // red when exhausted through orange and yellow to yellow-green when fresh.
  static eng::Vector3 StaminaBarScale(float stamin);
  static eng::Color StaminaBarColour(float stamin);

 private:
  TeamLineUp* squad() const;
  void SapRole();  // redraws the role cards
  void FillHeader();
  void FirstFill();
  void ShowFormation();  // label, picture, layout state and `Formm` for `DoH`
  eng::Routine SapvoForm();
  eng::Routine XepHang();  // moves cards 0-10 onto the layout's places
};
