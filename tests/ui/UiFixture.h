#pragma once
// A headless engine with one canvas, a screen size the test controls and
// pointer input fed at the point of the frame where a platform would feed it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// Applies queued input changes in PollInput, so edges survive into the frame.
class FeedInput : public eng::EngineService {
 public:
  std::vector<std::function<void(eng::Input&)>> pending;
  void PollInput(eng::Input& in) override {
    for (auto& f : pending) f(in);
    pending.clear();
  }
};

// Records every pointer callback as "<tag>.<Kind>" and keeps the last event.
class PointerProbe : public eng::Component {
 public:
  ENG_COMPONENT(PointerProbe)
  std::vector<std::string>* journal = nullptr;
  std::string tag = "probe";
  eng::PointerEvent last;
  std::function<void(PointerProbe&, const eng::PointerEvent&)> onDrag;

  void OnPointerDown(const eng::PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(const eng::PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(const eng::PointerEvent& e) override { Note("Click", e); }
  void OnBeginDrag(const eng::PointerEvent& e) override { Note("BeginDrag", e); }
  void OnDrag(const eng::PointerEvent& e) override {
    Note("Drag", e);
    if (onDrag) onDrag(*this, e);
  }
  void OnEndDrag(const eng::PointerEvent& e) override { Note("EndDrag", e); }
  void OnScroll(const eng::PointerEvent& e) override { Note("Scroll", e); }

 private:
  void Note(const char* kind, const eng::PointerEvent& e) {
    last = e;
    if (journal) journal->push_back(tag + "." + kind);
  }
};

// Takes clicks only, so drags pass it by.
class ClickOnly : public eng::Component {
 public:
  ENG_COMPONENT(ClickOnly)
  std::vector<std::string>* journal = nullptr;
  void OnPointerClick(const eng::PointerEvent&) override {
    if (journal) journal->push_back("clickOnly.Click");
  }
};

class UiFixture {
 public:
  explicit UiFixture(int width = 1280, int height = 720) {
    renderer = &engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>());
    renderer->SetScreenSize(width, height);
    feed = &engine.AddService(std::make_unique<FeedInput>());
    canvasObject = scene().CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<eng::Canvas>();
  }

  eng::Scene& scene() { return engine.activeScene(); }
  eng::UiSystem& ui() { return scene().System<eng::UiSystem>(); }

  // A fixed-size box anchored at `anchor` (pivot there too), with an Image
  // unless `withImage` is false.
  eng::GameObject* Box(eng::GameObject* parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 pos,
                       eng::Vector2 size, bool withImage = true) {
    eng::GameObject* go = scene().CreateGameObject(name, parent ? parent : canvasObject);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->Place(anchor, anchor, size, pos);
    if (withImage) go->AddComponent<eng::Image>();
    return go;
  }

  void Frame() { engine.Frame(1.0 / 60.0); }
  void Queue(std::function<void(eng::Input&)> f) { feed->pending.push_back(std::move(f)); }

  void MouseTo(eng::Vector2 p) {
    Queue([p](eng::Input& in) { in.SetMousePosition(p); });
    Frame();
  }
  void MouseDown(eng::Vector2 p) {
    Queue([p](eng::Input& in) {
      in.SetMousePosition(p);
      in.SetMouseButton(true);
    });
    Frame();
  }
  void MouseUp(eng::Vector2 p) {
    Queue([p](eng::Input& in) {
      in.SetMousePosition(p);
      in.SetMouseButton(false);
    });
    Frame();
  }
  void Click(eng::Vector2 p) {
    MouseDown(p);
    MouseUp(p);
  }
  // Press at `from`, move in `steps` frames to `to`, release there.
  void Drag(eng::Vector2 from, eng::Vector2 to, int steps = 4) {
    MouseDown(from);
    for (int i = 1; i <= steps; ++i) MouseTo(from + (to - from) * (static_cast<float>(i) / steps));
    MouseUp(to);
  }
  void Wheel(eng::Vector2 at, eng::Vector2 notches) {
    Queue([at, notches](eng::Input& in) {
      in.SetMousePosition(at);
      in.AddScroll(notches);
    });
    Frame();
  }

  eng::Engine engine;
  eng::Renderer* renderer = nullptr;
  FeedInput* feed = nullptr;
  eng::GameObject* canvasObject = nullptr;
  eng::Canvas* canvas = nullptr;
};

}  // namespace uitest
