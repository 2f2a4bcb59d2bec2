/*
 * Fits the reference resolution into the window and makes the canvas object's rectangle cover the
 * result. ApplyScreenSize stores the window size; scaleFactor() and size() are computed from it on
 * each call, so they follow a change of window or reference at once, while the rectangle follows
 * only at the next ApplyScreenSize.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::referenceHeight() const {
  return referenceResolution.y > 0.0f ? referenceResolution.y : 720.0f;
}

float Canvas::referenceWidth() const { return referenceResolution.x > 0.0f ? referenceResolution.x : 1280.0f; }

// The smaller ratio wins so that both reference sides fit: 1920x1200 against 1280x720 gives
// min(1.5, 1.67) = 1.5, and size() is then 1280x800 units.
float Canvas::scaleFactor() const {
  return std::min(static_cast<float>(screenW_) / referenceWidth(), static_cast<float>(screenH_) / referenceHeight());
}

Vector2 Canvas::size() const {
  const float s = scaleFactor();
  return {static_cast<float>(screenW_) / s, static_cast<float>(screenH_) / s};
}

void Canvas::Awake() {
  if (referenceResolution.y <= 0.0f || referenceResolution.x <= 0.0f)
    Log::Warning("canvas '" + name() + "': reference resolution " + std::to_string(referenceResolution.x) + "x" +
                 std::to_string(referenceResolution.y) + " is not positive; using 1280x720 for that side");
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { scene().System<UiSystem>().Register(this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = scene().FindSystem<UiSystem>()) ui->Unregister(this);
}

// Walks all the way to the root without stopping at the first match, so the last canvas found is
// the outermost.
Canvas* OutermostCanvas(const GameObject* go) {
  Canvas* found = nullptr;
  for (const GameObject* g = go; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::ApplyScreenSize(int width, int height) {
  // At least one pixel a side keeps the scale above zero, which size() divides by.
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Vector2 sz = size();
  if (rt->sizeDelta_ != sz || rt->pivot_ != Vector2{0.5f, 0.5f} || rt->anchorMin_ != rt->anchorMax_) {
    // Changing the parent's rectangle would otherwise shift what is anchored to it.
    rt->KeepingAnchoredPositions([&] {
      rt->anchorMin_ = rt->anchorMax_ = {0.5f, 0.5f};
      rt->pivot_ = {0.5f, 0.5f};
      rt->sizeDelta_ = sz;
    });
  }
  const Vector3 here = transform()->position();
  // The origin is the bottom-left corner, so the centre is half the size; z is kept.
  const Vector3 centre{sz.x * 0.5f, sz.y * 0.5f, here.z};
  if (here != centre) transform()->SetPosition(centre);
}

}  // namespace eng
