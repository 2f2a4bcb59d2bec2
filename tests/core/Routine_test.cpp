#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using eng::Engine;
using eng::Routine;
using eng::Wait;

// A component whose routines write the frame number at each step.
class Stepper : public eng::Component {
 public:
  ENG_COMPONENT(Stepper)
  std::vector<std::string> steps;

  Routine WaitThenMark(float seconds, std::string label) {
    steps.push_back(label + ".begin@" + std::to_string(time().frameCount()));
    co_await Wait(seconds);
    steps.push_back(label + ".end@" + std::to_string(time().frameCount()));
  }
  Routine Forever(int* counter) {
    for (;;) {
      ++*counter;
      co_await eng::NextFrame();
    }
  }
};

struct TimingCase {
  float timeScale;
  float waitSeconds;
  long expectedFrame;  // -1: never within the run
};

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RoutineTiming, ResumesAtTheFirstFrameWhoseScaledTimeReachedTheWait) {
  const TimingCase c = GetParam();
  Engine e;
  auto* s = e.activeScene().CreateGameObject("s")->AddComponent<Stepper>();
  e.time().SetTimeScale(c.timeScale);
  e.RunFrames(1);  // frame 1: start it from inside a frame, as game code does
  s->StartRoutine(s->WaitThenMark(c.waitSeconds, "w"));
  e.RunFrames(400);
  ASSERT_FALSE(s->steps.empty());
  EXPECT_EQ(s->steps[0], "w.begin@1");
  if (c.expectedFrame < 0) {
    EXPECT_EQ(s->steps.size(), 1u);
  } else {
    ASSERT_EQ(s->steps.size(), 2u);
    EXPECT_EQ(s->steps[1], "w.end@" + std::to_string(c.expectedFrame));
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTiming,
                         ::testing::Values(TimingCase{1.0f, 1.0f, 61},   // 60 frames of 1/60 s after frame 1
                                           TimingCase{2.0f, 1.0f, 31},
                                           TimingCase{0.5f, 1.0f, 121},
                                           TimingCase{1.0f, 0.0f, 2},    // a wait of 0 is the next frame
                                           TimingCase{0.0f, 0.0f, 2},    // even when frozen
                                           TimingCase{0.0f, 0.5f, -1},   // frozen: never
                                           TimingCase{1.0f, 2.0f, 121}),
                         [](const ::testing::TestParamInfo<TimingCase>& i) { return "case" + std::to_string(i.index); });

TEST(Routine, FirstStepRunsBeforeStartReturns) {
  Engine e;
  auto* s = e.activeScene().CreateGameObject("s")->AddComponent<Stepper>();
  s->StartRoutine(s->WaitThenMark(1.0f, "a"));
  ASSERT_EQ(s->steps.size(), 1u);
  EXPECT_EQ(s->steps[0], "a.begin@0");
}

TEST(Routine, CopiesOnOneComponentRunAndStopIndependently) {
  Engine e;
  auto* s = e.activeScene().CreateGameObject("s")->AddComponent<Stepper>();
  auto h1 = s->StartRoutine(s->WaitThenMark(0.1f, "a"));
  auto h2 = s->StartRoutine(s->WaitThenMark(0.1f, "b"));
  auto h3 = s->StartRoutine(s->WaitThenMark(0.2f, "c"));
  EXPECT_TRUE(s->IsRunning(h1) && s->IsRunning(h2) && s->IsRunning(h3));
  s->StopRoutine(h2);
  EXPECT_FALSE(s->IsRunning(h2));
  EXPECT_TRUE(s->IsRunning(h1));
  e.RunFrames(30);
  EXPECT_FALSE(s->IsRunning(h1));
  EXPECT_FALSE(s->IsRunning(h3));
  EXPECT_EQ(coretest::CountOf(s->steps, "a.end@6"), 1);
  EXPECT_EQ(coretest::CountOf(s->steps, "c.end@12"), 1);
  for (const auto& st : s->steps) EXPECT_EQ(st.rfind("b.end", 0), std::string::npos);
}

TEST(Routine, EndsWithItsObjectsDeactivationOrDestructionNotWithDisabling) {
  struct Case {
    const char* what;
    std::function<void(Engine&, eng::GameObject& parent, Stepper& s)> act;
    bool keepsRunning;
  };
  const Case cases[] = {
      {"component disabled", [](Engine&, eng::GameObject&, Stepper& s) { s.SetEnabled(false); }, true},
      {"object deactivated", [](Engine&, eng::GameObject&, Stepper& s) { s.gameObject()->SetActive(false); }, false},
      {"parent deactivated", [](Engine&, eng::GameObject& p, Stepper&) { p.SetActive(false); }, false},
      {"object destroyed", [](Engine& e, eng::GameObject&, Stepper& s) { e.activeScene().Destroy(s.gameObject()); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    auto* parent = e.activeScene().CreateGameObject("p");
    auto* s = e.activeScene().CreateGameObject("s", parent)->AddComponent<Stepper>();
    int counter = 0;
    auto h = s->StartRoutine(s->Forever(&counter));
    e.RunFrames(3);
    EXPECT_EQ(counter, 4);
    c.act(e, *parent, *s);
    e.RunFrames(3);
    if (c.keepsRunning) {
      EXPECT_EQ(counter, 7);
      EXPECT_TRUE(s->IsRunning(h));
    } else {
      EXPECT_EQ(counter, 4);
      if (std::string(c.what) != "object destroyed") {
        EXPECT_FALSE(s->IsRunning(h));
        // Coming back does not revive it.
        parent->SetActive(true);
        s->gameObject()->SetActive(true);
        e.RunFrames(2);
        EXPECT_EQ(counter, 4);
      }
    }
  }
}

// Routines started by a routine during the resume pass: the first step runs at
// once, and whatever it waits for (even 0 s) resumes on a later frame.
class Chain : public eng::Component {
 public:
  ENG_COMPONENT(Chain)
  std::vector<std::string> log;
  Routine Outer() {
    co_await eng::NextFrame();
    log.push_back("outer@" + std::to_string(time().frameCount()));
    StartRoutine(Inner());
    log.push_back("outer-after-start@" + std::to_string(time().frameCount()));
  }
  Routine Inner() {
    log.push_back("inner-first@" + std::to_string(time().frameCount()));
    co_await Wait(0.0f);
    log.push_back("inner-second@" + std::to_string(time().frameCount()));
  }
  Routine StopsItself(eng::RoutineHandle* self, int* ran) {
    ++*ran;
    co_await eng::NextFrame();
    ++*ran;
    StopRoutine(*self);
    ++*ran;  // the current step finishes
    co_await eng::NextFrame();
    ++*ran;
  }
};

TEST(Routine, StartedDuringResumePassWaitsForALaterFrame) {
  Engine e;
  auto* c = e.activeScene().CreateGameObject("c")->AddComponent<Chain>();
  c->StartRoutine(c->Outer());
  e.RunFrames(3);
  const std::vector<std::string> want = {"outer@1", "inner-first@1", "outer-after-start@1", "inner-second@2"};
  EXPECT_EQ(c->log, want);
}

TEST(Routine, StoppingItselfFinishesTheCurrentStepOnly) {
  Engine e;
  auto* c = e.activeScene().CreateGameObject("c")->AddComponent<Chain>();
  eng::RoutineHandle h;
  int ran = 0;
  h = c->StartRoutine(c->StopsItself(&h, &ran));
  e.RunFrames(5);
  EXPECT_EQ(ran, 3);
  EXPECT_FALSE(c->IsRunning(h));
  EXPECT_EQ(e.activeScene().routines().liveCount(), 0u);
}

TEST(Routine, RefusedOnAnInactiveObject) {
  Engine e;
  auto* go = e.activeScene().CreateGameObject("s");
  auto* s = go->AddComponent<Stepper>();
  go->SetActive(false);
  eng::Log::Capture cap;
  auto h = s->StartRoutine(s->WaitThenMark(0.1f, "x"));
  EXPECT_FALSE(h);
  EXPECT_TRUE(s->steps.empty());
  EXPECT_TRUE(cap.Contains("inactive"));
}

TEST(Routine, OnlyTheRoutinesOfWhatGoesAreStopped) {
  Engine e;
  auto& s = e.activeScene();
  auto* a = s.CreateGameObject("a");
  auto* a1 = s.CreateGameObject("a1", a);
  auto* b = s.CreateGameObject("b");
  Stepper* onA = a->AddComponent<Stepper>();
  Stepper* alsoOnA = a->AddComponent<Stepper>();
  Stepper* onA1 = a1->AddComponent<Stepper>();
  Stepper* onB = b->AddComponent<Stepper>();
  int ticks[4] = {};
  Stepper* all[4] = {onA, alsoOnA, onA1, onB};
  for (int i = 0; i < 4; ++i) all[i]->StartRoutine(all[i]->Forever(&ticks[i]));
  e.RunFrames(1);
  s.Destroy(onA);  // that component's routines only
  e.RunFrames(2);
  EXPECT_EQ(ticks[0], 2);
  EXPECT_EQ(ticks[1], 4);
  a->SetActive(false);  // a's and a1's, not b's
  e.RunFrames(2);
  EXPECT_EQ(ticks[1], 4);
  EXPECT_EQ(ticks[2], 4);
  EXPECT_EQ(ticks[3], 6);
  EXPECT_EQ(s.routines().liveCount(), 1u);
}

}  // namespace
