#pragma once
// Game time of one engine. Owned by the Engine; read through a component's
// `time()`. Nothing here reads the wall clock.
//
// Three clocks:
// - Frame time (scaled): advances once per frame, at its start, by the frame's
//   delta × the time scale. `time()` outside the fixed phase, `frameTime()`
//   anywhere; routine waits count it.
// - Fixed-step time (scaled): whole fixed steps of `kFixedDeltaTime` (0.02 s)
//   taken from an accumulator of frame time, at most `kMaxFixedStepsPerFrame`
//   per frame (the rest of a slow frame is dropped), none at time scale 0.
//   It is the step count × 0.02 and advances as each step begins: `time()`
//   read in FixedUpdate (or in the physics step and its contact callbacks) is
//   that step's own time, so two steps of one frame never read the same time
//   and the first step of the game reads 0.02. `fixedTime()` anywhere.
// - Unscaled time: the sum of frame deltas, whatever the time scale (menus and
//   the pause screen at time scale 0).
// Inside the fixed phase `deltaTime()` is the fixed step; elsewhere it is the
// scaled frame delta.

#include <cstdint>

namespace eng {

class Time {
 public:
  static constexpr double kFixedDeltaSeconds = 0.02;
  static constexpr float kFixedDeltaTime = static_cast<float>(kFixedDeltaSeconds);
  static constexpr int kMaxFixedStepsPerFrame = 5;

  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  // Scaled game seconds: the current step's time inside the fixed phase, the
  // frame time elsewhere.
  float time() const { return static_cast<float>(timeAsDouble()); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTimeAsDouble() : time_; }
  float frameTime() const { return static_cast<float>(time_); }
  double frameTimeAsDouble() const { return time_; }
  float fixedTime() const { return static_cast<float>(fixedTimeAsDouble()); }
  double fixedTimeAsDouble() const { return static_cast<double>(fixedSteps_) * kFixedDeltaSeconds; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float timeScale() const { return timeScale_; }
  // Negative scales are refused (clamped to 0).
  void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  std::uint64_t frameCount() const { return frame_; }
  std::uint64_t fixedStepCount() const { return fixedSteps_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Engine side.
  void BeginFrame(double unscaledDt) {
    ++frame_;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
  }
  // Number of fixed steps this frame; consumes them from the accumulator.
  int TakeFixedSteps() {
    // A little slack so that 1/60 s frames do not drift a step late.
    constexpr double kSlack = 1e-9;
    int n = 0;
    // The step taken is the float step that physics integrates, so frames of
    // exactly kFixedDeltaTime take exactly one step each, for ever.
    while (accumulator_ + kSlack >= kFixedDeltaTime && n < kMaxFixedStepsPerFrame) {
      accumulator_ -= kFixedDeltaTime;
      ++n;
    }
    if (n == kMaxFixedStepsPerFrame && accumulator_ >= kFixedDeltaTime) accumulator_ = 0.0;
    return n;
  }
  // Entering a step counts it, so the step reads its own time throughout.
  void SetInFixedStep(bool v) {
    inFixedStep_ = v;
    if (v) ++fixedSteps_;
  }

 private:
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double accumulator_ = 0.0;
  float timeScale_ = 1.0f;
  std::uint64_t frame_ = 0;
  std::uint64_t fixedSteps_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace eng
