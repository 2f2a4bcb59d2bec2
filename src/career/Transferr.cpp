/*
 * Runs the market as two lists over one set of rows, with `buy` telling which list a row number
 * refers to. ShowTransferList gathers a club's unbought players and counts them, ShowRows prices
 * and prints them, and ThongTinCT puts one in `CauT`, the player that Mua and Ban act on. A
 * purchase or sale changes the stored names, the gold and the shared bought list together, then
 * shows the bought list and clears the card. The bought list has to be built from the store before
 * the first page is shown.
 */
#include "career/Transferr.h"

#include <algorithm>
#include <charconv>

#include "career/CareerWidgets.h"
#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/ChiSo.h"
#include "clubs/Gold.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/ScrollView.h"

namespace W = CareerWidgets;
using SaveKeys::IndexedKey;

namespace {

// A float as the lists print it: 85, 85.5.
std::string ShortNumber(float v) {
  // `to_chars` writes the shortest form that reads back as the same float and adds no end mark, so
  // the string's length comes from the returned pointer. The buffer is ample for a float in that
  // form.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The position badge's colour by the family letter of the player object's
// name; any other letter keeps the badge as it was.
bool BadgeColour(char family, eng::Color& out) {
  // For an unknown letter `out` is not written, so the caller must use it only when the result is
  // true.
  switch (family) {
    case 'a': out = eng::Color::FromColor32({220, 0, 0, 255}); return true;
    case 'c': out = eng::Color::FromColor32({240, 124, 0, 255}); return true;
    case 'd': out = eng::Color::FromColor32({0, 214, 0, 255}); return true;
    case 'g': out = eng::Color::FromColor32({0, 0, 255, 255}); return true;
    default: return false;
  }
}

// Compares object identity, so two players who share a name stay distinct.
bool Has(const std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* go) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == go; });
}

}  // namespace

ALLTem* Transferr::registry() const { return AllT ? AllT->GetComponent<ALLTem>() : nullptr; }
TeamExtra* Transferr::extra() const { return Extraa ? Extraa->GetComponent<TeamExtra>() : nullptr; }

// Null when the registry is absent or `chonD` lies outside it; callers then show an empty list or
// an empty club name.
eng::GameObject* Transferr::ShownClub() const {
  const ALLTem* r = registry();
  if (!r || chonD < 0 || chonD >= static_cast<int>(r->AllClub.size())) return nullptr;
  return r->AllClub[static_cast<size_t>(chonD)].get();
}

void Transferr::Start() {
  const std::optional<int> club = CareerStore::CareerClub(store());
  hasClub_ = club.has_value();
  if (!hasClub_) eng::Log::Info("transfers: no career yet; the market can be browsed, not bought from");
  // Position 0 is also a real club, so `doiA` alone cannot tell it from no career; `hasClub_`
  // makes that difference.
  doiA = club.value_or(0);
  // The list must hold what the keys hold before anything is bought: a
  // purchase goes into key "ExtraCT" + the list's length.
  if (TeamExtra* e = extra())
    if (const ALLTem* r = registry()) e->GetExtraTeam(r->AllClub);
  // The page must be set before the list is asked for, because ShowTransferList adds it into the
  // club's position.
  giaiDau = 0;
  ShowPage();
  buy = 1;
  ShowTransferList(0);
}

void Transferr::ShowPage() { W::ShowLeaguePage(registry(), giaiDau, heade.get(), ListB); }

void Transferr::ChonGiai() {
  // Only the club buttons turn over. `chonD` and the list on screen stay with the old club until a
  // button is pressed.
  giaiDau = W::NextLeaguePage(giaiDau);
  ShowPage();
}

void Transferr::ShowTransferList(int doi) {
  soCT = soGK = 0;
  // With blocks of 20, button 5 on page 2 is registry position 45.
  chonD = doi + ALLTem::kBlockSize * giaiDau;
  CTdc.clear();
  W::SetText(TDe.get(), "Transfer list");
  const TeamExtra* e = extra();
  if (eng::GameObject* club = ShownClub())
    if (const TeamInfo* info = club->GetComponent<TeamInfo>()) {
      auto consider = [&](const eng::Ref<eng::GameObject>& p) {
        const ChiSo* cs = p ? p->GetComponent<ChiSo>() : nullptr;
        // Players already bought are left out of both the list and the counts. The minimum squad
        // that CanBuy keeps therefore holds across several purchases from the same club, although
        // the players never leave its squad.
        if (!cs || (e && e->Contains(p.get()))) return;
        CTdc.push_back(p);
        (cs->vitri == "GK" ? soGK : soCT) += 1;
      };
      // The first squad list goes in before the second, and row numbers follow this order, as
      // ThongTinCT uses a row number directly as an index into `CTdc`.
      for (const auto& p : info->CauThu) consider(p);
      for (const auto& p : info->DuBi) consider(p);
    }
  ShowRows(CTdc, true);
  buy = 1;
}

void Transferr::SapVaoExtraList() {
  W::SetText(TDe.get(), "Extra list");
  const TeamExtra* e = extra();
  ShowRows(e ? e->cauthuE : std::vector<eng::Ref<eng::GameObject>>{}, false);
  // From here on row numbers mean places in the bought list, and CanBuy refuses until a club's
  // list is shown again.
  buy = 0;
}

void Transferr::ShowRows(const std::vector<eng::Ref<eng::GameObject>>& players, bool transferList) {
  const eng::GameObject* club = ShownClub();
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  for (int k = 0; k < kRows; ++k) {
    eng::GameObject* row = listCT ? listCT->child(k) : nullptr;
    if (!row) continue;
    // A missing player hides his row instead of moving the later ones up, which keeps row numbers
    // equal to list positions.
    const bool shown = k < static_cast<int>(players.size()) && players[static_cast<size_t>(k)];
    row->SetActive(shown);
    if (!shown) continue;
    eng::GameObject* p = players[static_cast<size_t>(k)].get();
    ChiSo* cs = p->GetComponent<ChiSo>();
    if (!cs) continue;
    // Only a club's list prices its players; the bought list shows the price
    // they were last listed at this run (or their authored one).
    if (transferList) cs->value = Price(cs->stats);
    FillRow(row, p, transferList ? (info ? info->ten : std::string()) : cs->CLB);
  }
  // Rows are reused between lists, so a scroll position left from a long list could hide the top
  // of a short one.
  ScrollToTop();
}

// The player must have a ChiSo, which is read here without a test; ShowRows checks it before
// calling.
void Transferr::FillRow(eng::GameObject* row, eng::GameObject* player, const std::string& club) {
  namespace R = W::PlayerRow;
  const ChiSo& cs = *player->GetComponent<ChiSo>();
  W::SetText(row, R::kName, "  " + cs.ten);
  W::SetText(row, R::kClub, "  " + club);
  W::SetText(row->child(R::kRating), R::kTextOfRating, ShortNumber(cs.stats));
  eng::Color badge;
  if (!player->name.empty() && BadgeColour(player->name[0], badge)) W::SetColour(row->child(R::kBadge), badge);
  W::SetText(row->child(R::kBadge), R::kTextOfBadge, cs.vitri);
  W::SetText(row, R::kPrice, "$ " + std::to_string(cs.value) + "M");
}

void Transferr::ScrollToTop() {
  eng::GameObject* view = listCT ? listCT->parent() : nullptr;
  // The scroll view sits on the parent of `listCT`, not on the list itself.
  if (auto* sv = view ? view->GetComponent<eng::ScrollView>() : nullptr) sv->SetNormalizedPosition({0, 1});
}

void Transferr::ThongTinCT(int stt) {
  const TeamExtra* e = extra();
  // The same mode that filled the rows picks the list. A bad row number changes neither the card
  // nor `CauT`.
  const std::vector<eng::Ref<eng::GameObject>>* list = buy == 1 ? &CTdc : (e ? &e->cauthuE : nullptr);
  if (!list || stt < 0 || stt >= static_cast<int>(list->size()) || !(*list)[static_cast<size_t>(stt)]) return;
  CauT = (*list)[static_cast<size_t>(stt)];
  const ChiSo& cs = *CauT->GetComponent<ChiSo>();
  const eng::GameObject* club = ShownClub();
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  const std::string clubLine = buy == 1 ? "Club: " + (info ? info->ten : std::string()) : "Pre Club: " + cs.CLB;

  W::SetText(W::ChildAt(DetailCT.get(), W::PlayerCard::kName), cs.ten);
  // A fixed 1 is printed in front of the height, so a stored 85 reads 185cm.
  W::SetText(W::ChildAt(DetailCT.get(), W::PlayerCard::kInfo),
             "w: " + ShortNumber(cs.weight) + "kg\n" + "h: 1" + ShortNumber(cs.height) + "cm\n" + "ovr: " +
                 ShortNumber(cs.stats) + "\n" + "pos: " + cs.vitri + "\n" + "num: " + cs.soAo + "\n" + clubLine);
  // The value is widened before it is multiplied, as anything above 2147 million would overflow a
  // 32-bit int. A value of 25 shows as 25,000,000 to buy and 12,500,000 to sell, the same half
  // that Ban pays.
  const std::int64_t price = static_cast<std::int64_t>(cs.value) * kMillion;
  W::SetText(W::ChildAt(DetailCT.get(), W::PlayerCard::kPrice),
             "$ " + Gold::GoldToString(buy == 1 ? price : price / 2));
  // CanBuy looks at `CauT`, so this must follow the assignment above.
  if (buttonBuy) buttonBuy->SetActive(buy == 1 && CanBuy());
  if (buttonSell) buttonSell->SetActive(buy == 0);
}

bool Transferr::CanBuy() const {
  const TeamExtra* e = extra();
  const ChiSo* cs = CauT ? CauT->GetComponent<ChiSo>() : nullptr;
  // The card can outlive its list: after a switch to another club `CauT` may still be the former
  // club's player. The search in `CTdc` refuses him, since the counts below belong to the club now
  // shown.
  if (!hasClub_ || !e || !cs || buy != 1 || !Has(CTdc, CauT.get())) return false;
  if (chonD == doiA) return false;
  if (static_cast<int>(e->cauthuE.size()) >= TeamExtra::kMax || e->Contains(CauT.get())) return false;
  // The counts include the player himself, so 2 keepers leave 1 and 11 outfield players leave 10.
  return cs->vitri == "GK" ? soGK >= 2 : soCT >= 11;
}

void Transferr::Mua() {
  TeamExtra* e = extra();
  if (!e || !CauT || !CanBuy()) return;
  const ChiSo& cs = *CauT->GetComponent<ChiSo>();
  const std::int64_t price = static_cast<std::int64_t>(cs.value) * kMillion;
  Gold* money = Finance.get();
  // The last check before anything is written; a refusal here leaves the store, the gold and the
  // lists untouched.
  if (!money || money->vang < price) return;
  // The length is taken before the player is added, so key number and list position agree: with
  // three bought, at 0 to 2, the next goes to key 3 and position 3.
  const int c = static_cast<int>(e->cauthuE.size());
  SaveKeys::WriteString(store(), SaveKeys::Key(IndexedKey::ExtraCT, c), cs.ten);
  // SetGold takes the change, not the new total, hence the minus sign.
  money->SetGold(-price);
  e->cauthuE.push_back(CauT);
  CTdc.erase(std::remove_if(CTdc.begin(), CTdc.end(), [&](const auto& r) { return r.get() == CauT.get(); }),
             CTdc.end());
  // `soCT` and `soGK` still count the player just bought. Showing the bought list sets `buy` to 0,
  // which blocks CanBuy until ShowTransferList counts afresh.
  SapVaoExtraList();
  if (buttonBuy) buttonBuy->SetActive(false);
  // Cleared after the removal above, which compares against it. A second press then stops at the
  // first test instead of buying again.
  CauT = nullptr;
  money->ShowGold();
  ClearCard();
}

void Transferr::Ban() {
  TeamExtra* e = extra();
  if (!e || !CauT) return;
  const auto at = std::find_if(e->cauthuE.begin(), e->cauthuE.end(), [&](const auto& r) { return r.get() == CauT.get(); });
  if (at == e->cauthuE.end()) return;
  const ChiSo& cs = *CauT->GetComponent<ChiSo>();
  // The position is taken while the list is still whole, because it names the key to empty.
  const int j = static_cast<int>(at - e->cauthuE.begin());
  SaveKeys::WriteString(store(), SaveKeys::Key(IndexedKey::ExtraCT, j), "");
  // The millions are multiplied in before halving, so an odd value loses nothing: 41 pays
  // 20,500,000.
  if (Gold* money = Finance.get()) money->SetGold(static_cast<std::int64_t>(cs.value) * kMillion / 2);
  e->cauthuE.erase(at);
  // Called after the erase, so it finds the shortened list. Selling the second of three moves the
  // third from position 2 to 1, and the keys have to follow or the next purchase would land on a
  // used one.
  e->BanCauThu();
  SapVaoExtraList();
  // The user's lineup slots 20 to 28 close up after a sale: a saved order of
  // them no longer fits.
  if (const ALLTem* r = registry(); r && doiA >= 0 && doiA < static_cast<int>(r->AllClub.size()))
    if (eng::GameObject* own = r->AllClub[static_cast<size_t>(doiA)].get())
      if (auto* info = own->GetComponent<TeamInfo>()) info->XoaSaveTatic();
  if (buttonSell) buttonSell->SetActive(false);
  CauT = nullptr;
  if (Gold* money = Finance.get()) money->ShowGold();
  ClearCard();
}

void Transferr::ClearCard() {
  for (auto path : {W::PlayerCard::kName, W::PlayerCard::kInfo, W::PlayerCard::kPrice})
    W::SetText(W::ChildAt(DetailCT.get(), path), "");
}

// Each test relies on the ones before it, so the bands must stay in rising order. The price jumps
// at the edges: 74 costs 34 and 75 costs 40, 79 costs 44 and 80 costs 55, 84 costs 59 and 85 costs
// 70. Rounding comes first, so 84.5 goes to the even 84 and costs 59.
int Transferr::Price(float stats) {
  const int n = eng::Mathf::RoundToInt(stats);
  if (n <= 74) return std::max(0, n - 40);
  if (n <= 79) return n - 35;
  if (n <= 84) return n - 25;
  if (n <= 89) return n - 15;
  if (n <= 99) return n - 10;
  return 30;
}
