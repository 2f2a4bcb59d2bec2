#pragma once
// The outfield player's kicking foot (tag "pass"): when the ball enters it,
// it launches the ball by the kick model from its kind flags, its power `Luc`
// and an aim. Parked under the pitch outside a kick's strike window, so only
// a kicking clip brings it to the ball.
//
// The kick actions arm it (one kind flag and `Luc`) before the clip plays;
// the contact clamps `Luc` to [2, 7] and writes it back, runs the armed
// launches in the order pass, long pass, shot (a contact with no kind armed
// is a long pass), clears each launch's flag and hides the ball's set-piece
// arrow. The ball then belongs to nobody (`Bongg.Bo` was set to the kicker
// for the ball's own bookkeeping of the same contact).
//
// A contact while a restart is being set up (`Bongg.KoKick`) does nothing at
// all, as the ball's bookkeeping ignores it then too: the flags stay armed
// for the taker's kick.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/KickModel.h"
#include "match/MatchMa.h"

class Bongg;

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
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  KickModel::FootSituation Situation(const Bongg* ball) const;
  eng::Vector3 Facing() const;
  void Kick(KickModel::FootKind kind, eng::GameObject& ball, Bongg* b, const KickModel::FootSituation& s,
            eng::Vector3 aim);

  eng::Ref<eng::GameObject> Amt;  // the sound object
};
