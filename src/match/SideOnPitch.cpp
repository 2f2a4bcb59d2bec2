/*
 * Applies squad changes to a live side by reading and writing the `ATeam` it holds by reference,
 * so nothing is cached and the side must outlive this object. One slot number links a player in
 * `CauThu` to the formation child that is his spot. Outfield players and keepers keep spot and
 * side in different fields, so the set-up calls try `PlaA` first, then `GKA`. A missing component
 * or scene object makes a call do nothing.
 */
#include "match/SideOnPitch.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "match/ATeam.h"
#include "match/Format.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "matchflow/PausM.h"
#include "matchflow/Recorder.h"
#include "matchflow/Replayer.h"

namespace {

// The sign test comes before callers cast to an unsigned index; with eleven entries, slots 0 to 10
// pass and -1 or 11 fails.
bool InPlaces(const ATeam& side, int slot) { return slot >= 0 && slot < static_cast<int>(side.CauThu.size()); }

}  // namespace

eng::GameObject* SideOnPitch::Live(int slot) const {
  return InPlaces(side_, slot) ? side_.CauThu[static_cast<size_t>(slot)].get() : nullptr;
}

void SideOnPitch::SetLive(int slot, eng::GameObject* player) {
  if (InPlaces(side_, slot)) side_.CauThu[static_cast<size_t>(slot)] = player;
}

eng::GameObject* SideOnPitch::SpotOf(int slot) const {
  const Format* f = side_.Formatt ? side_.Formatt->GetComponent<Format>() : nullptr;
  return f && f->Forma ? f->Forma->child(slot) : nullptr;
}

// Only outfield players are moved: a keeper has no `PlaA`. If the layout has no such spot, the
// player keeps his old one.
void SideOnPitch::ToSpot(int slot) {
  eng::GameObject* player = Live(slot);
  PlaA* p = player ? player->GetComponent<PlaA>() : nullptr;
  if (!p) return;
  if (eng::GameObject* spot = SpotOf(slot)) p->spot = spot;
}

void SideOnPitch::TakeFormation(int formm) {
  if (Format* f = side_.Formatt ? side_.Formatt->GetComponent<Format>() : nullptr) f->Forrm = formm;
}

bool SideOnPitch::ComputerPlays() const { return side_.AI; }
bool SideOnPitch::PlaysItself() const { return side_.Autom; }

void SideOnPitch::Prepare(eng::GameObject& incoming, int slot) {
  eng::GameObject* spot = SpotOf(slot);
  if (auto* p = incoming.GetComponent<PlaA>()) {
    // Unlike in `ToSpot`, a null spot is stored too, replacing whatever the incoming player had.
    p->spot = spot;
    p->teamTA = &side_;
  } else if (auto* k = incoming.GetComponent<GKA>()) {
    k->spot = spot;
    k->team1 = &side_;
  }
}

void SideOnPitch::Join(eng::GameObject& copy) {
  if (auto* p = copy.GetComponent<PlaA>()) {
    p->AI = side_.AI;
    p->Autom = side_.Autom;
  } else if (auto* k = copy.GetComponent<GKA>()) {
    k->AI = side_.AI;
    k->BenT = side_.BenTrai;
    k->CheckBenTrai();
  }
}

void SideOnPitch::PassTeamMates(eng::GameObject& outgoing, eng::GameObject& copy) {
  PlaA* c = copy.GetComponent<PlaA>();
  if (c)
    if (const PlaA* o = outgoing.GetComponent<PlaA>())
      // The whole list, its length too: lists grow to the players found, so
      // an entry-by-entry copy over the newcomer's own length could read
      // past a shorter list.
      c->TeamMate = o->TeamMate;
  for (const eng::Ref<eng::GameObject>& player : side_.CauThu) {
    PlaA* p = player ? player->GetComponent<PlaA>() : nullptr;
    if (!p) continue;
    const auto at = std::find_if(p->TeamMate.begin(), p->TeamMate.end(),
                                 [&outgoing](const eng::Ref<eng::GameObject>& m) { return m.get() == &outgoing; });
    // The newcomer takes the same index, say 4 for 4, because `PlaA::ChuyenBong` picks kick-off
    // receivers by position in this list.
    if (at != p->TeamMate.end()) *at = &copy;
  }
}

void SideOnPitch::StopRecording() {
  if (auto* r = side_.scene().FindObjectOfType<Replayer>()) r->record = false;
}

void SideOnPitch::ForgetRecording(eng::GameObject& player) {
  auto* r = side_.scene().FindObjectOfType<Replayer>();
  const Recorder* own = player.GetComponent<Recorder>();
  if (!r || !own) return;
  // Matching is by the player's own `Recorder`, so this must run while he still has that
  // component.
  std::erase_if(r->Playerr, [own](const eng::Ref<Recorder>& e) { return e.get() == own; });
}

void SideOnPitch::RestartRecording() {
  auto* r = side_.scene().FindObjectOfType<Replayer>();
  if (!r) return;
  r->XoaHetFrame();
  r->record = true;
}

void SideOnPitch::ReportSubstitutions(const std::string& on, const std::string& off) {
  if (auto* pause = side_.scene().FindObjectOfType<PausM>()) pause->ReportThayN(side_.gameObject(), on, off);
}
