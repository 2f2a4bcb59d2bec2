#pragma once
// Starts the match: on the manager object beside `MatchMa`, which the scene
// holds disabled. When the scene starts it reads the stored selection once
// (MatchRequest), picks side A and side B from the registry (all 80 clubs in
// a friendly or training match, the current competition's list otherwise),
// writes the match's mode flags, enables `MatchMa` and starts `DoiTi`, which
// 2 s later hands side A's copy to the in-match lineup panel. In league and
// cup matches it then simulates the round's other fixtures (their own
// issue's; the call is in place).
//
// A stored position outside its list is not used to index: the match falls
// back to a friendly between valid clubs (the stored one where it is a valid
// registry position, else the first; side B the next one) with one log line.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ALLTem;

class SelectTeam : public eng::Component {
 public:
  ENG_COMPONENT(SelectTeam)

  int doi1 = 0;      // side A's position in the list the match uses
  int doi2 = 0;      // side B's
  int knockout = 0;  // "MathIsKnockOut" as stored
  int final = 0;     // "MathIsFinal" as stored
  int test = 0;      // "isTest": nonzero is a training match
  int cup = 0;       // "trophy": 0 friendly, 1 league, 2 cup
  std::string gd;    // "Friendly", "League" or "Cup"
  eng::Ref<eng::GameObject> AllT;      // carries the registry
  eng::Ref<eng::GameObject> BucGiai;   // podium template of the trophy ceremony
  std::vector<eng::Ref<eng::GameObject>> Trophies;  // trophy models by `cup`
  std::vector<int> Home;   // home club of each stored fixture of the round
  std::vector<int> Away;   // away club
  std::string listTiso;    // the round's other results as one line

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(doi1, doi2, knockout, final, test, cup, gd, AllT, BucGiai, Trophies, Home, Away, listTiso);
  }

  void Start() override;
  eng::Routine DoiTi();
  // The round's other league fixtures / the week's other cup fixtures.
  void autoTisoLeague();
  void autoTisoCup();
};
