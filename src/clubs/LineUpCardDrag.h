#pragma once
// One draggable lineup card showing `Playerr`, on the pre-match editor
// (DragPlayer) and on the in-match panel (DragInGame), which differ only in
// the editor they look up.
//
// The card follows the pointer from the press on, drawn above every other
// card while it moves. On release it scans the editor's cards in slot order
// and swaps with the first other active card whose place lies closer than
// `kDropRadius`; then, independently, it offers its player (by then the one
// shown after any swap) the role of the first role card that close. It always
// returns to its home place: where it was created, or where SetPos last put
// it. Distances are in canvas units, the 1280×720 screen's pixels.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class LineUpBoard;

class LineUpCardDrag : public eng::Component {
 public:
  static constexpr float kDropRadius = 40.0f;

  eng::Ref<eng::GameObject> SwapPlayer;  // the player of the card it was dropped on; cleared after each drop
  eng::Ref<eng::GameObject> Playerr;     // the player this card shows
  int kct = 0;                           // not used

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(SwapPlayer, Playerr, kct);
  }

  void Awake() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

  // The card's current place becomes its home.
  void SetPos();
  // Swaps this card's player with SwapPlayer, when set.
  void SwapCT();

 protected:
  // The scene's editor of this kind of card (looked up once), or null.
  virtual LineUpBoard* board() = 0;

 private:
  void FollowPointer(const eng::PointerEvent& e);
  void GoHome();
  bool Near(const eng::GameObject& other) const;
  eng::GameObject* homeParent() const;

  eng::Vector3 home_;                     // in the home parent's local space
  eng::Ref<eng::GameObject> homeParent_;  // the parent it returns to after being lifted for a drag
  bool lifted_ = false;
};
