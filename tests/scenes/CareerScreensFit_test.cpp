// The career screens with every club of the data on them: no text is cut or
// runs into the next column at the smallest, the usual and the largest
// window, and no club's rating bar (which is not clamped) leaves its card or
// covers a label. Long names and strong clubs are authored data, so these
// walk all 80 clubs through every place that shows one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "career/CareerWidgets.h"
#include "career/ChoseTeam.h"
#include "career/KitPreview.h"
#include "career/ListFriendly.h"
#include "career/ListLeague.h"
#include "career/SeasonM.h"
#include "career/Transferr.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/TextsFit.h"

namespace {

namespace N = scenes::SceneNames;
namespace W = CareerWidgets;
using gametest::Game;

// Every shown text of the scene: all its lines are visible, and a text
// that does not wrap stays inside its box.
void ExpectTextsFit(Game& g, const std::string& where) { uitest::ExpectTextsFit(g.engine.activeScene(), where); }

void Open(Game& g, std::string_view scene) {
  g.engine.LoadSceneNow(scene);
  g.engine.RunFrames(1);
}

TEST(CareerScreens, EveryClubsNameShowsWholeAtEveryWindowSize) {
  Game g;
  eng::Store& s = g.store();
  // Each club in its league's table and on the pre-match cards of one round.
  for (int v = 0; v < 80; ++v) {
    s.SetInt("TeamToPlay", v);
    s.SetInt("WeekOfLeague", 1 + v % 19);
    s.SetInt("LeagueOrCup", 1);
    Open(g, N::kLeagueCalendar);
    if (v % 20 == 0) ExpectTextsFit(g, "league calendar of block " + std::to_string(v / 20));
    Open(g, N::kPreMatch);
    ExpectTextsFit(g, "pre-match screen of club " + std::to_string(v));
  }
  // Each club in a cup group, then in the bracket: five seasons' final
  // places qualify every club once.
  s.SetInt("TeamToPlay", 0);
  for (int k = 0; k < 5; ++k) {
    for (int v = 0; v < 80; ++v) {
      const TeamInfo& info = *g.registry->AllClub[static_cast<size_t>(v)]->GetComponent<TeamInfo>();
      s.SetInt(info.tenSave + "Leaguepos", (v % 20) / 4 == k ? 0 : 10);
    }
    for (int week : {1, 5, 7}) {
      s.SetInt("WeekOfCup", week);
      Open(g, N::kCupCalendar);
      ExpectTextsFit(g, "cup calendar, qualifiers " + std::to_string(k) + ", week " + std::to_string(week));
    }
  }
  // Each club on the three screens that page through all 80.
  s.DeleteKey("TeamToPlay");
  Open(g, N::kSeason);
  auto* picker = g.engine.activeScene().FindObjectOfType<ChoseTeam>();
  ASSERT_NE(picker, nullptr);
  for (int page = 0; page < 4; ++page, picker->ChonGiai())
    for (int t = 0; t < 20; ++t) {
      picker->ChonDoi(t);
      ExpectTextsFit(g, "club picker, club " + std::to_string(20 * page + t));
    }
  s.SetInt("TeamToPlay", 3);
  Open(g, N::kTransfers);
  auto* market = g.engine.activeScene().FindObjectOfType<Transferr>();
  ASSERT_NE(market, nullptr);
  for (int page = 0; page < 4; ++page, market->ChonGiai())
    for (int t = 0; t < 20; ++t) {
      market->ShowTransferList(t);
      market->ThongTinCT(0);
      ExpectTextsFit(g, "market, club " + std::to_string(20 * page + t));
    }
  Open(g, N::kFriendly);
  auto* friendly = g.engine.activeScene().FindObjectOfType<ListFriendly>();
  ASSERT_NE(friendly, nullptr);
  for (int side = 0; side < 2; ++side, friendly->Yess())
    for (int page = 0; page < 4; ++page, friendly->ChonGiai())
      for (int t = 1; t <= 20; ++t) {
        friendly->ChonDoi(t);
        ExpectTextsFit(g, "friendly, club " + std::to_string(20 * page + t - 1) + " as club " + std::to_string(side + 1));
      }
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > 0.5f &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > 0.5f;
}

// The inked part of a text on the canvas.
eng::Rect Ink(eng::UiSystem& ui, eng::Text& t) {
  const eng::TextLayoutResult& r = t.Layout(ui, 1.0f);
  const eng::Rect box = t.rectTransform()->canvasRect();
  if (r.glyphs.empty()) return {};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& glyph : r.glyphs) {
    x0 = std::min(x0, glyph.min.x), y0 = std::min(y0, glyph.min.y);
    x1 = std::max(x1, glyph.max.x), y1 = std::max(y1, glyph.max.y);
  }
  return {box.x + x0, box.y + y0, x1 - x0, y1 - y0};
}

// The bar of `group` lies on `card` and over none of the card's texts.
void ExpectBarOnCard(Game& g, eng::GameObject* group, eng::GameObject* card, const std::string& where) {
  ASSERT_TRUE(group && card) << where;
  const eng::Rect bar = group->child(W::RatingBar::kBar)->GetComponent<eng::RectTransform>()->canvasRect();
  const eng::Rect on = card->GetComponent<eng::RectTransform>()->canvasRect();
  EXPECT_TRUE(bar.xMin() >= on.xMin() && bar.xMax() <= on.xMax()) << where << ": the bar leaves its card";
  eng::UiSystem& ui = g.engine.activeScene().System<eng::UiSystem>();
  for (eng::Text* t : card->GetComponentsInChildren<eng::Text>())
    if (t->gameObject()->activeInHierarchy() && !t->text.empty())
      EXPECT_FALSE(Overlap(bar, Ink(ui, *t))) << where << ": the bar covers '" << t->text << "'";
}

TEST(CareerScreens, EveryClubsRatingBarStaysOnItsCardAndOffItsLabels) {
  Game g;
  eng::Store& s = g.store();
  const std::vector<eng::Ref<eng::GameObject>>& clubs = g.registry->AllClub;
  auto name = [&](size_t v) { return clubs[v]->GetComponent<TeamInfo>()->ten; };

  s.SetInt("TeamToPlay", 0);
  Open(g, N::kSeason);
  auto* season = g.engine.activeScene().FindObjectOfType<SeasonM>();
  eng::GameObject* squadCard = nullptr;
  for (eng::Image* panel : g.engine.activeScene().FindObjectsOfType<eng::Image>())
    if (panel->gameObject()->name == "ClubCard" && panel->gameObject()->activeInHierarchy()) squadCard = panel->gameObject();
  ASSERT_TRUE(season && squadCard);
  for (size_t v = 0; v < clubs.size(); ++v) {
    season->Team = clubs[v];
    season->Detaill(squadCard);
    ExpectBarOnCard(g, W::ChildAt(squadCard, W::ClubCard::kRating), squadCard, "season screen, " + name(v));
  }

  s.DeleteKey("TeamToPlay");
  Open(g, N::kSeason);
  auto* picker = g.engine.activeScene().FindObjectOfType<ChoseTeam>();
  ASSERT_TRUE(picker && picker->TenTeam);
  eng::GameObject* pickerCard = picker->TenTeam->parent()->parent();
  for (int page = 0; page < 4; ++page, picker->ChonGiai())
    for (int t = 0; t < 20; ++t) {
      picker->ChonDoi(t);
      ExpectBarOnCard(g, picker->Rating.get(), pickerCard, "club picker, " + name(static_cast<size_t>(20 * page + t)));
    }

  // Both screens that set a match up, each card with every club.
  s.SetInt("TeamToPlay", 0);
  s.SetInt("LeagueOrCup", 1);
  Open(g, N::kPreMatch);
  auto* pre = g.engine.activeScene().FindObjectOfType<ListLeague>();
  ASSERT_NE(pre, nullptr);
  std::vector<eng::GameObject*> cards = {pre->tt1.get(), pre->tt2.get()};
  for (eng::GameObject* card : cards)
    for (size_t v = 0; v < clubs.size(); ++v) {
      KitPreview::FillCard(card, clubs[v].get());
      ExpectBarOnCard(g, card->child(W::MatchCard::kRating), card, "pre-match " + card->name + ", " + name(v));
    }
  Open(g, N::kFriendly);
  auto* friendly = g.engine.activeScene().FindObjectOfType<ListFriendly>();
  ASSERT_NE(friendly, nullptr);
  cards = {friendly->tt1.get(), friendly->tt2.get()};
  for (eng::GameObject* card : cards)
    for (size_t v = 0; v < clubs.size(); ++v) {
      KitPreview::FillCard(card, clubs[v].get());
      ExpectBarOnCard(g, card->child(W::MatchCard::kRating), card, "friendly " + card->name + ", " + name(v));
    }
}

}  // namespace
