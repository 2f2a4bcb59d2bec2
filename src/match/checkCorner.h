#pragma once
// The goal-line volume of one end (beside and over the goal and behind its
// net), on the out-of-play object the match clones two seconds after the
// start. When the ball crosses the line outside the goal it decides between
// a corner and a goal kick: the side defending this end touched it last,
// a corner for the other side; otherwise a goal kick for the defenders
// (`RestartFor`). A corner starts both sides' corner set-ups with the
// taking side's marker at the flag on the ball's side; a goal kick is run
// here: 2 s to the squad's restart rules, 1 s more to the ball on the
// goal-kick spot, a step later everyone on his spot, and 1 s after that the
// hand-over: the computer's keeper (or the watched side's) comes out for
// the ball in play; the user's keeper waits for the user's kick.
//
// In a training match side A alone plays towards +x: every ball over the +x
// line is its corner, every ball over the −x line its goal kick.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"

class checkCorner : public eng::Component {
 public:
  ENG_COMPONENT(checkCorner)

  eng::Ref<ATeam> team1;  // side A, bound when created
  eng::Ref<ATeam> team2;  // side B, bound when created (none in training)
  eng::Ref<MatchMa> match;
  eng::Ref<eng::GameObject> coT;  // this end's corner flag at z > 0
  eng::Ref<eng::GameObject> coD;  // this end's corner flag at z < 0
  eng::Ref<eng::GameObject> gkk;  // this end's goal-kick spot
  bool BenT = false;              // this is the −x end

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(team1, team2, match, coT, coD, gkk, BenT);
  }

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;

  struct Restart {
    bool corner;    // else a goal kick
    bool forSideA;  // the side that takes it
  };
  // The restart when the ball crosses the −x line (`minusXEnd`) or the +x
  // line, last touched by side A or side B, with side A attacking +x or −x.
  static Restart RestartFor(bool minusXEnd, bool sideATouchedLast, bool sideAAttacksPlusX);

 private:
  void Corner(bool forSideA, eng::GameObject& ball);
  void StartGoalKick(bool forSideA, eng::GameObject& ball);
  eng::Routine GoalKick(eng::GameObject* ball);
  void HandOver();
  // Goal-kick layouts: the taker's with-ball shape, the other's without.
  static void GoalKA(ATeam* side);
  static void GoalKD(ATeam* side);
  bool SideA() const;  // side A takes part
  bool SideB() const;
};
