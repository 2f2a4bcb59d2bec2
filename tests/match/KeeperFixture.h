#pragma once
// A goal end for the keeper: the real pitch and goals, the match ball and a
// keeper with the body the match builds (volumes, arms, kicking volume,
// clips), a manager holding the flags (disabled, so it sets nothing up) and
// two sides that only carry fields. Frames run at the headless 1/60 s.
//
//   GKA* k = Keeper(/*benT=*/false, side[1]);  // guards +x, on his spot
//   Settle();                                  // started, standing
//   Roll({13.5f, 0, 1}, {0.5f, 0, 0});         // a loose ball in play

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clubs/ChiSo.h"
#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "lettering/ShirtLayout.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/GkShoot.h"
#include "match/MatchMa.h"
#include "scenes/MatchBodies.h"
#include "scenes/MatchSceneParts.h"

namespace matchtest {

class KeeperPitch : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PhysicsWorld& world = scene.System<eng::PhysicsWorld>();
    for (int a : MatchLayers::kAll)
      for (int c : MatchLayers::kAll) world.SetLayerCollision(a, c, false);
    for (const MatchLayers::Pair& p : MatchLayers::kMeeting) world.SetLayerCollision(p.a, p.b, true);

    scenes::MatchBuild b(scene, values);
    b.humanoid = eng::HumanoidMeshes::Create(ShirtLayout::Panels());
    b.manager = scene.CreateGameObject("Manager");
    match = b.match = b.manager->AddComponent<MatchMa>();
    match->SetEnabled(false);
    scenes::BuildPitchAndGoals(b);
    scenes::BuildBall(b);
    kit = scenes::BodyKit::Make(values, b.humanoid);

    for (int i = 0; i < 2; ++i) {
      side[i] = scene.CreateGameObject(i ? "SideB" : "SideA")->AddComponent<ATeam>();
      side[i]->SetEnabled(false);  // its fields only
      side[i]->AI = i == 1;
    }
    match->team1 = side[0]->gameObject();
    match->team2 = side[1]->gameObject();

    ballObject = match->bong.get();
    ballObject->SetActive(true);
    ball = ballObject->GetComponent<Bongg>();
    ball->team1 = side[0];
    ball->team2 = side[1];
    ballBody = ballObject->GetComponent<eng::Rigidbody>();
    ballCollider = ballObject->GetComponent<eng::Collider>();
    Park();
  }

  // A keeper on his spot in front of the goal at −x (`benT`) or +x, of
  // `team` (none: the training keeper, who keeps the tag the test gives).
  GKA* Keeper(bool benT, ATeam* team, float stats = 80) {
    eng::GameObject* root = scene.CreateGameObject("gKeeper");
    root->SetActive(false);
    auto* record = root->AddComponent<ChiSo>();
    record->stats = stats;
    record->height = 80;
    record->weight = 80;
    record->vitri = "GK";
    scenes::DressKeeper(scene, *root, *kit, {});
    const float x = values.Vec(MatchValue::TrainingKeeperSpot).x;
    spot = scene.CreateGameObject("Spot");
    spot->transform()->SetPosition({benT ? -x : x, 0, 0});
    auto* k = root->GetComponent<GKA>();
    k->spot = spot;
    k->team1 = team;
    k->BenT = benT;
    k->AI = team ? team->AI : true;
    if (!team) root->tag = std::string(MatchTags::kKeeperB);
    root->transform()->SetPosition(spot->transform()->position());
    if (team) team->CauThu[10] = root;
    root->SetActive(true);
    keeper = k;
    keeperBody = root->GetComponent<eng::Rigidbody>();
    return k;
  }

  // Lets the keeper start and stand still on his spot.
  void Settle() {
    match->isPlay = false;
    RunSeconds(0.5f);
  }

  // The ball loose and in play at `at` (y defaults to resting on the ground).
  void Roll(eng::Vector3 at, eng::Vector3 v) {
    if (at.y <= 0) at.y = values[MatchValue::BallRadius];
    ball->parentt = nullptr;
    ball->Bo = nullptr;
    ballObject->transform()->SetPosition(at);
    ballBody->SetKinematic(false);
    ballBody->SetVelocity(v);
    ballBody->SetAngularVelocity({});  // no spin left from an earlier flight
    match->isPlay = true;
  }
  // The ball loose and in play, lying still at `at` (kinematic, as a
  // restart leaves it): nothing moves it by a hair.
  void Place(eng::Vector3 at) {
    Roll(at, {});
    ballBody->SetKinematic(true);
  }
  // The ball far off at the other end, at rest.
  void Park() { Roll({-3, 0, 0}, {0, 0, 0}); }

  void RunFrames(int n) { engine.RunFrames(n); }
  void RunSeconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Frames until `done` holds (true) or `seconds` pass (false).
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }

  eng::Vector3 KeeperAt() const { return keeper->transform()->position(); }
  eng::Vector3 BallAt() const { return ballObject->transform()->position(); }
  std::string State() const {
    auto* a = keeper->PlaCon ? keeper->PlaCon->GetComponent<eng::Animator>() : nullptr;
    return a ? a->currentStateName() : "";
  }
  GkShoot& Kicker() const { return *keeper->Shot->GetComponent<GkShoot>(); }
  bool VolumeOn(const eng::Ref<eng::GameObject>& v) const { return v->GetComponent<eng::Collider>()->enabled(); }
  bool HeldByKeeper() const { return ball->Bo.get() == keeper->gameObject() && ball->parentt; }

  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  const MatchValues& values = MatchValues::Of(engine);
  std::shared_ptr<const scenes::BodyKit> kit;
  MatchMa* match = nullptr;
  ATeam* side[2] = {};
  eng::GameObject* ballObject = nullptr;
  Bongg* ball = nullptr;
  eng::Rigidbody* ballBody = nullptr;
  eng::Collider* ballCollider = nullptr;
  GKA* keeper = nullptr;
  eng::Rigidbody* keeperBody = nullptr;
  eng::GameObject* spot = nullptr;
};

}  // namespace matchtest
