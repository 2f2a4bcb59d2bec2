#pragma once
// Scene builders by name, and the deferred switch between scenes.
//
// `LoadScene` only records the request; the Engine carries it out at the very
// end of the frame: the old scene is torn down (OnDisable, OnDestroy), then the
// builder fills the new one, and nothing of the old scene runs after that. A
// name with no builder is refused with a log line and the current scene stays.
// The shared world is untouched by scene loads.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  void Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }
  bool Has(std::string_view name) const { return builders_.count(std::string(name)) != 0; }
  std::vector<std::string> names() const;

  // Returns false (and logs) when the name is not registered.
  bool LoadScene(std::string_view name);
  const std::optional<std::string>& pending() const { return pending_; }
  std::optional<std::string> TakePending() {
    auto p = std::move(pending_);
    pending_.reset();
    return p;
  }
  const SceneBuilder* Find(std::string_view name) const;

 private:
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::optional<std::string> pending_;
};

}  // namespace eng
