#pragma once
// Outfield players on the ball pitch: real bodies as the match dresses them
// (capsule, model with the shipped controller, foot, head and leg volumes,
// pick-up volume, arrow, markers) with `PlaA` running its frame, on the
// match's layer matrix. The manager only holds flags; each side is bound to
// it after its own start, so nothing spawns. One engine frame is one
// physics step (0.02 s).
//
//   PlaA* p = AddPlayer(0, {2, 0, 0});   // side A, his spot where he stands
//   match->isStart = match->isPlay = true;
//   Run(0.5f);

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "BallFixture.h"
#include "clubs/ChiSo.h"
#include "engine/render/HumanoidRig.h"
#include "lettering/ShirtLayout.h"
#include "scenes/MatchBodies.h"

namespace matchtest {

class PlayerPitch : public BallPitch {
 protected:
  void SetUp() override {
    eng::PhysicsWorld& world = scene.System<eng::PhysicsWorld>();
    for (int a : MatchLayers::kAll)
      for (int b : MatchLayers::kAll) world.SetLayerCollision(a, b, false);
    for (const MatchLayers::Pair& p : MatchLayers::kMeeting) world.SetLayerCollision(p.a, p.b, true);
    BallPitch::SetUp();
    for (int i = 0; i < 2; ++i) {
      side[i]->match = match;
      side[i]->Autom = i == 1;
      side[i]->AI = i == 1;
      side[i]->BenTrai = i == 0;
      side[i]->CauThu.assign(11, nullptr);
      goal[i] = scene.CreateGameObject("YouGoal", side[i]->gameObject());
      goal[i]->transform()->SetPosition({i == 0 ? 16.4f : -16.4f, 0, 0});
      side[i]->YouGoal = goal[i];
    }
    kit = scenes::BodyKit::Make(values, eng::HumanoidMeshes::Create(ShirtLayout::Panels()));
    ballObject->transform()->SetPosition({0, values[MatchValue::BallRestartHeight], 0});
    body->SetKinematic(false);
  }

  // An outfield player of side `s` (0 A, 1 B) at `at`, rated `stats`, with a
  // formation spot of his own where he stands; his side's player `index`.
  PlaA* AddPlayer(int s, eng::Vector3 at, int index = 0, float stats = 80, float height = 80) {
    eng::GameObject* root = scene.CreateGameObject("Player" + std::to_string(s) + "_" + std::to_string(index));
    root->SetActive(false);
    root->transform()->SetPosition(at);
    auto* record = root->AddComponent<ChiSo>();
    record->stats = stats;
    record->height = height;
    record->weight = 75;
    scenes::DressOutfield(scene, *root, *kit, {});
    PlaA* p = root->GetComponent<PlaA>();
    p->teamTA = side[s];
    p->AI = p->Autom = side[s]->Autom;
    eng::GameObject* spot = scene.CreateGameObject("Spot", side[s]->gameObject());
    spot->transform()->SetPosition({at.x, 0, at.z});
    p->spot = spot;
    // Tests that add players case after case may pass the eleven slots.
    if (static_cast<size_t>(index) >= side[s]->CauThu.size()) side[s]->CauThu.resize(static_cast<size_t>(index) + 1);
    side[s]->CauThu[static_cast<size_t>(index)] = root;
    root->SetActive(true);
    return p;
  }

  void Run(float seconds) { Step(static_cast<int>(seconds / eng::Time::kFixedDeltaTime + 0.5f)); }
  // Runs frames until `done` holds or `seconds` pass; false when it never held.
  template <class F>
  bool RunUntil(float seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds / eng::Time::kFixedDeltaTime + 0.5f); ++i) {
      Step();
      if (done()) return true;
    }
    return false;
  }

  // Glues the ball to his holding point, as his pick-up volume would.
  void GiveBall(PlaA* p) {
    ball->parentt = p->Hold->GetComponent<getBall>()->BoBall;
    lift->SetEnabled(false);
    body->SetKinematic(false);
    body->SetVelocity({0, 0, 0});
    ballObject->transform()->SetPosition(ball->parentt->transform()->position());
  }

  static eng::Vector3 At(const PlaA* p) { return p->transform()->position(); }
  static float Ground(eng::Vector3 a, eng::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  static std::string State(const PlaA* p) { return p->myanim ? p->myanim->currentStateName() : ""; }
  // Turns his model (and so his facing) to the yaw `degrees`.
  static void Face(PlaA* p, float degrees) { p->PlaCon->transform()->SetLocalEulerAngles({0, degrees, 0}); }
  // His facing marker's bearing in degrees (0 = +z, 90 = +x).
  static float Facing(const PlaA* p) {
    const eng::Vector3 d = p->Go->transform()->position() - At(p);
    return std::atan2(d.x, d.z) * 57.29578f;
  }

  std::shared_ptr<const scenes::BodyKit> kit;
  eng::GameObject* goal[2] = {};
};

}  // namespace matchtest
