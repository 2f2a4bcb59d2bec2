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

void RoutineScheduler::StopEntry(Entry& e) {
  e.stopped = true;
  if (!e.running)
    Finish(e);
  else
    live_.erase(e.id);  // freed once it suspends
}

// Waits count frame time, even for a routine started or resumed inside a step.
double RoutineScheduler::now() const { return time_.frameTimeAsDouble(); }
std::uint64_t RoutineScheduler::frame() const { return time_.frameCount(); }

RoutineHandle RoutineScheduler::Start(Routine r, Component* owner) {
  if (!r.valid()) return {};
  Routine::Handle h = r.Release();
  h.promise().scheduler = this;
  std::uint64_t id = nextId_++;
  entries_.push_back(Entry{h, owner, id, false, false});
  live_.insert(id);
  ResumeAt(entries_.size() - 1);
  return live_.count(id) ? RoutineHandle{id} : RoutineHandle{};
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
  e.stopped = true;
  live_.erase(e.id);
  needsCompact_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  for (Entry& e : entries_) {
    if (e.id != handle.id || !e.h) continue;
    StopEntry(e);
    return;
  }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (Entry& e : entries_)
    if (e.owner == owner && e.h && !e.stopped) StopEntry(e);
}

void RoutineScheduler::StopInactive() {
  for (Entry& e : entries_) {
    if (!e.h || e.stopped) continue;
    const GameObject* g = e.owner->gameObject();
    if (!g->activeInHierarchy() || g->destroyPending()) StopEntry(e);
  }
}

void RoutineScheduler::StopDestroyed() {
  for (Entry& e : entries_)
    if (e.h && !e.stopped && e.owner->destroyPending()) StopEntry(e);
}

void RoutineScheduler::StopAll() {
  for (Entry& e : entries_) {
    if (!e.h) continue;
    e.stopped = true;
    if (!e.running) Finish(e);
  }
  live_.clear();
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
  if (needsCompact_ && resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.h; }),
                 entries_.end());
  needsCompact_ = false;
}

}  // namespace eng
