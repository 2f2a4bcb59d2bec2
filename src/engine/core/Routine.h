#pragma once
// Timed sequences: C++20 coroutines started on a component.
//
//   eng::Routine Blink() { Show(); co_await eng::Wait(2.0f); Hide(); }
//   auto h = StartRoutine(Blink());
//
// Guarantees:
// - `StartRoutine` runs the first step at once, before it returns.
// - `co_await Wait(s)` resumes at the first frame whose scaled game time has
//   reached the start time + s; it never resumes in the frame that began it, so
//   `Wait(0)` and `NextFrame()` resume on the next frame. At time scale 0 a
//   positive wait never ends; a wait of 0 still resumes next frame.
// - Routines resume in step 5 of the frame, in the order they were started.
//   A routine started during that pass runs its first step at once; whatever it
//   then waits for resumes on a later frame, never in the same pass.
// - A routine ends with its owner object's destruction or deactivation (its own
//   or an ancestor's). Disabling the component alone does not stop it. From
//   the Destroy call on, the routine no longer resumes.
// - Many copies of one routine may run on one component; each has its own
//   handle, which can be stopped and asked whether it still runs.
// - A routine that stops itself (or deactivates its own object) finishes its
//   current step; its frame is freed once it suspends.
// - Coroutine frames come from a per-thread pool of freed frames (by size), so
//   starting a routine in steady play allocates nothing once the pool has
//   warmed up. Sanitizer builds use the heap directly, so a frame used after
//   it was freed is still caught.
// - A sequence that may run in many copies at once can have their frames
//   made at set-up (`ReserveRoutineFrames`) and room for their ids on its
//   object (`Component::ReserveRoutines`), so even its busiest moment in play
//   allocates nothing.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class RoutineScheduler;

namespace detail {
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* p, std::size_t size) noexcept;
std::size_t TakeFrameSize() noexcept;  // the size of the frame made last on this thread
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    double wakeTime = 0.0;         // scaled seconds
    std::uint64_t wakeFrame = 0;   // never resume before this frame
    std::size_t frameSize = 0;     // bytes, as the compiler asked for them

    // Runs right after the frame is made, so the size taken is this frame's.
    Routine get_return_object() {
      frameSize = detail::TakeFrameSize();
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeRoutineFrame(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }
  std::size_t frameSize() const { return h_ ? h_.promise().frameSize : 0; }

 private:
  Handle h_;
};

// Makes `copies` frames the size of `sample`'s now and keeps them for later
// routines of that size (of any kind: the pool sorts frames by size only).
// The sample is never run. Nothing happens in sanitizer builds.
void ReserveRoutineFrames(const Routine& sample, std::size_t copies);

// Identifies one started routine. A default handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Awaitable: wait `seconds` of scaled game time.
struct Wait {
  explicit Wait(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Awaitable: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace eng
