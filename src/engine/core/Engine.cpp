#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

template <class F>
void Engine::EachSystem(Scene& scene, F f) {
  passSystems_.clear();
  for (const auto& s : scene.systems()) passSystems_.push_back(s.get());
  for (SceneSystem* s : passSystems_) f(*s);
}

void Engine::InsertService(std::unique_ptr<EngineService> s) {
  nothingDrawn_ = nothingDrawn_ || s->drawsNothing();
  const ServiceOrder order = s->order();
  auto at = std::upper_bound(services_.begin(), services_.end(), order,
                             [](ServiceOrder o, const std::unique_ptr<EngineService>& x) { return o < x->order(); });
  services_.insert(at, std::move(s));
}

Engine::Engine(std::unique_ptr<Store> store, std::uint64_t seed)
    : random_(seed), store_(store ? std::move(store) : std::make_unique<Store>()) {
  shared_ = std::make_unique<Scene>(*this, "SharedWorld", /*runsCallbacks=*/false);
  active_ = std::make_unique<Scene>(*this, "Empty");
}

Engine::~Engine() {
  Shutdown();
  // The loaded scene may still hold references into the shared world.
  active_->Clear();
  active_.reset();
  shared_.reset();
  services_.clear();
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // The scene goes first, while it still answers as the active one: its
  // OnDisable and OnDestroy may save something, which the commit must see.
  active_->Clear();
  if (!store_->Commit()) Log::Error("store: the final commit failed; the last changes are not saved");
  for (auto& s : services_) s->Shutdown();
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!scenes_.Has(name)) {
    Log::Error("scene \"" + std::string(name) + "\" is not registered; staying on the current scene");
    return false;
  }
  // Inside a frame (or a switch) the running scene must not be freed under
  // its own pass: the request waits for the end of the frame like LoadScene.
  if (inFrame_ || switching_) return scenes_.LoadScene(name);
  SwitchScene(std::string(name));
  return true;
}

void Engine::SwitchScene(const std::string& name) {
  switching_ = true;
  // The old scene goes completely before the new one is built, and stays the
  // active scene while its OnDisable and OnDestroy run.
  active_->Clear();
  active_ = std::make_unique<Scene>(*this, name);
  const SceneBuilder* b = scenes_.Find(name);
  active_->BeginBatch();
  (*b)(*active_);
  active_->EndBatch();
  switching_ = false;
}

void Engine::Frame(double dt) {
  Scene& scene = *active_;
  inFrame_ = true;
  time_.BeginFrame(dt);
  phases_.BeginFrame();

  // 1. Input. Edges fed since the last frame (by the platform here, or by a
  // test between frames) are seen by this whole frame.
  for (auto& s : services_) s->PollInput(input_);
  EachSystem(scene, [](SceneSystem& s) { s.BeginFrame(); });

  // 2. Start.
  scene.RunStarts();
  phases_.Lap(FramePhase::Input);

  // 3. Fixed steps.
  int steps = time_.TakeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    time_.SetInFixedStep(true);
    scene.RunFixedUpdate();
    phases_.Lap(FramePhase::FixedUpdate);
    EachSystem(scene, [](SceneSystem& s) { s.FixedStep(Time::kFixedDeltaTime); });
    phases_.Lap(FramePhase::Physics);
    time_.SetInFixedStep(false);
  }

  // 4. Update, then UI events.
  scene.RunUpdate();
  EachSystem(scene, [](SceneSystem& s) { s.AfterUpdate(); });
  phases_.Lap(FramePhase::Update);

  // 5. Timed sequences.
  scene.routines().ResumeDue();
  phases_.Lap(FramePhase::Routines);
  EachSystem(scene, [](SceneSystem& s) { s.BeforeLateUpdate(); });
  phases_.Lap(FramePhase::Animation);

  // 6. LateUpdate.
  scene.RunLateUpdate();
  EachSystem(scene, [](SceneSystem& s) { s.EndFrame(); });
  phases_.Lap(FramePhase::LateUpdate);

  // 7. Render, destroys, scene switch, store.
  for (auto& s : services_) s->Render(scene);
  scene.ProcessDestroys();
  shared_->ProcessDestroys();
  inFrame_ = false;
  if (auto next = scenes_.TakePending()) SwitchScene(*next);
  if (store_->dirty()) {
    // One line per run of failures, not one per frame: the store keeps the
    // changes pending and retries every frame.
    bool ok = store_->Commit();
    if (!ok && !commitFailing_) Log::Error("store: commit failed; changes stay pending and are retried each frame");
    if (ok && commitFailing_) Log::Info("store: commits succeed again");
    commitFailing_ = !ok;
  }
  input_.BeginFrame();  // this frame's edges are spent
  phases_.Lap(FramePhase::Rest);
}

}  // namespace eng
