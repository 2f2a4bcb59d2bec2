#pragma once
// `football --watch HOME:AWAY`: the two clubs of a watched friendly, each a
// club's short name (any case) or its registry index 0 to 79, and the one
// line a headless run prints at its end.

#include <string>

#include "engine/core/Object.h"

namespace eng {
class Engine;
}
class ALLTem;
class MatchMa;

namespace app {

struct WatchedClubs {
  int home = -1, away = -1;
  std::string error;  // non-empty: one line naming what is wrong
};

WatchedClubs ResolveWatch(const ALLTem& registry, const std::string& text);

// Follows the match while the engine runs it and tells how it stands.
class WatchedMatch {
 public:
  WatchedMatch(const ALLTem& registry, int home, int away) : registry_(registry), home_(home), away_(away) {}
  // Reads the score from the match scene while it is loaded.
  void Observe(eng::Engine& engine);
  bool left() const { return left_; }
  // "<home> <goals> - <goals> <away>".
  std::string Line() const;

 private:
  const ALLTem& registry_;
  int home_, away_;
  eng::Ref<MatchMa> match_;
  int goals1_ = 0, goals2_ = 0;
  bool seen_ = false;  // the match scene has been running
  bool left_ = false;  // ... and is no longer
};

}  // namespace app
