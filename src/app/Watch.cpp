#include "app/Watch.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Engine.h"
#include "match/MatchMa.h"
#include "scenes/SceneNames.h"

namespace app {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The registry index the word names, or -1.
int ClubOf(const ALLTem& registry, const std::string& word) {
  const int n = static_cast<int>(registry.AllClub.size());
  int index = -1;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), index);
  if (!word.empty() && ec == std::errc() && p == word.data() + word.size()) return index >= 0 && index < n ? index : -1;
  for (int i = 0; i < n; ++i)
    if (const eng::GameObject* club = registry.AllClub[static_cast<size_t>(i)].get())
      if (const auto* info = club->GetComponent<TeamInfo>(); info && Lower(info->tenShort) == Lower(word)) return i;
  return -1;
}

std::string NameOf(const ALLTem& registry, int i) {
  const eng::GameObject* club = registry.AllClub[static_cast<size_t>(i)].get();
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  return info ? info->ten : "club " + std::to_string(i);
}

}  // namespace

WatchedClubs ResolveWatch(const ALLTem& registry, const std::string& text) {
  WatchedClubs w;
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    w.error = "--watch wants HOME:AWAY, two clubs by short name or index 0 to " +
              std::to_string(registry.AllClub.size() - 1) + ", not '" + text + "'";
    return w;
  }
  const std::string words[2] = {text.substr(0, colon), text.substr(colon + 1)};
  int* out[2] = {&w.home, &w.away};
  for (int i = 0; i < 2; ++i) {
    *out[i] = ClubOf(registry, words[i]);
    if (*out[i] < 0) {
      w.error = "--watch: no club '" + words[i] + "' (a club's short name, or its index 0 to " +
                std::to_string(registry.AllClub.size() - 1) + ")";
      return w;
    }
  }
  return w;
}

void WatchedMatch::Observe(eng::Engine& engine) {
  eng::Scene& scene = engine.activeScene();
  if (scene.name() != scenes::SceneNames::kMatch) {
    left_ = seen_;
    return;
  }
  seen_ = true;
  if (!match_) match_ = scene.FindObjectOfType<MatchMa>();
  if (match_) {
    goals1_ = match_->goal1;
    goals2_ = match_->goal2;
  }
}

std::string WatchedMatch::Line() const {
  return NameOf(registry_, home_) + " " + std::to_string(goals1_) + " - " + std::to_string(goals2_) + " " +
         NameOf(registry_, away_);
}

}  // namespace app
