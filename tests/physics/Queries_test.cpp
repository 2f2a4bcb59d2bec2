#include <functional>

#include "PhysicsFixture.h"

namespace {

using eng::LayerBit;
using eng::Vector3;

// Two players of opposite sides, a body-part volume, a wall and a post.
class Queries : public phystest::PhysicsScene {
 protected:
  eng::GameObject* Player(const std::string& name, Vector3 at, int layer) {
    auto* p = scene.CreateGameObject(name);
    p->layer = layer;
    p->transform()->SetPosition(at);
    auto* rb = p->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    rb->SetFreezeRotation(true);
    auto* c = p->AddComponent<eng::CapsuleCollider>();
    c->radius = 0.055f;
    c->height = 0.78f;
    c->center = {0, 0.39f, 0};
    return p;
  }

  void SetUp() override {
    a = Player("a", {1, 0, 0}, 8);
    b = Player("b", {2, 0, 0}, 9);
    // The pick-up volume in front of a, on the body-trigger layer.
    hold = scene.CreateGameObject("Hold", a);
    hold->layer = 10;
    hold->transform()->SetLocalPosition({0, 0.05f, 0.3f});
    auto* s = hold->AddComponent<eng::SphereCollider>();
    s->radius = 0.14f;
    s->isTrigger = true;
    wall = scene.CreateGameObject("wall");
    wall->transform()->SetPosition({4, 0.5f, 0});
    wall->AddComponent<eng::BoxCollider>()->size = {0.2f, 1, 4};
    Step();
  }

  eng::GameObject *a = nullptr, *b = nullptr, *hold = nullptr, *wall = nullptr;
};

TEST_F(Queries, LinecastFindsTheNearestColliderOnTheMaskedLayers) {
  struct Case {
    const char* name;
    Vector3 from, to;
    eng::LayerMask mask;
    const char* want;  // object hit, or null for none
    float distance;
  };
  const Case cases[] = {
      {"the opponent on the line", {0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(9), "b", 2.0f - 0.055f},
      {"nearest of both sides", {0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(8) | LayerBit(9), "a", 1.0f - 0.055f},
      {"the wall behind them", {0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(0), "wall", 3.9f},
      {"not the other side's layer", {0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(11), nullptr, 0},
      {"a body part by its own layer", {1, 0.05f, -1}, {1, 0.05f, 1}, LayerBit(10), "Hold", 1.3f - 0.14f},
      {"the body, not its part, on the body's layer", {1, 0.05f, -1}, {1, 0.05f, 1}, LayerBit(8), "a",
       1.0f - 0.055f},
      {"a segment that stops short", {0, 0.4f, 0}, {0.9f, 0.4f, 0}, eng::kAllLayers, nullptr, 0},
      {"over their heads", {0, 1.0f, 0}, {5, 1.0f, 0}, LayerBit(8) | LayerBit(9), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::RaycastHit hit;
    bool got = world.Linecast(c.from, c.to, c.mask, &hit);
    ASSERT_EQ(got, c.want != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.want);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    EXPECT_NEAR((hit.point - c.from).magnitude(), hit.distance, 2e-3f);
    EXPECT_LT(Vector3::Dot(hit.normal, c.to - c.from), 0.0f) << "the normal faces the start";
  }
  EXPECT_FALSE(world.Linecast({0, 0.4f, 0}, {5, 0.4f, 0}, 0)) << "an empty mask sees nothing";
}

TEST_F(Queries, OverlapSphereListsTouchingCollidersInCreationOrder) {
  // Touches a's capsule, its Hold volume and b's capsule; the wall is 0.2 away.
  auto all = world.OverlapSphere({1.5f, 0.3f, 0.1f}, 0.6f);
  std::vector<std::string> names;
  for (auto* c : all) names.push_back(c->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "Hold"}));

  auto opponents = world.OverlapSphere({1.5f, 0.3f, 0.1f}, 0.6f, LayerBit(9));
  ASSERT_EQ(opponents.size(), 1u);
  EXPECT_EQ(opponents[0]->gameObject(), b);
  EXPECT_TRUE(world.OverlapSphere({3.2f, 0.5f, 0}, 0.65f).empty()) << "0.05 short of the wall";
  auto wallOnly = world.OverlapSphere({3.2f, 0.5f, 0}, 0.75f);
  ASSERT_EQ(wallOnly.size(), 1u);
  EXPECT_EQ(wallOnly[0]->gameObject(), wall);

  // CheckSphere answers whether the list would be empty.
  EXPECT_TRUE(world.CheckSphere({1.5f, 0.3f, 0.1f}, 0.6f, LayerBit(9)));
  EXPECT_FALSE(world.CheckSphere({3.2f, 0.5f, 0}, 0.65f));
  EXPECT_TRUE(world.CheckSphere({3.2f, 0.5f, 0}, 0.75f));
  EXPECT_FALSE(world.CheckSphere({3.2f, 0.5f, 0}, 0.75f, LayerBit(9))) << "the wall is not on the masked layer";
}

TEST_F(Queries, CheckCapsuleTestsTheWholeSegment) {
  struct Case {
    const char* name;
    Vector3 p, q;
    float r;
    eng::LayerMask mask;
    bool want;
  };
  // A capsule lane beside the players, as a pass lane is tested for opponents.
  const Case cases[] = {
      {"lane brushing b", {2, 0.3f, -2}, {2, 0.3f, 2}, 0.1f, LayerBit(9), true},
      {"lane clear of b", {2.5f, 0.3f, -2}, {2.5f, 0.3f, 2}, 0.4f, LayerBit(9), false},
      {"lane clear of b but reaching the wall", {2.5f, 0.3f, -2}, {2.5f, 0.3f, 2}, 1.45f, LayerBit(0), true},
      {"lane ending before b", {2, 0.3f, -2}, {2, 0.3f, -0.5f}, 0.3f, LayerBit(9), false},
      {"b on the wrong layer for the mask", {2, 0.3f, -2}, {2, 0.3f, 2}, 0.1f, LayerBit(8), false},
      {"a point capsule is a sphere", {2.1f, 0.3f, 0}, {2.1f, 0.3f, 0}, 0.06f, LayerBit(9), true},
  };
  for (const Case& c : cases) EXPECT_EQ(world.CheckCapsule(c.p, c.q, c.r, c.mask), c.want) << c.name;
}

TEST_F(Queries, QueriesSeeCollidersEnabledOrDisabledSinceTheLastStep) {
  auto* capsule = b->GetComponent<eng::CapsuleCollider>();
  capsule->SetEnabled(false);
  EXPECT_FALSE(world.Linecast({0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(9)));
  capsule->SetEnabled(true);
  EXPECT_TRUE(world.Linecast({0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(9)));
  auto* late = scene.CreateGameObject("late");
  late->transform()->SetPosition({0.5f, 0.4f, 0});
  late->AddComponent<eng::SphereCollider>()->radius = 0.1f;
  eng::RaycastHit hit;
  ASSERT_TRUE(world.Linecast({0, 0.4f, 0}, {5, 0.4f, 0}, eng::kAllLayers, &hit));
  EXPECT_EQ(hit.collider->gameObject(), late);
}

// Each query looks at the structure first, and almost always finds nothing to
// do; what changed since the last query, with no step between, must still be
// seen by the next one.
TEST_F(Queries, EachQuerySeesWhatChangedSinceThePreviousQuery) {
  const Vector3 spot{0, 2, 5};
  EXPECT_FALSE(world.CheckSphere(spot, 0.2f));

  // A new collider.
  auto* loose = scene.CreateGameObject("loose");
  loose->transform()->SetPosition(spot);
  loose->AddComponent<eng::SphereCollider>()->radius = 0.1f;
  EXPECT_TRUE(world.CheckSphere(spot, 0.2f));

  // Moved under a body that is out of the world, it waits with that body; out
  // again, it is a static collider.
  auto* bench = scene.CreateGameObject("bench");
  bench->transform()->SetPosition(spot);
  bench->AddComponent<eng::Rigidbody>()->SetEnabled(false);
  EXPECT_TRUE(world.CheckSphere(spot, 0.2f));
  loose->SetParent(bench);
  EXPECT_FALSE(world.CheckSphere(spot, 0.2f));
  loose->SetParent(nullptr);
  EXPECT_TRUE(world.CheckSphere(spot, 0.2f));

  // A volume on a body turned solid joins the body's shape, and leaves it when
  // it is a volume again.
  auto* volume = hold->GetComponent<eng::SphereCollider>();
  const std::uint64_t rebuilds = world.shapeRebuildCount();
  volume->isTrigger = false;
  EXPECT_TRUE(world.CheckSphere(spot, 0.2f));
  EXPECT_EQ(world.shapeRebuildCount(), rebuilds + 1);
  volume->isTrigger = true;
  EXPECT_TRUE(world.Linecast({1, 0.05f, -1}, {1, 0.05f, 1}, LayerBit(10)));
  EXPECT_EQ(world.shapeRebuildCount(), rebuilds + 2);

  // A second solid part switched off: the body keeps the first one.
  auto* boot = scene.CreateGameObject("boot", b);
  boot->transform()->SetLocalPosition({0, 0.05f, 0.2f});
  boot->AddComponent<eng::SphereCollider>()->radius = 0.05f;
  EXPECT_TRUE(world.Linecast({0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(9)));
  boot->GetComponent<eng::SphereCollider>()->SetEnabled(false);
  eng::RaycastHit hit;
  ASSERT_TRUE(world.Linecast({0, 0.4f, 0}, {5, 0.4f, 0}, LayerBit(9), &hit));
  EXPECT_EQ(hit.collider->gameObject(), b);
}

// Between two steps next to nothing moves, so a step passes over what did not;
// whatever did move, turn solid parts or change size since the last step must
// still be where Bullet looks after the next one. The cases run in turn, each
// from where the one before left things.
TEST_F(Queries, EachStepHandsBulletWhatMovedOrChangedSinceTheStepBefore) {
  auto* stand = scene.CreateGameObject("stand");
  stand->transform()->SetPosition({0, 0, -3});
  auto* post = scene.CreateGameObject("post", stand);
  post->transform()->SetLocalPosition({0, 0.5f, 0});
  auto* postShape = post->AddComponent<eng::SphereCollider>();
  postShape->radius = 0.1f;
  // A solid boot on a limb of a's body, beside its capsule.
  auto* limb = scene.CreateGameObject("limb", a);
  limb->transform()->SetLocalPosition({0, 0.3f, 0});
  auto* boot = scene.CreateGameObject("boot", limb);
  boot->transform()->SetLocalPosition({0, 0, 0.2f});
  boot->AddComponent<eng::SphereCollider>()->radius = 0.05f;
  auto* holdShape = hold->GetComponent<eng::SphereCollider>();
  Step();

  auto finds = [&](Vector3 at, eng::GameObject* who) {
    for (eng::Collider* c : world.OverlapSphere(at, 0.01f))
      if (c->gameObject() == who) return true;
    return false;
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    eng::GameObject* who;
    // Inside its shape after the change; outside it (its old place, or past
    // its new size).
    Vector3 now, before;
  };
  const Case cases[] = {
      {"a static collider's parent moved", [&] { stand->transform()->SetPosition({0, 0, -4}); }, post,
       {0, 0.5f, -4}, {0, 0.5f, -3}},
      {"a static collider's centre", [&] { postShape->center = {0.3f, 0, 0}; }, post, {0.35f, 0.5f, -4},
       {0, 0.5f, -4}},
      {"a static collider's size", [&] { postShape->radius = 0.5f; }, post, {0.75f, 0.5f, -4}, {-0.25f, 0.5f, -4}},
      {"a scale on the way to the root", [&] { stand->transform()->SetLocalScale({3, 3, 3}); }, post,
       {2.3f, 1.5f, -4}, {0.07f, 0.11f, -4}},
      {"a volume's body placed by game code", [&] { a->transform()->SetPosition({1, 0, 1}); }, hold,
       {1, 0.05f, 1.3f}, {1, 0.05f, 0.3f}},
      {"a volume moved on its body", [&] { hold->transform()->SetLocalPosition({0.3f, 0.05f, 0.3f}); }, hold,
       {1.3f, 0.05f, 1.3f}, {1, 0.05f, 1.3f}},
      {"a volume's centre", [&] { holdShape->center = {0, 0.2f, 0}; }, hold, {1.3f, 0.25f, 1.3f},
       {1.3f, 0.05f, 1.3f}},
      {"a volume's size", [&] { holdShape->radius = 0.08f; }, hold, {1.3f, 0.25f, 1.37f}, {1.3f, 0.25f, 1.42f}},
      {"a solid part moved by a parent on its body", [&] { limb->transform()->SetLocalPosition({0, 0.6f, 0}); },
       boot, {1, 0.6f, 1.2f}, {1, 0.3f, 1.2f}},
      {"a volume switched on after its body moved while it was off",
       [&] {
         holdShape->SetEnabled(false);
         Step();
         a->transform()->SetPosition({1, 0, 2});
         Step();
         holdShape->SetEnabled(true);
       },
       hold, {1.3f, 0.25f, 2.37f}, {1.3f, 0.25f, 1.37f}},
      {"a volume's body turned by game code", [&] { a->transform()->SetEulerAngles({0, 90, 0}); }, hold,
       {1.3f, 0.25f, 1.7f}, {1.3f, 0.25f, 2.3f}},
      {"a volume moved on a turned body", [&] { hold->transform()->SetLocalPosition({0, 0.05f, 0.5f}); }, hold,
       {1.5f, 0.25f, 2}, {1.3f, 0.25f, 1.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    Step();
    EXPECT_TRUE(finds(c.now, c.who));
    EXPECT_FALSE(finds(c.before, c.who));
  }
}

}  // namespace
