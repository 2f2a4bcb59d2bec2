#pragma once
// The UI of one scene: canvases, pointer events and the overlay draw list.
// Created on first use (`scene.System<UiSystem>()`), which every Canvas,
// Button and ScrollView does when it is enabled.
//
// Frame points (see Engine.h):
// - BeginFrame: canvases take the screen size (the Renderer service's, else
//   the last size drawn at, else 1280×720); every pointer of eng::Input (the
//   mouse and each touch) and the wheel are read and raycast. The mouse's
//   hover serves only the buttons' looks: a mouse never moved from the
//   origin nor pressed (headless) hovers nothing; with no button shown it is not
//   raycast unless pressed (a button shown later in the frame gets its look
//   from a raycast at EndFrame).
// - AfterUpdate: events are dispatched, in pointer order (mouse first).
// - EndFrame: button looks are refreshed.
// - BuildOverlay (the renderer, after EndFrame): the draw list; headless runs
//   never draw, and layout and events work the same.
// Nothing here reads scaled time, so the UI works at time scale 0.
//
// Raycasts find the topmost raycast-target graphic under the point: canvases
// from the highest sorting order down, and within one the last drawn first.
// Inactive objects, disabled graphics, disabled canvases and points outside a
// scroll view's viewport are passed over.
//
// Dispatch: starting at the hit object and going up its parents, an event
// goes to the first object with an enabled component that takes that kind
// (overrides the callback; see PointerHandlers.h), and there to every such
// component in order. Per press:
//   down → (pointer moved `kDragThreshold` reference units: begin-drag, drag
//   each frame it moves) → up → click → end-drag.
// Up goes to whoever took the down. A click happens when the press ends over
// the object that would take a click there and did not become a drag. When a
// drag starts on an object other than the one that took the down (a button
// in a scroll view), that object gets its up at once. Events never reach an
// object that has been deactivated or destroyed since. A touch that vanishes
// while held is released where it was last seen.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Button;
class Canvas;
class Graphic;
class ScrollView;

class UiSystem : public SceneSystem, public Overlay2D {
 public:
  // In reference-canvas units (at 720 lines, screen pixels): beyond a finger's
  // jitter on a tap, small enough that a drag feels immediate.
  static constexpr float kDragThreshold = 10.0f;

  explicit UiSystem(Scene& scene);
  SystemOrder order() const override { return SystemOrder::Ui; }
  ~UiSystem() override;

  Scene& scene() const { return scene_; }
  FontCache& fonts() { return fonts_; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

  // Topmost raycast target under a screen point now; null when none.
  GameObject* Raycast(Vector2 screenPoint);
  // Root canvases in drawing order.
  std::vector<Canvas*> rootCanvases() const;

  void BeginFrame() override;
  void AfterUpdate() override;
  void EndFrame() override;
  void BuildOverlay(DrawList2D& out, int screenWidth, int screenHeight) override;

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(Button* b);
  void Unregister(Button* b);
  void Register(ScrollView* s);
  void Unregister(ScrollView* s);

 private:
  struct DrawItem {
    Graphic* graphic = nullptr;
    RectTransform* rectTransform = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;  // rectTransform->rect(), laid out top-down while collecting
    bool clipped = false;
    Rect clip;  // screen pixels
  };
  struct Sample {  // one pointer as read in BeginFrame
    int id = -1;
    Vector2 position;
    bool press = false, release = false;
    Ref<GameObject> hit;
  };
  struct PointerState {
    bool down = false;
    bool dragging = false;
    bool clickable = false;
    Vector2 pressPosition, lastPosition;
    Ref<GameObject> pressTarget, clickTarget, dragTarget;
  };

  // One canvas's subtree in drawing order, with the parts the layout reads,
  // kept while the scene's structure stands (no component or object came or
  // went, nothing changed parent): the walk then needs no type lookups.
  struct Node {
    GameObject* go = nullptr;
    RectTransform* rectTransform = nullptr;
    std::uint32_t firstGraphic = 0, graphicCount = 0;
    std::uint32_t end = 0;  // one past this node's subtree
  };
  struct Tree {
    const GameObject* root = nullptr;
    std::vector<Node> nodes;
    std::vector<Graphic*> graphics;
  };

  void SetScreenSize(int w, int h);
  void RootCanvases(std::vector<Canvas*>& out) const;
  void Collect(std::vector<DrawItem>& out);
  const Tree& TreeOf(GameObject* root);
  static void AddToTree(Tree& t, GameObject* go);
  std::uint32_t CollectNode(const Tree& t, std::uint32_t i, Canvas* canvas, bool clipped, Rect clip,
                            Vector2 parentSize, std::vector<DrawItem>& out) const;
  GameObject* RaycastIn(const std::vector<DrawItem>& items, Vector2 screenPoint) const;
  GameObject* FindTarget(GameObject* from, PointerEventKind kind) const;
  GameObject* FindDragTarget(GameObject* from) const;
  void Send(GameObject* target, PointerEventKind kind, PointerEvent e) const;
  void Dispatch(const Sample& s);

  Scene& scene_;
  FontCache fonts_;
  int screenW_ = 1280, screenH_ = 720;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Button>> buttons_;
  std::vector<Ref<ScrollView>> scrollViews_;
  std::vector<DrawItem> items_;  // scratch, rebuilt when needed and read before anything can move
  std::vector<Tree> trees_;      // of the root canvases, for structureVersion_
  std::uint64_t structureVersion_ = ~std::uint64_t{0};
  // Per-frame scratch lists, kept so that a frame allocates nothing.
  std::vector<Canvas*> roots_;
  std::vector<GameObject*> viewports_;
  std::vector<int> seenPointers_;
  std::vector<Sample> samples_;
  std::map<int, PointerState> pointers_;
  bool AnyButton() const;
  Ref<GameObject> hover_;  // the mouse's hit this frame
  bool hoverSkipped_ = false;  // no button was shown when the frame began, so hover_ was not looked up
  Vector2 hoverPosition_;
  bool mouseSeen_ = false;  // the mouse has left the origin or been pressed
  Vector2 scrollDelta_, scrollPosition_;
  Ref<GameObject> scrollHit_;
};

}  // namespace eng
