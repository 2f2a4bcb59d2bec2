// One frame of every kind of work, written into one journal, against the
// frame order the engine promises (Engine.h): input, Start, fixed steps (each:
// FixedUpdate, the physics step, its contacts, later systems), Update, UI
// events, routines, LateUpdate, render, deferred destroys, the scene load.
// A destroy is requested from a contact handler and the scene load from a
// click handler; the services and systems are made in the wrong order on
// purpose, so only their declared order can put them right.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace {

using Journal = std::vector<std::string>;
using eng::Vector2;
using eng::Vector3;

// Physics steps taken so far in the probe's scene ("-" before the world exists).
std::string Steps(eng::Scene& s) {
  auto* w = s.FindSystem<eng::PhysicsWorld>();
  return w ? std::to_string(w->stepCount()) : "-";
}

// Writes its lifecycle and frame callbacks, fixed steps with the step count.
class FrameProbe : public eng::Component {
 public:
  ENG_COMPONENT(FrameProbe)
  Journal* journal = nullptr;
  std::string tag;
  std::function<void(FrameProbe&)> onUpdate;
  void Fields(eng::FieldVisitor& v) override { v(journal, tag); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate@" + Steps(scene())); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) {
    if (journal) journal->push_back(tag + "." + what);
  }
  eng::Routine ResumeNextFrame() {
    co_await eng::NextFrame();
    Note("routine resumed");
  }
};

// Writes trigger contacts with the step count.
class ContactProbe : public eng::Component {
 public:
  ENG_COMPONENT(ContactProbe)
  Journal* journal = nullptr;
  std::string tag;
  std::function<void()> onEnter;
  void OnTriggerEnter(eng::Collider&) override {
    Note("TriggerEnter");
    if (onEnter) onEnter();
  }
  void OnTriggerStay(eng::Collider&) override { Note("TriggerStay"); }
  void Note(const std::string& what) { journal->push_back(tag + "." + what + "@" + Steps(scene())); }
};

class ButtonProbe : public eng::Component {
 public:
  ENG_COMPONENT(ButtonProbe)
  Journal* journal = nullptr;
  std::function<void()> onClick;
  void OnPointerDown(const eng::PointerEvent&) override { journal->push_back("button.Down"); }
  void OnPointerUp(const eng::PointerEvent&) override { journal->push_back("button.Up"); }
  void OnPointerClick(const eng::PointerEvent&) override {
    journal->push_back("button.Click");
    if (onClick) onClick();
  }
};

// A game system: its fixed step comes after the physics step, whenever it was made.
class StepWatcher : public eng::SceneSystem {
 public:
  explicit StepWatcher(eng::Scene& s) : scene_(s) {}
  void FixedStep(float) override {
    if (journal) journal->push_back("system.FixedStep@" + Steps(scene_));
  }
  Journal* journal = nullptr;

 private:
  eng::Scene& scene_;
};

// A service writing its input poll and render, which also feeds queued input.
class Recorder : public eng::EngineService {
 public:
  Recorder(Journal& j, std::string name, eng::ServiceOrder order) : journal_(j), name_(std::move(name)), order_(order) {}
  eng::ServiceOrder order() const override { return order_; }
  void PollInput(eng::Input& in) override {
    journal_.push_back(name_ + ".input");
    if (feed) feed(in);
    feed = nullptr;
  }
  void Render(eng::Scene&) override { journal_.push_back(name_ + ".render"); }
  std::function<void(eng::Input&)> feed;

 private:
  Journal& journal_;
  std::string name_;
  eng::ServiceOrder order_;
};

TEST(FrameOrder, TheWholeFrameRunsInTheOrderTheEnginePromises) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  eng::Engine e;
  // Added the wrong way round: the window presents what the renderer drew.
  auto& window = e.AddService(std::make_unique<Recorder>(j, "window", eng::ServiceOrder::Present));
  e.AddService(std::make_unique<Recorder>(j, "renderer", eng::ServiceOrder::Renderer));
  const Vector2 buttonAt{640, 360};  // the canvas's centre at its reference size
  int frame = 0;

  e.scenes().Register("Match", [&](eng::Scene& s) {
    s.System<StepWatcher>().journal = &j;  // made before the physics world
    auto probe = [&](const std::string& tag) {
      auto* p = s.CreateGameObject(tag)->AddComponent<FrameProbe>();
      p->journal = &j;
      p->tag = tag;
      return p;
    };
    FrameProbe* a = probe("a");
    FrameProbe* victim = probe("victim");
    auto* vol = s.CreateGameObject("vol");
    auto* box = vol->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    auto* volProbe = vol->AddComponent<ContactProbe>();
    volProbe->journal = &j;
    volProbe->tag = "vol";
    volProbe->onEnter = [&s, victim] { s.Destroy(victim->gameObject()); };
    auto* ball = s.CreateGameObject("ball");
    ball->transform()->SetPosition({5, 0, 0});
    ball->AddComponent<eng::Rigidbody>()->useGravity = false;
    ball->AddComponent<eng::SphereCollider>()->radius = 0.1f;
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    ballProbe->journal = &j;
    ballProbe->tag = "ball";
    auto* canvas = s.CreateGameObject("canvas");
    canvas->AddComponent<eng::Canvas>();
    auto* button = s.CreateGameObject("button", canvas);
    button->AddComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    button->AddComponent<eng::Image>();
    auto* clicks = button->AddComponent<ButtonProbe>();
    clicks->journal = &j;
    clicks->onClick = [&e] { e.LoadScene("Next"); };
    // Frame 1 sets up frame 2: the ball moves into the volume, a probe is
    // made (its Start comes next frame), a routine waits for the next frame.
    a->onUpdate = [&frame, ball, probe](FrameProbe& self) {
      if (++frame != 1) return;
      ball->transform()->SetPosition({0, 0, 0});
      probe("late");
      self.StartRoutine(self.ResumeNextFrame());
    };
  });
  e.scenes().Register("Next", [&](eng::Scene& s) {
    auto* p = s.CreateGameObject("next")->AddComponent<FrameProbe>();
    p->journal = &j;
    p->tag = "next";
  });
  ASSERT_TRUE(e.LoadSceneNow("Match"));
  window.feed = [&](eng::Input& in) {
    in.SetMousePosition(buttonAt);
    in.SetMouseButton(true);
  };
  e.Frame(0.02);  // frame 1: one fixed step; the press
  window.feed = [&](eng::Input& in) {
    in.SetMousePosition(buttonAt);
    in.SetMouseButton(false);
  };
  j.clear();
  e.Frame(0.04);  // frame 2: two fixed steps; the release, so a click

  struct Row {
    const char* phase;
    const char* entry;
  };
  const Row want[] = {
      {"1 input, services in their order", "renderer.input"},
      {"1 input", "window.input"},
      {"2 Start of what was enabled last frame", "late.Start"},
      {"3 step 1: FixedUpdate in creation order", "a.FixedUpdate@1"},
      {"3 step 1", "victim.FixedUpdate@1"},
      {"3 step 1", "late.FixedUpdate@1"},
      {"3 step 1: physics step, then contacts, trigger side first", "vol.TriggerEnter@2"},
      {"3 step 1", "ball.TriggerEnter@2"},
      {"3 step 1: game systems after the physics", "system.FixedStep@2"},
      {"3 step 2", "a.FixedUpdate@2"},
      {"3 step 2", "victim.FixedUpdate@2"},
      {"3 step 2", "late.FixedUpdate@2"},
      {"3 step 2", "vol.TriggerStay@3"},
      {"3 step 2", "ball.TriggerStay@3"},
      {"3 step 2", "system.FixedStep@3"},
      {"4 Update in creation order (the victim runs to the frame's end)", "a.Update"},
      {"4 Update", "victim.Update"},
      {"4 Update", "late.Update"},
      {"4 UI events after Update", "button.Up"},
      {"4 UI events", "button.Click"},
      {"5 routines", "a.routine resumed"},
      {"6 LateUpdate", "a.LateUpdate"},
      {"6 LateUpdate", "victim.LateUpdate"},
      {"6 LateUpdate", "late.LateUpdate"},
      {"7 render, services in their order", "renderer.render"},
      {"7 render", "window.render"},
      {"7 deferred destroy", "victim.OnDisable"},
      {"7 deferred destroy", "victim.OnDestroy"},
      {"7 scene load: the old scene goes", "a.OnDisable"},
      {"7 scene load", "late.OnDisable"},
      {"7 scene load", "a.OnDestroy"},
      {"7 scene load", "late.OnDestroy"},
      {"7 scene load: then the new one is built", "next.Awake"},
      {"7 scene load", "next.OnEnable"},
  };
  const size_t n = std::size(want);
  for (size_t i = 0; i < std::max(n, j.size()); ++i) {
    EXPECT_EQ(i < j.size() ? j[i] : "(nothing)", i < n ? want[i].entry : "(nothing)")
        << "entry " << i << ", phase " << (i < n ? want[i].phase : "(none)");
  }
  EXPECT_EQ(e.activeScene().name(), "Next");
}

}  // namespace
