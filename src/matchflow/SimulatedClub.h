#pragma once
// A club object of the registry as a simulated fixture sees it: everything
// the result touches, found once. The match (the other fixtures of the user's
// round) and the cup calendar (whole cup weeks) simulate through it; a club
// missing any of these components is not simulated (the callers log it).

#include "clubs/ALLTem.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/GameObject.h"
#include "match/ATeam.h"

struct SimulatedClub {
  eng::GameObject* go = nullptr;
  TeamInfo* info = nullptr;
  TeamLineUp* lineup = nullptr;  // the simulated lineup, where the scorers come from
  ATeam* side = nullptr;         // goalF / goalA: the fixture's score until it is saved
  ChisoLeague* league = nullptr;
  ChisoCup* cup = nullptr;
  explicit operator bool() const { return go && info && lineup && side && league && cup; }

  static SimulatedClub Of(eng::GameObject* go) {
    SimulatedClub c;
    c.go = go;
    if (!go) return c;
    c.info = go->GetComponent<TeamInfo>();
    c.lineup = go->GetComponent<TeamLineUp>();
    c.side = go->GetComponent<ATeam>();
    c.league = go->GetComponent<ChisoLeague>();
    c.cup = go->GetComponent<ChisoCup>();
    return c;
  }
  // A simulated result held on the two clubs until it is saved: both
  // lineups rebuilt for the scorers to be drawn from, then each side's goals
  // for and against.
  static void HoldResult(const SimulatedClub& home, const SimulatedClub& away, int homeGoals, int awayGoals) {
    home.lineup->SapAutoTiso();
    away.lineup->SapAutoTiso();
    home.side->goalF = homeGoals;
    home.side->goalA = awayGoals;
    away.side->goalF = awayGoals;
    away.side->goalA = homeGoals;
  }
  // The club at `place` of the competition list; empty outside the list.
  static SimulatedClub At(const ALLTem& registry, int place) {
    if (place < 0 || place >= static_cast<int>(registry.Team.size())) return {};
    return Of(registry.Team[static_cast<size_t>(place)].get());
  }
};
