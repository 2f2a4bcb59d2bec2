#pragma once
// The radar of the pitch in the match's interface: a dot for the ball and
// one for each of the 22 players in his side's kit colour, +x to the right
// and +z up, at `scalee` minimap units per pitch unit.
//
// The panel shows exactly while the match runs (`isStart`) outside a
// shoot-out and a training match, and only once its sides are bound: the
// colouring sequence binds them 2 s after the start, so a match started
// earlier (the intro skipped at once) shows the minimap from then on. A
// player whose object is inactive (sent off, substituted) has his dot
// hidden; a substitute takes the dot of his index with the colour given at
// the start.
//
// `t1` and `t2` hold the dots of side A and side B: child i (0 to 10) is
// the image of player i.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"

class Minimap : public eng::Component {
 public:
  ENG_COMPONENT(Minimap)

  eng::Ref<MatchMa> match;       // found at start
  eng::Ref<ATeam> team1, team2;  // sides A and B; bound 2 s after the start
  eng::Ref<eng::GameObject> Plmini;  // the panel, shown and hidden as a whole
  eng::Ref<eng::GameObject> Bmini;   // the ball's dot
  eng::Ref<eng::GameObject> Breal;   // the ball; the object tagged "ball" whenever empty
  eng::Ref<eng::GameObject> t1, t2;  // the dot groups of side A and side B
  float scalee = 0;                  // minimap units per pitch unit

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(match, team1, team2, Plmini, Bmini, Breal, t1, t2, scalee);
  }

  void Start() override;
  void Update() override;

 private:
  eng::Routine TimTeam();
  void Place(eng::GameObject* dot, const eng::GameObject& thing) const;
  void Dots(const eng::Ref<ATeam>& side, const eng::Ref<eng::GameObject>& group) const;
};
