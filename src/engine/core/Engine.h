#pragma once
// One running game: its services, the shared world, the loaded scene and the
// frame loop. Several engines may live in one process (tests run two side by
// side); nothing here is global except the log.
//
// One frame (Frame), in this order and no other (tests/core/FrameOrder_test
// walks all of it). Services run each of their passes in ServiceOrder, scene
// systems in SystemOrder (Scene.h), never in the order they were added:
//   1. Input: services poll their devices; scene systems gather pointer events.
//   2. Start of every component enabled since the last frame, in enabling order.
//   3. Fixed steps from the scaled-time accumulator (none at time scale 0, at
//      most 5 a frame); per step: FixedUpdate of enabled components, then each
//      scene system's FixedStep (the physics step and its contact callbacks).
//      Throughout a step, time() reads that step's own time (see Time.h).
//   4. Update of enabled components in creation order; then systems' AfterUpdate
//      (UI clicks and drags are dispatched here).
//   5. Timed sequences whose wait has ended resume (then animation sampling).
//   6. LateUpdate (cameras).
//   7. Render (skipped headless); deferred destroys; a requested scene load
//      takes effect; the save store commits if anything changed.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Store.h"
#include "engine/core/Time.h"

namespace eng {

// Where a service stands in the frame's service passes (PollInput, Render,
// Shutdown, destruction): lower first, services of one order in the order
// they were added. Fixed here, so start-up code never decides the frame order
// by the order it adds services.
enum class ServiceOrder : int {
  Platform = 100,  // the application and its stand-ins
  Audio = 200,
  Renderer = 300,  // draws the frame
  Present = 400,   // shows the drawn frame (the window), and reads its events
  Game = 1000,     // services of the game and of tests
};

// A process-level service of an engine module (window, renderer, audio...).
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual ServiceOrder order() const { return ServiceOrder::Game; }
  virtual void PollInput(Input& /*input*/) {}  // step 1
  virtual void Render(Scene& /*scene*/) {}     // step 7
  // True for a renderer that draws nothing (the headless null renderer).
  virtual bool drawsNothing() const { return false; }
  virtual void Shutdown() {}
};

class Engine {
 public:
  // A null store means an in-memory one (nothing persists).
  explicit Engine(std::unique_ptr<Store> store = nullptr, std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  Store& store() { return *store_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  Scene& activeScene() { return *active_; }
  Scene& sharedWorld() { return *shared_; }
  // Time spent in each phase of the frame; off unless a benchmark enables it.
  FramePhases& phases() { return phases_; }

  // Adds a service; the engine owns it. Services run in ServiceOrder, not in
  // the order they were added. Found again by the type it was added as.
  template <class T>
  T& AddService(std::unique_ptr<T> s) {
    T& ref = *s;
    serviceIndex_[typeid(T)] = s.get();
    InsertService(std::move(s));
    return ref;
  }
  template <class T>
  T* service() const {
    auto it = serviceIndex_.find(typeid(T));
    return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Builds the named scene now (start-up and tests): the old scene is torn
  // down first (it is still the active scene during its OnDisable and
  // OnDestroy), then the builder fills the new one. Called inside a frame or
  // a scene switch (from a callback, a handler, a builder), it is deferred to
  // the end of the frame exactly like LoadScene. Returns false (and logs)
  // when the name is not registered.
  bool LoadSceneNow(std::string_view name);
  // Requests a scene switch at the end of the current frame.
  bool LoadScene(std::string_view name) { return scenes_.LoadScene(name); }

  void Frame(double unscaledDeltaSeconds);
  void RunFrames(int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames && !quitRequested(); ++i) Frame(dt);
  }

  // True when the renderer draws nothing (headless runs): what only shows
  // on screen (the pose of a drawn limb, a net's cloth) need not be worked
  // out. False without any renderer, so engine tests see everything.
  bool nothingDrawn() const { return nothingDrawn_; }

  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_ || input_.quitRequested(); }
  // Tears the loaded scene down (OnDisable, OnDestroy), then commits the
  // store (so what those callbacks saved is kept) and shuts services down.
  // The destructor calls it too. Call it outside a frame.
  void Shutdown();

 private:
  void SwitchScene(const std::string& name);
  void InsertService(std::unique_ptr<EngineService> s);
  // Calls f on each of the scene's systems in frame order. A copy of the list:
  // a handler may make a system (which joins from the next pass).
  template <class F>
  void EachSystem(Scene& scene, F f);

  Time time_;
  FramePhases phases_;
  Random random_;
  Input input_;
  std::unique_ptr<Store> store_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineService>> services_;
  std::unordered_map<std::type_index, EngineService*> serviceIndex_;
  std::vector<SceneSystem*> passSystems_;  // EachSystem's copy, kept for its capacity
  std::unique_ptr<Scene> shared_;
  std::unique_ptr<Scene> active_;
  bool nothingDrawn_ = false;
  bool quit_ = false;
  bool shutDown_ = false;
  bool inFrame_ = false;    // between the start of Frame and the scene switch at its end
  bool switching_ = false;  // inside SwitchScene
  bool commitFailing_ = false;
};

}  // namespace eng
