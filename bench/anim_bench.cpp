// Animation sampling cost: 30 animators on a 15-bone rig whose controller
// keeps cycling idle -> jog -> run with crossfades, so at any time about half
// of them blend two states. Target: under 0.3 ms a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Parents must come before their children in the table: BuildRig creates bones in this order and
// looks each parent up by its path.
struct BoneSpec {
  const char* path;
  // Peak pitch at amount 1. Cycle scales it, so a thigh's 45 becomes 4.5 in idle, 27 in jog and 45
  // in run.
  float swing;  // degrees
};

// 15 bones: a spine chain, two arms of three, two legs of two.
const BoneSpec kBones[] = {
    {"Hips", 5},
    {"Hips/Spine", 4},
    {"Hips/Spine/Chest", 4},
    {"Hips/Spine/Chest/Neck", 3},
    {"Hips/Spine/Chest/Neck/Head", 3},
    {"Hips/Spine/Chest/LShoulder", 6},
    {"Hips/Spine/Chest/LShoulder/LArm", 40},
    {"Hips/Spine/Chest/LShoulder/LArm/LHand", 10},
    {"Hips/Spine/Chest/RShoulder", 6},
    {"Hips/Spine/Chest/RShoulder/RArm", 40},
    {"Hips/Spine/Chest/RShoulder/RArm/RHand", 10},
    {"Hips/LThigh", 45},
    {"Hips/LThigh/LShin", 50},
    {"Hips/RThigh", 45},
    {"Hips/RThigh/RShin", 50},
};

// A looping cycle: 9 rotation keys per bone, plus a bobbing hip position.
std::string Cycle(const std::string& name, double length, float amount) {
  std::ostringstream s;
  s << "{\"name\": \"" << name << "\", \"length\": " << length << ", \"loop\": true, \"tracks\": [";
  bool firstTrack = true;
  for (const BoneSpec& b : kBones) {
    s << (firstTrack ? "" : ",") << "{\"path\": \"" << b.path << "\", \"rotation\": [";
    firstTrack = false;
    for (int k = 0; k <= 8; ++k) {
      double t = length * k / 8.0;
      // Keys 0 and 8 sit at sine 0 and 2π, so the last pose matches the first and the loop closes
      // without a jump. The peaks fall on keys 2 and 6.
      double a = b.swing * amount * std::sin(2.0 * M_PI * k / 8.0);
      s << (k ? "," : "") << "{\"t\": " << t << ", \"euler\": [" << a << ", " << a * 0.3 << ", 0]}";
    }
    s << "]";
    if (std::string(b.path) == "Hips") {
      s << ", \"position\": [";
      // The cosine runs twice per cycle, one bob for each leg's swing: at amount 1 the height is
      // 0.44 at keys 0, 4 and 8, and 0.40 at keys 2 and 6.
      for (int k = 0; k <= 8; ++k)
        s << (k ? "," : "") << "{\"t\": " << length * k / 8.0 << ", \"v\": [0, "
          << 0.42 + 0.02 * amount * std::cos(4.0 * M_PI * k / 8.0) << ", 0]}";
      s << "]";
    }
    s << "}";
  }
  s << "], \"events\": [{\"name\": \"step\", \"normalizedTime\": 0.5}]}";
  return s.str();
}

eng::ControllerPtr RigController() {
  const std::string clips = "{\"clips\": [" + Cycle("idle", 2.0, 0.1) + "," + Cycle("jog", 0.6, 0.6) + "," +
                            Cycle("run", 0.5, 1.0) + "]}";
  // The states form a ring and no transition names a condition besides its exit time, so the rigs
  // keep moving through it without any input. The clip names must match those passed to Cycle
  // above.
  const std::string ctrl = R"({
    "clipFiles": ["rig.clips.json"],
    "entry": "idle",
    "states": [{"name": "idle", "clip": "idle"}, {"name": "jog", "clip": "jog"}, {"name": "run", "clip": "run"}],
    "transitions": [
      {"from": "idle", "to": "jog", "exitTime": 0.25, "duration": 0.4},
      {"from": "jog", "to": "run", "exitTime": 1.0, "duration": 0.5},
      {"from": "run", "to": "idle", "exitTime": 1.0, "duration": 0.5}
    ]
  })";
  eng::ClipSetPtr set = eng::AnimationLoader::ParseClipFile(clips);
  // The callback ignores the file name it is asked for and hands back the set parsed above, so
  // "rig.clips.json" need not exist on disk.
  return eng::AnimationLoader::ParseController(ctrl, "bench rig", [&](const std::string&) { return set; });
}

// The animator sits on "Model", not on the root, because the track paths start at "Hips", which is
// Model's child.
void BuildRig(eng::Scene& scene, const std::string& name, const eng::ControllerPtr& ctrl, float offset) {
  eng::GameObject* root = scene.CreateGameObject(name);
  eng::GameObject* model = scene.CreateGameObject("Model", root);
  for (const BoneSpec& b : kBones) {
    std::string path = b.path;
    std::size_t slash = path.rfind('/');
    // "Hips/Spine/Chest" splits into the parent path "Hips/Spine" and the bone name "Chest"; a
    // path without a slash hangs directly on the model.
    eng::GameObject* parent = slash == std::string::npos ? model : model->FindChild(path.substr(0, slash));
    eng::GameObject* bone = scene.CreateGameObject(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    bone->transform()->SetLocalPosition({0, 0.1f, 0});
  }
  auto* anim = model->AddComponent<eng::Animator>();
  anim->SetController(ctrl);
  anim->Play("idle", offset);
}

void BM_Sample30Rigs(benchmark::State& state) {
  eng::Engine engine;
  eng::ControllerPtr ctrl = RigController();
  constexpr int kRigs = 30;
  // Offsets run from 0 to 3.973 (29 × 0.137), so the rigs do not all crossfade in the same frames.
  for (int i = 0; i < kRigs; ++i) BuildRig(engine.activeScene(), "Player" + std::to_string(i), ctrl, 0.137f * i);
  std::vector<eng::Animator*> anims = engine.activeScene().FindObjectsOfType<eng::Animator>();
  engine.RunFrames(120);  // past the first binding, into the cycle

  long frames = 0, fading = 0;
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    ++frames;
    for (eng::Animator* a : anims) fading += a->IsInTransition() ? 1 : 0;
  }
  state.counters["crossfading_share"] = static_cast<double>(fading) / (static_cast<double>(frames) * kRigs);
  // The 15 is the length of kBones written out; change both together.
  state.counters["bones_per_frame"] = kRigs * 15;
}
// In this unit the 0.3 ms target reads as 300.
BENCHMARK(BM_Sample30Rigs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
