#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Probe.h"

namespace {

using coretest::Journal;
using coretest::Probe;
using eng::Engine;

TEST(SceneLoad, TakesEffectAtFrameEndAndNothingOfTheOldSceneRunsAfter) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto* club = e.sharedWorld().CreateGameObject("club");
  eng::Ref<eng::GameObject> clubRef(club);
  e.scenes().Register("Old", [&](eng::Scene& s) {
    auto* p = s.CreateGameObject("old")->AddComponent<Probe>();
    p->journal = &j;
    p->tag = "old";
  });
  e.scenes().Register("New", [&](eng::Scene& s) {
    auto* p = s.CreateGameObject("new")->AddComponent<Probe>();
    p->journal = &j;
    p->tag = "new";
  });
  ASSERT_TRUE(e.LoadSceneNow("Old"));
  e.RunFrames(1);
  auto* old = e.activeScene().FindObjectOfType<Probe>();
  old->onUpdate = [&](Probe&) { e.LoadScene("New"); };
  j.clear();
  e.RunFrames(1);
  j.erase(std::remove(j.begin(), j.end(), "old.FixedUpdate"), j.end());
  EXPECT_EQ(j, (Journal{"old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy", "new.Awake",
                        "new.OnEnable"}));
  EXPECT_EQ(e.activeScene().name(), "New");
  j.clear();
  e.RunFrames(2);
  EXPECT_EQ(coretest::Only(j, "old."), Journal{});
  EXPECT_EQ(j.front(), "new.Start");
  // The shared world is left alone.
  ASSERT_TRUE(clubRef);
  EXPECT_EQ(e.sharedWorld().objects().size(), 1u);
}

TEST(SceneLoad, UnknownNameIsRefusedAndTheSceneStays) {
  Engine e;
  e.scenes().Register("Menu", [](eng::Scene& s) { s.CreateGameObject("menu"); });
  ASSERT_TRUE(e.LoadSceneNow("Menu"));
  eng::Log::Capture cap;
  EXPECT_FALSE(e.LoadScene("Nowhere"));
  e.RunFrames(1);
  EXPECT_EQ(e.activeScene().name(), "Menu");
  EXPECT_TRUE(cap.Contains("\"Nowhere\" is not registered"));
}

TEST(SceneLoad, RoutinesOfTheOldSceneDieWithIt) {
  Engine e;
  int ticks = 0;
  struct Ticker : eng::Component {
    ENG_COMPONENT(Ticker)
    int* ticks = nullptr;
    eng::Routine Tick() {
      for (;;) {
        ++*ticks;
        co_await eng::NextFrame();
      }
    }
  };
  e.scenes().Register("A", [&](eng::Scene& s) { s.CreateGameObject("t")->AddComponent<Ticker>()->ticks = &ticks; });
  e.scenes().Register("B", [](eng::Scene&) {});
  e.LoadSceneNow("A");
  auto* t = e.activeScene().FindObjectOfType<Ticker>();
  t->StartRoutine(t->Tick());
  e.RunFrames(2);
  EXPECT_EQ(ticks, 3);
  e.LoadScene("B");
  e.RunFrames(3);
  EXPECT_EQ(ticks, 4);  // the frame of the request still ran it once
}

// Two scenes of one probe each; the probes write "<scene>.<callback>".
struct TwoScenes {
  Journal j;  // outlives the engine, whose teardown still writes to it
  std::unique_ptr<Engine> e;
  std::function<void(Probe&)> onOldDisable, onOldDestroy;

  explicit TwoScenes(std::unique_ptr<eng::Store> store = nullptr) : e(std::make_unique<Engine>(std::move(store))) {
    for (const char* name : {"Old", "New"})
      e->scenes().Register(name, [this, name](eng::Scene& s) {
        auto* p = s.CreateGameObject(name)->AddComponent<Probe>();
        p->journal = &j;
        p->tag = name;
        if (std::string(name) == "Old") {
          p->onDisable = [this](Probe& self) { if (onOldDisable) onOldDisable(self); };
          p->onDestroy = [this](Probe& self) { if (onOldDestroy) onOldDestroy(self); };
        }
      });
    e->LoadSceneNow("Old");
    e->RunFrames(1);
  }
  Probe& old() { return *e->activeScene().FindObjectOfType<Probe>(); }
};

TEST(SceneLoad, LoadSceneNowInsideAFrameWaitsForTheFrameToEnd) {
  TwoScenes t;
  bool accepted = false;
  t.old().onUpdate = [&](Probe&) { accepted = t.e->LoadSceneNow("New"); };
  t.j.clear();
  t.e->RunFrames(1);
  EXPECT_TRUE(accepted);
  t.j.erase(std::remove(t.j.begin(), t.j.end(), "Old.FixedUpdate"), t.j.end());
  EXPECT_EQ(t.j, (Journal{"Old.Update", "Old.LateUpdate", "Old.OnDisable", "Old.OnDestroy", "New.Awake",
                          "New.OnEnable"}));
  EXPECT_EQ(t.e->activeScene().name(), "New");
}

TEST(SceneLoad, TheOldSceneStillAnswersAsActiveWhileItIsTornDown) {
  struct Case {
    const char* how;
    std::function<void(TwoScenes&)> leave;
  };
  const Case cases[] = {
      {"scene switch", [](TwoScenes& t) { t.e->LoadScene("New"); t.e->RunFrames(1); }},
      {"immediate switch", [](TwoScenes& t) { t.e->LoadSceneNow("New"); }},
      {"engine teardown", [](TwoScenes& t) { t.e.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TwoScenes t;
    std::vector<std::string> seen;
    t.onOldDisable = [&](Probe& p) { seen.push_back("disable:" + p.engine().activeScene().name()); };
    t.onOldDestroy = [&](Probe& p) { seen.push_back("destroy:" + p.engine().activeScene().name()); };
    c.leave(t);
    EXPECT_EQ(seen, (std::vector<std::string>{"disable:Old", "destroy:Old"}));
  }
}

// An in-memory store that remembers what reached its final commit.
class RecordingStore : public eng::Store {
 public:
  explicit RecordingStore(std::vector<std::string>* persisted) : persisted_(persisted) {}

 protected:
  bool Persist(bool, const std::map<std::string, Change>& changes) override {
    for (const auto& [key, change] : changes) persisted_->push_back(key);
    return true;
  }

 private:
  std::vector<std::string>* persisted_;
};

TEST(SceneLoad, StoreWritesMadeWhileTheSceneIsTornDownAtExitAreCommitted) {
  std::vector<std::string> persisted;
  {
    TwoScenes t(std::make_unique<RecordingStore>(&persisted));
    t.onOldDisable = [](Probe& p) { p.store().SetInt("onDisable", 1); };
    t.onOldDestroy = [](Probe& p) { p.store().SetInt("onDestroy", 1); };
  }
  EXPECT_EQ(persisted, (std::vector<std::string>{"onDestroy", "onDisable"}));
}

}  // namespace
