/*
 * Turns the saved names of bought players back into player objects, and tidies those names after a
 * sale or a reset. GetExtraTeam works in passes: it reads the names, walks the clubs to find their
 * owners and collect the shirt numbers of the user's club, rewrites the keys if a name matched
 * nobody, and renumbers clashing players. An entry in tenCT[0] marks the list as built, so while
 * it is empty a call does the work again. Contains reads only the finished list.
 */
#include "clubs/TeamExtra.h"

#include <set>

#include "clubs/ChiSo.h"
#include "clubs/SaveKeys.h"
#include "clubs/ShirtNumber.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Log.h"

using SaveKeys::IndexedKey;
using SaveKeys::Key;

namespace {

// Without a number the player never enters the taken set and is not renumbered.
std::optional<int> NumberOf(const ChiSo& p) {
  std::optional<int> n = ParseShirtNumber(p.soAo);
  if (!n) eng::Log::Warning("player '" + p.ten + "' wears \"" + p.soAo + "\", not a number; it clashes with none");
  return n;
}

}  // namespace

void TeamExtra::GetExtraTeam(const std::vector<eng::Ref<eng::GameObject>>& Team) {
  if (!tenCT[0].empty()) return;

  struct Wanted {
    std::string name;
    eng::GameObject* found = nullptr;
  };
  cauthuE.clear();
  std::vector<Wanted> wanted;
  for (int i = 0; i < kMax; ++i) {
    tenCT[i] = SaveKeys::ReadString(store(), Key(IndexedKey::ExtraCT, i));
    if (!tenCT[i].empty()) wanted.push_back({tenCT[i], nullptr});
  }

  const auto user = SaveKeys::ReadInt(store(), Key(SaveKeys::FixedKey::TeamToPlay));
  std::set<int> taken;
  for (size_t c = 0; c < Team.size(); ++c) {
    const TeamInfo* info = Team[c] ? Team[c]->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    const bool usersClub = static_cast<std::int64_t>(c) == user;
    auto visit = [&](eng::GameObject* go) {
      ChiSo* p = go ? go->GetComponent<ChiSo>() : nullptr;
      if (!p) return;
      if (!usersClub) {
        // The first entry of that name; a later player of the same name
        // (only in broken data) replaces an earlier find.
        for (Wanted& w : wanted)
          if (w.name == p->ten) {
            w.found = go;
            break;
          }
      }
      p->CLB = info->ten;
      if (usersClub)
        if (std::optional<int> n = NumberOf(*p)) taken.insert(*n);
    };
    for (const auto& p : info->CauThu) visit(p.get());
    for (const auto& p : info->DuBi) visit(p.get());
  }

  bool dropped = false;
  for (const Wanted& w : wanted) {
    if (w.found)
      cauthuE.emplace_back(w.found);
    else
      dropped = true;
  }
  if (dropped) {
    // Entry k and key k must belong together again, and the next purchase
    // (written under "ExtraCT" + count) must find its key free.
    for (int i = 0; i < kMax; ++i) {
      // With keys A, B, C and B unmatched, the list holds A, C and the keys become A, C and seven
      // empty strings.
      const ChiSo* p = i < static_cast<int>(cauthuE.size()) ? cauthuE[i]->GetComponent<ChiSo>() : nullptr;
      tenCT[i] = p ? p->ten : std::string();
      SaveKeys::WriteString(store(), Key(IndexedKey::ExtraCT, i), tenCT[i]);
    }
  }

  // The lowest free number carries over from one renumbered player to the
  // next, so two clashing players never get the same one.
  int d = 1;
  for (const auto& go : cauthuE) {
    ChiSo* p = go->GetComponent<ChiSo>();
    std::optional<int> n = NumberOf(*p);
    if (!n) continue;
    // With 1, 2, 3 and 7 taken, two bought players who both wear 7 get 4 and then 5.
    if (taken.count(*n)) {
      while (taken.count(d)) ++d;
      p->soAo = std::to_string(d);
      taken.insert(d);
    } else {
      taken.insert(*n);
    }
  }
}

// Starts from the stored names, so the sold player's key must already be blank; cauthuE is left as
// it is.
void TeamExtra::BanCauThu() {
  for (int i = 0; i < kMax; ++i) tenCT[i] = SaveKeys::ReadString(store(), Key(IndexedKey::ExtraCT, i));
  // The gap travels upwards: A, empty, C, D becomes A, C, D, empty. Two neighbouring gaps would
  // not both close in one pass, so each sale needs its own call.
  for (int i = 0; i < kMax; ++i)
    if (tenCT[i].empty() && i <= kMax - 2) {
      tenCT[i] = tenCT[i + 1];
      tenCT[i + 1].clear();
    }
  for (int i = 0; i < kMax; ++i) SaveKeys::WriteString(store(), Key(IndexedKey::ExtraCT, i), tenCT[i]);
}

void TeamExtra::Reset() {
  for (int i = 0; i < kMax; ++i) {
    SaveKeys::WriteString(store(), Key(IndexedKey::ExtraCT, i), "");
    tenCT[i].clear();
  }
  cauthuE.clear();
}

bool TeamExtra::Contains(const eng::GameObject* player) const {
  if (!player) return false;
  const ChiSo* p = player->GetComponent<ChiSo>();
  for (const auto& e : cauthuE) {
    if (!e) continue;
    if (e.get() == player) return true;
    const ChiSo* q = e->GetComponent<ChiSo>();
    // Names are compared only when both objects carry a record; otherwise identity alone decides.
    if (p && q && p->ten == q->ten) return true;
  }
  return false;
}
