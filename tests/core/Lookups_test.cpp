// The scene's type and tag indexes against what a scan of the scene would find,
// and an object's lookups against what a cast of each component finds.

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
class Dot final : public Shape {
 public:
  ENG_COMPONENT(Dot)
};
// States no ENG_COMPONENT of its own: it reports Round's class.
class LoudRound : public Round {};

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

// What GetComponent answered before class numbers: a cast of each component.
template <class T>
std::vector<T*> Cast(const GameObject& g) {
  std::vector<T*> out;
  for (const auto& c : g.components())
    if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  return out;
}

TEST(Lookups, ObjectLookupsFindWhatACastFinds) {
  // Bases, an interface, a final class and a class that reports its base's
  // number, in orders where the first match is not of the class asked for.
  Engine e;
  auto& s = e.activeScene();
  std::vector<GameObject*> objects;
  auto make = [&](auto... adders) {
    GameObject* g = s.CreateGameObject("g" + std::to_string(objects.size()));
    (adders(*g), ...);
    objects.push_back(g);
    return g;
  };
  auto round = [](GameObject& g) { g.AddComponent<Round>(); };
  auto loud = [](GameObject& g) { g.AddComponent<LoudRound>(); };
  auto square = [](GameObject& g) { g.AddComponent<Square>(); };
  auto dot = [](GameObject& g) { g.AddComponent<Dot>(); };
  auto ear = [](GameObject& g) { g.AddComponent<Ear>(); };
  make(round, loud, ear);
  make(loud, round);
  make(ear, dot, square);
  make(dot);
  GameObject* parent = make(square, loud);
  GameObject* child = s.CreateGameObject("child", parent);
  child->AddComponent<Dot>();
  for (int pass = 0; pass < 2; ++pass) {  // the second answers from what the first learnt
    SCOPED_TRACE(pass);
    for (GameObject* g : objects) {
      SCOPED_TRACE(g->name);
      EXPECT_EQ(g->GetComponents<Shape>(), Cast<Shape>(*g));
      EXPECT_EQ(g->GetComponents<Round>(), Cast<Round>(*g));
      EXPECT_EQ(g->GetComponents<LoudRound>(), Cast<LoudRound>(*g));
      EXPECT_EQ(g->GetComponents<Square>(), Cast<Square>(*g));
      EXPECT_EQ(g->GetComponents<Dot>(), Cast<Dot>(*g));
      EXPECT_EQ(g->GetComponents<Listener>(), Cast<Listener>(*g));
      EXPECT_EQ(g->GetComponents<eng::Component>(), Cast<eng::Component>(*g));
      EXPECT_EQ(g->GetComponent<eng::Transform>(), g->transform());
      EXPECT_EQ(g->GetComponent<LoudRound>(), Cast<LoudRound>(*g).empty() ? nullptr : Cast<LoudRound>(*g)[0]);
    }
    EXPECT_EQ(child->GetComponentInParent<Round>(), parent->GetComponent<LoudRound>());
    EXPECT_EQ(parent->GetComponentsInChildren<Shape>(),
              (std::vector<Shape*>{parent->GetComponent<Square>(), parent->GetComponent<LoudRound>(),
                                   child->GetComponent<Dot>()}));
  }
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
