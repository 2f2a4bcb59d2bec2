/*
 * Runs checks and one bulk edit over the clubs that the registry on `AllT` holds. Each operation
 * fetches the club list through Clubs, skips empty places and objects without TeamInfo, and either
 * logs what it finds or writes into the components in memory. Without a registry they do nothing.
 */
#include "clubs/CheckName.h"

#include <vector>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace {

// The pointer leads into the registry's own list, not a copy; it is null when `allT` is empty or
// carries no ALLTem.
const std::vector<eng::Ref<eng::GameObject>>* Clubs(const eng::Ref<eng::GameObject>& allT, bool competition) {
  const ALLTem* registry = allT ? allT->GetComponent<ALLTem>() : nullptr;
  if (!registry) return nullptr;
  return competition ? &registry->Team : &registry->AllClub;
}

// The players of a club's default squad: the eleven, then the bench.
std::vector<ChiSo*> Squad(const TeamInfo& club) {
  // Places that are empty or hold an object without ChiSo are left out, so an index in this list
  // is not a lineup slot.
  std::vector<ChiSo*> out;
  for (const auto* group : {&club.CauThu, &club.DuBi})
    for (const auto& go : *group)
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

// Three players sharing one shirt text give 3 * 2 = 6 lines, since each is compared with both
// others. Texts are compared as they stand, so "7" and "07" differ.
void CheckName::CheckSoAo() {
  const auto* clubs = Clubs(AllT, false);
  if (!clubs) return;
  for (const auto& club : *clubs) {
    const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    const std::vector<ChiSo*> squad = Squad(*info);
    // Each player against everyone else, so a pair shows up once from each
    // side.
    for (const ChiSo* a : squad)
      for (const ChiSo* b : squad)
        if (b != a && a->soAo == b->soAo) eng::Log::Info(a->soAo + " : " + info->ten + " : " + a->ten + " : " + b->ten);
  }
}

// Overwrites each club's own sizes and offsets in the loaded TeamInfo; no file is written here.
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
  struct Club {
    const TeamInfo* info;
    std::vector<ChiSo*> squad;
  };
  // Squads are gathered once up front, and j starts after i, so each pair of clubs is compared
  // once and a club is never compared with itself.
  std::vector<Club> all;
  for (const auto& club : *clubs)
    if (const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr) all.push_back({info, Squad(*info)});
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      for (const ChiSo* x : all[i].squad)
        for (const ChiSo* y : all[j].squad)
          if (x->ten == y->ten) eng::Log::Info(x->ten + " : " + all[i].info->ten + " : " + all[j].info->ten);
}

void CheckName::CheckCLB() {
  const auto* clubs = Clubs(AllT, true);
  if (!clubs) return;
  for (const auto& club : *clubs) {
    const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    for (ChiSo* p : Squad(*info)) p->CLB = info->ten;
  }
}
