#pragma once
// Runs the timed sequences of one scene (see Routine.h for what a routine may
// rely on). Owned by the Scene; components reach it through StartRoutine.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step at once. Returns an empty handle when the routine is
  // empty or ended in its first step.
  RoutineHandle Start(Routine r, Component* owner);
  void Stop(RoutineHandle h);
  bool IsRunning(RoutineHandle h) const { return h.id != 0 && live_.count(h.id) != 0; }
  void StopOwnedBy(const Component* owner);
  // Stops every routine whose owner's object is no longer active in the scene.
  void StopInactive();
  // Stops every routine whose owner component is marked destroyed.
  void StopDestroyed();
  // Step 5 of the frame.
  void ResumeDue();
  void StopAll();

  std::size_t liveCount() const { return live_.size(); }
  double now() const;
  std::uint64_t frame() const;

 private:
  struct Entry {
    Routine::Handle h;
    Component* owner;
    std::uint64_t id;
    bool stopped;
    bool running;
  };
  void Finish(Entry& e);  // frees the frame and forgets the id
  void ResumeAt(std::size_t index);
  void Compact();
  void StopEntry(Entry& e);
  static bool OwnerDying(const Component* owner);

  const Time& time_;
  std::vector<Entry> entries_;
  std::unordered_set<std::uint64_t> live_;
  std::uint64_t nextId_ = 1;
  int resumeDepth_ = 0;
  bool needsCompact_ = false;
};

}  // namespace eng
