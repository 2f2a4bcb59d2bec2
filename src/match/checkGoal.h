#pragma once
// The goal volume inside one goal, for the whole match (also the shoot-out).
// A ball that enters it in play is a goal: play stops, the ball is held in
// the goal mouth, the side attacking this goal is credited (the scorer is
// the ball's holder or, when loose, its last holder; a player not of the
// scoring side's outfield, keepers included, makes it an own goal), the
// sides celebrate and mourn, and 4 s later the goal-replay offer opens.
// When the match flow ends the offer it calls `KickOffNow`: the side that
// conceded kicks off.
//
// In the shoot-out a goal only records the kick, and only for the side
// whose kick it is; nothing else follows.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"

class checkGoal : public eng::Component {
 public:
  ENG_COMPONENT(checkGoal)

  eng::Ref<ATeam> team1;   // side A, bound 2 s after the volume is created
  eng::Ref<ATeam> team2;   // side B (none in training)
  eng::Ref<MatchMa> match;  // found at the same time
  bool BenT = false;        // this is the goal at −x
  bool daScore = false;     // a goal was scored here and its kick-off is still to come
  bool Team1Score = false;  // ... and side A scored it

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(team1, team2, match, BenT, daScore, Team1Score);
  }

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // Ends a pending goal with the kick-off of the side that conceded.
  void KickOffNow();

  // Who a goal is credited to, for a scoring side and the scorer object.
  struct Credit {
    std::string tenGhi;                   // the name on the score sheet
    std::string phanLuoi;                 // "" or "og"
    bool countsForScorer = false;         // his goal tally and the side's scorers list
    std::optional<std::string> scorerName;  // who celebrates as the scorer; none for an own goal
  };
  static Credit CreditFor(bool sideAScored, const eng::GameObject* scorer);

 private:
  eng::Routine Check2Team();
  eng::Routine DungRecord();
  void CreditGoal(bool sideAScored, eng::GameObject* scorer);
  void ShootOutGoal(bool sideAScored);
  bool SideA() const;
  bool SideB() const;
};
