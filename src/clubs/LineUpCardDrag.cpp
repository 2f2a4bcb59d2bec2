/*
 * Moves a card with the pointer and turns its release into calls on the board. A press may
 * reparent the card to its canvas, so the home place is kept in the original parent's local space
 * together with that parent. Release handles the swap, then the role, and only then puts the card
 * back, because both drop tests measure from where the card was let go.
 */
#include "clubs/LineUpCardDrag.h"

#include "clubs/LineUpBoard.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

void LineUpCardDrag::Awake() { SetPos(); }

// While the card is lifted its actual parent is the canvas, so the remembered parent is used;
// SetPos called in mid-drag then still stores home in the right space.
eng::GameObject* LineUpCardDrag::homeParent() const { return lifted_ ? homeParent_.get() : gameObject()->parent(); }

void LineUpCardDrag::SetPos() {
  const eng::Vector3 here = transform()->position();
  eng::GameObject* parent = homeParent();
  home_ = parent ? parent->transform()->InverseTransformPoint(here) : here;
}

void LineUpCardDrag::FollowPointer(const eng::PointerEvent& e) {
  transform()->SetPosition({e.canvasPosition.x, e.canvasPosition.y, transform()->position().z});
}

void LineUpCardDrag::OnPointerDown(const eng::PointerEvent& e) {
  // Lifted to the top of its canvas so the card stays in sight over the
  // cards it is dragged across (later siblings draw on top).
  const auto* rt = GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
  // A card already lifted, or sitting directly under the canvas, is not reparented; a second press
  // would otherwise record the canvas as its home parent.
  if (!lifted_ && canvas && canvas->gameObject() != gameObject()->parent()) {
    homeParent_ = gameObject()->parent();
    gameObject()->SetParent(canvas->gameObject(), true);
    lifted_ = true;
  }
  FollowPointer(e);
}

void LineUpCardDrag::OnDrag(const eng::PointerEvent& e) { FollowPointer(e); }

bool LineUpCardDrag::Near(const eng::GameObject& other) const {
  const eng::Vector3 a = transform()->position(), b = other.transform()->position();
  // Depth is left out, and the limit itself does not count: an offset of (24, 32) is exactly 40
  // units and misses.
  const eng::Vector2 d{a.x - b.x, a.y - b.y};
  return d.magnitude() < kDropRadius;
}

void LineUpCardDrag::OnPointerUp(const eng::PointerEvent& /*e*/) {
  if (LineUpBoard* ed = board()) {
    for (const eng::Ref<eng::GameObject>& card : ed->PlayerCards()) {
      // The card itself is skipped because it is always at distance zero from its own place.
      if (!card || card.get() == gameObject() || !card->activeInHierarchy() || !Near(*card)) continue;
      const auto* other = card->GetComponent<LineUpCardDrag>();
      SwapPlayer = other ? other->Playerr : nullptr;
      SwapCT();
      break;
    }
    const auto& roles = ed->RoleCards();
    for (size_t r = 0; r < roles.size(); ++r) {
      const eng::Ref<eng::GameObject>& card = roles[r];
      if (!card || !card->activeInHierarchy() || !Near(*card)) continue;
      // The index in the role cards is the role number. `Playerr` is read here, after the swap, so
      // a refreshed card offers its new player.
      ed->ChoRole(Playerr, static_cast<int>(r));
      break;
    }
  }
  GoHome();
  SwapPlayer = nullptr;
}

void LineUpCardDrag::GoHome() {
  if (lifted_) {
    lifted_ = false;
    if (homeParent_) gameObject()->SetParent(homeParent_.get(), true);
    homeParent_ = nullptr;
  }
  // Read after the reparenting, since `home_` only makes sense in the home parent's space.
  // Converting it now also follows a parent that has moved since.
  eng::GameObject* parent = gameObject()->parent();
  transform()->SetPosition(parent ? parent->transform()->TransformPoint(home_) : home_);
}

void LineUpCardDrag::SwapCT() {
  if (!SwapPlayer) return;
  if (LineUpBoard* ed = board()) ed->SwapCauThu(Playerr, SwapPlayer);
}
