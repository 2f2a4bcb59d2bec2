/*
 * Turns the stored match request into a configured MatchMa: mode flags first, then the clubs, and
 * only then is that component enabled. The same cup value selects the club list, the label and the
 * round simulation, and DoiTi reads it again after its wait, so a fallback to a friendly carries
 * through all of them.
 */
#include "matchflow/SelectTeam.h"

#include "clubs/ALLTem.h"
#include "clubs/LineUpInGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "match/MatchMa.h"
#include "matchflow/MatchRequest.h"

namespace {

// Also false for an in-range entry whose reference is empty, so a caller can use the element
// without another check.
bool Valid(const std::vector<eng::Ref<eng::GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)];
}

}  // namespace

void SelectTeam::Start() {
  MatchMa* match = GetComponent<MatchMa>();
  const MatchRequest request = MatchRequest::Read(store());
  doi1 = request.select1;
  doi2 = request.select2;
  knockout = request.MathIsKnockOut;
  final = request.MathIsFinal;
  test = request.isTest;
  // Must come before needB is read below: clearing callB is what lets a training match start
  // without a side B.
  if (match && test != 0) {
    match->callB = false;
    match->isTest = true;
  }
  if (match) {
    match->isKnockOUT = knockout != 0;
    match->isFinal = final != 0;
  }
  cup = request.trophy;

  ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  if (registry && match) {
    const bool allClubs = cup == 0 || test != 0;
    const std::vector<eng::Ref<eng::GameObject>>& list = allClubs ? registry->AllClub : registry->Team;
    const bool needB = match->callB;
    // select2 is judged only when side B is needed; a training match ignores a bad one.
    if (!Valid(list, doi1) || (needB && !Valid(list, doi2))) {
      // A position outside its list would index past it; play a friendly
      // between clubs that exist instead, and say so once.
      const std::vector<eng::Ref<eng::GameObject>>& all = registry->AllClub;
      const int n = static_cast<int>(all.size());
      const int a = Valid(all, doi1) ? doi1 : 0;
      // Keeps doi2 only if it is usable and differs from a, otherwise takes the next club,
      // wrapping at the end: with 80 clubs and a = 79, b is 0. The n > 0 test avoids a remainder
      // by zero on an empty registry.
      const int b = needB && Valid(all, doi2) && doi2 != a ? doi2 : (n > 0 ? (a + 1) % n : 0);
      eng::Log::Warning("match set-up: stored clubs select1 = " + std::to_string(doi1) + ", select2 = " +
                        std::to_string(doi2) + " lie outside the " + std::to_string(list.size()) +
                        " clubs of the match's list; a friendly between clubs " + std::to_string(a) + " and " +
                        std::to_string(b) + " is played");
      doi1 = a;
      doi2 = b;
      // Also keeps the round simulation below from running, since it compares doi1 and doi2 with
      // places in Team and they now index AllClub.
      cup = 0;
      if (Valid(all, a)) match->team1 = all[static_cast<size_t>(a)];
      if (needB && Valid(all, b)) match->team2 = all[static_cast<size_t>(b)];
    } else {
      match->team1 = list[static_cast<size_t>(doi1)];
      if (needB) match->team2 = list[static_cast<size_t>(doi2)];
    }
  }
  if (match) match->SetEnabled(true);
  StartRoutine(DoiTi());

  if (cup == 0) {
    gd = "Friendly";
  } else if (cup == 1) {
    gd = "League";
    if (test == 0) autoTisoLeague();
  } else {
    gd = "Cup";
    if (test == 0) autoTisoCup();
  }
}

eng::Routine SelectTeam::DoiTi() {
  co_await eng::Wait(2.0f);
  LineUpInGame* panel = scene().FindObjectOfType<LineUpInGame>();
  const MatchMa* match = GetComponent<MatchMa>();
  if (!panel) co_return;
  if (panel->buttonExtra) panel->buttonExtra->SetActive(cup != 0);
  if (match) panel->Team = match->team1;
  panel->SetEnabled(true);
}
