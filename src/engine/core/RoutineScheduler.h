#pragma once
// Runs the timed sequences of one scene (see Routine.h for what a routine may
// rely on). Owned by the Scene; components reach it through StartRoutine.
//
// Routines are kept in start order (the order they resume in) and indexed by
// id and by their owner's object, so stopping one, or those of an object that
// goes inactive or is destroyed, touches only those routines: hundreds of live
// routines cost one check each per frame and nothing else. Ids grow with the
// start order, so an id is found by halving the list; an object's list of ids
// is kept (empty) while the object lives, so starting routines in steady play
// allocates nothing.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Component;
class GameObject;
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
  // Room for `copies` routines running at once on `object`, and for as many
  // more in the start list.
  void Reserve(const GameObject* object, std::size_t copies);
  void Stop(RoutineHandle h);
  bool IsRunning(RoutineHandle h) const;
  void StopOwnedBy(const Component* owner);
  // Stops every routine owned by a component of one of `objects` (objects that
  // went inactive, or are being destroyed: `forget` drops their lists too).
  void StopOnObjects(const std::vector<GameObject*>& objects, bool forget = false);
  // Step 5 of the frame.
  void ResumeDue();
  void StopAll();

  std::size_t liveCount() const { return live_; }
  double now() const;
  std::uint64_t frame() const;

 private:
  struct Entry {
    Routine::Handle h;
    Component* owner;
    const GameObject* object;  // the owner's object, the key of byObject_
    std::uint64_t id;
    bool stopped;
    bool running;
  };
  void Finish(Entry& e);  // frees the frame and forgets the id
  void ResumeAt(std::size_t index);
  void Compact();
  void StopEntry(Entry& e);
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  // Stops the routines of `ids` (a copy is taken: stopping edits the list).
  void StopIds(const std::vector<std::uint64_t>& ids, const Component* owner);
  static bool OwnerDying(const Component* owner);

  const Time& time_;
  std::vector<Entry> entries_;  // start order (so by id); freed ones until Compact
  std::unordered_map<const GameObject*, std::vector<std::uint64_t>> byObject_;  // ids whose frame exists
  std::vector<std::vector<std::uint64_t>> idScratch_;  // StopIds' copies, one per nesting depth
  int stopDepth_ = 0;
  std::size_t live_ = 0;  // started, not stopped, not ended
  std::uint64_t nextId_ = 1;
  std::size_t freed_ = 0;  // entries whose frame is gone, waiting for Compact
  int resumeDepth_ = 0;
};

}  // namespace eng
