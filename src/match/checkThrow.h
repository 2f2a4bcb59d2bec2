#pragma once
// The throw-in volume along both touchlines, on the out-of-play object the
// match clones two seconds after the start (so the sides exist to be bound
// the moment it is created). It acts once per time the ball goes out: a
// contact stops play, marks the restart as being set up, puts both sides'
// throw-in markers on the touchline where the ball crossed and starts both
// sides' throw-in set-ups (the side that did not touch the ball last
// throws). It re-arms only when the ball leaves it, so a throw taken from
// inside the volume does not set it off again.

#include "engine/core/Component.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"

class checkThrow : public eng::Component {
 public:
  ENG_COMPONENT(checkThrow)

  eng::Ref<ATeam> team1;  // side A, bound when created
  eng::Ref<ATeam> team2;  // side B, bound when created (none in training)
  bool DcCheck = false;   // armed: reacts to the ball only while set
  eng::Ref<MatchMa> match;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(team1, team2, DcCheck, match);
  }

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  // Play stops while the volume comes into being.
  void KhoiDong();
};
