#pragma once
// Wall-clock time spent in each phase of the frame, for benchmarks and
// profiling. Off unless asked for: while off, a lap is one test of a flag and
// reads no clock, so the frame costs the same as without it.
//
// The frame charges its phases by laps: `Lap(p)` gives the time since the
// previous lap (or since `BeginFrame`) to phase p. A system may lap inside
// its own pass (the physics world charges the step and its contacts apart);
// the engine's lap after that pass then charges only what is left.

#include <array>
#include <chrono>
#include <cstdint>

namespace eng {

enum class FramePhase : int {
  Input,        // devices, pointer events, Start of new components
  FixedUpdate,  // FixedUpdate of components, every step
  Physics,      // the physics step (sync, solve, write back, cloth)
  Contacts,     // finding touches and the contact callbacks
  Update,       // Update of components, then UI events
  Routines,     // timed sequences resumed
  Animation,    // animators advanced and sampled
  LateUpdate,   // LateUpdate and the systems' end of frame
  Rest,         // render, destroys, scene switch, store commit
  Count,
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Count);

inline const char* FramePhaseName(FramePhase p) {
  static constexpr const char* kNames[kFramePhaseCount] = {"input and starts", "fixed updates", "physics step",
                                                           "contacts",        "updates",       "routines",
                                                           "animation",       "late updates",  "render and rest"};
  return kNames[static_cast<int>(p)];
}

class FramePhases {
 public:
  using Clock = std::chrono::steady_clock;

  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  void BeginFrame() {
    if (enabled_) last_ = Clock::now();
  }
  void Lap(FramePhase p) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    nanoseconds_[static_cast<std::size_t>(p)] += static_cast<std::uint64_t>((now - last_).count());
    last_ = now;
  }

  // Nanoseconds charged to each phase since the last Reset.
  std::uint64_t nanoseconds(FramePhase p) const { return nanoseconds_[static_cast<std::size_t>(p)]; }
  void Reset() { nanoseconds_.fill(0); }

 private:
  bool enabled_ = false;
  Clock::time_point last_{};
  std::array<std::uint64_t, kFramePhaseCount> nanoseconds_{};
};

}  // namespace eng
