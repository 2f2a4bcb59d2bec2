// The squad in a match: the swap rule's own copy, and the three changes of
// players made at the first step of every restart.

#include <algorithm>
#include <string>
#include <vector>

#include "clubs/ChiSo.h"
#include "clubs/ClubSceneHooks.h"
#include "clubs/LineUpInGame.h"
#include "clubs/SwapRule.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace {

using eng::GameObject;
using List = std::vector<eng::Ref<GameObject>>;

int IndexIn(const List& list, const GameObject* player) {
  if (!player) return -1;
  const auto at = std::find_if(list.begin(), list.end(), [player](const eng::Ref<GameObject>& r) { return r.get() == player; });
  return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

ChiSo* RecordOf(GameObject* player) { return player ? player->GetComponent<ChiSo>() : nullptr; }

// The position family is the first letter of the player object's name.
char FamilyOf(const GameObject& player) { return player.name.empty() ? '\0' : player.name[0]; }

constexpr int kLastOutfieldSlot = 9;
constexpr int kLastBenchSlot = 19;  // the computer's side never brings on bought players (20-28)

}  // namespace

int TeamLineUp::PendingOut(const GameObject* player) const { return IndexIn(OutCT, player); }
int TeamLineUp::PendingIn(const GameObject* player) const { return IndexIn(Subs, player); }
bool TeamLineUp::SubstitutedOff(const GameObject* player) const { return IndexIn(KoDung, player) >= 0; }

void TeamLineUp::SwapCauThu(GameObject* CauThu1, GameObject* CauThu2) {
  const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*gameObject());
  SwapRule::Apply(*this, pitch.get(), CauThu1, CauThu2, {[this](int ro1, int ro2) { CheckRole(ro1, ro2); }, nullptr});
}

void TeamLineUp::CheckRedPlayer() {
  if (cauthuRed.empty()) return;
  const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*gameObject());
  if (pitch) pitch->StopRecording();
  LineUpInGame* panel = scene().FindObjectOfType<LineUpInGame>();
  for (const eng::Ref<GameObject>& player : cauthuRed) {
    if (!player) continue;
    // A sent-off player is never replaced: a pair he was to leave in is
    // undone, and the side plays one short.
    if (const int k = PendingOut(player.get()); k >= 0) SwapRule::CancelPair(*this, static_cast<size_t>(k));
    if (pitch) pitch->ForgetRecording(*player);
    // He keeps his slot in the lineup and on the pitch.
    player->SetActive(false);
  }
  cauthuRed.clear();
  if (panel) panel->SapVao();
  if (pitch) pitch->RestartRecording();
}

void TeamLineUp::CheckCtDuoiSuc() {
  const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*gameObject());
  if (!pitch || !pitch->PlaysItself()) return;
  int n = std::min(kMaxSubs - subsNum, kMaxTiredPerRestart);
  if (n < 1) return;

  std::vector<GameObject*> tired;
  for (int slot = 0; slot <= kLastOutfieldSlot && slot < static_cast<int>(CaT.size()) && n > 0; ++slot) {
    GameObject* p = CaT[static_cast<size_t>(slot)].get();
    const ChiSo* record = RecordOf(p);
    if (!record || record->theVang > 1 || !Tired(record->stamin, record->stats)) continue;
    tired.push_back(p);
    --n;
  }
  if (tired.empty()) return;

  const bool computer = pitch->ComputerPlays();
  const int lastCandidate = std::min(computer ? kLastBenchSlot : kSlots - 1, static_cast<int>(CaT.size()) - 1);
  std::vector<std::pair<GameObject*, GameObject*>> changes;
  std::vector<GameObject*> chosen;
  for (GameObject* t : tired) {
    GameObject* best = nullptr;
    int bestScore = 0;
    for (int slot = kBenchFirst; slot <= lastCandidate; ++slot) {
      GameObject* c = CaT[static_cast<size_t>(slot)].get();
      const ChiSo* record = RecordOf(c);
      // The bench players are the side's own inactive copies; one who was
      // substituted off has left the match.
      if (!record || SubstitutedOff(c) || FamilyOf(*c) == 'g') continue;
      if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) continue;
      const int score = static_cast<int>(record->stats) + (FamilyOf(*c) == FamilyOf(*t) ? 15 : 0);
      if (!best || score > bestScore) {
        best = c;
        bestScore = score;
      }
    }
    if (!best) continue;
    chosen.push_back(best);
    changes.emplace_back(t, best);
  }

  linue = scene().FindObjectOfType<LineUpInGame>();
  for (const auto& [out, in] : changes) {
    eng::Log::Info(out->name + " => " + in->name);
    // Side A's changes go through the panel, so its cards show them; before
    // the panel has side A (or in a scene without one) the side's own copy
    // takes the same decision.
    if (!computer && linue && linue->Team.get() == gameObject())
      linue->SwapCauThu(out, in);
    else
      SwapCauThu(out, in);
  }
}

void TeamLineUp::Substitution() {
  if (!WaitingSubs) return;
  const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*gameObject());
  LineUpInGame* panel = scene().FindObjectOfType<LineUpInGame>();
  if (pitch) pitch->StopRecording();
  std::string on, off;
  const size_t pairs = std::min(OutCT.size(), Subs.size());
  for (size_t k = 0; k < pairs; ++k) {
    GameObject* O = OutCT[k].get();
    GameObject* I = Subs[k].get();
    const ChiSo* incoming = RecordOf(I);
    if (!O || !incoming) continue;
    const int s = incoming->pos;
    if (s < 0 || s > kKeeperSlot) continue;

    O->SetActive(false);
    if (pitch) pitch->ForgetRecording(*O);
    SapChisoTrc(I, s);
    // The copy starts where the player he replaces stood; it is written
    // before it is switched on, so it starts with its side in place.
    GameObject* C = Instantiate(*I, O->transform()->position(), I->transform()->rotation());
    if (pitch) pitch->SetLive(s, C);
    CaT[static_cast<size_t>(s)] = C;
    SapChiSoSau(C, s);
    if (pitch) pitch->PassTeamMates(*O, *C);
    on += RecordOf(C)->ten + " : ";
    off += (RecordOf(O) ? RecordOf(O)->ten : O->name) + " : ";
    KoDung.emplace_back(O);
  }
  if (pitch) pitch->ReportSubstitutions(on, off);
  if (panel) panel->SapVao();
  if (pitch) pitch->RestartRecording();
  OutCT.clear();
  Subs.clear();
  WaitingSubs = false;
}

void TeamLineUp::SapChisoTrc(GameObject* susb, int vt) {
  if (const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*gameObject())) pitch->Prepare(*susb, vt);
}

void TeamLineUp::SapChiSoSau(GameObject* susb, int /*vt*/) {
  if (const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*gameObject())) pitch->Join(*susb);
  ChiSo* record = RecordOf(susb);
  if (record && record->Aoo) {
    const bool keeper = record->vitri == "GK";
    const size_t kit = KitOf(keeper);
    const size_t first = keeper ? 5 : kit * 2 + 1, second = keeper ? 4 : kit * 2;
    if (auto* shirt = record->Aoo->GetComponent<eng::MeshRenderer>(); shirt && first < Kits.size())
      shirt->sharedMaterials = {Kits[first], Kits[second]};
  }
  // Unlike the players sent out at kick-off he gets no tint of his own and
  // is not turned to the ball; his record dresses the model as he wakes.
  susb->SetActive(true);
  if (record) LetterShirt(*record);
}

void TeamLineUp::SapVao() {
  const TeamInfo* info = GetComponent<TeamInfo>();
  if (!info) return;
  if (CaT.size() < static_cast<size_t>(kSlots)) CaT.resize(kSlots);
  for (size_t i = 0; i < info->CauThu.size() && i <= static_cast<size_t>(kKeeperSlot); ++i) CaT[i] = info->CauThu[i];
  for (size_t j = 0; j < info->DuBi.size() && kBenchFirst + j < static_cast<size_t>(kBoughtFirst); ++j)
    CaT[kBenchFirst + j] = info->DuBi[j];
}
