#pragma once
// The touch controls' pointer inputs, on the panel's widgets: the joystick's
// base hands its presses and drags to `Controll`, each button its press and
// release to the handler of its kind. Both hold a reference to the controls
// inside the same template, so a cloned panel drives its own controls.

#include "engine/core/Component.h"
#include "match/Controll.h"

// On the joystick's base: a press is handled as a drag.
class ControllStick : public eng::Component {
 public:
  ENG_COMPONENT(ControllStick)

  eng::Ref<Controll> controls;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(controls);
  }

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnBeginDrag(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
};

// On a button: press and release call the pair of handlers of its kind.
class ControllButton : public eng::Component {
 public:
  ENG_COMPONENT(ControllButton)

  enum Kind { Pass = 0, LongPass = 1, Shot = 2 };

  eng::Ref<Controll> controls;
  int kind = Pass;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(controls, kind);
  }

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
};
