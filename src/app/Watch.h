#pragma once
// `football --watch HOME:AWAY`: the two clubs of a watched friendly, each a
// club's short name (any case) or its registry index 0 to 79, the watching
// user's presses of a headless run and the one line it prints at its end.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "match/CachedComponent.h"

namespace eng {
class Engine;
class GameObject;
}
class ALLTem;
class MatchMa;
class PausM;
class TeamInfo;
class TeamLineUp;

namespace app {

struct WatchedClubs {
  int home = -1, away = -1;
  std::string error;  // non-empty: one line naming what is wrong
};

WatchedClubs ResolveWatch(const ALLTem& registry, const std::string& text);

// Follows the match while the engine runs it, as a user who only watches:
// through the match screen's own buttons it skips every goal-replay offer,
// continues at every period end and, a moment after the end, leaves through
// the pause menu.
class WatchedMatch {
 public:
  WatchedMatch(const ALLTem& registry, int home, int away) : registry_(registry), home_(home), away_(away) {}
  // Reads the match and presses what a watcher would; once a frame.
  void Observe(eng::Engine& engine);
  bool left() const { return left_; }
  // "<home> <goals> - <goals> <away>", then " (<p> - <p> on penalties)" after
  // a shoot-out, then "; goals: <scorer> <minute>' (<club>), ..." in order.
  std::string Line() const;

  // Scaled seconds of the ceremony the watcher stays for before leaving.
  static constexpr float kStaySeconds = 2.0f;

 private:
  void Read();
  void Press(eng::Engine& engine);

  const ALLTem& registry_;
  int home_, away_;
  eng::Ref<MatchMa> match_;
  eng::Ref<PausM> flow_;
  bool seen_ = false;   // the match scene has been running
  bool left_ = false;   // ... and is no longer
  double endSeen_ = -1;  // scaled time of the press that followed the end
  // What the line reports, kept while the scene is gone.
  std::string homeName_, awayName_;
  int homeGoals_ = 0, awayGoals_ = 0, homePens_ = 0, awayPens_ = 0;
  bool shootOut_ = false;
  std::vector<std::string> scorers_;
  // The sides' records, read every frame.
  CachedComponent<TeamLineUp> lineupA_;
  CachedComponent<TeamInfo> infoA_, infoB_;
};

}  // namespace app
