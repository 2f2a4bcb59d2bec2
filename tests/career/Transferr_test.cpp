// The transfer market on the real clubs: the price rule at its edges, the
// lists and the card, buying (every refusal, and success with the money and
// the key), selling, and a market opened before the season screen in a run.

#include "career/Transferr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/CareerWidgets.h"
#include "clubs/ChiSo.h"
#include "clubs/Gold.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GameFixture.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

TEST(TransferPrice, FollowsTheRatingBandsAndNeverGoesBelowNothing) {
  const struct {
    float stats;
    int price;
  } cases[] = {
      {74.4f, 34}, {74.5f, 34}, {74.6f, 40},  // halves go to the even neighbour
      {75.5f, 41}, {79, 44},    {80, 55},    {84, 59},  {85, 70},  {89, 74},
      {89.5f, 80}, {90, 80},    {99, 89},    {99.5f, 30}, {100, 30}, {130, 30},
      {55, 15},    {41, 1},     {40, 0},     {39, 0},   {12, 0},   {0, 0},   {-5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Transferr::Price(c.stats), c.price) << "rating " << c.stats;
}

struct Market {
  Game g;
  explicit Market(int club = 3, long long gold = 1'000'000'000'000) {
    if (club >= 0) g.store().SetInt("TeamToPlay", club);
    g.store().SetInt("Gold", gold);
  }
  Transferr& Open() {
    g.engine.LoadSceneNow(N::kTransfers);
    g.engine.RunFrames(1);
    return market();
  }
  Transferr& market() { return *g.engine.activeScene().FindObjectOfType<Transferr>(); }
  // The transfer list of registry position v.
  void List(int v) {
    Transferr& t = market();
    while (t.giaiDau != v / 20) t.ChonGiai();
    t.ShowTransferList(v % 20);
  }
  // Row k of the list shown onto the card.
  eng::GameObject* Card(int k) {
    market().ThongTinCT(k);
    return market().CauT.get();
  }
  // The first listed player whose position is (or is not) a keeper's.
  int RowOf(bool keeper) {
    const auto& list = market().CTdc;
    for (size_t k = 0; k < list.size(); ++k)
      if ((list[k]->GetComponent<ChiSo>()->vitri == "GK") == keeper) return static_cast<int>(k);
    return -1;
  }
  std::string Text(std::initializer_list<int> path) {
    return W::ChildAt(market().DetailCT.get(), path)->GetComponent<eng::Text>()->text;
  }
  std::string RowText(int k, int child) {
    return market().listCT->child(k)->child(child)->GetComponent<eng::Text>()->text;
  }
  TeamExtra& extra() { return *g.extra; }
  long long Balance() { return g.store().GetLong("Gold"); }
  std::string Key(int i) { return g.store().GetString("ExtraCT" + std::to_string(i)); }
  bool BuyShown() { return market().buttonBuy->activeSelf(); }
};

TEST(Transfers, TheListTheCardAndThePagesShowTheShownClub) {
  Market m;
  Transferr& t = m.Open();
  // Club 0's list first: every player of its squad, each with his price set.
  EXPECT_EQ(t.TDe->GetComponent<eng::Text>()->text, "Transfer list");
  EXPECT_EQ(t.heade->GetComponent<eng::Text>()->text, "ENG");
  const TeamInfo& club0 = *m.g.registry->AllClub[0]->GetComponent<TeamInfo>();
  ASSERT_EQ(t.CTdc.size(), 20u);
  EXPECT_EQ(t.soGK, 2);
  EXPECT_EQ(t.soCT, 18);
  const ChiSo& first = *club0.CauThu[0]->GetComponent<ChiSo>();
  EXPECT_EQ(first.value, Transferr::Price(first.stats));
  EXPECT_EQ(m.RowText(0, W::PlayerRow::kName), "  " + first.ten);
  EXPECT_EQ(m.RowText(0, W::PlayerRow::kClub), "  " + club0.ten);
  EXPECT_EQ(m.RowText(0, W::PlayerRow::kPrice), "$ " + std::to_string(first.value) + "M");
  EXPECT_EQ(t.listCT->child(0)->child(W::PlayerRow::kRating)->child(0)->GetComponent<eng::Text>()->text, "87");
  // Badges by the family letter: 'a' red, 'g' pure blue.
  EXPECT_EQ(t.listCT->child(0)->child(W::PlayerRow::kBadge)->GetComponent<eng::Image>()->color.ToColor32(),
            (eng::Color32{220, 0, 0, 255}));
  const int keeper = m.RowOf(true);
  EXPECT_EQ(t.listCT->child(keeper)->child(W::PlayerRow::kBadge)->GetComponent<eng::Image>()->color.ToColor32(),
            (eng::Color32{0, 0, 255, 255}));
  for (int k = 20; k < Transferr::kRows; ++k) EXPECT_FALSE(t.listCT->child(k)->activeSelf());

  m.Card(0);
  EXPECT_EQ(m.Text(W::PlayerCard::kName), first.ten);
  EXPECT_EQ(m.Text(W::PlayerCard::kInfo), "w: 70kg\nh: 176cm\novr: 87\npos: ST\nnum: 3\nClub: " + club0.ten);
  EXPECT_EQ(m.Text(W::PlayerCard::kPrice), "$ " + Gold::GoldToString(first.value * 1'000'000LL));
  EXPECT_TRUE(m.BuyShown());
  EXPECT_FALSE(t.buttonSell->activeSelf());

  // Pages cycle through the four leagues; the list stays as it was.
  const char* labels[] = {"SPA", "ITA", "ROE", "ENG"};
  for (int p = 0; p < 4; ++p) {
    t.ChonGiai();
    EXPECT_EQ(t.heade->GetComponent<eng::Text>()->text, labels[p]);
    const int shown = (p + 1) % 4;
    const TeamInfo& tile5 = *m.g.registry->AllClub[static_cast<size_t>(20 * shown + 5)]->GetComponent<TeamInfo>();
    EXPECT_EQ(t.ListB[5]->child(W::ClubButton::kName)->GetComponent<eng::Text>()->text, tile5.ten);
    EXPECT_EQ(t.ListB[5]->GetComponent<eng::Image>()->sprite, tile5.logo);
  }
  EXPECT_EQ(t.chonD, 0);
  m.List(45);
  EXPECT_EQ(t.chonD, 45);
  EXPECT_EQ(m.RowText(0, W::PlayerRow::kClub), "  " + m.g.registry->AllClub[45]->GetComponent<TeamInfo>()->ten);
}

TEST(Transfers, ABuyPaysItsPriceTakesTheNextKeyAndShowsTheBoughtList) {
  Market m(3, 0);
  Transferr& t = m.Open();
  eng::GameObject* player = m.Card(0);
  const ChiSo& cs = *player->GetComponent<ChiSo>();
  const long long price = cs.value * 1'000'000LL;

  // One unit short of the price: refused, nothing changes.
  m.g.store().SetInt("Gold", price - 1);
  t.Finance->Start();
  t.Mua();
  EXPECT_EQ(m.Balance(), price - 1);
  EXPECT_EQ(m.Key(0), "");
  EXPECT_TRUE(m.extra().cauthuE.empty());

  // Exactly the price: bought, leaving nothing.
  m.g.store().SetInt("Gold", price);
  t.Finance->Start();
  t.Mua();
  EXPECT_EQ(m.Balance(), 0);
  EXPECT_EQ(m.Key(0), cs.ten);
  ASSERT_EQ(m.extra().cauthuE.size(), 1u);
  EXPECT_EQ(m.extra().cauthuE[0].get(), player);
  EXPECT_EQ(t.buy, 0);
  EXPECT_EQ(t.TDe->GetComponent<eng::Text>()->text, "Extra list");
  EXPECT_EQ(t.CauT.get(), nullptr);
  EXPECT_EQ(m.Text(W::PlayerCard::kName), "");
  EXPECT_EQ(t.Finance->sGold->child(0)->GetComponent<eng::Text>()->text, "$ 0");
  EXPECT_EQ(m.RowText(0, W::PlayerRow::kClub), "  " + cs.CLB) << "the bought list names his former club";

  // In the bought list a row offers the sale, never the purchase.
  m.Card(0);
  EXPECT_FALSE(m.BuyShown());
  EXPECT_TRUE(t.buttonSell->activeSelf());
  EXPECT_EQ(m.Text(W::PlayerCard::kInfo).substr(m.Text(W::PlayerCard::kInfo).rfind('\n') + 1), "Pre Club: " + cs.CLB);

  // His club lists him no more, and counts its players afresh.
  m.List(0);
  EXPECT_EQ(t.CTdc.size(), 19u);
  EXPECT_EQ(t.soCT, 17);
}

TEST(Transfers, PurchasesAreRefusedWhereTheCardOffersNone) {
  struct Case {
    const char* what;
    int career;  // -1: none
    int club;    // the list shown
    bool keeper;
    int boughtBefore;  // players bought first, one from each of clubs 7, 8, ...
  };
  const Case cases[] = {
      {"the user's own club", 3, 3, false, 0},
      {"no career", -1, 3, false, 0},
      {"nine bought already", 3, 5, false, 9},
  };
  for (const Case& c : cases) {
    Market m(c.career);
    Transferr& t = m.Open();
    for (int i = 0; i < c.boughtBefore; ++i) {
      m.List(7 + i);
      m.Card(m.RowOf(false));
      t.Mua();
    }
    ASSERT_EQ(static_cast<int>(m.extra().cauthuE.size()), c.boughtBefore) << c.what;
    std::vector<std::string> keys;
    for (int i = 0; i < 9; ++i) keys.push_back(m.Key(i));
    m.List(c.club);
    m.Card(m.RowOf(c.keeper));
    EXPECT_FALSE(m.BuyShown()) << c.what;
    const long long before = m.Balance();
    t.Mua();
    EXPECT_EQ(static_cast<int>(m.extra().cauthuE.size()), c.boughtBefore) << c.what;
    EXPECT_EQ(m.Balance(), before) << c.what;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.Key(i), keys[static_cast<size_t>(i)]) << c.what << ", key " << i;
  }

  // A player bought since the card was shown (the list went stale) is refused.
  Market m;
  Transferr& t = m.Open();
  m.List(9);
  eng::GameObject* p = m.Card(2);
  m.extra().cauthuE.emplace_back(p);
  t.Mua();
  EXPECT_EQ(m.extra().cauthuE.size(), 1u);
  EXPECT_EQ(m.Key(0), "");
}

TEST(Transfers, AClubKeepsAKeeperAndTenOutfieldPlayers) {
  Market m;
  Transferr& t = m.Open();
  m.List(1);
  ASSERT_EQ(t.soGK, 2);
  ASSERT_EQ(t.soCT, 18);
  // Keepers: of two one may go, the last one may not.
  m.Card(m.RowOf(true));
  EXPECT_TRUE(m.BuyShown());
  t.Mua();
  m.List(1);
  EXPECT_EQ(t.soGK, 1);
  m.Card(m.RowOf(true));
  EXPECT_FALSE(m.BuyShown());
  t.Mua();
  EXPECT_EQ(m.extra().cauthuE.size(), 1u) << "the last keeper stays";

  // Outfield: down to eleven one may still go, then the card offers none.
  while (t.soCT > 11) {
    m.Card(m.RowOf(false));
    t.Mua();
    m.List(1);
  }
  m.Card(m.RowOf(false));
  EXPECT_TRUE(m.BuyShown()) << "the eleventh outfield player can go";
  t.Mua();
  m.List(1);
  EXPECT_EQ(t.soCT, 10);
  m.Card(m.RowOf(false));
  EXPECT_FALSE(m.BuyShown());
  const size_t bought = m.extra().cauthuE.size();
  t.Mua();
  EXPECT_EQ(m.extra().cauthuE.size(), bought);
}

TEST(Transfers, ASaleRefundsHalfClosesTheKeysUpAndForgetsTheSavedTactic) {
  Market m;
  Transferr& t = m.Open();
  std::vector<std::string> names;
  for (int v : {8, 9, 10}) {
    m.List(v);
    names.push_back(m.Card(0)->GetComponent<ChiSo>()->ten);
    t.Mua();
  }
  const TeamInfo& own = *m.g.registry->AllClub[3]->GetComponent<TeamInfo>();
  m.g.store().SetString(own.tenSave + "Tatic", "0123456789ABCDEFGHIKLMNOPQRST");

  // The second of three, priced 45 for the test.
  t.SapVaoExtraList();
  eng::GameObject* second = m.Card(1);
  second->GetComponent<ChiSo>()->value = 45;
  m.Card(1);
  EXPECT_EQ(m.Text(W::PlayerCard::kPrice), "$ 22,500,000");
  const long long before = m.Balance();
  t.Ban();
  EXPECT_EQ(m.Balance(), before + 22'500'000);
  EXPECT_EQ(m.Key(0), names[0]);
  EXPECT_EQ(m.Key(1), names[2]);
  EXPECT_EQ(m.Key(2), "");
  ASSERT_EQ(m.extra().cauthuE.size(), 2u);
  EXPECT_EQ(m.extra().cauthuE[1]->GetComponent<ChiSo>()->ten, names[2]);
  EXPECT_EQ(m.g.store().GetString(own.tenSave + "Tatic"), "");
  EXPECT_FALSE(t.buttonSell->activeSelf());
  EXPECT_EQ(t.CauT.get(), nullptr);
  // He is on his club's list again.
  m.List(9);
  EXPECT_EQ(t.CTdc.size(), 20u);
  // A second press on an emptied card sells nothing.
  const long long after = m.Balance();
  t.Ban();
  EXPECT_EQ(m.Balance(), after);
}

TEST(Transfers, AMarketOpenedFirstInARunBuysIntoTheNextFreeKey) {
  // Bought in an earlier run: three keys, and this run has not shown the
  // season screen, so the bought list is not built yet.
  Market m;
  std::vector<std::string> earlier;
  for (int v : {20, 21, 22}) {
    const TeamInfo& club = *m.g.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamInfo>();
    earlier.push_back(club.CauThu[1]->GetComponent<ChiSo>()->ten);
    m.g.store().SetString("ExtraCT" + std::to_string(earlier.size() - 1), earlier.back());
  }
  Transferr& t = m.Open();
  EXPECT_EQ(m.extra().cauthuE.size(), 3u);
  m.List(30);
  const std::string bought = m.Card(0)->GetComponent<ChiSo>()->ten;
  t.Mua();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Key(i), earlier[static_cast<size_t>(i)]) << "key " << i;
  EXPECT_EQ(m.Key(3), bought);
  EXPECT_EQ(m.extra().cauthuE.size(), 4u);
}

}  // namespace
