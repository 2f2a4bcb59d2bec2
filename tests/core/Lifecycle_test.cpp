#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Probe.h"

namespace {

using coretest::Journal;
using coretest::Only;
using coretest::Probe;
using eng::Engine;

// Fields are set inside a batch, so Awake already sees the journal.
Probe* MakeProbe(eng::Scene& s, Journal& j, const std::string& tag, eng::GameObject* parent = nullptr) {
  s.BeginBatch();
  auto* go = s.CreateGameObject(tag, parent);
  auto* p = go->AddComponent<Probe>();
  p->journal = &j;
  p->tag = tag;
  s.EndBatch();
  return p;
}

Journal WithoutFixed(const Journal& j) {
  Journal out;
  for (const auto& e : j)
    if (e.find(".FixedUpdate") == std::string::npos) out.push_back(e);
  return out;
}

TEST(FrameOrder, OneFrameRunsThePhasesInOrder) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  // Built through a scene builder, as real scenes are: Awake waits for the
  // builder, so the journal pointer is in place when Awake runs.
  e.scenes().Register("Probe", [&](eng::Scene& s) {
    auto* go = s.CreateGameObject("a");
    auto* p = go->AddComponent<Probe>();
    p->journal = &j;
    p->tag = "a";
  });
  ASSERT_TRUE(e.LoadSceneNow("Probe"));
  e.Frame(0.02);  // exactly one fixed step
  const Journal want = {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(j, want);
}

TEST(FrameOrder, TimeScaleZeroRunsNoFixedStepButFrameCallbacks) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  MakeProbe(e.activeScene(), j, "a");
  e.time().SetTimeScale(0.0f);
  e.RunFrames(10);
  EXPECT_EQ(coretest::CountOf(j, "a.FixedUpdate"), 0);
  EXPECT_EQ(coretest::CountOf(j, "a.Update"), 10);
  EXPECT_EQ(coretest::CountOf(j, "a.LateUpdate"), 10);
}

TEST(FrameOrder, FixedStepsFollowScaledTimeAndAreCapped) {
  struct Case {
    double dt;
    float scale;
    int frames;
    int wantSteps;
  };
  const Case cases[] = {
      {1.0 / 60.0, 1.0f, 60, 50},  // 1 s of play: 50 steps of 0.02 s
      {1.0 / 60.0, 0.5f, 60, 25},
      {0.5, 1.0f, 2, 10},          // a 0.5 s hitch takes at most 5 steps
  };
  for (const Case& c : cases) {
    Journal j;
    Engine e;
    MakeProbe(e.activeScene(), j, "a");
    e.time().SetTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) e.Frame(c.dt);
    EXPECT_EQ(coretest::CountOf(j, "a.FixedUpdate"), c.wantSteps) << "dt " << c.dt << " scale " << c.scale;
  }
}

TEST(Lifecycle, ComponentsEnabledDuringACallbackStartNextFrameInEnablingOrder) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& s = e.activeScene();
  Probe* a = MakeProbe(s, j, "a");
  Probe* b = MakeProbe(s, j, "b");
  b->SetEnabled(false);
  Probe* c = nullptr;
  int frame = 0;
  a->onUpdate = [&](Probe&) {
    if (++frame != 2) return;
    // Created first, enabled second: the order of enabling decides Start order.
    c = MakeProbe(s, j, "c");
    b->SetEnabled(true);
  };
  e.RunFrames(1);
  j.clear();
  e.RunFrames(1);  // frame 2: c created and b enabled during a's Update
  EXPECT_EQ(Only(j, "b."), Journal{"b.OnEnable"});
  EXPECT_EQ(Only(j, "c."), (Journal{"c.Awake", "c.OnEnable"}));
  j.clear();
  e.RunFrames(1);
  const Journal want = {"c.Start", "b.Start", "a.Update", "b.Update", "c.Update"};
  Journal starts_and_updates;
  for (const auto& x : j)
    if (x.find(".Start") != std::string::npos || x.find(".Update") != std::string::npos) starts_and_updates.push_back(x);
  EXPECT_EQ(starts_and_updates, want);
}

// What the middle probe of three does during its Update decides who else
// updates in this frame and the next: the pass walks the list as it stands
// when it reaches each component, a component not yet started waits for its
// Start, and a destroyed one finishes the frame it was destroyed in.
TEST(Lifecycle, ChangesMadeDuringAnUpdateReachTheRestOfThePassAndTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(Probe& first, Probe& last, eng::Scene& s, Journal& j)> act;
    Journal thisFrame, nextFrame;  // Start and Update entries
  };
  const Case cases[] = {
      {"disable the last", [](Probe&, Probe& z, eng::Scene&, Journal&) { z.SetEnabled(false); },
       {"x.Update", "y.Update"}, {"x.Update", "y.Update"}},
      {"disable the first", [](Probe& x, Probe&, eng::Scene&, Journal&) { x.SetEnabled(false); },
       {"x.Update", "y.Update", "z.Update"}, {"y.Update", "z.Update"}},
      {"deactivate the last's object",
       [](Probe&, Probe& z, eng::Scene&, Journal&) { z.gameObject()->SetActive(false); },
       {"x.Update", "y.Update"}, {"x.Update", "y.Update"}},
      {"switch the last off and on again",
       [](Probe&, Probe& z, eng::Scene&, Journal&) {
         z.SetEnabled(false);
         z.gameObject()->SetActive(false);
         z.gameObject()->SetActive(true);
         z.SetEnabled(true);
       },
       {"x.Update", "y.Update", "z.Update"}, {"x.Update", "y.Update", "z.Update"}},
      {"destroy the last", [](Probe&, Probe& z, eng::Scene& s, Journal&) { s.Destroy(&z); },
       {"x.Update", "y.Update", "z.Update"}, {"x.Update", "y.Update"}},
      {"destroy the first's object",
       [](Probe& x, Probe&, eng::Scene& s, Journal&) { s.Destroy(x.gameObject()); },
       {"x.Update", "y.Update", "z.Update"}, {"y.Update", "z.Update"}},
      {"add a probe", [](Probe&, Probe&, eng::Scene& s, Journal& j) { MakeProbe(s, j, "w"); },
       {"x.Update", "y.Update", "z.Update"}, {"w.Start", "x.Update", "y.Update", "z.Update", "w.Update"}},
  };
  for (const Case& c : cases) {
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine e;
    auto& s = e.activeScene();
    Probe* x = MakeProbe(s, j, "x");
    Probe* y = MakeProbe(s, j, "y");
    Probe* z = MakeProbe(s, j, "z");
    e.RunFrames(1);
    bool acted = false;
    y->onUpdate = [&](Probe&) {
      if (!std::exchange(acted, true)) c.act(*x, *z, s, j);
    };
    auto startsAndUpdates = [&] {
      Journal out;
      for (const auto& entry : j)
        if (entry.find(".Start") != std::string::npos || entry.find(".Update") != std::string::npos)
          out.push_back(entry);
      j.clear();
      return out;
    };
    j.clear();
    e.RunFrames(1);
    EXPECT_EQ(startsAndUpdates(), c.thisFrame) << c.what;
    e.RunFrames(1);
    EXPECT_EQ(startsAndUpdates(), c.nextFrame) << c.what;
  }
}

TEST(Lifecycle, AwakeOnceStartOnceEnableDisablePairs) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  Probe* a = MakeProbe(e.activeScene(), j, "a");
  e.RunFrames(1);
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  e.RunFrames(1);
  EXPECT_EQ(coretest::CountOf(j, "a.Awake"), 1);
  EXPECT_EQ(coretest::CountOf(j, "a.Start"), 1);
  EXPECT_EQ(coretest::CountOf(j, "a.OnEnable"), 3);
  EXPECT_EQ(coretest::CountOf(j, "a.OnDisable"), 2);
}

TEST(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto* parent = e.activeScene().CreateGameObject("parent");
  parent->SetActive(false);
  MakeProbe(e.activeScene(), j, "a", parent);
  e.RunFrames(2);
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  e.RunFrames(1);
  EXPECT_EQ(j[2], "a.Start");
}

TEST(Destroy, DeferredToFrameEndAndAHandlerMayDestroyItsParent) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto& s = e.activeScene();
  Probe* parent = MakeProbe(s, j, "parent");
  Probe* child = MakeProbe(s, j, "child", parent->gameObject());
  eng::Ref<Probe> parentRef(parent), childRef(child);
  eng::Ref<eng::GameObject> parentObj(parent->gameObject());
  e.RunFrames(1);
  child->onUpdate = [&](Probe& self) { self.Destroy(self.gameObject()->parent()); };
  j.clear();
  e.RunFrames(1);
  // The frame finishes for both, then both are disabled and destroyed.
  EXPECT_EQ(WithoutFixed(j), (Journal{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                        "parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(parentObj);
  EXPECT_TRUE(s.objects().empty());
  j.clear();
  e.RunFrames(2);
  EXPECT_TRUE(j.empty());
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  Probe* a = MakeProbe(e.activeScene(), j, "a");
  eng::Ref<eng::GameObject> obj(a->gameObject());
  eng::Ref<Probe> ref(a);
  e.activeScene().Destroy(a);
  e.RunFrames(1);
  EXPECT_FALSE(ref);
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(e.activeScene().FindObjectOfType<Probe>(), nullptr);
}

TEST(Destroy, ASharedWorldObjectDestroyedThroughTheSceneLeavesTheSharedWorld) {
  Engine e;
  auto* club = e.sharedWorld().CreateGameObject("club");
  auto* player = e.sharedWorld().CreateGameObject("player", club);
  auto* kit = e.sharedWorld().CreateGameObject("kit");
  auto* probe = kit->AddComponent<Probe>();
  eng::Ref<eng::GameObject> clubRef(club), playerRef(player), kitRef(kit);
  eng::Ref<Probe> probeRef(probe);
  e.activeScene().Destroy(player);
  e.activeScene().Destroy(probe);
  e.RunFrames(1);
  EXPECT_FALSE(playerRef);
  EXPECT_FALSE(probeRef);
  ASSERT_TRUE(clubRef && kitRef);
  EXPECT_EQ(club->childCount(), 0);
  EXPECT_EQ(kit->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(e.sharedWorld().objects(), (std::vector<eng::GameObject*>{club, kit}));
  EXPECT_EQ(e.sharedWorld().FindObjectOfType<Probe>(), nullptr);
}

// The per-frame passes visit only components whose class overrides the
// callback; an override inherited from a base, or a class that forgot its own
// ENG_COMPONENT, is still called.
namespace frame {
struct Counts {
  int update = 0, fixed = 0, late = 0;
};
class Walker : public eng::Component {
 public:
  ENG_COMPONENT(Walker)
  Counts* counts = nullptr;
  void Update() override { ++counts->update; }
};
class Runner : public Walker {  // inherits Update only
 public:
  ENG_COMPONENT(Runner)
};
class Watcher : public eng::Component {
 public:
  ENG_COMPONENT(Watcher)
  Counts* counts = nullptr;
  void LateUpdate() override { ++counts->late; }
};
class Stepper : public Watcher {  // no ENG_COMPONENT of its own
 public:
  void FixedUpdate() override { ++counts->fixed; }
};
}  // namespace frame

TEST(FrameOrder, EachPassCallsTheComponentsThatOverrideIt) {
  Engine e;
  auto& s = e.activeScene();
  frame::Counts walker, runner, watcher, stepper;
  auto* go = s.CreateGameObject("go");
  go->AddComponent<frame::Walker>()->counts = &walker;
  go->AddComponent<frame::Runner>()->counts = &runner;
  go->AddComponent<frame::Watcher>()->counts = &watcher;
  go->AddComponent<frame::Stepper>()->counts = &stepper;
  e.RunFrames(6, 0.02);  // one step a frame
  auto same = [](const frame::Counts& c, int u, int f, int l) { return c.update == u && c.fixed == f && c.late == l; };
  EXPECT_TRUE(same(walker, 6, 0, 0));
  EXPECT_TRUE(same(runner, 6, 0, 0));
  EXPECT_TRUE(same(watcher, 0, 0, 6));
  EXPECT_TRUE(same(stepper, 0, 6, 6));
}

}  // namespace
