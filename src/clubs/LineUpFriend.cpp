/*
 * Runs the lineup screen before a match by editing the chosen club's shared TeamLineUp in place
 * and redrawing the cards from it. Start picks the club, has SapVo build its slots, fills cards,
 * roles and formation, and resets `loadd` to the plain code order. From then on a swap changes
 * three records of one arrangement together: the squad's slots, the players' `pos` and `loadd`.
 * SaveeS stores `loadd`, formation and roles; LoaddS works out the moves from `loadd` to `savee`,
 * so `loadd` must describe the slots exactly.
 */
#include "clubs/LineUpFriend.h"

#include <optional>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/LineUpCards.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using SaveKeys::ClubKey;
using SaveKeys::FixedKey;

// Entry r is the key for `rolee[r]` in both SaveeS and LoadStoredRoles, so this order is tied to
// the squad's role order; a change here would load stored roles into other places.
constexpr ClubKey kRoleKeys[LineUpFriend::kRoles] = {ClubKey::Captain, ClubKey::Penalty, ClubKey::FreeKick,
                                                     ClubKey::CornerKick};

const ChiSo* RecordOf(const eng::GameObject* player) { return player ? player->GetComponent<ChiSo>() : nullptr; }

bool IsKeeper(const ChiSo* p) { return p && p->vitri == "GK"; }
bool IsKeeper(const eng::GameObject* player) { return IsKeeper(RecordOf(player)); }

// What may stand in a slot: nobody, a keeper or an outfield player. The
// editor's swaps never change it, so a tactic that does is not ours.
int KindOf(const eng::GameObject* player) { return !player ? 0 : IsKeeper(player) ? 1 : 2; }

// The stored index under `key` when it lies in [low, high]; otherwise the
// stored value is logged and ignored.
std::optional<int> StoredIndex(const eng::Store& store, const SaveKeys::StoreKey& key, int low, int high,
                               const std::string& meaning) {
  // -1 stands for a value of another type (which the store logs itself).
  const std::int64_t v = store.GetLong(key.name, -1);
  // The cast comes after the range check, so it cannot cut a 64-bit value. With low 0 the fallback
  // -1 is refused here, and an empty range such as 0 to -1 (no formation pictures) refuses
  // everything.
  if (v >= low && v <= high) return static_cast<int>(v);
  eng::Log::Warning("save key \"" + key.name + "\" holds " + std::to_string(v) + ", not " + meaning + " (" +
                    std::to_string(low) + " to " + std::to_string(high) + "); ignored");
  return std::nullopt;
}

}  // namespace

TeamLineUp* LineUpFriend::lineup() const { return Team ? Team->GetComponent<TeamLineUp>() : nullptr; }

int LineUpFriend::ChaRaSo(char X, std::string_view LL) {
  const size_t at = LL.find(X);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void LineUpFriend::Start() {
  const eng::Store& s = store();
  const int select1 = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::select1)));
  tro = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::trophy)));
  const bool competition = tro != 0;
  for (const eng::Ref<eng::GameObject>& b : {buttonExtra, buttonSave, buttonLoad})
    if (b) b->SetActive(competition);

  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  if (!registry) {
    eng::Log::Error("lineup editor: no club registry; nothing to edit");
    return;
  }
  // A friendly or a training match names a club of all 80; a league or cup
  // match a place of the current competition.
  const bool allClubs = !competition || SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::isTest)) == 1;
  const auto& list = allClubs ? registry->AllClub : registry->Team;
  int place = select1;
  // ReadInt has already turned a `select1` outside 0 to 79 into 0, so the lower bound needs no
  // test. The list may be shorter: with 20 clubs, a stored 45 is logged and becomes 0. For an
  // empty list the size test is true at once and no element is read.
  if (place >= static_cast<int>(list.size()) || !list[static_cast<size_t>(place)]) {
    eng::Log::Warning("lineup editor: \"select1\" = " + std::to_string(select1) + " names no club of the " +
                      std::to_string(list.size()) + " in the list; showing the first");
    place = 0;
  }
  if (list.empty() || !list[static_cast<size_t>(place)]) {
    eng::Log::Error("lineup editor: the club list is empty; nothing to edit");
    return;
  }
  Team = list[static_cast<size_t>(place)];
  TeamLineUp* squad = lineup();
  const TeamInfo* info = Team->GetComponent<TeamInfo>();
  if (!squad || !info) {
    eng::Log::Error("lineup editor: club object '" + Team->name + "' has no squad");
    return;
  }
  if (Clubb) {
    if (eng::GameObject* crest = Clubb->child(0))
      if (auto* img = crest->GetComponent<eng::Image>()) img->sprite = info->logo;
    LineUpCards::SetText(Clubb->child(1), info->ten);
  }

  // Order matters: cards and roles are drawn from the slots SapVo builds, and the plain `loadd`
  // set at the end is true of just this fresh order.
  squad->SapVo(tro);
  SapVao();
  SapRole();
  DoH = squad->FormmMacDinh;
  if (DoH < 0 || DoH >= static_cast<int>(DoiHStr.size())) {
    eng::Log::Warning("lineup editor: club '" + info->ten + "' has default formation " + std::to_string(DoH) +
                      ", outside the " + std::to_string(DoiHStr.size()) + " formations; showing the first");
    DoH = 0;
  }
  ShowFormation(DoH);
  const SaveKeys::StoreKey tactic = SaveKeys::Key(info->tenSave, ClubKey::Tatic);
  // A damaged tactic reads as none (logged by the reader).
  savee = SaveKeys::Has(s, tactic) ? SaveKeys::ReadSavedTactic(s, info->tenSave) : std::string();
  loadd = std::string(DayL);
}

void LineUpFriend::SapVao() {
  TeamLineUp* squad = lineup();
  if (!squad) return;
  for (size_t i = 0; i < squad->CaT.size() && i < CaT.size(); ++i) {
    eng::GameObject* card = CaT[i].get();
    eng::GameObject* player = squad->CaT[i].get();
    if (!card) continue;
    if (!player) {
      card->SetActive(false);
      continue;
    }
    LineUpCards::Fill(card, player, *squad);
    // SwapCauThu and ChoRole find a dropped card's slot through `pos`, so it is brought in line
    // with the slot index here. After a loaded tactic this is the step that updates it.
    if (auto* p = player->GetComponent<ChiSo>()) p->pos = static_cast<int>(i);
  }
}

void LineUpFriend::SapRole() {
  TeamLineUp* squad = lineup();
  if (!squad) return;
  for (size_t r = 0; r < Role.size() && r < squad->rolee.size(); ++r)
    LineUpCards::Fill(Role[r].get(), LineUpCards::RoleHolder(*squad, r), *squad);
}

// An index without a name changes nothing, because the name is also the animator state; one with a
// name but no picture clears the image. The cards follow later through XepHang, which needs the
// layout in its new state.
void LineUpFriend::ShowFormation(int d) {
  if (d < 0 || d >= static_cast<int>(DoiHStr.size())) return;
  const std::string& name = DoiHStr[static_cast<size_t>(d)];
  if (eng::GameObject* widget = Forma ? Forma->child(0) : nullptr) {
    LineUpCards::SetText(widget->child(0), name);
    if (eng::GameObject* picture = widget->child(1))
      if (auto* img = picture->GetComponent<eng::Image>())
        img->sprite = d < static_cast<int>(DoiH.size()) ? DoiH[static_cast<size_t>(d)] : nullptr;
  }
  if (eng::Animator* anim = LineU ? LineU->GetComponent<eng::Animator>() : nullptr) anim->Play(name);
  if (TeamLineUp* squad = lineup()) squad->Formm = d;
  StartRoutine(XepHang());
}

eng::Routine LineUpFriend::XepHang() {
  co_await eng::Wait(kArrangeDelaySeconds);
  LineUpCards::ToPlaces(LineU.get(), CaT);
}

void LineUpFriend::NextDoiHinh() {
  if (DoiH.empty()) return;
  DoH = DoH >= static_cast<int>(DoiH.size()) - 1 ? 0 : DoH + 1;
  ShowFormation(DoH);
}

void LineUpFriend::SwapCauThu(eng::GameObject* CauThu1, eng::GameObject* CauThu2) {
  TeamLineUp* squad = lineup();
  ChiSo* p1 = CauThu1 ? CauThu1->GetComponent<ChiSo>() : nullptr;
  ChiSo* p2 = CauThu2 ? CauThu2->GetComponent<ChiSo>() : nullptr;
  if (!squad || !p1 || !p2 || p1 == p2) return;
  // The old slots are kept in locals because `pos` is overwritten below. For slots 3 and 15, the
  // player from 3 ends in 15 with `pos` 15, and the codes at 3 and 15 of `loadd` trade places too.
  const int ro1 = p1->pos, ro2 = p2->pos;
  const int slots = static_cast<int>(squad->CaT.size());
  if (ro1 < 0 || ro2 < 0 || ro1 >= slots || ro2 >= slots) return;
  if (IsKeeper(CauThu1) != IsKeeper(CauThu2)) return;
  squad->CaT[static_cast<size_t>(ro1)] = CauThu2;
  squad->CaT[static_cast<size_t>(ro2)] = CauThu1;
  p2->pos = ro1;
  p1->pos = ro2;
  if (ro1 < static_cast<int>(loadd.size()) && ro2 < static_cast<int>(loadd.size()))
    std::swap(loadd[static_cast<size_t>(ro1)], loadd[static_cast<size_t>(ro2)]);
  SapVao();
  CheckRole(ro1, ro2);
}

void LineUpFriend::CheckRole(int ro1, int ro2) {
  TeamLineUp* squad = lineup();
  if (!squad) return;
  squad->CheckRole(ro1, ro2);
  // Between two pitch slots a role follows its player, so the cards already
  // show the right holders.
  if (LineUpCards::CrossesBenchLine(ro1, ro2)) SapRole();
}

void LineUpFriend::ChoRole(eng::GameObject* CauThu, int rr) {
  TeamLineUp* squad = lineup();
  const ChiSo* p = RecordOf(CauThu);
  if (!squad || !p || rr < 0 || rr >= static_cast<int>(squad->rolee.size())) return;
  if (!LineUpCards::MayTakeRole(*p, rr)) return;
  squad->rolee[static_cast<size_t>(rr)] = p->pos;
  SapRole();
}

void LineUpFriend::SaveeS() {
  TeamLineUp* squad = lineup();
  const TeamInfo* info = Team ? Team->GetComponent<TeamInfo>() : nullptr;
  if (!squad || !info) return;
  savee = loadd;
  eng::Store& s = store();
  SaveKeys::WriteString(s, SaveKeys::Key(info->tenSave, ClubKey::Tatic), savee);
  SaveKeys::WriteInt(s, SaveKeys::Key(info->tenSave, ClubKey::Formation), DoH);
  for (int r = 0; r < kRoles && r < static_cast<int>(squad->rolee.size()); ++r)
    SaveKeys::WriteInt(s, SaveKeys::Key(info->tenSave, kRoleKeys[r]), squad->rolee[static_cast<size_t>(r)]);
  ThongBao("THIS FORMATION IS SAVED!");
}

// Rearranges the squad from the order in `loadd` to the order in `tactic`, matching players by
// code. With three slots, `loadd` BAC and `tactic` CAB, the player in slot 0 has code B, found at
// 2, so he goes to slot 2. Both strings hold a code no more than once, so no two players get the
// same place. The caller must have checked that the club has a squad, and must update `loadd` and
// `pos` on success.
bool LineUpFriend::ApplyTactic(const std::string& tactic) {
  TeamLineUp* squad = lineup();
  const size_t slots = squad->CaT.size();
  if (Pl.size() < slots) Pl.resize(slots);
  for (size_t i = 0; i < slots; ++i) {
    const int p = i < loadd.size() ? ChaRaSo(loadd[i], tactic) : -1;
    if (p < 0 || p >= static_cast<int>(slots)) return false;
    Pl[static_cast<size_t>(p)] = squad->CaT[i];
  }
  for (size_t i = 0; i < slots; ++i)
    if (KindOf(Pl[i].get()) != KindOf(squad->CaT[i].get())) return false;
  // The squad is written after the whole result has passed, so a refusal leaves the lineup
  // untouched. `Pl` may then hold a partial order, which the next load overwrites.
  for (size_t i = 0; i < slots; ++i) squad->CaT[i] = Pl[i];
  return true;
}

void LineUpFriend::LoadStoredRoles(const std::string& tenSave) {
  TeamLineUp* squad = lineup();
  const eng::Store& s = store();
  for (int r = 0; r < kRoles && r < static_cast<int>(squad->rolee.size()); ++r) {
    const SaveKeys::StoreKey key = SaveKeys::Key(tenSave, kRoleKeys[r]);
    // A tactic saved without this role (an older save) leaves the role as it is.
    if (!SaveKeys::Has(s, key)) continue;
    const SaveKeys::KeyInfo& info = *key.info;
    // StoredIndex is used because ReadInt would turn a bad value into 0, and 0 is a real slot, so
    // a damaged key would hand the role to the player there. The limits come from the key table: 0
    // to 10 for the captain, 0 to 9 for the other three.
    if (auto slot = StoredIndex(s, key, static_cast<int>(info.low), static_cast<int>(info.high), "a slot this role may name"))
      squad->rolee[static_cast<size_t>(r)] = *slot;
  }
}

void LineUpFriend::LoaddS() {
  TeamLineUp* squad = lineup();
  const TeamInfo* info = Team ? Team->GetComponent<TeamInfo>() : nullptr;
  if (savee.empty() || !squad || !info) return;
  if (!ApplyTactic(savee)) {
    eng::Log::Warning("saved tactic \"" + savee + "\" of '" + info->ten +
                      "' would move a keeper, an outfield player or an empty place into another kind of slot; "
                      "the lineup stays as it is");
    return;
  }
  // From here `loadd` describes the new slots, and SapVao renews `pos`. The roles come afterwards
  // because their stored slot numbers were saved together with this arrangement.
  loadd = savee;
  SapVao();
  const eng::Store& s = store();
  const SaveKeys::StoreKey formation = SaveKeys::Key(info->tenSave, ClubKey::Formation);
  if (SaveKeys::Has(s, formation))
    if (auto d = StoredIndex(s, formation, 0, static_cast<int>(DoiH.size()) - 1, "one of the formations")) {
      DoH = *d;
      squad->Formm = DoH;
      ShowFormation(DoH);
    }
  LoadStoredRoles(info->tenSave);
  SapRole();
  ThongBao("FORMATION IS LOADED!");
}

void LineUpFriend::ThongBao(const std::string& tbao) {
  if (!bangTB) return;
  LineUpCards::SetText(bangTB->child(0), tbao);
  bangTB->SetActive(true);
}
