#pragma once
// A small world for the instant replay: a manager with the `Replayer`
// (created first, as in the match scene) and bodies with a `Recorder`, each
// walked one unit along x per physics step by a mover of its own; a body
// may carry an animator with a tiny controller ("idle" and "run" with a
// crossfade between them on "speed", "kick" played by hand, all held while
// "replay" is set). One frame of 0.02 s is one physics step.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "matchflow/Recorder.h"
#include "matchflow/Replayer.h"

namespace replaytest {

// Walks its object one unit along +x and turns it 3° each physics step.
class Walker : public eng::Component {
 public:
  ENG_COMPONENT(Walker)
  void FixedUpdate() override {
    eng::Transform* t = transform();
    t->SetPosition(t->position() + eng::Vector3{1, 0, 0});
    t->SetRotation(t->rotation() * eng::Quaternion::Euler(0, 3, 0));
  }
};

inline eng::ControllerPtr TinyController() {
  const char* clips = R"({"clips": [
    {"name": "idle", "length": 1.0, "loop": true,
     "tracks": [{"path": "Arm", "rotation": [{"t": 0, "euler": [0, 0, 0]}, {"t": 1.0, "euler": [0, 0, 10]}]}]},
    {"name": "run", "length": 0.5, "loop": true,
     "tracks": [{"path": "Arm", "rotation": [{"t": 0, "euler": [40, 0, 0]}, {"t": 0.5, "euler": [60, 0, 0]}]}]},
    {"name": "kick", "length": 0.8,
     "tracks": [{"path": "Arm", "rotation": [{"t": 0, "euler": [0, 90, 0]}, {"t": 0.8, "euler": [0, 120, 0]}]}]}]})";
  const char* controller = R"({"clipFiles": ["tiny.clips.json"],
    "parameters": [{"name": "speed", "type": "float", "default": 0},
                   {"name": "replay", "type": "bool", "default": false}],
    "entry": "idle",
    "states": [{"name": "idle", "clip": "idle"}, {"name": "run", "clip": "run"}, {"name": "kick", "clip": "kick"}],
    "transitions": [
      {"from": "idle", "to": "run", "duration": 0.3,
       "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 1},
                      {"parameter": "replay", "mode": "false"}]},
      {"from": "run", "to": "idle", "duration": 0.3,
       "conditions": [{"parameter": "speed", "mode": "less", "threshold": 0.5},
                      {"parameter": "replay", "mode": "false"}]}]})";
  const eng::ClipSetPtr set = eng::AnimationLoader::ParseClipFile(clips);
  return eng::AnimationLoader::ParseController(controller, "tiny.json", [set](const std::string&) { return set; });
}

class Rig {
 public:
  Rig() { replay = scene.CreateGameObject("Manager")->AddComponent<Replayer>(); }
  // A walking body with a recorder (and an animator when `animated`),
  // registered at the next frame's start, like every recorder.
  Recorder* Body(const char* name, bool animated = false, bool dungGame = false) {
    eng::GameObject* go = scene.CreateGameObject(name);
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    go->AddComponent<Walker>();
    auto* rec = go->AddComponent<Recorder>();
    rec->dungGame = dungGame;
    if (animated) {
      eng::GameObject* model = scene.CreateGameObject("Model", go);
      scene.CreateGameObject("Arm", model);
      auto* a = model->AddComponent<eng::Animator>();
      a->SetController(TinyController());
      rec->animsyon = a;
      rec->Rotati = model;
    }
    return rec;
  }
  void Steps(int n) { engine.RunFrames(n, eng::Time::kFixedDeltaSeconds); }
  // Every walker on or off (a replay switches the real logic off itself).
  void Walk(bool on) {
    for (Walker* w : scene.FindObjectsOfType<Walker>()) w->SetEnabled(on);
  }
  static float x(const Recorder* r) { return r->transform()->position().x; }

  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  Replayer* replay = nullptr;
};

class World : public ::testing::Test, public Rig {};

}  // namespace replaytest
