// The three clocks: frame time, fixed-step time and unscaled time.

#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using coretest::Probe;
using eng::Engine;

struct ClockCase {
  double frameSeconds;
  float timeScale;
  int frames;
  int wantSteps;
};

class StepClock : public ::testing::TestWithParam<ClockCase> {};

// Each fixed step reads its own time, the step count × 0.02, from the first
// step's 0.02 on; Update reads the frame time; the unscaled clock ignores the
// time scale.
TEST_P(StepClock, EachStepReadsItsOwnCountedTime) {
  const ClockCase c = GetParam();
  Engine e;
  auto* p = e.activeScene().CreateGameObject("p")->AddComponent<Probe>();
  std::vector<float> stepTimes, stepDeltas;
  std::vector<std::uint64_t> stepFrames;
  p->onFixed = [&](Probe& self) {
    stepTimes.push_back(self.time().time());
    stepDeltas.push_back(self.time().deltaTime());
    stepFrames.push_back(self.time().frameCount());
  };
  float lastUpdateTime = -1;
  p->onUpdate = [&](Probe& self) { lastUpdateTime = self.time().time(); };
  e.time().SetTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i) e.Frame(c.frameSeconds);

  ASSERT_EQ(static_cast<int>(stepTimes.size()), c.wantSteps);
  for (size_t k = 0; k < stepTimes.size(); ++k) {
    EXPECT_EQ(stepTimes[k], static_cast<float>(static_cast<double>(k + 1) * 0.02)) << "step " << k + 1;
    EXPECT_EQ(stepDeltas[k], eng::Time::kFixedDeltaTime);
  }
  // Frames of 1/30 s hold two steps now and then: they still read two times.
  bool twoInAFrame = false;
  for (size_t k = 1; k < stepFrames.size(); ++k) twoInAFrame = twoInAFrame || stepFrames[k] == stepFrames[k - 1];
  EXPECT_EQ(twoInAFrame, c.frameSeconds * c.timeScale > eng::Time::kFixedDeltaTime);
  const double scaled = c.frames * c.frameSeconds * c.timeScale;
  EXPECT_NEAR(lastUpdateTime, scaled, 1e-4);
  EXPECT_NEAR(e.time().frameTime(), scaled, 1e-4);
  EXPECT_NEAR(e.time().unscaledTime(), c.frames * c.frameSeconds, 1e-4);
  EXPECT_EQ(e.time().fixedTime(), stepTimes.back());
}

INSTANTIATE_TEST_SUITE_P(Frames, StepClock,
                         ::testing::Values(ClockCase{1.0 / 60.0, 1.0f, 60, 50},   // one step most frames, none some
                                           ClockCase{1.0 / 30.0, 1.0f, 60, 100},  // one or two steps a frame
                                           ClockCase{1.0 / 60.0, 0.5f, 60, 25}),
                         [](const ::testing::TestParamInfo<ClockCase>& i) { return "case" + std::to_string(i.index); });

// A wait begun inside a step still counts frame time, as waits begun anywhere
// else do: 60 frames of 1/60 s after the frame that began it.
TEST(StepClock, AWaitBegunInAStepCountsFrameTime) {
  Engine e;
  struct Waiter : eng::Component {
    ENG_COMPONENT(Waiter)
    std::uint64_t resumedAt = 0;
    bool started = false;
    eng::Routine WaitOneSecond() {
      co_await eng::Wait(1.0f);
      resumedAt = time().frameCount();
    }
    void FixedUpdate() override {
      if (started) return;
      started = true;
      StartRoutine(WaitOneSecond());
    }
  };
  auto* w = e.activeScene().CreateGameObject("w")->AddComponent<Waiter>();
  e.RunFrames(80);
  EXPECT_EQ(w->resumedAt, 62u);  // begun in frame 2's step (frame 1 has none at 1/60 s)
}

}  // namespace
