#pragma once
// One side on an empty pitch for the side's picks and its computer's play:
// a side object with its `ATeam` running, the match manager holding the
// flags (its object inactive, so it sets nothing up), a ball whose holder is
// whatever the test names, ten outfield players and a keeper.
//
// The players' and the ball's own components are there but disabled, so
// nothing moves unless the test moves it: what a frame changes is the side's
// doing. A player is a tagged root on his side's layer with the capsule the
// overlap tests see.

#include <gtest/gtest.h>

#include <string>

#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"

namespace matchtest {

class ChaserPitch : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GameObject* manager = scene.CreateGameObject("Manager");
    manager->SetActive(false);
    match = manager->AddComponent<MatchMa>();

    ball = scene.CreateGameObject("Ball");
    ball->tag = std::string(MatchTags::kBall);
    ballBody = ball->AddComponent<eng::Rigidbody>();
    ballBody->useGravity = false;
    ballState = ball->AddComponent<Bongg>();
    ballState->SetEnabled(false);
    ballBody->SetKinematic(false);  // the ball woke kinematic; the tests give it velocities

    eng::GameObject* sideObject = scene.CreateGameObject("Side");
    side = sideObject->AddComponent<ATeam>();
    for (int i = 0; i < 10; ++i) side->CauThu[static_cast<size_t>(i)] = Outfield("P" + std::to_string(i), {0, 0, 0});
    side->CauThu[10] = Keeper("K", {-15.9f, 0, 0});
    // The side's own start is not under test: it runs before the manager is
    // named, and the request it leaves is dropped.
    Frame();
    side->match = match;
    side->Bong = ball;
    side->Autom = true;
    side->BenTrai = true;
    side->DcTim = false;
    match->isStart = true;
    match->isPlay = true;
  }

  // An outfield player of this side (side A's identity unless `sideB`).
  eng::GameObject* Outfield(const std::string& name, eng::Vector3 at, bool sideB = false) {
    eng::GameObject* p = Body(name, at, MatchTags::Outfield(sideB), sideB);
    auto* a = p->AddComponent<PlaA>();
    a->SetEnabled(false);
    a->DcGetBall = true;
    a->teamTA = side;
    a->team = p->tag;
    a->gkk = std::string(MatchTags::Keeper(sideB));
    return p;
  }
  eng::GameObject* Keeper(const std::string& name, eng::Vector3 at, bool sideB = false) {
    eng::GameObject* k = Body(name, at, MatchTags::Keeper(sideB), sideB);
    k->AddComponent<GKA>()->SetEnabled(false);
    return k;
  }
  // An opponent: only a body on the other side's layer.
  eng::GameObject* Opponent(eng::Vector3 at) { return Body("Opponent", at, MatchTags::kTeamB, true); }

  PlaA& Player(int i) { return *side->CauThu[static_cast<size_t>(i)]->GetComponent<PlaA>(); }
  eng::GameObject* Entry(int i) { return side->CauThu[static_cast<size_t>(i)].get(); }
  void Place(int i, eng::Vector3 at) { Entry(i)->transform()->SetPosition(at); }
  // Everybody far away in a row along the far touchline (|x| ≤ 7), out of every zone
  // the tests use, then the active player named.
  void Scatter(int active = 0) {
    for (int i = 0; i < 10; ++i) Place(i, {-6.5f + 1.5f * static_cast<float>(i), 0, 10.0f});
    side->ChoDk(Entry(active));
  }

  void BallAt(eng::Vector3 at, eng::Vector3 velocity = {}) {
    ball->transform()->SetPosition(at);
    ballBody->SetVelocity(velocity);
  }
  // Held by an opponent (a holding point of its own) or loose.
  void Hold(bool held) {
    if (held && !holder) holder = scene.CreateGameObject("HoldingPoint");
    ballState->parentt = held ? holder : nullptr;
  }

  int ActiveIndex() {
    for (int i = 0; i <= 10; ++i)
      if (side->CauDK.get() == Entry(i)) return i;
    return -1;
  }
  int DdkCount() {
    int n = 0;
    for (int i = 0; i < 10; ++i) n += Player(i).DDK ? 1 : 0;
    return n;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
  }

  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  MatchMa* match = nullptr;
  ATeam* side = nullptr;
  eng::GameObject* ball = nullptr;
  eng::Rigidbody* ballBody = nullptr;
  Bongg* ballState = nullptr;
  eng::GameObject* holder = nullptr;

 private:
  eng::GameObject* Body(const std::string& name, eng::Vector3 at, std::string_view tag, bool sideB) {
    eng::GameObject* p = scene.CreateGameObject(name);
    p->tag = std::string(tag);
    p->layer = MatchLayers::Side(sideB);
    p->transform()->SetPosition(at);
    auto* body = p->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    auto* c = p->AddComponent<eng::CapsuleCollider>();
    c->radius = 0.055f;
    c->height = 0.78f;
    c->center = {0, 0.39f, 0};
    return p;
  }
};

}  // namespace matchtest
