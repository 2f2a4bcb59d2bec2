#include <gtest/gtest.h>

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

}  // namespace
