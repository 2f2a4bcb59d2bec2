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

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  auto it = slot_.find(id);
  return it == slot_.end() ? nullptr : &entries_[it->second];
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  auto it = slot_.find(h.id);
  return it != slot_.end() && !entries_[it->second].stopped;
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
  slot_[id] = entries_.size() - 1;
  byObject_[object].push_back(id);
  ++live_;
  ResumeAt(entries_.size() - 1);
  return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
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
  slot_.erase(e.id);
  auto it = byObject_.find(e.object);
  if (it != byObject_.end()) {
    auto& ids = it->second;
    ids.erase(std::remove(ids.begin(), ids.end(), e.id), ids.end());
    if (ids.empty()) byObject_.erase(it);
  }
  ++freed_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) StopEntry(*e);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  auto it = byObject_.find(owner->gameObject());
  if (it == byObject_.end()) return;
  const std::vector<std::uint64_t> ids = it->second;  // Finish edits the list
  for (std::uint64_t id : ids)
    if (Entry* e = Find(id); e && e->owner == owner) StopEntry(*e);
}

void RoutineScheduler::StopOnObjects(const std::vector<GameObject*>& objects) {
  for (const GameObject* g : objects) {
    auto it = byObject_.find(g);
    if (it == byObject_.end()) continue;
    const std::vector<std::uint64_t> ids = it->second;
    for (std::uint64_t id : ids)
      if (Entry* e = Find(id)) StopEntry(*e);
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
  if (resumeDepth_ == 0) Compact();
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
  const auto from = static_cast<std::size_t>(first - entries_.begin());
  entries_.erase(std::remove_if(first, entries_.end(), [](const Entry& e) { return !e.h; }), entries_.end());
  for (std::size_t i = from; i < entries_.size(); ++i) slot_[entries_[i].id] = i;
  freed_ = 0;
}

}  // namespace eng
