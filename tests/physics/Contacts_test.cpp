#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace {

using eng::Vector3;
using phystest::Journal;
using phystest::Only;

class Contacts : public phystest::PhysicsScene {};

// A trigger box of full size `size` at `at` in a scene of a test's own, its
// contacts written to `j` under `name`.
eng::GameObject* LoggedVolume(eng::Scene& s, Journal& j, const char* name, Vector3 at, Vector3 size,
                              eng::GameObject* parent = nullptr) {
  auto* go = phystest::TriggerBox(s, name, at, size, parent);
  auto* log = go->AddComponent<phystest::ContactLog>();
  log->journal = &j;
  log->tag = name;
  return go;
}

TEST_F(Contacts, BallCrossingAVolumeEntersStaysAndExitsOnce) {
  struct Case {
    const char* name;
    float speed;  // u/s along +x
    float depth;  // volume thickness along x
    bool stays;   // whether the ball is inside at the end of some step
  };
  const Case cases[] = {
      {"rolling pace through a goal volume", 2.0f, 0.57f, true},
      {"fastest launch through a goal volume", 21.0f, 0.57f, true},
      {"40 u/s through a goal volume", 40.0f, 0.57f, true},
      {"40 u/s through a thin line volume", 40.0f, 0.02f, false},
      {"20 u/s through a thin line volume", 20.0f, 0.02f, false},
  };
  for (const Case& c : cases) {
    eng::Engine e;
    eng::Scene& s = e.activeScene();
    Journal j;
    auto* vol = s.CreateGameObject("line");
    auto* box = vol->AddComponent<eng::BoxCollider>();
    box->size = {c.depth, 2, 2};
    box->isTrigger = true;
    auto* vlog = vol->AddComponent<phystest::ContactLog>();
    vlog->journal = &j;
    vlog->tag = "vol";
    auto* ball = s.CreateGameObject("ball");
    ball->transform()->SetPosition({-1.0f, 0, 0.3f});
    auto* rb = ball->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    rb->continuousCollision = true;
    ball->AddComponent<eng::SphereCollider>()->radius = 0.035f;
    rb->SetVelocity({c.speed, 0, 0});
    int steps = static_cast<int>(std::ceil(2.0f / (c.speed * 0.02f))) + 2;
    for (int i = 0; i < steps; ++i) e.Frame(eng::Time::kFixedDeltaTime);

    SCOPED_TRACE(c.name);
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j.front(), "vol.TriggerEnter(ball)");
    EXPECT_EQ(j.back(), "vol.TriggerExit(ball)");
    for (size_t k = 1; k + 1 < j.size(); ++k) EXPECT_EQ(j[k], "vol.TriggerStay(ball)");
    EXPECT_EQ(j.size() > 2, c.stays);
    EXPECT_GT(ball->transform()->position().x, 0.9f) << "the volume must not stop the ball";
  }
}

TEST_F(Contacts, AFastBallMeetsTheThinVolumesItsSphereSweepsPastAndNoOthers) {
  // A big ball (radius 0.5) jumps a thin wall of a volume (0.02 x 2 x 2 at the
  // origin) in one step, clear of it at both ends of the step, so only the
  // sweep of its sphere can find it. Paths graze the wall's faces and edges by
  // 0.01 either way: the sweep must not be skipped where the sphere reaches
  // the wall though its centre passes well away, nor report where it does not.
  constexpr float kRadius = 0.5f, kStep = 0.02f;
  struct Case {
    const char* name;
    Vector3 start;  // where the step starts
    Vector3 move;   // the step's motion
    bool meets;
    bool riding = false;  // the wall on a body (resting) rather than static
    Vector3 spin{};
  };
  const Case cases[] = {
      {"straight through", {-0.6f, 0, 0}, {1.2f, 0, 0}, true},
      {"beside the side face, reaching in", {-0.6f, 0, 1.49f}, {1.2f, 0, 0}, true},
      {"beside the side face, short of it", {-0.6f, 0, 1.51f}, {1.2f, 0, 0}, false},
      {"over the top, reaching down", {-0.6f, 1.49f, 0}, {1.2f, 0, 0}, true},
      {"over the top, short of it", {-0.6f, 1.51f, 0}, {1.2f, 0, 0}, false},
      {"under, reaching up", {-0.6f, -1.49f, 0}, {1.2f, 0, 0}, true},
      {"backwards past the far face", {0.6f, 0, -1.49f}, {-1.2f, 0, 0}, true},
      {"across an edge, diagonally", {-0.6f, 1.3f, 1.0f}, {1.2f, 0, 0.6f}, true},
      {"diagonally past an edge, short of it", {-0.6f, 1.3f, 1.25f}, {1.2f, 0, 0.4f}, false},
      {"spinning, reaching in", {-0.6f, 0, 1.49f}, {1.2f, 0, 0}, true, false, {0, 0, 300}},
      {"spinning, short of it", {-0.6f, 0, 1.51f}, {1.2f, 0, 0}, false, false, {0, 300, 300}},
      {"a riding wall, reaching in", {-0.6f, 0, 1.49f}, {1.2f, 0, 0}, true, true},
      {"a riding wall, short of it", {-0.6f, 0, 1.51f}, {1.2f, 0, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    eng::Scene& s = e.activeScene();
    Journal j;
    eng::GameObject* holder = nullptr;
    if (c.riding) {
      holder = s.CreateGameObject("carrier");
      holder->transform()->SetPosition({0, -3, 0});
      auto* rb = holder->AddComponent<eng::Rigidbody>();
      rb->useGravity = false;
    }
    LoggedVolume(s, j, "wall", {0, 0, 0}, {0.02f, 2, 2}, holder);
    // The ball waits far off while the wall settles in, then is put at the
    // start of its jump.
    auto* ball = s.CreateGameObject("ball");
    ball->transform()->SetPosition({-20, 0, 0});
    auto* rb = ball->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->continuousCollision = true;
    ball->AddComponent<eng::SphereCollider>()->radius = kRadius;
    e.Frame(eng::Time::kFixedDeltaTime);
    ball->transform()->SetPosition(c.start);
    rb->SetVelocity(c.move / kStep);
    rb->SetAngularVelocity(c.spin);
    e.Frame(eng::Time::kFixedDeltaTime);
    const Vector3 end = ball->transform()->position();
    EXPECT_NEAR(end.x, c.start.x + c.move.x, 1e-3f) << "one step of free flight";
    e.Frame(eng::Time::kFixedDeltaTime);
    const Journal want = c.meets ? Journal{"wall.TriggerEnter(ball)", "wall.TriggerExit(ball)"} : Journal{};
    EXPECT_EQ(j, want);
  }
}

TEST_F(Contacts, KinematicBallMovedByItsTransformRaisesTriggerContacts) {
  auto* vol = Volume("goal", {0, 0, 0}, {1, 1, 1});
  Log(vol, "vol");
  auto* ball = Ball({-2, 0, 0});
  Body(ball)->SetKinematic(true);
  Step(2);
  EXPECT_TRUE(journal.empty());

  // Glued along a path, as a held ball is carried each frame.
  const float path[] = {-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f, 1.4f};
  for (float x : path) {
    ball->transform()->SetPosition({x, 0, 0});
    Step();
  }
  // Inside at x = -0.2 and 0.2 (the box reaches 0.5, the ball 0.035 more).
  const Journal want = {"vol.TriggerEnter(ball)", "vol.TriggerStay(ball)", "vol.TriggerExit(ball)"};
  EXPECT_EQ(journal, want);
  EXPECT_EQ(ball->transform()->position(), Vector3(1.4f, 0, 0)) << "a kinematic body stays where it is put";
}

TEST_F(Contacts, APlayersCapsuleOrABoxMeetsATurnedAreaVolumeWhereItReallyIs) {
  // An area volume turned a quarter of the way round, 2 x 1 x 2, and bodies
  // put at spots given in its own frame: deep inside, near its faces, and in
  // its bounds but outside it.
  struct Case {
    const char* name;
    bool capsule;      // else a box body
    float x, z;        // centre in the volume's frame
    bool touches;
  };
  const Case cases[] = {
      {"capsule deep inside", true, 0.5f, 0.2f, true},
      {"capsule centre just inside a face", true, 0.999f, 0.0f, true},
      {"capsule centre outside, its side reaching in", true, 1.05f, 0.3f, true},
      {"capsule within the bounds, outside the volume", true, 1.27f, 0.0f, false},
      {"box deep inside", false, -0.3f, -0.6f, true},
      {"box within the bounds, outside the volume", false, -1.27f, 0.42f, false},
  };
  const eng::Quaternion turn = eng::Quaternion::Euler(0, 45, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    eng::Scene& s = e.activeScene();
    Journal j;
    auto* area = s.CreateGameObject("area");
    area->transform()->SetRotation(turn);
    auto* box = area->AddComponent<eng::BoxCollider>();
    box->size = {2, 1, 2};
    box->isTrigger = true;
    auto* log = area->AddComponent<phystest::ContactLog>();
    log->journal = &j;
    log->tag = "area";
    auto* body = s.CreateGameObject("body");
    body->transform()->SetPosition(turn * Vector3{c.x, 0, c.z});
    body->transform()->SetRotation(turn);
    auto* rb = body->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    if (c.capsule) {
      auto* cap = body->AddComponent<eng::CapsuleCollider>();
      cap->radius = 0.1f;
      cap->height = 0.8f;
    } else {
      body->AddComponent<eng::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    }
    e.Frame(eng::Time::kFixedDeltaTime);
    e.Frame(eng::Time::kFixedDeltaTime);
    const Journal want = c.touches ? Journal{"area.TriggerEnter(body)", "area.TriggerStay(body)"} : Journal{};
    EXPECT_EQ(j, want);
  }
}

TEST_F(Contacts, EnablingOrTeleportingIntoAnOverlapEntersAtTheNextStep) {
  auto* vol = Volume("vol", {0, 0, 0}, {1, 1, 1});
  Log(vol, "vol");
  auto* volCol = vol->GetComponent<eng::BoxCollider>();
  volCol->SetEnabled(false);
  auto* ball = Ball({0.1f, 0, 0});
  Body(ball)->useGravity = false;
  Step(3);
  EXPECT_TRUE(journal.empty());

  volCol->SetEnabled(true);
  EXPECT_TRUE(journal.empty()) << "nothing before the step";
  Step();
  EXPECT_EQ(journal, Journal{"vol.TriggerEnter(ball)"});

  journal.clear();
  volCol->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(journal.empty()) << "a disabled volume reports no Exit";
  volCol->SetEnabled(true);
  Step();
  EXPECT_EQ(journal, Journal{"vol.TriggerEnter(ball)"});

  // Out by teleport, then back in; the teleported dynamic ball keeps its pace.
  journal.clear();
  Body(ball)->SetVelocity({0, 0, 0.5f});
  ball->transform()->SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(journal, Journal{"vol.TriggerExit(ball)"});
  journal.clear();
  ball->transform()->SetPosition({0, 0, -0.2f});
  Step();
  EXPECT_EQ(journal, Journal{"vol.TriggerEnter(ball)"});
  EXPECT_EQ(Body(ball)->velocity(), Vector3(0, 0, 0.5f));
}

// A volume switched off leaves its Bullet object in the world for the next
// one switched on, whatever that one is: it must meet exactly what the new
// owner meets, where the new owner stands, and the old owner (gone for good
// here, shape and all) must never be heard of again, by contacts or queries.
TEST_F(Contacts, AVolumeSwitchedOnTakesOverAnotherOnesBulletObjectAsItsOwn) {
  constexpr int kMuted = 5;
  world.SetLayerCollision(kMuted, 0, false);
  auto* ball = Ball({0, 0, 0});
  Body(ball)->useGravity = false;
  auto* old1 = Volume("old1", {0, 0, 0}, {1, 1, 1});
  auto* old2 = Volume("old2", {0, 0.2f, 0}, {1, 1, 1});
  Log(old1, "old1");
  Log(old2, "old2");
  Step();
  EXPECT_EQ(journal, (Journal{"old1.TriggerEnter(ball)", "old2.TriggerEnter(ball)"}));
  old1->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  old2->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  Step();
  scene.Destroy(old1);
  scene.Destroy(old2);
  Step();
  journal.clear();

  // A volume riding on a kinematic carrier, out of reach at first, and one in
  // reach on a layer that does not meet the ball's.
  auto* carrier = scene.CreateGameObject("carrier");
  carrier->transform()->SetPosition({3, 0, 0});
  carrier->AddComponent<eng::Rigidbody>()->SetKinematic(true);
  auto* riding = scene.CreateGameObject("riding", carrier);
  auto* sphere = riding->AddComponent<eng::SphereCollider>();
  sphere->radius = 0.3f;
  sphere->isTrigger = true;
  Log(riding, "riding");
  auto* muted = Volume("muted", {0, 0, 0}, {1, 1, 1});
  muted->layer = kMuted;
  Log(muted, "muted");
  Step(2);
  EXPECT_TRUE(journal.empty()) << "out of reach or on a layer that does not meet";
  carrier->transform()->SetPosition({0.2f, 0, 0});
  Step();
  EXPECT_EQ(journal, Journal{"riding.TriggerEnter(ball)"});

  std::vector<std::string> seen;
  for (eng::Collider* c : world.OverlapSphere({0, 0, 0}, 0.1f)) seen.push_back(c->gameObject()->name);
  EXPECT_EQ(seen, (std::vector<std::string>{"ball", "riding", "muted"}));
  EXPECT_TRUE(world.OverlapSphere({0, -100000, 0}, 10.0f).empty()) << "where switched-off objects wait";
}

// A collider switched off keeps its Bullet shape for when it comes back; one
// resized or rescaled meanwhile must come back at its new size.
TEST_F(Contacts, AVolumeChangedWhileOffComesBackAtItsNewSize) {
  struct Case {
    const char* what;
    std::function<void(eng::GameObject&)> change;
  };
  const Case cases[] = {
      {"unchanged", [](eng::GameObject&) {}},
      {"resized", [](eng::GameObject& g) { g.GetComponent<eng::SphereCollider>()->radius = 0.5f; }},
      {"rescaled", [](eng::GameObject& g) { g.transform()->SetLocalScale({5, 5, 5}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* vol = scene.CreateGameObject("vol");
    vol->transform()->SetPosition({0, 10, 0});
    auto* s = vol->AddComponent<eng::SphereCollider>();
    s->radius = 0.1f;
    s->isTrigger = true;
    auto* ball = Ball({0.3f, 10, 0}, 0.035f, std::string("ball-") + c.what);
    Body(ball)->useGravity = false;
    Log(vol, "vol");
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty()) << "out of reach at first";
    s->SetEnabled(false);
    Step();
    c.change(*vol);
    s->SetEnabled(true);
    Step();
    const bool reaches = std::string(c.what) != "unchanged";
    EXPECT_EQ(journal, reaches ? Journal{std::string("vol.TriggerEnter(ball-") + c.what + ")"} : Journal{});
    scene.Destroy(vol);
    scene.Destroy(ball);
    Step();
  }
}

TEST_F(Contacts, TriggerSideFirstThenItsBodyThenTheOtherSideDisabledOnesIncluded) {
  // The ball is the older collider; the volume's side still comes first.
  auto* ball = Ball({0, 0.05f, 0.1f});
  Body(ball)->useGravity = false;
  Log(ball, "ball");

  auto* player = scene.CreateGameObject("player");
  auto* prb = player->AddComponent<eng::Rigidbody>();
  prb->useGravity = false;
  prb->SetFreezeRotation(true);
  auto* capsule = player->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.055f;
  capsule->height = 0.78f;
  capsule->center = {0, 0.39f, -3};  // well away: only the foot touches the ball
  Log(player, "root");
  auto* model = scene.CreateGameObject("model", player);
  auto* shot = scene.CreateGameObject("Shot", model);
  shot->tag = "pass";
  auto* sphere = shot->AddComponent<eng::SphereCollider>();
  sphere->radius = 0.22f;
  sphere->isTrigger = true;
  Log(shot, "shot");
  Log(shot, "shot-off")->SetEnabled(false);

  Step();
  const Journal want = {"shot.TriggerEnter(ball)", "shot-off.TriggerEnter(ball)", "root.TriggerEnter(ball)",
                        "ball.TriggerEnter(Shot)"};
  EXPECT_EQ(journal, want);
  // The intermediate object holds no Rigidbody and gets nothing.
  EXPECT_TRUE(Only(journal, "model").empty());

  // The foot parked under the pitch and brought back, as a kick's clip does.
  journal.clear();
  shot->transform()->SetLocalPosition({0, -2, 0});
  Step();
  EXPECT_EQ(Only(journal, "shot."), Journal{"shot.TriggerExit(ball)"});
  journal.clear();
  shot->transform()->SetLocalPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Only(journal, "shot."), Journal{"shot.TriggerEnter(ball)"});
}

TEST_F(Contacts, SolidContactsReachBothSidesOlderFirstWithTheirDetails) {
  auto* ground = Ground();
  Log(ground, "ground");
  auto* ball = Ball({0, 0.5f, 0}, 0.1f);
  auto* ballLog = Log(ball, "ball");
  for (int i = 0; i < 40 && ballLog->collisions.empty(); ++i) Step();
  ASSERT_EQ(ballLog->collisions.size(), 1u);
  const Journal want = {"ground.CollisionEnter(ball)", "ball.CollisionEnter(ground)"};
  EXPECT_EQ(journal, want);

  const eng::Collision& c = ballLog->collisions[0];
  EXPECT_EQ(c.gameObject, ground);
  EXPECT_EQ(c.rigidbody, nullptr) << "the ground is static";
  EXPECT_EQ(c.thisCollider, ball->GetComponent<eng::SphereCollider>());
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "pushes the ball up";
  EXPECT_NEAR(c.point.y, 0.0f, 0.02f);
  EXPECT_LT(c.relativeVelocity.y, -2.0f) << "falling about 3 u/s onto still ground";
  EXPECT_FALSE(c.contacts.empty());
}

TEST_F(Contacts, EachStaysContactsAreThatStepsOwnPoints) {
  // A two-box body and a ball resting on the ground side by side, in a volume
  // (so trigger and solid touches share the step), then the ball lifted off:
  // each Stay carries only the points its pair has in that step, however the
  // touches before it were kept.
  Ground(0.0f);
  auto* vol = Volume("vol", {0, 0.5f, 0}, {6, 1, 6});
  Log(vol, "vol");
  auto* crate = scene.CreateGameObject("crate");
  crate->transform()->SetPosition({-1, 0.25f, 0});
  crate->AddComponent<eng::Rigidbody>()->mass = 2.0f;
  auto* left = crate->AddComponent<eng::BoxCollider>();
  left->size = {0.5f, 0.5f, 0.5f};
  left->center = {-0.3f, 0, 0};
  auto* right = crate->AddComponent<eng::BoxCollider>();
  right->size = {0.5f, 0.5f, 0.5f};
  right->center = {0.3f, 0, 0};
  auto* ball = Ball({1, 0.1f, 0}, 0.1f);
  std::vector<std::size_t> crateCounts, ballCounts;
  bool upward = true;
  Log(crate, "crate")->onCollisionStay = [&](phystest::ContactLog&, const eng::Collision& c) {
    crateCounts.push_back(c.contacts.size());
    for (const auto& p : c.contacts) upward = upward && p.normal.y > 0.99f;
  };
  Log(ball, "ball")->onCollisionStay = [&](phystest::ContactLog&, const eng::Collision& c) {
    ballCounts.push_back(c.contacts.size());
    for (const auto& p : c.contacts) upward = upward && p.normal.y > 0.99f;
  };
  Step(30);
  crateCounts.clear();
  ballCounts.clear();
  Step(20);
  // Each box is a pair of its own with the ground.
  ASSERT_EQ(crateCounts.size(), 40u);
  ASSERT_EQ(ballCounts.size(), 20u);
  EXPECT_TRUE(upward) << "every normal from the ground up";
  for (std::size_t n : ballCounts) EXPECT_EQ(n, 1u) << "a sphere meets the ground at one point";
  for (std::size_t i = 0; i < crateCounts.size(); ++i) {
    EXPECT_GE(crateCounts[i], 1u);
    EXPECT_LE(crateCounts[i], 4u) << "at most four points a box";
    EXPECT_EQ(crateCounts[i], crateCounts[i % 2]) << "a body at rest keeps its points";
  }
  // The ball leaves; its touch's record serves other touches from then on.
  Body(ball)->SetKinematic(true);
  ball->transform()->SetPosition({1, 3, 0});
  const std::size_t leftPoints = crateCounts[0], rightPoints = crateCounts[1];
  crateCounts.clear();
  ballCounts.clear();
  Step(5);
  EXPECT_TRUE(ballCounts.empty());
  ASSERT_EQ(crateCounts.size(), 10u);
  for (std::size_t i = 0; i < crateCounts.size(); ++i) EXPECT_EQ(crateCounts[i], i % 2 ? rightPoints : leftPoints);
}

TEST_F(Contacts, RestingContactStaysAndLeavingExits) {
  auto* ground = Ground(0.0f);
  auto* ball = Ball({0, 0.1f, 0}, 0.1f);
  Log(ball, "ball");
  (void)ground;
  Step(30);
  auto enters = Only(journal, "ball.CollisionEnter");
  ASSERT_EQ(enters.size(), 1u) << "a dead ball settles without flicker";
  EXPECT_EQ(journal.back(), "ball.CollisionStay(ground)");
  journal.clear();
  ball->transform()->SetPosition({0, 3, 0});
  Step();
  EXPECT_EQ(journal, Journal{"ball.CollisionExit(ground)"});
}

TEST_F(Contacts, PairsComeInCreationOrderWhateverBulletsOrder) {
  std::vector<eng::GameObject*> vols;
  for (const char* n : {"a", "b", "c", "d"}) {
    vols.push_back(Volume(n, {0, 0, 0}, {1, 1, 1}));
    Log(vols.back(), n);
  }
  // Re-enabled in reverse, so Bullet holds them in the opposite order.
  for (auto* v : vols) v->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  for (auto it = vols.rbegin(); it != vols.rend(); ++it) (*it)->GetComponent<eng::BoxCollider>()->SetEnabled(true);
  auto* ball = Ball({0, 0, 0});
  Body(ball)->useGravity = false;
  Step();
  const Journal want = {"a.TriggerEnter(ball)", "b.TriggerEnter(ball)", "c.TriggerEnter(ball)",
                        "d.TriggerEnter(ball)"};
  EXPECT_EQ(journal, want);
}

TEST_F(Contacts, ACallbackThatDisablesOrDestroysAColliderSilencesItsOtherPairs) {
  auto* first = Volume("first", {0, 0, 0}, {1, 1, 1});
  auto* second = Volume("second", {0, 0, 0}, {1, 1, 1});
  auto* ball = Ball({0, 0, 0});
  Body(ball)->useGravity = false;
  Log(ball, "ball");
  Log(second, "second");
  auto* ballCol = ball->GetComponent<eng::SphereCollider>();
  Log(first, "first")->onTriggerEnter = [&](phystest::ContactLog&, eng::Collider& other) {
    other.SetEnabled(false);
  };
  Step();
  EXPECT_EQ(journal, Journal{"first.TriggerEnter(ball)"});
  Step(2);
  EXPECT_EQ(journal.size(), 1u) << "no Exit for a collider that left the world";

  // Back in: both volumes see it enter again; this time the ball is destroyed.
  journal.clear();
  first->GetComponent<phystest::ContactLog>()->onTriggerEnter = [&](phystest::ContactLog& self, eng::Collider& other) {
    self.Destroy(other.gameObject());
  };
  ballCol->SetEnabled(true);
  eng::Ref<eng::GameObject> gone(ball);
  Step();
  // Destroy waits for the end of the frame: the ball still hears this step.
  const Journal want = {"first.TriggerEnter(ball)", "ball.TriggerEnter(first)", "second.TriggerEnter(ball)",
                        "ball.TriggerEnter(second)"};
  EXPECT_EQ(journal, want);
  Step(3);
  EXPECT_FALSE(gone);
  EXPECT_EQ(journal, want) << "nothing for the dead ball, no Exit to the volumes";
}

// Runs `then` once, from the first Stay it hears.
class OnFirstStay : public eng::Component {
 public:
  ENG_COMPONENT(OnFirstStay)
  std::function<void()> then;
  void OnTriggerStay(eng::Collider&) override { Run(); }
  void OnCollisionStay(const eng::Collision&) override { Run(); }

 private:
  void Run() {
    if (!then) return;
    auto f = std::move(then);
    then = nullptr;
    f();
  }
};

TEST_F(Contacts, AReceiverAddedDuringAStepHearsWhatIsStillToBeDeliveredInIt) {
  // Steps where nobody hears the pairs' Stay, then a handler gives their
  // other objects receivers: those hear this very step, the same pair's other
  // side as much as the pairs after it.
  {
    SCOPED_TRACE("trigger pairs");
    auto* ball = Ball({0, 0, 0});
    Body(ball)->useGravity = false;
    auto* first = Volume("first", {0, 0, 0}, {1, 1, 1});
    auto* second = Volume("second", {0, 0, 0}, {1, 1, 1});
    auto* trip = first->AddComponent<OnFirstStay>();
    Step(3);
    ASSERT_TRUE(journal.empty());
    trip->then = [&] {
      Log(ball, "ball");
      Log(second, "second");
    };
    Step();
    const Journal want = {"ball.TriggerStay(first)", "second.TriggerStay(ball)", "ball.TriggerStay(second)"};
    EXPECT_EQ(journal, want);
    journal.clear();
    Step();
    EXPECT_EQ(journal, want) << "and at the next step";
    scene.Destroy(ball);
    scene.Destroy(first);
    scene.Destroy(second);
    Step();
    journal.clear();
  }
  {
    SCOPED_TRACE("a solid pair");
    auto* ball = Ball({0, 0.1f, 0}, 0.1f);  // the older side, heard first
    auto* ground = Ground(0.0f);
    auto* trip = ball->AddComponent<OnFirstStay>();
    Step(5);
    ASSERT_TRUE(journal.empty());
    trip->then = [&] { Log(ground, "ground"); };
    Step();
    EXPECT_EQ(journal, Journal{"ground.CollisionStay(ball)"});
  }
}

// Steps whose pairs are those of the step before deliver from what each pair
// kept. Whatever a Stay handler does to the pairs' colliders or components in
// such a step, every callback still to come must arrive as it would have
// without anything kept, and the next step must start from what is left.
TEST_F(Contacts, StaysInASteadyStepFollowWhatTheirHandlersChange) {
  struct Scene {
    eng::GameObject *first, *second, *ball;
  };
  using Act = std::function<void(Scene&)>;
  struct Case {
    const char* what;
    Act act;  // run from first's first Stay in the step
    Journal during, after;
  };
  const Journal steady = {"first.TriggerStay(ball)",  "first+.TriggerStay(ball)",  "ball.TriggerStay(first)",
                          "second.TriggerStay(ball)", "ball.TriggerStay(second)"};
  auto ballCollider = [](Scene& s) { return s.ball->GetComponent<eng::SphereCollider>(); };
  const Case cases[] = {
      {"nothing", [](Scene&) {}, steady, steady},
      {"the ball switched off",
       [&](Scene& s) { ballCollider(s)->SetEnabled(false); },
       {"first.TriggerStay(ball)"},
       {}},
      {"the ball switched off and on again",
       [&](Scene& s) {
         ballCollider(s)->SetEnabled(false);
         ballCollider(s)->SetEnabled(true);
       },
       {"first.TriggerStay(ball)"},
       {"first.TriggerEnter(ball)", "first+.TriggerEnter(ball)", "ball.TriggerEnter(first)",
        "second.TriggerEnter(ball)", "ball.TriggerEnter(second)"}},
      {"the second volume switched off",
       [](Scene& s) { s.second->GetComponent<eng::BoxCollider>()->SetEnabled(false); },
       {"first.TriggerStay(ball)", "first+.TriggerStay(ball)", "ball.TriggerStay(first)"},
       {"first.TriggerStay(ball)", "first+.TriggerStay(ball)", "ball.TriggerStay(first)"}},
      {"the ball destroyed", [this](Scene& s) { scene.Destroy(s.ball); }, steady, {}},
      {"hearers added to the ball and the second volume",
       [this](Scene& s) {
         Log(s.ball, "ball+");
         Log(s.second, "second+");
       },
       {"first.TriggerStay(ball)", "first+.TriggerStay(ball)", "ball.TriggerStay(first)",
        "ball+.TriggerStay(first)", "second.TriggerStay(ball)", "second+.TriggerStay(ball)",
        "ball.TriggerStay(second)", "ball+.TriggerStay(second)"},
       {"first.TriggerStay(ball)", "first+.TriggerStay(ball)", "ball.TriggerStay(first)",
        "ball+.TriggerStay(first)", "second.TriggerStay(ball)", "second+.TriggerStay(ball)",
        "ball.TriggerStay(second)", "ball+.TriggerStay(second)"}},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 10.0f;
    Scene sc{Volume("first", {x, 0, 0}, {1, 1, 1}), Volume("second", {x, 0, 0}, {1, 1, 1}), Ball({x, 0, 0})};
    const eng::Ref<eng::GameObject> kept[] = {sc.first, sc.second, sc.ball};
    Body(sc.ball)->useGravity = false;
    Log(sc.first, "first");
    Log(sc.first, "first+");
    Log(sc.second, "second");
    Log(sc.ball, "ball");
    Step(3);
    ASSERT_EQ(Only(journal, "first.").back(), "first.TriggerStay(ball)");
    journal.clear();
    sc.first->GetComponent<phystest::ContactLog>()->onTriggerStay = [&](phystest::ContactLog& self, eng::Collider&) {
      self.onTriggerStay = nullptr;
      c.act(sc);
    };
    Step();
    EXPECT_EQ(journal, c.during) << "in the step";
    journal.clear();
    Step();
    EXPECT_EQ(journal, c.after) << "at the next step";
    for (const eng::Ref<eng::GameObject>& g : kept)
      if (g && !g->destroyPending()) scene.Destroy(g.get());
    Step();
    journal.clear();
  }
}

// A pair keeps who hears it only while the scene's components and the pair's
// bodies stay as they were: a hearer added or removed between steps, or a
// volume that changed bodies, is heard (or not) from the next step on.
TEST_F(Contacts, WhoHearsASteadyPairFollowsItsComponentsAndBodies) {
  {
    SCOPED_TRACE("hearers come and go");
    auto* vol = Volume("vol", {0, 0, 0}, {1, 1, 1});
    auto* ball = Ball({0, 0, 0});
    Body(ball)->useGravity = false;
    Step(3);
    EXPECT_TRUE(journal.empty()) << "nobody hears the pair";
    Log(vol, "vol");
    Step();
    EXPECT_EQ(journal, Journal{"vol.TriggerStay(ball)"});
    journal.clear();
    auto* ballLog = Log(ball, "ball");
    Step();
    EXPECT_EQ(journal, (Journal{"vol.TriggerStay(ball)", "ball.TriggerStay(vol)"}));
    journal.clear();
    scene.Destroy(ballLog);
    Step();  // gone at this frame's end
    journal.clear();
    Step();
    EXPECT_EQ(journal, Journal{"vol.TriggerStay(ball)"});
    // Off and on again between two steps: the pair starts afresh though the
    // same touches come in the same order.
    journal.clear();
    vol->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    vol->GetComponent<eng::BoxCollider>()->SetEnabled(true);
    Step(2);
    EXPECT_EQ(journal, (Journal{"vol.TriggerEnter(ball)", "vol.TriggerStay(ball)"}));
    scene.Destroy(vol);
    scene.Destroy(ball);
    Step();
    journal.clear();
  }
  {
    SCOPED_TRACE("a volume's body switched off, then the volume moved under another body");
    auto* outer = scene.CreateGameObject("outer");
    outer->transform()->SetPosition({20, 0, 0});
    outer->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    Log(outer, "outer");
    auto* inner = scene.CreateGameObject("inner", outer);
    auto* innerBody = inner->AddComponent<eng::Rigidbody>();
    innerBody->SetKinematic(true);
    Log(inner, "inner");
    auto* left = scene.CreateGameObject("left");
    left->transform()->SetPosition({20, 0, 0});
    left->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    Log(left, "left");
    auto* vol = Volume("vol", {20, 0, 0}, {1, 1, 1}, inner);
    auto* ball = Ball({20, 0, 0});
    Body(ball)->useGravity = false;
    Step(3);
    EXPECT_EQ(journal.back(), "inner.TriggerStay(ball)");
    journal.clear();
    innerBody->SetEnabled(false);
    Step(3);
    EXPECT_EQ(journal, Journal{"inner.TriggerExit(ball)"}) << "its body's object heard the pair as it was";
    journal.clear();
    vol->transform()->SetParent(left->transform());
    Step(2);
    EXPECT_EQ(journal, (Journal{"left.TriggerEnter(ball)", "left.TriggerStay(ball)"})) << "moved under another";
    for (eng::GameObject* g : {outer, left, ball}) scene.Destroy(g);
    Step();
    journal.clear();
  }
  {
    SCOPED_TRACE("a solid pair");
    auto* ground = Ground(0.0f);
    auto* ball = Ball({40, 0.1f, 0}, 0.1f);
    Log(ball, "ball");
    Log(ground, "ground")->onCollisionStay = [&](phystest::ContactLog& self, const eng::Collision& c) {
      if (c.collider->gameObject() != ball) return;
      self.onCollisionStay = nullptr;
      ball->GetComponent<eng::SphereCollider>()->SetEnabled(false);
    };
    Step(10);
    EXPECT_EQ(Only(journal, "ground.").size(), Only(journal, "ball.").size() + 1)
        << "the ball hears nothing once its collider went in the ground's Stay";
    EXPECT_EQ(journal.back(), "ground.CollisionStay(ball)");
  }
}

TEST_F(Contacts, LayerMatrixDecidesWhoMeets) {
  Ground();
  auto* vol = Volume("vol", {0, 1, 0}, {1, 0.2f, 1});
  vol->layer = 10;
  Log(vol, "vol");
  auto* ball = Ball({0, 2, 0}, 0.1f);
  ball->layer = 3;
  Log(ball, "ball");
  world.SetLayerCollision(3, 10, false);
  world.SetLayerCollision(3, 0, false);
  EXPECT_FALSE(world.LayersCollide(10, 3));
  Step(60);
  EXPECT_TRUE(journal.empty());
  EXPECT_LT(ball->transform()->position().y, -1.0f) << "fell through the ground";

  // Switched back on while inside the volume: Enter at the next step.
  Body(ball)->SetKinematic(true);
  ball->transform()->SetPosition({0, 1, 0});
  Step();
  EXPECT_TRUE(journal.empty());
  world.SetLayerCollision(10, 3, true);
  Step();
  EXPECT_EQ(journal, (Journal{"vol.TriggerEnter(ball)", "ball.TriggerEnter(vol)"}));
}

// A ball picked up (made kinematic) and let go again stays in Bullet's world:
// its pairs must follow the rules of what it is now, at once. Held, it no
// longer touches the ground as a solid but still overlaps a volume; let go on
// the ground, it touches it again at the next step.
TEST_F(Contacts, ASettledColliderTakesANewLayerOrSurfaceAtTheNextStep) {
  // Changes made after many steps in which nothing about the colliders
  // changed: a step must still see each one.
  struct Case {
    const char* name;
    std::function<void(eng::GameObject* ground, eng::GameObject* vol, eng::GameObject* ball)> change;
    bool fallsThrough, bounces, stays;
  };
  const Case cases[] = {
      {"nothing changes", [](auto*, auto*, auto*) {}, false, false, true},
      {"the ground's layer", [](auto* g, auto*, auto*) { g->layer = 5; }, true, false, false},
      {"the ground's surface",
       [](auto* g, auto*, auto* b) {
         g->template GetComponent<eng::BoxCollider>()->material = {1, 1};
         b->transform()->SetPosition({0, 0.6f, 0});
       },
       false, true, false},
      {"the volume's layer", [](auto*, auto* v, auto*) { v->layer = 5; }, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    eng::Scene& s = e.activeScene();
    s.System<eng::PhysicsWorld>().SetLayerCollision(3, 5, false);
    Journal j;
    auto* ground = s.CreateGameObject("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->size = {10, 1, 10};
    box->material = {0, 1};
    auto* vol = LoggedVolume(s, j, "vol", {0, 0.1f, 0}, {1, 0.2f, 1});
    auto* ball = s.CreateGameObject("ball");
    ball->layer = 3;
    ball->transform()->SetPosition({0, 0.1f, 0});
    auto* rb = ball->AddComponent<eng::Rigidbody>();
    rb->mass = 0.45f;
    auto* sphere = ball->AddComponent<eng::SphereCollider>();
    sphere->radius = 0.1f;
    sphere->material = {1, 1};  // bounces as the ground lets it
    for (int i = 0; i < 30; ++i) e.Frame(eng::Time::kFixedDeltaTime);
    ASSERT_NEAR(ball->transform()->position().y, 0.1f, 0.01f) << "resting on the ground";
    j.clear();

    c.change(ground, vol, ball);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 30; ++i) {
      e.Frame(eng::Time::kFixedDeltaTime);
      lowest = std::min(lowest, ball->transform()->position().y);
      if (i >= 20) highest = std::max(highest, ball->transform()->position().y);  // past a first bounce
    }
    EXPECT_EQ(lowest < -0.5f, c.fallsThrough) << "lowest " << lowest;
    EXPECT_EQ(highest > 0.3f, c.bounces) << "highest after a first bounce " << highest;
    EXPECT_EQ(!j.empty() && j.back() == "vol.TriggerStay(ball)", c.stays);
  }
}

TEST_F(Contacts, ABodyMadeKinematicAndBackMeetsWhatItMayMeetAtTheNextStep) {
  auto* ground = Ground();
  Log(ground, "ground");
  auto* vol = Volume("vol", {0, 0, 0}, {2, 2, 2});
  Log(vol, "vol");
  auto* ball = Ball({0, 0.035f, 0});
  Step(5);
  EXPECT_EQ(Only(journal, "ground.").back(), "ground.CollisionStay(ball)");
  EXPECT_EQ(Only(journal, "vol.").back(), "vol.TriggerStay(ball)");

  journal.clear();
  Body(ball)->SetKinematic(true);
  Step();
  EXPECT_EQ(Only(journal, "ground."), Journal{"ground.CollisionExit(ball)"});
  EXPECT_EQ(Only(journal, "vol."), Journal{"vol.TriggerStay(ball)"}) << "the volume goes on seeing it";
  journal.clear();
  Step(3);
  EXPECT_TRUE(Only(journal, "ground.").empty());

  journal.clear();
  Body(ball)->SetKinematic(false);
  Step();
  EXPECT_EQ(Only(journal, "ground."), Journal{"ground.CollisionEnter(ball)"});
  EXPECT_EQ(Only(journal, "vol."), Journal{"vol.TriggerStay(ball)"});
  EXPECT_NEAR(ball->transform()->position().y, 0.035f, 0.01f) << "let go on the ground, it rests on it";
}

TEST_F(Contacts, StaticAndKinematicSolidsRaiseNothingBetweenThemselves) {
  auto* ground = Ground();
  Log(ground, "ground");
  auto* box = scene.CreateGameObject("crate");
  box->transform()->SetPosition({0, 0.2f, 0});
  box->AddComponent<eng::Rigidbody>()->SetKinematic(true);
  box->AddComponent<eng::BoxCollider>()->size = {1, 1, 1};
  Log(box, "crate");
  Step(5);
  EXPECT_TRUE(journal.empty());
}

}  // namespace

namespace {

TEST_F(Contacts, AnOutOfRangeLayerIsClampedWithOneLogLine) {
  eng::Log::Capture log;
  auto* vol = Volume("vol", {0, 0, 0}, {1, 1, 1});
  Log(vol, "vol");
  auto* ball = Ball({0, 0, 0});
  Body(ball)->useGravity = false;
  ball->layer = 40;
  world.SetLayerCollision(31, 0, false);
  Step(5);
  EXPECT_EQ(log.Count("layer 40"), 1) << "said once, not every step";
  EXPECT_TRUE(journal.empty()) << "treated as layer 31, which no longer meets layer 0";
  ball->layer = -3;
  Step();
  EXPECT_EQ(log.Count("layer -3"), 1);
  EXPECT_EQ(journal, (Journal{"vol.TriggerEnter(ball)"})) << "layer 0 meets layer 0";
}

}  // namespace
