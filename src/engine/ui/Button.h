#pragma once
// A pressable control. Handlers bound to `onClick` run, in the order they
// were added, when a press that began on the button ends on it without having
// turned into a drag; `onPress` runs when a pointer goes down on it and
// `onRelease` when that pointer comes up again (wherever it is by then), so
// hold-to-charge controls can use the pair. A button that is not
// `interactable` calls nothing and shows its disabled look.
//
// Looks: the target image (by default the Image on the same object) is tinted
// by the colour of the current state: disabled, pressed (a pointer that went
// down on it is held), highlighted (the mouse is over it) or normal. The tint
// multiplies the image's own colour. Looks are refreshed once a frame.

#include <set>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Component {
 public:
  ENG_COMPONENT(Button)

  enum class State { Normal, Highlighted, Pressed, Disabled };

  Ref<Image> targetGraphic;  // null: the Image on this object
  bool interactable = true;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  UiEvent<> onClick;
  UiEvent<> onPress;
  UiEvent<> onRelease;

  // Shorthand for onClick.AddListener.
  void AddListener(std::function<void()> handler) { onClick.AddListener(std::move(handler)); }

  State state() const;
  bool isPressed() const { return !pressedBy_.empty(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(targetGraphic, interactable, normalColor, highlightedColor, pressedColor, disabledColor, onClick, onPress,
      onRelease);
  }

 private:
  friend class UiSystem;
  void RefreshLook(bool hovered);
  Image* target() const;
  std::set<int> pressedBy_;  // pointer ids holding it down
  bool hovered_ = false;
};

}  // namespace eng
