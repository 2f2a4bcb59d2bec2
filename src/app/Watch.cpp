/*
 * Turns the two clubs typed for a watched match into registry indices, then follows that match
 * frame by frame. Each Observe in the match scene first copies names, goals and scorers out of it,
 * then presses at most one button, so the state before a press that leaves the match is already
 * recorded. Line works from those copies, with the registry as fallback for names, and so needs no
 * live scene.
 */
#include "app/Watch.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "match/MatchMa.h"
#include "matchflow/PausM.h"
#include "scenes/MatchHud.h"
#include "scenes/SceneNames.h"

namespace app {

namespace {

// The unsigned char parameter matters: a negative char passed to tolower is undefined behaviour.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The registry index the word names, or -1.
int ClubOf(const ALLTem& registry, const std::string& word) {
  const int n = static_cast<int>(registry.AllClub.size());
  int index = -1;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), index);
  // A word that is wholly a number is settled here and never tried as a name: with 80 clubs "80"
  // gives -1, while "7up" stops at the 'u' and goes on to the name search.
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
    // Home is resolved first, so an unknown away club returns with home already set; error, not
    // the indices, tells whether the pair is usable.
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
    // Until the match scene has run once seen_ is false, so scenes that come before it do not
    // count as having left.
    left_ = seen_;
    return;
  }
  seen_ = true;
  if (!match_) match_ = scene.FindObjectOfType<MatchMa>();
  if (!flow_) flow_ = scene.FindObjectOfType<PausM>();
  Read();
  Press(engine);
}

void WatchedMatch::Read() {
  if (!match_) return;
  eng::GameObject* a = match_->team1.get();
  eng::GameObject* b = match_->team2.get();
  const TeamLineUp* lineup = lineupA_.Of(a);
  // Side a is team1 and owns goal1 and goalPen1, wherever it plays. When its lineup says away, the
  // pairs are swapped: goal1 = 2 and goal2 = 1 are reported as home 1, away 2. With no lineup, a
  // counts as home.
  const bool aHome = !lineup || lineup->Home;
  auto name = [&](const eng::GameObject* side, bool shortName) -> std::string_view {
    const TeamInfo* info = side == a ? infoA_.Of(a) : infoB_.Of(b);
    return info ? std::string_view(shortName ? info->tenShort : info->ten) : std::string_view();
  };
  homeName_ = name(aHome ? a : b, false);
  awayName_ = name(aHome ? b : a, false);
  homeGoals_ = aHome ? match_->goal1 : match_->goal2;
  awayGoals_ = aHome ? match_->goal2 : match_->goal1;
  homePens_ = aHome ? match_->goalPen1 : match_->goalPen2;
  awayPens_ = aHome ? match_->goalPen2 : match_->goalPen1;
  shootOut_ = match_->SutLuanLuu;
  if (!flow_) return;
  // Goals are only ever added: each is written out once.
  const std::vector<PausM::Goal>& goals = flow_->goals();
  // The size of scorers_ marks how far the list has been read. A shorter list means a new one:
  // with 3 written and 1 present, all are dropped and that one is written afresh.
  if (goals.size() < scorers_.size()) scorers_.clear();
  for (size_t i = scorers_.size(); i < goals.size(); ++i) {
    const PausM::Goal& g = goals[i];
    scorers_.push_back(g.name + " " + std::to_string(g.minute) + "'" + (g.ownGoal ? " og" : "") + " (" +
                       std::string(name(g.sideA ? a : b, true)) + ")");
  }
}

namespace {

// Presses the button `name` (the object itself, or one below it) when it is
// on screen and can be pressed; false otherwise.
bool PressButton(eng::GameObject* root, std::string_view name) {
  if (!root) return false;
  eng::GameObject* target = root->name == name ? root : root->FindChild(name);
  if (!target || !target->activeInHierarchy()) return false;
  auto* button = target->GetComponent<eng::Button>();
  if (!button || !button->enabled() || !button->interactable) return false;
  button->OnPointerClick({});
  return true;
}

bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

void WatchedMatch::Press(eng::Engine& engine) {
  if (!match_ || !flow_) return;
  namespace B = scenes::MatchButtons;
  PausM& flow = *flow_;
  if (Shown(flow.xemGoal)) {
    PressButton(flow.xemGoal.get(), B::kSkipGoal);
    return;
  }
  if (Shown(flow.xemQC)) {
    // Sampled before the click, so nothing the click sets off can change the answer. The stay is
    // timed only from a press that succeeded; otherwise the next frame tries again.
    const bool ended = match_->isEnd;
    if (PressButton(flow.xemQC.get(), B::kPeriodContinue) && ended) endSeen_ = engine.time().frameTimeAsDouble();
    return;
  }
  // A negative endSeen_ means the end has not been passed yet. After a press at 95.0 the watcher
  // leaves from 97.0 on, over at least two frames: one opens the pause menu, a later one finds it
  // shown and quits.
  if (endSeen_ < 0 || engine.time().frameTimeAsDouble() - endSeen_ < kStaySeconds) return;
  if (Shown(flow.PauseM))
    PressButton(flow.PauseM.get(), B::kQuit);
  else
    PressButton(flow.buttonPau.get(), B::kPause);
}

std::string WatchedMatch::Line() const {
  // The copied name is empty when no match was read or the side had no TeamInfo.
  const std::string home = homeName_.empty() ? NameOf(registry_, home_) : homeName_;
  const std::string away = awayName_.empty() ? NameOf(registry_, away_) : awayName_;
  std::string line = home + " " + std::to_string(homeGoals_) + " - " + std::to_string(awayGoals_) + " " + away;
  if (shootOut_) line += " (" + std::to_string(homePens_) + " - " + std::to_string(awayPens_) + " on penalties)";
  for (size_t i = 0; i < scorers_.size(); ++i) line += (i == 0 ? "; goals: " : ", ") + scorers_[i];
  return line;
}

}  // namespace app
