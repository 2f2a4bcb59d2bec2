/*
 * Lets the user browse the clubs, pick one and start a career with it. The page in giaiDau and a
 * button number together give a registry position, which ChonDoi keeps in cho alongside the club
 * in Team. Nothing is stored until OKK writes cho and loads the scene, where Start finds the
 * stored club and passes it on instead of opening the picker.
 */
#include "career/ChoseTeam.h"

#include "career/CareerWidgets.h"
#include "career/SeasonM.h"
#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/ChiSo.h"
#include "clubs/Gold.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace W = CareerWidgets;
using SaveKeys::FixedKey;

namespace {

ALLTem* Registry(const eng::Ref<eng::GameObject>& allT) { return allT ? allT->GetComponent<ALLTem>() : nullptr; }

eng::GameObject* ClubAt(const ALLTem* registry, int v) {
  return registry && v >= 0 && v < static_cast<int>(registry->AllClub.size())
             ? registry->AllClub[static_cast<size_t>(v)].get()
             : nullptr;
}

}  // namespace

std::string ChoseTeam::SquadLines(const std::vector<eng::Ref<eng::GameObject>>& players) {
  std::string text;
  for (const auto& p : players)
    if (const ChiSo* cs = p ? p->GetComponent<ChiSo>() : nullptr) text += " " + cs->soAo + "." + cs->ten + "\n";
  return text;
}

void ChoseTeam::Start() {
  const ALLTem* registry = Registry(AllT);
  if (std::optional<int> club = CareerStore::CareerClub(store())) {
    cho = *club;
    Team = ClubAt(registry, cho);
    // The season screen receives null here when the stored position names no club in the registry.
    if (SeasonM* season = scene().FindObjectOfType<SeasonM>()) season->Team = Team;
    gameObject()->SetActive(false);
    return;
  }
  ChonDoi(0);
  cho = 0;
  giaiDau = 0;
  ShowPage();
}

void ChoseTeam::ShowPage() { W::ShowLeaguePage(Registry(AllT), giaiDau, heade.get(), ListB); }

// Only the page changes: cho and Team stay, so confirming after paging still starts with the club
// on the card.
void ChoseTeam::ChonGiai() {
  giaiDau = W::NextLeaguePage(giaiDau);
  ShowPage();
}

void ChoseTeam::ChonDoi(int t) {
  // Button 5 on page 2 selects position 5 + 20 x 2 = 45.
  const int v = t + ALLTem::kBlockSize * giaiDau;
  eng::GameObject* club = ClubAt(Registry(AllT), v);
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  // Leaving before Team and cho are assigned keeps the selection in step with the card when the
  // position has no club record.
  if (!info) return;
  Team = club;
  cho = v;
  W::SetSprite(TenTeam.get(), 0, info->logo);
  W::SetText(TenTeam.get(), 1, info->ten);
  if (const TeamLineUp* lineup = club->GetComponent<TeamLineUp>()) {
    // A formation index outside the name list leaves the formation text unchanged.
    const int f = lineup->FormmMacDinh;
    if (f >= 0 && f < static_cast<int>(tatics.size())) W::SetText(chienThuat.get(), tatics[static_cast<size_t>(f)]);
    for (int k = 0; k < 3 && k < static_cast<int>(lineup->AoQuan.size()); ++k)
      W::SetSprite(Kitt.get(), k + 1, lineup->AoQuan[static_cast<size_t>(k)]);
  }
  W::SetText(DoiHinh.get(), SquadLines(info->CauThu));
  W::SetText(Dubi.get(), SquadLines(info->DuBi));
  W::ScaleRatingBar(Rating.get(), info->power, W::RatingBar::kPickerLow, W::RatingBar::kPickerSpan);
}

void ChoseTeam::OKK() {
  if (TeamExtra* extra = ExtraaTT ? ExtraaTT->GetComponent<TeamExtra>() : nullptr) extra->Reset();
  // The choice must be stored before the scene loads, because the picker's Start reads it there.
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::TeamToPlay), cho);
  engine().LoadScene(tenScen);
}

void ChoseTeam::ReSelect(int ch) {
  ALLTem* registry = Registry(AllT);
  TeamExtra* extra = ExtraaTT ? ExtraaTT->GetComponent<TeamExtra>() : nullptr;
  if (!registry || !extra) {
    eng::Log::Warning("club picker: no registry or bought-player list; the career is left as it is");
    return;
  }
  // The registry and the bought-player list are passed by reference and so had to be tested above.
  // The money is a pointer, null when ch is not 0 or there is no money object.
  CareerStore::NewCareer(*registry, *extra, ch == 0 && Tien ? Tien->GetComponent<Gold>() : nullptr);
  engine().LoadScene(tenScen);
}
