/*
 * Forwards a component's calls to its object's scene, and through the scene to the engine, so a
 * component holds no services itself. The chain starts at gameObject_, which is still null during
 * construction, so constructors must not use these calls. The class numbers and is-a answers that
 * lookups by type compare are produced at the end.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return scene().engine(); }
Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
Store& Component::store() const { return engine().store(); }
Input& Component::input() const { return engine().input(); }
const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool on) { scene().SetEnabled(this, on); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine r) {
  // Only the object's state counts here: a disabled component on an active object can still start
  // a routine.
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("'" + gameObject_->name + "': routine not started, the object is inactive");
    return {};
  }
  return scene().routines().Start(std::move(r), this);
}

void Component::StopRoutine(RoutineHandle h) { scene().routines().Stop(h); }
void Component::StopAllRoutines() { scene().routines().StopOwnedBy(this); }
bool Component::IsRunning(RoutineHandle h) const { return scene().routines().IsRunning(h); }
void Component::ReserveRoutines(std::size_t copies) { scene().routines().Reserve(gameObject_, copies); }

GameObject* Component::Instantiate(const GameObject& tmpl) { return scene().Instantiate(tmpl); }
GameObject* Component::Instantiate(const GameObject& tmpl, Vector3 position, Quaternion rotation) {
  return scene().Instantiate(tmpl, position, rotation);
}
void Component::Destroy(Object* o) const { scene().Destroy(o); }

namespace detail {
std::uint32_t NewClassId() {
  // Numbers only, handed out once per class: nothing else is shared.
  static std::atomic<std::uint32_t> next{1};
  // The count starts at 1 because classId() uses 0 for a class without its own number.
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

void ComponentKinds::Learn(std::uint32_t query, std::uint32_t cls, bool isA) {
  if (query >= rows_.size()) rows_.resize(query + 1);
  std::vector<std::int8_t>& row = rows_[query];
  // Skipped entries become -1, which Known reports as not known yet: on an empty table, Learn(2,
  // 4, true) makes three rows, and row 2 holds four -1 entries, then 1.
  if (cls >= row.size()) row.resize(cls + 1, -1);
  row[cls] = isA ? 1 : 0;
}

}  // namespace eng
