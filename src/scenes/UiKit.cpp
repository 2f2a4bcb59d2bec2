/*
 * Turns short descriptions into UI objects: a UiRect says where, NewUiObject makes the child and
 * places it, and each helper adds its component on top. The bigger pieces (button, scroll view,
 * list row, slider) are put together from MakePanel, MakeLabel and MakeNode, and the order in
 * which they add children is part of what callers rely on. MakeRoundSprite stands apart: it paints
 * a texture pixel by pixel.
 */
#include "scenes/UiKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace scenes {

namespace {

// The new object joins its parent's scene, so the parent must not be null. The RectTransform is
// added here for every widget, which is why callers can fetch it without a check.
eng::GameObject* NewUiObject(eng::GameObject* parent, const UiRect& rect, const std::string& name) {
  eng::GameObject* go = parent->scene().CreateGameObject(name, parent);
  Place(*go->AddComponent<eng::RectTransform>(), rect);
  return go;
}

}  // namespace

// With the pivot on the anchor, `position` moves the matching corner. At({1, 1}, {-24, -88}, {648,
// 608}) in a 1280×720 parent puts the top-right corner 24 units in and 88 down, so the left edge
// is at 608 and the bottom 696 below the top.
UiRect UiRect::At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size) {
  UiRect r;
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.position = position;
  r.size = size;
  return r;
}

// With stretched anchors the size is a difference from the parent's: an inset of 4 gives {-8, -8},
// so a 130×40 button has a 122×32 label. The centre pivot shares the loss evenly between opposite
// edges.
UiRect UiRect::Fill(float inset) {
  UiRect r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {-2 * inset, -2 * inset};
  return r;
}

void Place(eng::RectTransform& rt, const UiRect& r) {
  rt.SetAnchors(r.anchorMin, r.anchorMax);
  rt.SetPivot(r.pivot);
  rt.SetSizeDelta(r.size);
  rt.SetAnchoredPosition(r.position);
}

eng::Canvas* MakeCanvas(eng::Scene& scene, const std::string& name, int sortingOrder) {
  eng::GameObject* go = scene.CreateGameObject(name);
  go->AddComponent<eng::RectTransform>();
  auto* c = go->AddComponent<eng::Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

// The background follows the canvas while the frame keeps its size: a canvas 1600 units wide shows
// 160 units of plain colour on each side of the frame.
eng::GameObject* MakeScreenFrame(eng::Scene& scene, eng::Color background) {
  eng::GameObject* root = MakeCanvas(scene)->gameObject();
  MakePanel(root, UiRect::Fill(), background, "Background");
  return MakeNode(root, UiRect::At({0.5f, 0.5f}, {0, 0}, {1280, 720}), "Frame")->gameObject();
}

eng::RectTransform* MakeNode(eng::GameObject* parent, const UiRect& rect, const std::string& name) {
  return NewUiObject(parent, rect, name)->GetComponent<eng::RectTransform>();
}

eng::Image* MakePanel(eng::GameObject* parent, const UiRect& rect, eng::Color colour, const std::string& name) {
  auto* img = NewUiObject(parent, rect, name)->AddComponent<eng::Image>();
  img->color = colour;
  return img;
}

eng::Image* MakeImage(eng::GameObject* parent, const UiRect& rect, eng::SpritePtr sprite, eng::Color colour,
                      const std::string& name) {
  auto* img = NewUiObject(parent, rect, name)->AddComponent<eng::Image>();
  img->sprite = std::move(sprite);
  img->color = colour;
  return img;
}

eng::Text* MakeLabel(eng::GameObject* parent, const UiRect& rect, const std::string& text, int fontSize,
                     eng::Color colour, eng::TextAnchor alignment, const std::string& name) {
  auto* t = NewUiObject(parent, rect, name)->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = alignment;
  return t;
}

eng::Button* MakeButton(eng::GameObject* parent, const UiRect& rect, const std::string& text,
                        std::function<void()> handler, int fontSize, eng::Color colour, const std::string& name) {
  eng::Image* bg = MakePanel(parent, rect, colour, name);
  MakeLabel(bg->gameObject(), UiRect::Fill(4), text, fontSize, UiColours::kButtonText,
            eng::TextAnchor::MiddleCenter, "Text");
  auto* b = bg->gameObject()->AddComponent<eng::Button>();
  // An empty function is not bound, because calling one throws; such a button takes presses and
  // does nothing.
  if (handler) b->AddListener(std::move(handler));
  return b;
}

// Holds only while the label is the first child, so anything else put on a button must be added
// after it.
eng::Text* ButtonLabel(eng::Button* button) { return button->gameObject()->child(0)->GetComponent<eng::Text>(); }

eng::ScrollView* MakeScrollView(eng::GameObject* parent, const UiRect& rect, float contentHeight,
                                const std::string& name) {
  // A clear background (never drawn), so the whole view catches drags and the wheel.
  eng::Image* view = MakePanel(parent, rect, eng::Color::clear(), name);
  // Anchored along the view's top edge with a top pivot, so a taller content grows downwards; a
  // width of 0 means the view's own width.
  UiRect c;
  c.anchorMin = {0, 1};
  c.anchorMax = {1, 1};
  c.pivot = {0.5f, 1};
  c.size = {0, contentHeight};
  eng::RectTransform* content = MakeNode(view->gameObject(), c, "Content");
  auto* sv = view->gameObject()->AddComponent<eng::ScrollView>();
  sv->content = content;
  sv->horizontal = false;
  return sv;
}

eng::GameObject* MakeListRow(eng::GameObject* list, int index, float height, std::function<void()> handler,
                             eng::Color colour, const std::string& name) {
  UiRect r;
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  // Row 3 of 30-unit rows starts 90 below the top and ends at 120. The list itself does not grow,
  // so the caller must make it tall enough.
  r.position = {0, -height * static_cast<float>(index)};
  r.size = {0, height};
  eng::Image* row = MakePanel(list, r, colour, name.empty() ? "Row" + std::to_string(index) : name);
  if (handler) row->gameObject()->AddComponent<eng::Button>()->AddListener(std::move(handler));
  return row->gameObject();
}

eng::Slider* MakeSlider(eng::GameObject* parent, const UiRect& rect, float minValue, float maxValue,
                        bool wholeNumbers, float value, const std::string& name) {
  eng::GameObject* go = NewUiObject(parent, rect, name);
  // The track takes the middle half of the height: in a slider 40 units tall it runs from 10 to
  // 30.
  UiRect track = UiRect::Fill();
  track.anchorMin = {0, 0.25f};
  track.anchorMax = {1, 0.75f};
  MakePanel(go, track, UiColours::kSliderBack, "Background");
  eng::Image* fill = MakePanel(go, track, UiColours::kSliderFill, "Fill");
  fill->raycastTarget = false;
  UiRect knob;
  knob.anchorMin = {0, 0};
  knob.anchorMax = {0, 1};
  knob.size = {20, 0};
  eng::Image* handle = MakePanel(go, knob, UiColours::kSliderHandle, "Handle");
  handle->raycastTarget = false;
  // The whole slider's rectangle catches the pointer, not just the track.
  go->AddComponent<eng::Image>()->color = eng::Color::clear();
  // The limits, the rounding and both rectangles are set before the value; set sooner, it would
  // meet the default limits and have no fill or handle to move.
  auto* s = go->AddComponent<eng::Slider>();
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->wholeNumbers = wholeNumbers;
  s->fillRect = fill->GetComponent<eng::RectTransform>();
  s->handleRect = handle->GetComponent<eng::RectTransform>();
  s->SetValueWithoutNotify(value);
  return s;
}

eng::SpritePtr MakeRoundSprite(const std::string& name, int size, const RoundShape& shape) {
  auto tex = std::make_shared<eng::Texture2D>(size, size);
  tex->name = name;
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, hence the 0.5. For size 16 the radius is 8: pixel (0, 7)
      // lies about 7.52 out and gets an alpha near 0.48 with a soft edge of 1, while the corner
      // pixel, 10.6 out, is clear.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      // `softEdge` is a divisor, so it must be above 0.
      float a = std::clamp((r - d) / shape.softEdge, 0.0f, 1.0f);
      // The smaller alpha wins, so the outer fade stays. With radius 16 and a ring of 3, the
      // inside is clear up to 13 and solid from 14; this inner fade is one pixel wide whatever
      // `softEdge` is.
      if (shape.ringWidth > 0) a = std::min(a, std::clamp(d - (r - shape.ringWidth), 0.0f, 1.0f));
      // The rim changes the colour only, in one hard step, and leaves the alpha alone: with radius
      // 16 and a rim of 2, pixels farther out than 14 are darkened.
      const float shade = shape.rimWidth > 0 && d > r - shape.rimWidth ? shape.rimShade : 1.0f;
      tex->SetPixel(x, y, eng::Color{shade, shade, shade, a});
    }
  return eng::Sprite::FromTexture(tex);
}

}  // namespace scenes
