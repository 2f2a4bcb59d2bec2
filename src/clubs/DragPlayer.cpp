#include "clubs/DragPlayer.h"

#include "clubs/LineUpFriend.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

void DragPlayer::Awake() { SetPos(); }

LineUpFriend* DragPlayer::editor() {
  if (!lineup_) lineup_ = scene().FindObjectOfType<LineUpFriend>();
  return lineup_.get();
}

eng::GameObject* DragPlayer::homeParent() const { return lifted_ ? homeParent_.get() : gameObject()->parent(); }

void DragPlayer::SetPos() {
  const eng::Vector3 here = transform()->position();
  eng::GameObject* parent = homeParent();
  home_ = parent ? parent->transform()->InverseTransformPoint(here) : here;
}

void DragPlayer::FollowPointer(const eng::PointerEvent& e) {
  transform()->SetPosition({e.canvasPosition.x, e.canvasPosition.y, transform()->position().z});
}

void DragPlayer::OnPointerDown(const eng::PointerEvent& e) {
  // Lifted to the top of its canvas so the card stays in sight over the
  // cards it is dragged across (later siblings draw on top).
  const auto* rt = GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!lifted_ && canvas && canvas->gameObject() != gameObject()->parent()) {
    homeParent_ = gameObject()->parent();
    gameObject()->SetParent(canvas->gameObject(), true);
    lifted_ = true;
  }
  FollowPointer(e);
}

void DragPlayer::OnDrag(const eng::PointerEvent& e) { FollowPointer(e); }

bool DragPlayer::Near(const eng::GameObject& other) const {
  const eng::Vector3 a = transform()->position(), b = other.transform()->position();
  const eng::Vector2 d{a.x - b.x, a.y - b.y};
  return d.magnitude() < kDropRadius;
}

void DragPlayer::OnPointerUp(const eng::PointerEvent& /*e*/) {
  if (LineUpFriend* ed = editor()) {
    for (const eng::Ref<eng::GameObject>& card : ed->CaT) {
      if (!card || card.get() == gameObject() || !card->activeInHierarchy() || !Near(*card)) continue;
      const auto* other = card->GetComponent<DragPlayer>();
      SwapPlayer = other ? other->Playerr : nullptr;
      SwapCT();
      break;
    }
    for (size_t r = 0; r < ed->Role.size(); ++r) {
      const eng::Ref<eng::GameObject>& card = ed->Role[r];
      if (!card || !card->activeInHierarchy() || !Near(*card)) continue;
      ed->ChoRole(Playerr, static_cast<int>(r));
      break;
    }
  }
  GoHome();
  SwapPlayer = nullptr;
}

void DragPlayer::GoHome() {
  if (lifted_) {
    lifted_ = false;
    if (homeParent_) gameObject()->SetParent(homeParent_.get(), true);
    homeParent_ = nullptr;
  }
  eng::GameObject* parent = gameObject()->parent();
  transform()->SetPosition(parent ? parent->transform()->TransformPoint(home_) : home_);
}

void DragPlayer::SwapCT() {
  if (!SwapPlayer) return;
  if (LineUpFriend* ed = editor()) ed->SwapCauThu(Playerr, SwapPlayer);
}
