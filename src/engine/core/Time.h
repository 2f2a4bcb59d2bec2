#pragma once
// Game time of one engine. Owned by the Engine; read through a component's
// `time()`.
//
// Scaled time advances by frame delta × time scale at the start of each frame;
// fixed steps of `fixedDeltaTime` (0.02 s of scaled time) are taken from an
// accumulator, at most `kMaxFixedStepsPerFrame` per frame, none at time scale 0.
// Inside FixedUpdate, `deltaTime()` returns the fixed step. Nothing here reads
// the wall clock.

#include <cstdint>

namespace eng {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 5;

  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  // Scaled game seconds since the engine started.
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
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
    while (accumulator_ + kSlack >= kFixedDeltaTime && n < kMaxFixedStepsPerFrame) {
      accumulator_ -= kFixedDeltaTime;
      ++n;
    }
    if (n == kMaxFixedStepsPerFrame && accumulator_ >= kFixedDeltaTime) accumulator_ = 0.0;
    return n;
  }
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
