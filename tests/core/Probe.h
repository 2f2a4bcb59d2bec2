#pragma once
// A component that appends "<name>.<Callback>" to a shared journal, so a test
// can check the exact order in which the engine calls things.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Probe : public eng::Component {
 public:
  ENG_COMPONENT(Probe)
  Journal* journal = nullptr;
  std::string tag = "p";
  // Optional actions run inside a callback, keyed by callback name.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onLate, onFixed, onEnable, onDisable, onDestroy;

  void Fields(eng::FieldVisitor& v) override { v(journal, tag); }

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void FixedUpdate() override { Note("FixedUpdate", onFixed); }
  void LateUpdate() override { Note("LateUpdate", onLate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* what, std::function<void(Probe&)>& action) {
    if (journal) journal->push_back(tag + "." + what);
    if (action) action(*this);
  }
};

// Count of entries equal to `s`.
inline int CountOf(const Journal& j, const std::string& s) {
  int n = 0;
  for (const auto& e : j) n += e == s;
  return n;
}

// Journal entries that start with `prefix`, in order.
inline Journal Only(const Journal& j, const std::string& prefix) {
  Journal out;
  for (const auto& e : j)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace coretest
