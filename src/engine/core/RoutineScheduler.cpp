#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->now() + static_cast<double>(seconds);
  p.wakeFrame = p.scheduler->frame() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->now();
  p.wakeFrame = p.scheduler->frame() + 1;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

bool RoutineScheduler::OwnerDying(const Component* owner) {
  return owner->destroyPending() || owner->gameObject()->dyingInHierarchy();
}

// Waits count frame time, even for a routine started or resumed inside a step.
double RoutineScheduler::now() const { return time_.frameTimeAsDouble(); }
std::uint64_t RoutineScheduler::frame() const { return time_.frameCount(); }

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, std::uint64_t key) { return e.id < key; });
  // Only while its frame exists.
  return it != entries_.end() && it->id == id && it->h ? &*it : nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  return const_cast<Entry*>(static_cast<const RoutineScheduler*>(this)->Find(id));
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  const Entry* e = Find(h.id);
  return e && !e->stopped;
}

void RoutineScheduler::StopEntry(Entry& e) {
  if (e.stopped) return;
  e.stopped = true;
  --live_;
  if (!e.running) Finish(e);  // a running one is freed once it suspends
}

RoutineHandle RoutineScheduler::Start(Routine r, Component* owner) {
  if (!r.valid()) return {};
  Routine::Handle h = r.Release();
  h.promise().scheduler = this;
  std::uint64_t id = nextId_++;
  const GameObject* object = owner->gameObject();
  entries_.push_back(Entry{h, owner, object, id, false, false});
  std::vector<std::uint64_t>& ids = byObject_[object];
  // A player runs a handful of sequences at once: room for them from the start.
  if (ids.capacity() == 0) ids.reserve(8);
  ids.push_back(id);
  ++live_;
  ResumeAt(entries_.size() - 1);
  return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Reserve(const GameObject* object, std::size_t copies) {
  byObject_[object].reserve(copies);
  if (entries_.capacity() < entries_.size() + copies) entries_.reserve(entries_.size() + copies);
}

void RoutineScheduler::ResumeAt(std::size_t index) {
  entries_[index].running = true;
  Routine::Handle h = entries_[index].h;
  ++resumeDepth_;
  h.resume();
  --resumeDepth_;
  // The vector may have grown during the step: index again.
  Entry& e = entries_[index];
  e.running = false;
  if (e.stopped || h.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.h) {
    e.h.destroy();
    e.h = {};
  }
  if (!e.stopped) {
    e.stopped = true;
    --live_;
  }
  auto it = byObject_.find(e.object);
  if (it != byObject_.end()) {
    auto& ids = it->second;
    ids.erase(std::remove(ids.begin(), ids.end(), e.id), ids.end());
  }
  ++freed_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) StopEntry(*e);
}

void RoutineScheduler::StopIds(const std::vector<std::uint64_t>& ids, const Component* owner) {
  if (ids.empty()) return;
  // Stopping runs no game code, but a nested call must not reuse this copy.
  if (idScratch_.size() <= static_cast<std::size_t>(stopDepth_)) idScratch_.resize(stopDepth_ + 1);
  std::vector<std::uint64_t>& copy = idScratch_[static_cast<std::size_t>(stopDepth_)];
  copy.assign(ids.begin(), ids.end());  // Finish edits the list
  ++stopDepth_;
  for (std::uint64_t id : copy)
    if (Entry* e = Find(id); e && (!owner || e->owner == owner)) StopEntry(*e);
  --stopDepth_;
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  auto it = byObject_.find(owner->gameObject());
  if (it != byObject_.end()) StopIds(it->second, owner);
}

void RoutineScheduler::StopOnObjects(const std::vector<GameObject*>& objects, bool forget) {
  for (const GameObject* g : objects) {
    auto it = byObject_.find(g);
    if (it == byObject_.end()) continue;
    StopIds(it->second, nullptr);
    // A destroyed object's list goes with it (its frames are all freed: none
    // of its routines is running while the scene destroys it).
    if (forget && it->second.empty()) byObject_.erase(it);
  }
}

void RoutineScheduler::StopAll() {
  for (Entry& e : entries_) {
    if (!e.h) continue;
    if (!e.stopped) {
      e.stopped = true;
      --live_;
    }
    if (!e.running) Finish(e);
  }
  if (resumeDepth_ == 0) {
    Compact();
    std::erase_if(byObject_, [](const auto& kv) { return kv.second.empty(); });
  }
}

void RoutineScheduler::ResumeDue() {
  const std::uint64_t f = frame();
  // Slack against the drift of summed frame times (120 × 1/60 s may land just
  // under 2 s).
  const double t = now() + 1e-6;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.h || e.stopped || e.running) continue;
    const auto& p = e.h.promise();
    if (f < p.wakeFrame || t < p.wakeTime) continue;
    if (OwnerDying(e.owner)) continue;  // stopped for good when the destroy lands
    ResumeAt(i);
  }
  // Freed entries are skipped above; they are swept out once they make up a
  // quarter of the list, so finishing routines cost no per-frame sweep.
  if (freed_ * 4 > entries_.size() && resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  auto first = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.h; });
  entries_.erase(std::remove_if(first, entries_.end(), [](const Entry& e) { return !e.h; }), entries_.end());
  freed_ = 0;
}

}  // namespace eng
