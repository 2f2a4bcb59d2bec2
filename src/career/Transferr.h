#pragma once
// The transfer market: the user buys players of other clubs with gold and
// sells the ones he bought for half their price.
//
// A bought player stays in the squad of the club he came from; buying only
// puts him on the shared list of bought players (TeamExtra: `cauthuE` and the
// keys "ExtraCT" + 0 to 8, kept compact and in step), from which the lineup
// rules fill the user's slots 20 to 28. Money moves only through `SetGold`.
//
// When the scene starts the bought-player list is built from the store
// (`GetExtraTeam`, which does nothing when the season screen built it
// already), so a purchase always goes into the first free key; then page 0
// is shown with the transfer list of club 0. Two modes, held in `buy`: a
// club's transfer list (1), and the bought list (0), shown after every
// purchase and sale. A card shows the buy button only when `CanBuy` holds and
// the sell button only in the bought list; `Mua` and `Ban` check the same
// rules themselves, so a stray call changes nothing.
//
// Without a chosen club ("TeamToPlay" absent) the lists can be browsed but
// nothing can be bought: the menu offers the market only to a career.
//
// Widgets by child position: CareerWidgets::PlayerRow (the rows of
// `listCT`), ::PlayerCard (`DetailCT`), ::ClubButton (`ListB`).

#include <cstdint>
#include <string>
#include <vector>

#include "clubs/Gold.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TeamExtra;

class Transferr : public eng::Component {
 public:
  ENG_COMPONENT(Transferr)

  static constexpr int kRows = 20;
  static constexpr std::int64_t kMillion = 1'000'000;

  eng::Ref<eng::GameObject> Extraa;      // carries the bought players (TeamExtra)
  eng::Ref<eng::GameObject> listCT;      // the list: children 0 to 19 are the rows; its parent scrolls
  eng::Ref<eng::GameObject> TDe;         // the list's title
  eng::Ref<eng::GameObject> DetailCT;    // the player card
  eng::Ref<eng::GameObject> buttonBuy;   // shown by code
  eng::Ref<eng::GameObject> buttonSell;  // shown by code
  eng::Ref<eng::GameObject> CauT;        // the player on the card; none after a purchase or sale
  int buy = 1;                           // 1 a club's transfer list is shown, 0 the bought list
  int doiA = 0;                          // the user's club, a registry position ("TeamToPlay")
  int giaiDau = 0;                       // league page of the club buttons, 0 to 3
  int chonD = 0;                         // registry position of the club whose list is shown
  eng::Ref<Gold> Finance;                // the screen's money
  int soCT = 0;                          // outfield players on the shown club's list
  int soGK = 0;                          // keepers on it
  eng::Ref<eng::GameObject> AllT;        // carries the registry
  eng::Ref<eng::GameObject> heade;       // the page label
  std::vector<eng::Ref<eng::GameObject>> ListB;  // the 20 club buttons
  std::vector<eng::Ref<eng::GameObject>> CTdc;   // the shown club's transfer list, in list order

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Extraa, listCT, TDe, DetailCT, buttonBuy, buttonSell, CauT, buy, doiA, giaiDau, chonD, Finance, soCT, soGK,
      AllT, heade, ListB, CTdc);
  }

  void Start() override;

  // The club buttons show the next league page.
  void ChonGiai();
  // The transfer list of club `doi` (0 to 19) of the page shown.
  void ShowTransferList(int doi);
  // The bought players.
  void SapVaoExtraList();
  // Row `stt` on the card, with the buy or the sell button.
  void ThongTinCT(int stt);
  void Mua();
  void Ban();

  // The price in millions of a player rated `stats`: by the rating n rounded
  // (halves to even), n - 40 up to 74 (never below 0), n - 35 to 79, n - 25
  // to 84, n - 15 to 89, n - 10 to 99, and 30 from 100 on.
  static int Price(float stats);
  // Whether the player on the card may be bought: a career is on, the shown
  // club is not the user's, fewer than nine are bought, he is not bought yet,
  // and his club keeps a keeper and ten outfield players without him.
  bool CanBuy() const;
  // Whether a career is on (a club was chosen before the screen started).
  bool hasClub() const { return hasClub_; }

 private:
  class ALLTem* registry() const;
  TeamExtra* extra() const;
  eng::GameObject* ShownClub() const;
  void ShowPage();
  void FillRow(eng::GameObject* row, eng::GameObject* player, const std::string& club);
  void ShowRows(const std::vector<eng::Ref<eng::GameObject>>& players, bool transferList);
  void ScrollToTop();
  void ClearCard();

  bool hasClub_ = false;
};
