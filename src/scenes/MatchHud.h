#pragma once
// The match screen's user interface, built in code for the match flow
// (PausM): MatchHud.cpp the play-time overlay (score box, clock and added
// time, shoot-out dots, the four banners, the goal-replay offer, the pause
// button, the replay controls); MatchPause.cpp the frozen-game screens (the
// match card with header, scorers, possession and the round's other
// results; the pause menu, the period-end panel, the settings and the quit
// question); MatchCeremony.cpp the podium and trophies of the ceremony.
//
// Every widget the flow writes sits at the child index its field's layout
// in PausM.h gives; decorations come after those indices.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "matchflow/PausM.h"

namespace scenes {

struct MatchBuild;

// The buttons the watching user presses, by object name (a scripted watcher
// finds them under the panels the flow shows).
namespace MatchButtons {
inline constexpr std::string_view kPause = "PauseButton";              // the pause button itself
inline constexpr std::string_view kContinue = "ContinueButton";        // pause menu: continue
inline constexpr std::string_view kQuit = "QuitButton";                // pause menu: quit and save
inline constexpr std::string_view kPeriodContinue = "PeriodContinue";  // period-end panel: continue
inline constexpr std::string_view kWatchAd = "WatchAdButton";          // period-end panel: the ad
inline constexpr std::string_view kWatchGoal = "WatchGoalButton";      // goal offer: watch
inline constexpr std::string_view kSkipGoal = "SkipGoalButton";        // goal offer: skip
inline constexpr std::string_view kForfeit = "ForfeitButton";          // quit question: leave
inline constexpr std::string_view kStay = "StayButton";                // quit question: stay
}  // namespace MatchButtons

void BuildMatchHud(MatchBuild& b, PausM& flow);
void BuildMatchPause(MatchBuild& b, PausM& flow);
void BuildCeremony(MatchBuild& b);

// Shows its object's child 0 exactly while any of `watched` is active in
// the scene, after every other frame logic and button of the frame (the
// frozen-game screens share one match card this way).
class ShownWhileAny : public eng::Component {
 public:
  ENG_COMPONENT(ShownWhileAny)

  std::vector<eng::Ref<eng::GameObject>> watched;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(watched);
  }
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

// Names the stop on the period-end panel's title, from the flow's period
// and result: "HALF TIME", "FULL TIME", "EXTRA TIME BREAK", "END OF EXTRA
// TIME" (the panel shows only while play is stopped at a period end).
class PeriodTitle : public eng::Component {
 public:
  ENG_COMPONENT(PeriodTitle)

  eng::Ref<PausM> flow;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(flow);
  }
  void LateUpdate() override;
  static std::string Of(float timeOver, bool decided);
};

}  // namespace scenes
