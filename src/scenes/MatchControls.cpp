// The touch controls' template: a canvas with the controls component, the
// panel `ConTr` (0 the joystick's base with its knob, 1 the pass button, 2
// the long-pass button, 3 the shot button: the penalty hides 1 and 2) and
// the power bar `Luc` (its child 0 the fill, scaled across from the left).
// The side clones it for the user's side.

#include <string>

#include "match/Controll.h"
#include "match/ControllInput.h"
#include "scenes/MatchSceneParts.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Vector2;

// Above the match's own screens (score, banners), below the pause menu.
constexpr int kControlsOrder = 20;
constexpr float kStickSize = 230.0f, kKnobSize = 96.0f;
constexpr Vector2 kStickAt{175.0f, 175.0f};  // from the bottom-left corner
constexpr float kButtonSize = 124.0f;
constexpr float kBarWidth = 90.0f, kBarHeight = 12.0f;

eng::Image* Round(eng::GameObject* parent, const UiRect& rect, const eng::SpritePtr& disc, eng::Color c,
                  const std::string& name) {
  return MakeImage(parent, rect, disc, c, name);
}

ControllButton* ActionButton(eng::GameObject* panel, Vector2 fromCorner, const char* label, int kind,
                             const eng::SpritePtr& disc, Controll* controls) {
  const UiRect at = UiRect::At({1, 0}, {-fromCorner.x, fromCorner.y}, {kButtonSize, kButtonSize});
  eng::Image* face = Round(panel, at, disc, {0.12f, 0.30f, 0.55f, 0.72f}, label);
  MakeLabel(face->gameObject(), UiRect::Fill(10), label, 20, {1, 1, 1, 0.95f}, eng::TextAnchor::MiddleCenter, "Text");
  face->gameObject()->AddComponent<eng::Button>();  // only its pressed look: the calls go through ControllButton
  auto* b = face->gameObject()->AddComponent<ControllButton>();
  b->controls = controls;
  b->kind = kind;
  return b;
}

}  // namespace

eng::GameObject* BuildTouchControls(MatchBuild& b) {
  eng::Canvas* canvas = MakeCanvas(b.scene, "Controls", kControlsOrder);
  eng::GameObject* root = canvas->gameObject();
  auto* controls = root->AddComponent<Controll>();
  // Tinted, one disc is the stick's base, its knob and the round buttons.
  const eng::SpritePtr disc = MakeRoundSprite("ControlDisc", 128, {.softEdge = 1.5f});

  eng::GameObject* panel = MakeNode(root, UiRect::Fill(), "ConTr")->gameObject();
  // Pivot at the centre: the stick's deflection is measured from there.
  UiRect stick = UiRect::At({0, 0}, kStickAt, {kStickSize, kStickSize});
  stick.pivot = {0.5f, 0.5f};
  eng::Image* base = Round(panel, stick, disc, {1, 1, 1, 0.22f}, "Stick");
  Round(base->gameObject(), UiRect::At({0.5f, 0.5f}, {}, {kKnobSize, kKnobSize}), disc, {1, 1, 1, 0.55f}, "Knob");
  base->gameObject()->AddComponent<ControllStick>()->controls = controls;
  ActionButton(panel, {330, 100}, "PASS\nchase", ControllButton::Pass, disc, controls);
  ActionButton(panel, {205, 230}, "LONG\nswitch", ControllButton::LongPass, disc, controls);
  ActionButton(panel, {105, 100}, "SHOOT\ntackle", ControllButton::Shot, disc, controls);

  UiRect barAt = UiRect::At({0, 0}, {}, {kBarWidth, kBarHeight});
  barAt.pivot = {0.5f, 0.5f};  // centred under the player's feet
  eng::Image* bar = MakePanel(root, barAt, {0.08f, 0.08f, 0.1f, 0.8f}, "Luc");
  UiRect fill = UiRect::Fill(2);
  fill.pivot = {0, 0.5f};
  MakePanel(bar->gameObject(), fill, {1.0f, 0.78f, 0.15f, 1}, "Fill");
  bar->gameObject()->SetActive(false);

  controls->bgImg = base;
  controls->ConTr = panel;
  controls->Luc = bar->gameObject();
  root->SetActive(false);
  return root;
}

}  // namespace scenes
