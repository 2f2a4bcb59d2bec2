#pragma once
// The in-match lineup panel for side A. The match set-up hands it side A's
// side object (`Team`) two seconds after the start and enables it; the pause
// menu shows `Linee` and asks for `SapDoiHinh`. The panel itself (cards,
// swaps, substitutions, formation) is the in-match lineup issue's; until then
// it holds its fields and `SapDoiHinh` does nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LineUpInGame : public eng::Component {
 public:
  ENG_COMPONENT(LineUpInGame)

  eng::Ref<eng::GameObject> Team;         // side A's side object
  eng::Ref<eng::GameObject> buttonExtra;  // the bought-players button: league and cup only
  eng::Ref<eng::GameObject> Linee;        // the panel
  std::vector<std::string> DoiHStr;       // formation names by index

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Team, buttonExtra, Linee, DoiHStr);
  }

  // Lays the panel out for the side's current lineup.
  void SapDoiHinh() {}
  // Redraws the player cards (a booking calls it); the cards are the
  // in-match lineup issue's, so today it has nothing to redraw.
  void SapVao() {}
};
