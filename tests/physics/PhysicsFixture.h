#pragma once
// Small physics scenes for the tests: a ground, balls, boxes and volumes, and a
// component that writes every contact it receives into a shared journal.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phystest {

using Journal = std::vector<std::string>;

// Writes "<tag>.<Callback>(<other object>)" for each contact it receives.
class ContactLog : public eng::Component {
 public:
  ENG_COMPONENT(ContactLog)
  Journal* journal = nullptr;
  std::string tag;
  std::function<void(ContactLog&, eng::Collider&)> onTriggerEnter, onTriggerStay;
  std::function<void(ContactLog&, const eng::Collision&)> onCollisionEnter, onCollisionStay;
  std::vector<eng::Collision> collisions;  // copies of the Enter ones

  void OnTriggerEnter(eng::Collider& o) override {
    Note("TriggerEnter", o);
    if (onTriggerEnter) onTriggerEnter(*this, o);
  }
  void OnTriggerStay(eng::Collider& o) override {
    Note("TriggerStay", o);
    if (onTriggerStay) onTriggerStay(*this, o);
  }
  void OnTriggerExit(eng::Collider& o) override { Note("TriggerExit", o); }
  void OnCollisionEnter(const eng::Collision& c) override {
    Note("CollisionEnter", *c.collider);
    collisions.push_back(c);
    if (onCollisionEnter) onCollisionEnter(*this, c);
  }
  void OnCollisionStay(const eng::Collision& c) override {
    Note("CollisionStay", *c.collider);
    if (onCollisionStay) onCollisionStay(*this, c);
  }
  void OnCollisionExit(const eng::Collision& c) override { Note("CollisionExit", *c.collider); }

 private:
  void Note(const char* what, eng::Collider& other) {
    if (journal) journal->push_back(tag + "." + what + "(" + other.gameObject()->name + ")");
  }
};

// A trigger box of full size `size` centred at `at` in `s`, static unless
// parented.
inline eng::GameObject* TriggerBox(eng::Scene& s, const std::string& name, eng::Vector3 at, eng::Vector3 size,
                                   eng::GameObject* parent = nullptr) {
  auto* g = s.CreateGameObject(name, parent);
  g->transform()->SetPosition(at);
  auto* b = g->AddComponent<eng::BoxCollider>();
  b->size = size;
  b->isTrigger = true;
  return g;
}

class PhysicsScene : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  eng::PhysicsWorld& world = scene.System<eng::PhysicsWorld>();
  Journal journal;

  // One engine frame of exactly one fixed step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(eng::Time::kFixedDeltaTime);
  }

  ContactLog* Log(eng::GameObject* go, const std::string& tag) {
    auto* l = go->AddComponent<ContactLog>();
    l->journal = &journal;
    l->tag = tag;
    return l;
  }

  // A static box, top face at y = 0 unless placed otherwise.
  eng::GameObject* Ground(float bounce = 1.0f, float friction = 1.0f) {
    auto* g = scene.CreateGameObject("ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    auto* b = g->AddComponent<eng::BoxCollider>();
    b->size = {100, 1, 100};
    b->material = {bounce, friction};
    return g;
  }

  eng::GameObject* Ball(eng::Vector3 at, float radius = 0.035f, const std::string& name = "ball") {
    auto* g = scene.CreateGameObject(name);
    g->transform()->SetPosition(at);
    auto* rb = g->AddComponent<eng::Rigidbody>();
    rb->mass = 0.45f;
    rb->continuousCollision = true;
    auto* s = g->AddComponent<eng::SphereCollider>();
    s->radius = radius;
    return g;
  }

  // A trigger box of full size `size` centred at `at`, static unless parented.
  eng::GameObject* Volume(const std::string& name, eng::Vector3 at, eng::Vector3 size,
                          eng::GameObject* parent = nullptr) {
    return TriggerBox(scene, name, at, size, parent);
  }

  eng::Rigidbody* Body(eng::GameObject* g) { return g->GetComponent<eng::Rigidbody>(); }
};

// Journal entries that start with `prefix`.
inline Journal Only(const Journal& j, const std::string& prefix) {
  Journal out;
  for (const auto& e : j)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace phystest
