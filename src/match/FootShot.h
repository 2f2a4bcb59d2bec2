#pragma once
// The outfield player's kicking foot (tag "pass"): it turns a kind, a power
// and an aim into the ball's launch when the ball enters it. Parked under the
// pitch outside a kick's strike window. The ball reads `Bo` when the foot
// takes a restart; the launches themselves are the kick model's issue, which
// fills in the contact.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/MatchMa.h"


class FootShot : public eng::Component {
 public:
  ENG_COMPONENT(FootShot)

  float Luc = 0;        // power of the next kick, clamped to [2, 7] at the contact
  bool pass = false;    // the next contact is a pass
  bool passL = false;   // ... a long pass, cross or corner
  bool shoot = false;   // ... a shot
  eng::Ref<eng::GameObject> Bo;   // the kicking player
  eng::Ref<eng::GameObject> Fro;  // tail of the aim line while the arrow shows
  eng::Ref<eng::GameObject> Go;   // head of that line
  eng::Ref<MatchMa> match;        // set by the player when he is created

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Luc, pass, passL, shoot, Bo, Fro, Go, match);
  }

  void Awake() override;

 private:
  eng::Ref<eng::GameObject> Amt;  // the sound object
};
