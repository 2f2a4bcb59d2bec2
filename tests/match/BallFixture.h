#pragma once
// A small pitch for the ball's rules: the match ball (as the builder makes
// it), a manager holding the flags (disabled, so it sets nothing up), two
// sides and players that are a tagged root with a pick-up volume and its
// holding point (the hierarchy the ball relies on). One engine frame is one
// physics step.

#include <gtest/gtest.h>

#include <string>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/FootShot.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"
#include "match/getBall.h"

namespace matchtest {

class BallPitch : public ::testing::Test {
 protected:
  void SetUp() override {
    const MatchValues& v = values;
    eng::GameObject* ground = scene.CreateGameObject("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->layer = MatchLayers::kGround;
    auto* g = ground->AddComponent<eng::BoxCollider>();
    g->size = {100, 1, 100};
    g->material = {v[MatchValue::GroundBounce], v[MatchValue::GroundFriction]};

    eng::GameObject* manager = scene.CreateGameObject("Manager");
    match = manager->AddComponent<MatchMa>();
    match->SetEnabled(false);
    for (int i = 0; i < 2; ++i) side[i] = scene.CreateGameObject(i ? "SideB" : "SideA")->AddComponent<ATeam>();
    match->team1 = side[0]->gameObject();
    match->team2 = side[1]->gameObject();

    ballObject = scene.CreateGameObject("Ball");
    ballObject->tag = "ball";
    ballObject->transform()->SetPosition({0, 1, 0});
    body = ballObject->AddComponent<eng::Rigidbody>();
    body->mass = v[MatchValue::BallMass];
    body->drag = v[MatchValue::BallDrag];
    body->continuousCollision = true;
    ballObject->AddComponent<eng::SphereCollider>()->radius = v[MatchValue::BallRadius];
    lift = ballObject->AddComponent<eng::ConstantForce>();
    lift->force = {0, v[MatchValue::BallLift], 0};
    scene.CreateGameObject("Model", ballObject);
    ball = ballObject->AddComponent<Bongg>();
    ball->team1 = side[0];
    ball->team2 = side[1];
    Step();
  }

  // A player: tagged root (optionally with a body), a pick-up volume
  // ("Hold", a trigger sphere) and its holding point ("BoBall").
  eng::GameObject* Player(const std::string& tag, eng::Vector3 at, bool solid = false) {
    eng::GameObject* p = scene.CreateGameObject(tag + "Player");
    p->tag = tag;
    p->transform()->SetPosition(at);
    if (solid) {
      auto* rb = p->AddComponent<eng::Rigidbody>();
      rb->mass = 75;
      rb->SetFreezeRotation(true);
      rb->useGravity = false;
      auto* c = p->AddComponent<eng::CapsuleCollider>();
      c->radius = 0.055f;
      c->height = 0.78f;
      c->center = {0, 0.39f, 0};
    }
    eng::GameObject* hold = scene.CreateGameObject("Hold", p);
    hold->transform()->SetLocalPosition({0, 0, 0.08f});
    auto* s = hold->AddComponent<eng::SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.14f;
    eng::GameObject* point = scene.CreateGameObject("BoBall", hold);
    point->transform()->SetLocalPosition({0, 0.05f, 0.1f});
    hold->AddComponent<getBall>()->BoBall = point;
    return p;
  }
  static eng::GameObject* HoldingPoint(eng::GameObject* player) { return player->child(0)->child(0); }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(eng::Time::kFixedDeltaTime);
  }
  eng::Vector3 BallAt() const { return ballObject->transform()->position(); }

  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  const MatchValues& values = MatchValues::Of(engine);
  MatchMa* match = nullptr;
  ATeam* side[2] = {};
  eng::GameObject* ballObject = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::ConstantForce* lift = nullptr;
  Bongg* ball = nullptr;
};

}  // namespace matchtest
