#pragma once
// The root of a UI: everything below a Canvas's object is laid out, drawn and
// hit-tested by the scene's UiSystem.
//
// Scaling: the reference resolution always fits inside the canvas. The scale
// is the smaller of window width / reference width and window height /
// reference height, so a window wider than the reference's aspect gets a
// canvas `referenceResolution.y` units tall and wider than the reference, and
// a narrower one (4:3, 800×600) a canvas `referenceResolution.x` units wide
// and taller: a layout made for the reference is whole and inside the window
// at any shape. At 1280×720 one unit is one pixel, at 1920×1080 1.5 pixels,
// at 800×600 0.625 (a canvas of 1280×960 units).
// Canvas units are also the world units of every object on the canvas: the
// origin is the canvas's bottom-left corner, and the canvas object itself
// sits at the centre with its pivot there (the canvas owns its object's
// RectTransform geometry and position; anything set on them is overwritten).
//
// Canvases draw in `sortingOrder` (higher on top), ties in creation order;
// within a canvas later siblings draw on top of earlier ones. A disabled
// Canvas, or one on an inactive object, is neither drawn nor hit. A Canvas
// below another canvas is laid out and drawn as part of the outer one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas : public Component {
 public:
  ENG_COMPONENT(Canvas)

  Vector2 referenceResolution{1280.0f, 720.0f};
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Canvas size in units.
  Vector2 size() const;
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(referenceResolution, sortingOrder);
  }

 private:
  friend class UiSystem;
  // Resizes to a screen, keeping every anchored position below.
  void ApplyScreenSize(int width, int height);
  float referenceHeight() const;
  float referenceWidth() const;
  int screenW_ = 1280, screenH_ = 720;
};

// The outermost canvas on `go` or above it (the one that lays it out and
// draws it); null when none.
Canvas* OutermostCanvas(const GameObject* go);

}  // namespace eng
