#include "clubs/CheckName.h"

#include <vector>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace {

const std::vector<eng::Ref<eng::GameObject>>* Clubs(const eng::Ref<eng::GameObject>& allT, bool competition) {
  const ALLTem* registry = allT ? allT->GetComponent<ALLTem>() : nullptr;
  if (!registry) return nullptr;
  return competition ? &registry->Team : &registry->AllClub;
}

std::vector<ChiSo*> Players(const std::vector<eng::Ref<eng::GameObject>>& from) {
  std::vector<ChiSo*> out;
  for (const auto& go : from)
    if (go)
      if (ChiSo* p = go->GetComponent<ChiSo>()) out.push_back(p);
  return out;
}

}  // namespace

void CheckName::Update() {
  if (input().GetKeyDown(eng::Key::Space)) {
    CheckSoAo();
    eng::Log::Info("Done!");
  }
  if (input().GetKeyDown(eng::Key::S)) dienTT();
}

void CheckName::CheckSoAo() {
  const auto* clubs = Clubs(AllT, false);
  if (!clubs) return;
  for (const auto& club : *clubs) {
    const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    const std::vector<ChiSo*> starters = Players(info->CauThu), bench = Players(info->DuBi);
    auto report = [&](const ChiSo* a, const ChiSo* b) {
      if (a->soAo == b->soAo) eng::Log::Info(a->soAo + " : " + info->ten + " : " + a->ten + " : " + b->ten);
    };
    // Each player against everyone else, starters first, so a pair shows up
    // once from each side.
    for (const std::vector<ChiSo*>* group : {&starters, &bench})
      for (const ChiSo* a : *group) {
        for (const ChiSo* b : starters)
          if (b != a) report(a, b);
        for (const ChiSo* b : bench)
          if (b != a) report(a, b);
      }
  }
}

void CheckName::dienTT() {
  const auto* clubs = Clubs(AllT, false);
  if (!clubs) return;
  for (const auto& club : *clubs) {
    TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    info->taiTroSize1 = TeamInfo::kHouseSponsorSize;
    info->taiTroSize2 = TeamInfo::kHouseSponsorSize;
    info->kcX1 = TeamInfo::kHouseX1;
    info->kcY1 = TeamInfo::kHouseY1;
    info->kcX2 = TeamInfo::kHouseX2;
    info->kcY2 = TeamInfo::kHouseY2;
  }
}

void CheckName::Check() {
  const auto* clubs = Clubs(AllT, false);
  if (!clubs) return;
  for (size_t i = 0; i < clubs->size(); ++i)
    for (size_t j = i + 1; j < clubs->size(); ++j) {
      const TeamInfo* a = (*clubs)[i] ? (*clubs)[i]->GetComponent<TeamInfo>() : nullptr;
      const TeamInfo* b = (*clubs)[j] ? (*clubs)[j]->GetComponent<TeamInfo>() : nullptr;
      if (!a || !b) continue;
      std::vector<ChiSo*> pa = Players(a->CauThu), pb = Players(b->CauThu);
      for (ChiSo* p : Players(a->DuBi)) pa.push_back(p);
      for (ChiSo* p : Players(b->DuBi)) pb.push_back(p);
      for (const ChiSo* x : pa)
        for (const ChiSo* y : pb)
          if (x->ten == y->ten) eng::Log::Info(x->ten + " : " + a->ten + " : " + b->ten);
    }
}

void CheckName::CheckCLB() {
  const auto* clubs = Clubs(AllT, true);
  if (!clubs) return;
  for (const auto& club : *clubs) {
    const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    for (ChiSo* p : Players(info->CauThu)) p->CLB = info->ten;
    for (ChiSo* p : Players(info->DuBi)) p->CLB = info->ten;
  }
}
