#pragma once
// The match ball's bookkeeping, on the one object tagged "ball".
//
// Possession is `parentt`: the holding point (`BoBall` of a pick-up volume)
// the ball is glued to, or none when loose; only `getBall` sets it. From it,
// each physics step: `Bo` (the holder, two levels above the holding point),
// `BoTrc` (the holder before the last loose spell), `LastPlayer` and each
// side's `TA` / `TGK` by the holder's tag. Each frame a held ball is put on
// its holding point while play or a restart is on. A held ball that lags
// more than the hold lag behind its point gets its loose-ball force back but
// stays held, so the next frame's glue pulls it back.
//
// Contacts: a kicking foot ("pass") puts the ball in play unless a restart is
// being set up (`KoKick`); a tackling leg ("tackle") knocks it loose whatever
// `KoKick` says; a touch of a player's body part and a loose ball's
// collisions ask the sides to pick a new active player. In a shoot-out the
// kick's foot contact starts the evaluation `SutPen` two seconds later.
//
// Every use of side B is guarded by `MatchMa.callB` (absent in training),
// every use of side A by `callA`. Nothing is reported.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/ATeam.h"
#include "match/CachedComponent.h"

class MatchValues;
namespace eng {
class ConstantForce;
class Rigidbody;
}  // namespace eng

class Bongg : public eng::Component {
 public:
  ENG_COMPONENT(Bongg)

  eng::Ref<eng::GameObject> parentt;     // holding point the ball is glued to; none = loose
  eng::Ref<eng::GameObject> Bo;          // the holder now
  eng::Ref<eng::GameObject> BoTrc;       // the previous holder
  eng::Ref<eng::GameObject> LastPlayer;  // last player who held or touched it
  eng::Ref<eng::GameObject> Aro;         // set-piece aim arrow
  eng::Ref<ATeam> team1;                 // side A
  eng::Ref<ATeam> team2;                 // side B (unset in training)
  eng::Ref<MatchMa> match;
  bool InNet = false;    // a goal was scored: held inside the goal mouth
  bool KoKick = false;   // a restart is being set up: kicking feet are ignored
  eng::Ref<eng::AudioSource> myAudi;     // the kick sound

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(parentt, Bo, BoTrc, LastPlayer, Aro, team1, team2, match, InNet, KoKick, myAudi);
  }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& c) override;

  // The shoot-out's end rule after a kick, side A kicking first: `kicksB` is
  // side B's kick count (t), `kicksA` side A's (n), the goals each side's
  // shoot-out score. Decided when t = 3 and the gap is 3, t = 4 and the gap
  // at least 2, or t ≥ 5, n ≤ t and any gap.
  static bool ShootOutDecided(int kicksA, int kicksB, int goalsA, int goalsB);

 private:
  bool SideA() const;  // side A takes part
  bool SideB() const;
  void SetLoose();     // the loose-ball force on, dynamic body
  void SutPenalty();
  eng::Routine SutPen();

  // Read every physics step: the match's numbers and his own body and pull.
  const MatchValues* values_ = nullptr;
  CachedComponent<eng::Rigidbody> body_;
  CachedComponent<eng::ConstantForce> pull_;
};
