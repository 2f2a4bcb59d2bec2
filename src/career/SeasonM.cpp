#include "career/SeasonM.h"

#include "career/CareerWidgets.h"
#include "career/ChoseTeam.h"
#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/ChiSo.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Log.h"

using SaveKeys::FixedKey;
namespace W = CareerWidgets;

namespace {

ALLTem* Registry(const eng::Ref<eng::GameObject>& allT) { return allT ? allT->GetComponent<ALLTem>() : nullptr; }

// " 7.Name\n": every line starts with a blank, number and name joined by a full stop.
void AppendSquadLine(std::string& text, const eng::Ref<eng::GameObject>& player) {
  const ChiSo* p = player ? player->GetComponent<ChiSo>() : nullptr;
  if (p) text += " " + p->soAo + "." + p->ten + "\n";
}

}  // namespace

void SeasonM::Start() {
  eng::Store& s = store();
  if (std::optional<int> club = CareerStore::CareerClub(s))
    LoadClub(*club);
  else
    StartWithFirstClub();

  CareerStore::WriteSeasonDefaults(s);
  WeekLeague = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfLeague)));
  WeekCup = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfCup)));

  ALLTem* registry = Registry(AllT);
  if (TeamExtra* extra = ExtraTT ? ExtraTT->GetComponent<TeamExtra>() : nullptr)
    if (registry) extra->GetExtraTeam(registry->AllClub);
  XepLich();
  LichThiDau();
}

void SeasonM::LoadClub(int club) {
  ALLTem* registry = Registry(AllT);
  cho = club;
  if (registry && club < static_cast<int>(registry->AllClub.size())) Team = registry->AllClub[static_cast<size_t>(club)];
  giaiDau = ALLTem::BlockOf(cho);
  if (registry) registry->ChonTeamChoLeague(giaiDau);
  ShowTen();
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::trophy), 1);
}

void SeasonM::StartWithFirstClub() {
  // What confirming the picker does: no bought players from an earlier
  // career, then the chosen club.
  if (TeamExtra* extra = ExtraTT ? ExtraTT->GetComponent<TeamExtra>() : nullptr) extra->Reset();
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::TeamToPlay), 0);
  eng::Log::Info("season: no club chosen yet; the career starts with the first club");
  LoadClub(0);
}

void SeasonM::ShowTen() {
  const TeamInfo* info = Team ? Team->GetComponent<TeamInfo>() : nullptr;
  if (!info || !Calen) return;
  W::SetSprite(Calen.get(), W::SeasonPanel::kCrest, info->logo);
  W::SetText(Calen.get(), W::SeasonPanel::kName, info->ten);
}

int SeasonM::NextMatch(int weekLeague, int weekCup, int le) {
  if (weekLeague <= 3) return 1;
  if (weekLeague >= 20) return le;
  // Rounds 4-6 pair with cup week 1, 7-9 with 2, ..., 16-18 with 5, 19 with 6.
  const int k = weekLeague == 19 ? 6 : (weekLeague - 1) / 3;
  if (weekCup == k) return 0;
  if (weekCup > k) return 1;
  return le;
}

void SeasonM::XepLich() {
  le = NextMatch(WeekLeague, WeekCup, le);
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::LeagueOrCup), le);
}

std::optional<std::string> SeasonM::Label(int weekLeague, int weekCup, int le, int rounds) {
  if (weekLeague > rounds) return "Next season";
  if (le == 1) return "league - Game " + std::to_string(weekLeague);
  if (weekCup <= 3) return "Cup - Game " + std::to_string(weekCup);
  if (weekCup == 4) return "Cup - QuaterFinal";
  if (weekCup == 5) return "Cup - SemiFinal";
  if (weekCup == 6) return "Cup - Final";
  return std::nullopt;
}

void SeasonM::LichThiDau() {
  const ALLTem* registry = Registry(AllT);
  const int places = registry ? static_cast<int>(registry->Team.size()) : ALLTem::kBlockSize;
  const std::optional<std::string> label = Label(WeekLeague, WeekCup, le, places - 1);
  if (!label) return;
  seasonOver_ = WeekLeague > places - 1;
  if (Calen) W::SetText(Calen.get(), W::SeasonPanel::kLabel, *label);
}

void SeasonM::Calend() {
  if (seasonOver_) {
    if (resetSeason) resetSeason->SetActive(true);
    return;
  }
  if (OpenScene* open = GetComponent<OpenScene>()) open->OpennS(le == 1 ? kLeagueCalendar : kCupCalendar);
}

void SeasonM::Detaill(eng::GameObject* tenT) {
  const TeamInfo* info = Team ? Team->GetComponent<TeamInfo>() : nullptr;
  const TeamLineUp* lineup = Team ? Team->GetComponent<TeamLineUp>() : nullptr;
  if (!info || !tenT) return;
  W::SetSprite(W::ChildAt(tenT, W::ClubCard::kCrest), info->logo);
  W::SetText(W::ChildAt(tenT, W::ClubCard::kName), info->ten);
  if (lineup && chose) {
    const int f = lineup->FormmMacDinh;
    if (f >= 0 && f < static_cast<int>(chose->tatics.size()))
      W::SetText(W::ChildAt(tenT, W::ClubCard::kFormation), chose->tatics[static_cast<size_t>(f)]);
  }
  std::string eleven, bench;
  for (const auto& p : info->CauThu) AppendSquadLine(eleven, p);
  for (const auto& p : info->DuBi) AppendSquadLine(bench, p);
  W::SetText(W::ChildAt(tenT, W::ClubCard::kEleven), eleven);
  W::SetText(W::ChildAt(tenT, W::ClubCard::kBench), bench);
  if (lineup) {
    eng::GameObject* kits = W::ChildAt(tenT, W::ClubCard::kKits);
    for (int k = 0; k < 3 && k < static_cast<int>(lineup->AoQuan.size()); ++k)
      W::SetSprite(kits, k + 1, lineup->AoQuan[static_cast<size_t>(k)]);
  }
  W::ScaleRatingBar(W::ChildAt(tenT, W::ClubCard::kRating), info->power, W::RatingBar::kLow, W::RatingBar::kSpan);
}
