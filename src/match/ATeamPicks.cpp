// Choosing and releasing the side's active player.

#include "match/ATeam.h"
#include "match/Controll.h"
#include "match/PlaA.h"

namespace {

Controll* ControlsOf(const ATeam& side) { return side.Control ? side.Control->GetComponent<Controll>() : nullptr; }

}  // namespace

void ATeam::ChoDk(eng::GameObject* PlayerDC) {
  AllAuto();
  if (!PlayerDC) return;
  if (auto* p = PlayerDC->GetComponent<PlaA>()) p->DDK = true;
  if (!Autom)
    if (Controll* c = ControlsOf(*this)) c->playe = PlayerDC;
  CauDK = PlayerDC;
}

void ATeam::AllAuto() {
  if (!Autom)
    if (Controll* c = ControlsOf(*this)) c->playe = nullptr;
  for (const auto& player : CauThu)
    if (player)
      if (auto* p = player->GetComponent<PlaA>()) p->DDK = false;
}

int ATeam::CheckCauthu(int vt) {
  auto active = [this](int i) {
    return i >= 0 && i < static_cast<int>(CauThu.size()) && CauThu[static_cast<size_t>(i)] &&
           CauThu[static_cast<size_t>(i)]->activeInHierarchy();
  };
  if (active(vt)) return vt;
  for (int i = 0; i <= 10; ++i)
    if (active(i)) return i;
  return vt;
}
