/*
 * Lists scene names and records a load request only for a registered one, so a pending name had
 * its builder when accepted.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace eng {

std::vector<std::string> SceneManager::names() const {
  std::vector<std::string> out;
  for (const auto& [n, b] : builders_) out.push_back(n);
  return out;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) {
    Log::Error("scene \"" + std::string(name) + "\" is not registered; staying on the current scene");
    return false;
  }
  // A second request before TakePending overwrites the first, so the last one wins.
  pending_ = std::string(name);
  return true;
}

const SceneBuilder* SceneManager::Find(std::string_view name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace eng
