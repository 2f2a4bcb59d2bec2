/*
 * Fills a club's lineup slots from its default squad and dresses its players. Awake textures the
 * kits, rebuilds the slots through SapVo where needed, and then resets stamina and slot numbers.
 * SapVo and SapAutoTiso both ask CauThuThayThe for a bench player where a starter was bought; it
 * notes each choice in cauthuThayRoi, so the next pick passes him over. EnsureKitTextures and
 * LetterShirt handle how the shirts look.
 */
#include "clubs/TeamLineUp.h"

#include <algorithm>
#include <filesystem>

#include "clubs/ChiSo.h"
#include "clubs/ClubSceneHooks.h"
#include "clubs/KitArt.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/core/Scene.h"
#include "lettering/themText.h"

namespace {

constexpr size_t kStarters = 11;
constexpr size_t kBench = 9;
constexpr size_t kBought = 9;

// An empty result differs from "GK", so a player without a record is replaced as an outfield
// player.
std::string VitriOf(const eng::GameObject* player) {
  const ChiSo* p = player ? player->GetComponent<ChiSo>() : nullptr;
  return p ? p->vitri : std::string();
}

}  // namespace

void TeamLineUp::Awake() {
  if (CaT.size() < static_cast<size_t>(kSlots)) CaT.resize(kSlots);
  EnsureKitTextures(KitOf(false));
  EnsureKitTextures(KitOf(true));
  if (ClubSceneHooks::PlayedByComputer(*gameObject()) || !CaT[0])
    SapVo(static_cast<int>(SaveKeys::ReadInt(store(), SaveKeys::Key(SaveKeys::FixedKey::trophy))));
  // Runs after any rebuild, so that pos matches the slot each player finally holds.
  for (size_t i = 0; i < CaT.size(); ++i)
    if (CaT[i])
      if (ChiSo* p = CaT[i]->GetComponent<ChiSo>()) {
        p->stamin = 100;
        p->pos = static_cast<int>(i);
      }
  themm = scene().FindObjectOfType<themText>();
}

TeamExtra* TeamLineUp::boughtList() const { return ExtraT ? ExtraT->GetComponent<TeamExtra>() : nullptr; }

bool TeamLineUp::IsBought(const eng::GameObject* player) const {
  const TeamExtra* extra = boughtList();
  return extra && extra->Contains(player);
}

bool TeamLineUp::IsUsedStandIn(const eng::GameObject* player) const {
  return std::any_of(cauthuThayRoi.begin(), cauthuThayRoi.end(),
                     [player](const eng::Ref<eng::GameObject>& r) { return r.get() == player; });
}

void TeamLineUp::SapVo(int troph) {
  const TeamInfo* info = GetComponent<TeamInfo>();
  if (!info) return;
  if (CaT.size() < static_cast<size_t>(kSlots)) CaT.resize(kSlots);
  Formm = FormmMacDinh;
  for (size_t i = 0; i < info->CauThu.size() && i < kStarters; ++i) {
    eng::GameObject* p = info->CauThu[i].get();
    CaT[i] = troph != 0 && IsBought(p) ? CauThuThayThe(p, VitriOf(p)) : p;
  }
  for (size_t j = 0; j < info->DuBi.size() && j < kBench; ++j) {
    eng::GameObject* p = info->DuBi[j].get();
    // Relies on the starters being placed first: a bench player just picked to stand in is left
    // out here, or he would fill two slots.
    CaT[kBenchFirst + j] = p && !IsUsedStandIn(p) ? p : nullptr;
  }
  const TeamExtra* extra = troph != 0 ? boughtList() : nullptr;
  // Slots past the end of the list are emptied, and in a friendly all nine are, so nothing remains
  // from an earlier build.
  for (size_t k = 0; k < kBought; ++k)
    CaT[kBoughtFirst + k] = extra && k < extra->cauthuE.size() ? extra->cauthuE[k].get() : nullptr;
  for (size_t r = 0; r < roleDefault.size(); ++r) {
    if (r >= rolee.size()) rolee.resize(r + 1);
    rolee[r] = roleDefault[r];
  }
}

void TeamLineUp::SapAutoTiso() {
  const TeamInfo* info = GetComponent<TeamInfo>();
  if (!info) return;
  if (CaT.size() < static_cast<size_t>(kSlots)) CaT.resize(kSlots);
  cauthuThayRoi.clear();
  for (size_t i = 0; i < info->CauThu.size() && i < kStarters; ++i) {
    eng::GameObject* p = info->CauThu[i].get();
    CaT[i] = IsBought(p) ? CauThuThayThe(p, VitriOf(p)) : p;
  }
  for (size_t j = 0; j < info->DuBi.size() && j < kBench; ++j) CaT[kBenchFirst + j] = info->DuBi[j];
  for (size_t k = 0; k < kBought; ++k) CaT[kBoughtFirst + k] = nullptr;
}

eng::GameObject* TeamLineUp::CauThuThayThe(eng::GameObject* CauthuDaBan, const std::string& viiitri) {
  const TeamInfo* info = GetComponent<TeamInfo>();
  if (!info) return CauthuDaBan;
  const bool keeper = viiitri == "GK";
  const char family = CauthuDaBan && !CauthuDaBan->name.empty() ? CauthuDaBan->name[0] : '\0';
  eng::GameObject* choice = nullptr;
  int best = 0;
  for (const auto& entry : info->DuBi) {
    eng::GameObject* p = entry.get();
    const ChiSo* cs = p ? p->GetComponent<ChiSo>() : nullptr;
    // Keepers and outfield players never stand in for one another, even when nobody else is free.
    if (!cs || IsBought(p) || IsUsedStandIn(p) || (cs->vitri == "GK") != keeper) continue;
    if (keeper) {
      choice = p;
      break;
    }
    // The whole rating, truncated: 74.9 counts 74.
    const int score = static_cast<int>(cs->stats) + (family != '\0' && !p->name.empty() && p->name[0] == family ? 15 : 0);
    // For an outfield starter, a bench player of his family rated 74.9 scores 74 + 15 = 89 and
    // beats one of another family rated 88.5, who counts 88. The first candidate is taken whatever
    // his score.
    if (!choice || score > best) {
      choice = p;
      best = score;
    }
  }
  if (!choice) return CauthuDaBan;
  cauthuThayRoi.emplace_back(choice);
  return choice;
}

void TeamLineUp::CheckRole(int ro1, int ro2) {
  // Swapping 3 and 7 turns a role on 3 into 7 and one on 7 into 3. Swapping 3 and 12 leaves a role
  // on 3, now held by the newcomer. Without the else, a role just moved to ro2 would move straight
  // back.
  for (int& r : rolee) {
    if (r == ro1 && ro2 <= 9)
      r = ro2;
    else if (r == ro2 && ro1 <= 9)
      r = ro1;
  }
}

void TeamLineUp::EnsureKitTextures() {
  for (size_t kit = 0; kit < 3; ++kit) EnsureKitTextures(kit);
}

void TeamLineUp::EnsureKitTextures(size_t kit) {
  const size_t first = kit * 2;
  if (first + 1 >= Kits.size() || !Kits[first] || !Kits[first + 1]) return;
  // Once both materials have a texture, later calls end here, so the image is not read again and a
  // missing one is not logged again.
  if (Kits[first]->mainTexture() && Kits[first + 1]->mainTexture()) return;
  const std::string path = kit < kitTextures.size() ? kitTextures[kit] : std::string();
  eng::TexturePtr tex;
  // With an error code, exists reports a failed check as false instead of throwing, so the kit
  // still gets its plain shirt.
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec))
    tex = eng::LoadCheckedPng(path);  // logs when the file is damaged or no PNG
  else
    eng::Log::Warning("kit image '" + path + "' is missing; '" + name() + "' wears a plain shirt of its kit colour");
  if (!tex) tex = KitArt::PlainShirt(kit < colorA.size() ? colorA[kit] : eng::Color::white());
  Kits[first]->SetMainTexture(tex);
  Kits[first + 1]->SetMainTexture(tex);
}

void TeamLineUp::LetterShirt(const ChiSo& player) {
  if (!player.Aoo) return;
  // The shirt's own scene letters it: a club object of the shared world has
  // no lettering of its own.
  if (!themm) themm = player.Aoo->scene().FindObjectOfType<themText>();
  const TeamInfo* info = GetComponent<TeamInfo>();
  if (!themm || !info) return;
  const size_t kit = KitOf(player.vitri == "GK");
  // A kit with no lettering colour of its own is lettered in white.
  const eng::Color ink = kit < colorSoA.size() ? colorSoA[kit] : eng::Color::white();
  themm->ApplyText(player.ten, player.soAo, player.Aoo.get(), ink, info->tenNhaTaiTro, info->tenNhaTaiTro2, info->kcX1,
                   info->kcY1, info->kcX2, info->kcY2, info->taiTroSize1, info->taiTroSize2, info->tenShort,
                   info->logo);
}
