// The scene's type and tag indexes against what a scan of the scene would find.

#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using eng::Engine;
using eng::GameObject;

class Shape : public eng::Component {};
class Round : public Shape {
 public:
  ENG_COMPONENT(Round)
};
class Square : public Shape {
 public:
  ENG_COMPONENT(Square)
};
// An interface that is not a component, as AnimationEventReceiver is.
class Listener {
 public:
  virtual ~Listener() = default;
};
class Ear : public eng::Component, public Listener {
 public:
  ENG_COMPONENT(Ear)
};

// What the scene's lookups answered before any index: a walk over every
// component in creation order.
template <class T>
std::vector<T*> Scanned(const eng::Scene& s) {
  std::vector<T*> out;
  for (eng::Component* c : s.components())
    if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
  return out;
}

TEST(Lookups, TypeLookupsFollowCreationDestructionAndNewTypes) {
  Engine e;
  auto& s = e.activeScene();
  auto* r1 = s.CreateGameObject("r1")->AddComponent<Round>();
  EXPECT_EQ(s.FindObjectsOfType<Shape>(), (std::vector<Shape*>{r1}));  // asked before Square exists
  auto* q1 = s.CreateGameObject("q1")->AddComponent<Square>();
  auto* r2 = s.CreateGameObject("r2")->AddComponent<Round>();
  auto* ear = r2->gameObject()->AddComponent<Ear>();
  EXPECT_EQ(s.FindObjectsOfType<Shape>(), (std::vector<Shape*>{r1, q1, r2}));
  EXPECT_EQ(s.FindObjectOfType<Listener>(), static_cast<Listener*>(ear));
  EXPECT_EQ(s.FindObjectsOfType<eng::Component>(), Scanned<eng::Component>(s));

  s.Destroy(r1->gameObject());
  s.Destroy(q1);  // the last Square: its type leaves the index
  e.RunFrames(1);
  EXPECT_EQ(s.FindObjectOfType<Shape>(), r2);
  EXPECT_EQ(s.FindObjectOfType<Square>(), nullptr);
  auto* q2 = s.CreateGameObject("q2")->AddComponent<Square>();  // and comes back
  EXPECT_EQ(s.FindObjectsOfType<Shape>(), (std::vector<Shape*>{r2, q2}));
  EXPECT_EQ(s.FindObjectsOfType<Square>(), (std::vector<Square*>{q2}));
  EXPECT_EQ(s.FindObjectsOfType<eng::Component>(), Scanned<eng::Component>(s));
  std::vector<Shape*> visited;
  s.ForEachComponentOfType<Shape>([&](Shape* p) { visited.push_back(p); });
  EXPECT_EQ(visited, Scanned<Shape>(s));
}

TEST(Lookups, TagLookupsFollowTagChangesInCreationOrder) {
  Engine e;
  auto& s = e.activeScene();
  GameObject* a = s.CreateGameObject("a");
  GameObject* b = s.CreateGameObject("b");
  GameObject* c = s.CreateGameObject("c");
  c->tag = "Player";  // tagged in reverse order: lookups still answer in creation order
  b->tag = "Player";
  a->tag = b->tag;
  EXPECT_EQ(s.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{a, b, c}));
  b->tag = "Keeper";
  EXPECT_EQ(s.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{a, c}));
  EXPECT_EQ(s.FindWithTag("Keeper"), b);
  EXPECT_TRUE(b->CompareTag("Keeper"));
  EXPECT_EQ(std::string(b->tag), "Keeper");
  a->SetActive(false);
  EXPECT_EQ(s.FindWithTag("Player"), c);  // active objects only
  s.Destroy(c);
  e.RunFrames(1);
  EXPECT_EQ(s.FindWithTag("Player"), nullptr);
  EXPECT_EQ(s.FindGameObjectsWithTag("Untagged"), std::vector<GameObject*>{});
  auto* copy = s.Instantiate(*b);
  EXPECT_EQ(s.FindGameObjectsWithTag("Keeper"), (std::vector<GameObject*>{b, copy}));
}

}  // namespace
