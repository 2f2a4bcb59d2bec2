// The career screens drawn offscreen by the GL renderer with the real clubs:
// the season hub, the league calendar with a table in mid-season, the
// pre-match and friendly screens with both lettered shirts, the market
// with a player's card, the cup calendar in a group week and after the
// semi-finals, the club picker and the settings panel. The frames are
// written out (season_screen.png, league_calendar.png, pre_match.png,
// friendly.png, transfers.png, cup_groups.png, cup_bracket.png,
// club_picker.png, settings.png in the test's temporary folder) for a person to look at; the checks below catch
// what would make them plainly wrong.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "GameFixture.h"
#include "career/C_Calendar.h"
#include "career/CareerRun.h"
#include "career/CareerWidgets.h"
#include "career/ChoseTeam.h"
#include "career/LCalendar.h"
#include "career/ListFriendly.h"
#include "career/ListLeague.h"
#include "career/SeasonM.h"
#include "career/SetFrame.h"
#include "career/Transferr.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/GLContext.h"
#include "scenes/PreMatchScreen.h"

namespace {

using eng::Color32;
using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

// The context and the fixture's screen are both 1280×720, so a canvas rect can be used directly as
// pixel coordinates of a shot. The object must have a RectTransform, since the pointer is used
// unchecked.
eng::Rect RectOf(const eng::GameObject* go) { return go->GetComponent<eng::RectTransform>()->canvasRect(); }

// A failed write is reported without ending the test, and the path comes back either way, so the
// checks on the pixels still run.
std::string Keep(const eng::TexturePtr& shot, const char* name) {
  const std::string path = testing::TempDir() + name;
  EXPECT_TRUE(shot->SavePNG(path)) << path;
  return path;
}

// Pixels inside `r` that pass `test`.
template <class Test>
int Count(const eng::TexturePtr& shot, eng::Rect r, Test test) {
  // Both edges are cut to whole pixels and the far one is left out: a rect from 10.6 to 20.4
  // covers pixels 10 to 19. An empty rect gives 0.
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) n += test(shot->GetPixel32(x, y)) ? 1 : 0;
  return n;
}
// Counts near-white lettering. Gold lettering fails on its blue channel, which is why the checks
// on gold texts bring a test of their own.
bool Bright(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Each card's window shows a shirt (plenty of pixels away from the window's
// colour) under the club's name.
void ExpectShirts(const eng::TexturePtr& shot, std::initializer_list<eng::GameObject*> cards) {
  for (eng::GameObject* card : cards) {
    const eng::Rect window = RectOf(card->FindChild("Window"));
    // The window's colour is read 3 pixels in from its corner, so that corner has to stay clear of
    // the shirt; a shirt drawn over it would be taken for the background.
    const Color32 clear = shot->GetPixel32(static_cast<int>(window.x) + 3, static_cast<int>(window.y) + 3);
    const int shirt = Count(shot, window, [&](Color32 c) {
      return std::abs(c.r - clear.r) + std::abs(c.g - clear.g) + std::abs(c.b - clear.b) > 40;
    });
    // The shirt has to cover more than 8% of the window: one of 200 by 250 pixels needs over 4000
    // that differ. An empty window leaves the count near zero.
    EXPECT_GT(shirt, static_cast<int>(window.width * window.height * 0.08f)) << card->name;
    EXPECT_GT(Count(shot, RectOf(card->child(W::MatchCard::kName)), Bright), 100) << card->name;
  }
}

// A season in progress: the user (club 3) after six rounds, a few scorers.
void MidSeason(Game& g) {
  // Scenes read these keys when they open, so they have to be written before the first one is
  // loaded.
  eng::Store& s = g.store();
  s.SetInt("TeamToPlay", 3);
  s.SetInt("WeekOfLeague", 7);
  s.SetInt("WeekOfCup", 3);
  s.SetInt("LeagueOrCup", 1);
  for (int c = 0; c < 20; ++c) {
    const TeamInfo& info = *g.registry->AllClub[static_cast<size_t>(c)]->GetComponent<TeamInfo>();
    // win runs from 0 to 4 and draw from 0 to 2, so the three results add up to the six rounds
    // played. Club 3 gets 21 % 5 = 1 win, 7 % 3 = 1 draw and 4 defeats.
    const int win = (c * 7) % 5, draw = (c * 2 + 1) % 3, lose = 6 - win - draw;
    s.SetInt(info.tenSave + "Leaguewin", win);
    s.SetInt(info.tenSave + "Leaguedraw", draw);
    s.SetInt(info.tenSave + "Leaguelose", lose < 0 ? 0 : lose);
    // The goals follow from the results, with a small term by club so that equal records can
    // differ. Club 3 scores 2 * 1 + 1 + 3 = 6 and concedes 2 * 4 + 1 + 0 = 9.
    s.SetInt(info.tenSave + "LeagueGoalF", 2 * win + draw + (c % 4));
    s.SetInt(info.tenSave + "LeagueGoalA", 2 * (lose < 0 ? 0 : lose) + draw + (c % 3));
    const ChiSo& striker = *info.CauThu[9]->GetComponent<ChiSo>();
    // Clubs with an even index have a scorer, with 1 to 7 goals: club 2 gets 1 + 10 % 7 = 4. The
    // key joins the player's ten and soAo, so a change to either loses the goals.
    if (c % 2 == 0) s.SetInt(striker.ten + striker.soAo + "Leaguegoal", 1 + (c * 5) % 7);
  }
}

// The real game on a GL engine, in mid-season.
class CareerScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a GL context the test is skipped before the game is built, and `game` stays empty;
    // the test bodies dereference it without asking.
    if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
    // The engine handed over already has its renderer, so Game adds no NullRenderer and its scenes
    // can be drawn by `gl`.
    game.emplace(gl.engine.get());
    MidSeason(*game);
  }
  // `scene` after `frames` frames, drawn and written out as `file`.
  eng::TexturePtr Shoot(std::string_view scene, int frames, const char* file) {
    // The scene is loaded afresh, so values put in the store beforehand take effect, while changes
    // made to an already open scene need Snap instead.
    game->engine.LoadSceneNow(scene);
    game->engine.RunFrames(frames);
    return Snap(file);
  }
  // The scene as it stands, drawn and written out as `file`.
  eng::TexturePtr Snap(const char* file) {
    eng::TexturePtr shot = gl.Draw();
    // A failed draw is recorded but does not stop the caller, which gets the null texture; hence
    // the ASSERT_TRUE(shot) in the tests before a pixel is read.
    EXPECT_TRUE(shot);
    if (shot) std::printf("%s screenshot: %s\n", game->engine.activeScene().name().c_str(), Keep(shot, file).c_str());
    return shot;
  }
  // Declared before `game` so that it is destroyed after it: Game holds a reference to this
  // context's engine.
  rendertest::GLContext gl{1280, 720};
  std::optional<Game> game;
};

TEST_F(CareerScreenshot, TheSeasonScreenShowsTheClubTheNextMatchAndTheSquad) {
  const eng::TexturePtr shot = Shoot(N::kSeason, 2, "season_screen.png");
  ASSERT_TRUE(shot);
  eng::Scene& scene = game->engine.activeScene();
  // The label mixes white and gold lettering, so both are added up. No pixel counts twice: one
  // test wants blue above 200, the other below 120.
  EXPECT_GT(Count(shot, RectOf(scene.Find("Label")), Bright) + Count(shot, RectOf(scene.Find("Label")), [](Color32 c) {
              return c.r > 200 && c.g > 150 && c.b < 120;
            }),
            200)
      << "the next-match label";
  // The threshold comes to about 136 bright pixels a line, so a panel with only a few names in it
  // falls short.
  EXPECT_GT(Count(shot, RectOf(scene.Find("Eleven")), Bright), 1500) << "eleven lines of the starting eleven";
  const eng::Rect crest = RectOf(scene.Find("NextMatch")->child(W::SeasonPanel::kCrest));
  // The panel's colour is taken 10 pixels left of the crest, at half its height, so nothing else
  // may be drawn there. The crest then has to differ from it over more than a fifth of its rect.
  const Color32 ground = shot->GetPixel32(static_cast<int>(crest.x) - 10, static_cast<int>(crest.center().y));
  EXPECT_GT(Count(shot, crest, [&](Color32 c) { return std::abs(c.r - ground.r) + std::abs(c.b - ground.b) > 60; }),
            static_cast<int>(crest.width * crest.height * 0.2f))
      << "the crest is drawn";
}

TEST_F(CareerScreenshot, TheCalendarShowsTheTableWithTheUsersRowAndTheRound) {
  const eng::TexturePtr shot = Shoot(N::kLeagueCalendar, 2, "league_calendar.png");
  ASSERT_TRUE(shot);
  LCalendar& cal = *game->engine.activeScene().FindObjectOfType<LCalendar>();
  for (int b = 0; b < 20; ++b) {
    eng::GameObject* row = cal.tableChild->child(b);
    // The row's own colour says whether it is the user's; the pixel below then has to agree.
    const bool user = row->GetComponent<eng::Image>()->color == LCalendar::kUserRow;
    const eng::Rect r = RectOf(row->child(W::TableRow::kRank));
    // Sampled 2 pixels in from the rank cell's corner, to meet the row's background and not the
    // digits.
    const Color32 c = shot->GetPixel32(static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2);
    // The comparison works both ways: the user's row must be drawn red and the other rows must
    // not. The floor of 100 keeps out dark tones such as (30, 10, 10), where red also exceeds
    // twice blue.
    EXPECT_EQ(c.r > 2 * c.b && c.r > 100, user) << "row " << b;
    EXPECT_GT(Count(shot, RectOf(row->child(W::TableRow::kName)), Bright), 60) << "row " << b << " has its name";
  }
  // Twenty clubs make ten fixtures a round.
  for (int r = 0; r < 10; ++r)
    EXPECT_GT(Count(shot, RectOf(cal.fixChild->child(r)->child(W::FixtureRow::kNames)), Bright), 40) << "fixture " << r;
  EXPECT_GT(Count(shot, RectOf(cal.topGoal->child(0)), Bright), 60) << "the top scorer";
}

TEST_F(CareerScreenshot, ThePreMatchScreenShowsBothClubsInTheirLetteredShirts) {
  game->engine.LoadSceneNow(N::kLeagueCalendar);  // stores round 7
  game->engine.RunFrames(1);
  const eng::TexturePtr shot = Shoot(N::kPreMatch, 20, "pre_match.png");
  ASSERT_TRUE(shot);
  ListLeague& pre = *game->engine.activeScene().FindObjectOfType<ListLeague>();
  // Both have to be set before the shirts are looked for, so a club that was not found fails here
  // and not as a pixel count.
  ASSERT_TRUE(pre.te1 && pre.te2);
  ExpectShirts(shot, {pre.tt1.get(), pre.tt2.get()});
}

TEST_F(CareerScreenshot, TheMarketShowsAClubsPlayersAndTheCardOfOne) {
  // Stored before the scene is loaded, so that the balance has a long number to draw in gold.
  game->store().SetInt("Gold", 123'456'789);
  game->engine.LoadSceneNow(N::kTransfers);
  game->engine.RunFrames(1);
  Transferr& market = *game->engine.activeScene().FindObjectOfType<Transferr>();
  // The list is opened first, then the card of one of its entries. The two frames that follow let
  // the interface take up both changes before the shot.
  market.ShowTransferList(4);
  market.ThongTinCT(2);
  game->engine.RunFrames(2);
  const eng::TexturePtr shot = Snap("transfers.png");
  ASSERT_TRUE(shot);
  for (int k = 0; k < 15; ++k)
    EXPECT_GT(Count(shot, RectOf(market.listCT->child(k)->child(W::PlayerRow::kName)), Bright), 40) << "row " << k;
  EXPECT_GT(Count(shot, RectOf(W::ChildAt(market.DetailCT.get(), W::PlayerCard::kInfo)), Bright), 400)
      << "the card's lines";
  // Green has to lead red by more than 40, which leaves out white letters and grey: what is
  // counted is the button's own face.
  EXPECT_GT(Count(shot, RectOf(market.buttonBuy.get()), [](Color32 c) { return c.g > c.r + 40; }), 2000)
      << "the buy button";
  EXPECT_GT(Count(shot, RectOf(market.Finance->sGold->child(0)), [](Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120; }),
            150)
      << "the balance";
}

TEST_F(CareerScreenshot, TheFriendlyScreenShowsBothClubsInTheirLetteredShirts) {
  game->engine.LoadSceneNow(N::kFriendly);
  game->engine.RunFrames(1);
  ListFriendly& f = *game->engine.activeScene().FindObjectOfType<ListFriendly>();
  // The first pick is closed with Yess() before the second begins. No Yess() follows the second
  // one, and NextN is still expected to be active below.
  f.ChonGiai();
  f.ChonDoi(4);
  f.Yess();
  f.ChonGiai();
  f.ChonDoi(9);
  f.ChangeKit2();
  game->engine.RunFrames(20);
  const eng::TexturePtr shot = Snap("friendly.png");
  ASSERT_TRUE(shot);
  ExpectShirts(shot, {f.tt1.get(), f.tt2.get()});
  EXPECT_TRUE(f.NextN->activeSelf());
  // Each button is found by its object name, and its first child, the caption, is what has to be
  // legible.
  for (const char* button : {"WATCH", "PLAY", "LINEUP"})
    EXPECT_GT(Count(shot, RectOf(game->engine.activeScene().Find(button)->child(0)), Bright), 80) << button;
}

// The cup weeks before `week` simulated and accepted on the cup calendar,
// with the user's club (registry position 10) outside the cup.
void CupUpTo(Game& g, int week) {
  eng::Store& s = g.store();
  s.SetInt("TeamToPlay", 10);
  s.SetInt("WeekOfCup", 1);
  s.SetInt("LeagueOrCup", 0);
  careertest::OpenCup(g);
  // The loop ends only when WeekOfCup has reached `week`, so the calls inside it have to move the
  // week on. With `week` at 1 nothing is simulated.
  while (s.GetInt("WeekOfCup") < week) {
    // Set again on each pass and once more after the loop, so that every opening of the cup starts
    // from 0 whatever the accepted week left in the key.
    s.SetInt("LeagueOrCup", 0);
    careertest::OpenCup(g);
    careertest::AcceptCupWeek(g);
  }
  s.SetInt("LeagueOrCup", 0);
}

std::string TextOf(const eng::GameObject* go) { return go->GetComponent<eng::Text>()->text; }

TEST_F(CareerScreenshot, TheCupInAGroupWeekShowsTheTablesTheUsersRowAndTheWeek) {
  // The first week is played out while the user's club is outside the cup; only then is the user
  // moved to a club that is in it. The order matters because CupUpTo writes TeamToPlay itself.
  CupUpTo(*game, 2);
  game->store().SetInt("TeamToPlay", 3);  // a qualifier: place 3, group D
  const eng::TexturePtr shot = Shoot(N::kCupCalendar, 2, "cup_groups.png");
  ASSERT_TRUE(shot);
  C_Calendar& cal = *game->engine.activeScene().FindObjectOfType<C_Calendar>();
  ASSERT_TRUE(cal.userPlays());
  int userRows = 0;
  for (int g = 0; g < 4; ++g)
    for (int r = 1; r <= 4; ++r) {
      // The rows are counted from 1, since child 0 of a group's table is not one of its four
      // clubs.
      eng::GameObject* row = cal.BangDau[static_cast<size_t>(g)]->child(r);
      eng::GameObject* club = row->child(W::GroupRow::kClub);
      EXPECT_GT(Count(shot, RectOf(club->child(W::GroupRow::kName)), Bright), 40) << "group " << g << " row " << r;
      const eng::Rect cell = RectOf(club);
      // Taken 3 pixels inside the right edge, beyond the end of the name, to meet the cell's
      // background.
      const Color32 c = shot->GetPixel32(static_cast<int>(cell.xMax()) - 3, static_cast<int>(cell.center().y));
      const bool red = c.r > 2 * c.b && c.r > 100;
      // Red and the user's club name have to go together in each row. A table without that club
      // would pass here sixteen times, which is why the red rows are also counted.
      EXPECT_EQ(red, TextOf(club->child(W::GroupRow::kName)) == game->registry->AllClub[3]->GetComponent<TeamInfo>()->ten)
          << "group " << g << " row " << r;
      userRows += red ? 1 : 0;
    }
  EXPECT_EQ(userRows, 1);
  // Four groups of four clubs give two matches each, eight in the week.
  for (int r = 0; r < 8; ++r)
    EXPECT_GT(Count(shot, RectOf(cal.fixChild->child(r)->child(W::FixtureRow::kNames)), Bright), 40) << "fixture " << r;
  EXPECT_GT(Count(shot, RectOf(cal.nextMat->child(W::NextMatch::kHomeName)), Bright), 40) << "the user's next match";
  EXPECT_GT(Count(shot, RectOf(cal.buttonPlay.get()), Bright), 40) << "Play";
}

TEST_F(CareerScreenshot, TheBracketAfterTheSemiFinalsShowsEveryScoreAndTheFinalists) {
  CupUpTo(*game, 6);
  const eng::TexturePtr shot = Shoot(N::kCupCalendar, 2, "cup_bracket.png");
  ASSERT_TRUE(shot);
  C_Calendar& cal = *game->engine.activeScene().FindObjectOfType<C_Calendar>();
  for (int half : {W::Bracket::kLeftHalf, W::Bracket::kRightHalf})
    for (int slot = 0; slot < W::Bracket::kSlots; ++slot) {
      eng::GameObject* s = cal.KnockOutTable->child(half)->child(slot);
      EXPECT_GT(Count(shot, RectOf(s->child(W::BracketSlot::kName)), Bright), 20) << "half " << half << " slot " << slot;
      // Slots below kFinalist belong to rounds already played and carry a score. The finalist's
      // slot has a name, but its score must still be empty.
      const bool played = slot < W::Bracket::kFinalist;
      EXPECT_EQ(TextOf(s->child(W::BracketSlot::kScore)).empty(), !played) << "half " << half << " slot " << slot;
      // No limit on blue here, so white and gold digits both count.
      if (played)
        EXPECT_GT(Count(shot, RectOf(s->child(W::BracketSlot::kScore)), [](Color32 c) { return c.r > 200 && c.g > 150; }),
                  10)
            << "half " << half << " slot " << slot;
    }
  EXPECT_TRUE(cal.buttonAuto->activeSelf()) << "the final is simulated without the user";
  // Only the final is left, so the week holds a single match.
  ASSERT_EQ(cal.Home.size(), 1u);
}

TEST_F(CareerScreenshot, TheClubPickerShowsAPageOfClubsAndTheCardOfOne) {
  // SetUp has stored a club. Without the key the season scene opens with the picker showing.
  game->store().DeleteKey("TeamToPlay");
  game->engine.LoadSceneNow(N::kSeason);
  game->engine.RunFrames(2);
  ChoseTeam& picker = *game->engine.activeScene().FindObjectOfType<SeasonM>()->chose;
  ASSERT_TRUE(picker.gameObject()->activeInHierarchy());
  picker.ChonGiai();
  picker.ChonDoi(6);
  game->engine.RunFrames(1);
  const eng::TexturePtr shot = Snap("club_picker.png");
  ASSERT_TRUE(shot);
  for (int i = 0; i < 20; ++i)
    EXPECT_GT(Count(shot, RectOf(picker.ListB[static_cast<size_t>(i)]->child(W::ClubButton::kName)), Bright), 60)
        << "club button " << i;
  // Same threshold as for the eleven on the season screen.
  EXPECT_GT(Count(shot, RectOf(picker.DoiHinh.get()), Bright), 1500) << "the eleven";
  EXPECT_GT(Count(shot, RectOf(picker.TenTeam->child(1)), Bright), 300) << "the club's name";
}

TEST_F(CareerScreenshot, TheSettingsPanelShowsItsThreeChoices) {
  game->store().SetInt("Quality_Game", 7);
  const eng::TexturePtr shot = Shoot(N::kSettings, 2, "settings.png");
  ASSERT_TRUE(shot);
  SetFrame* panel = nullptr;
  // The scene can hold several SetFrame components; the settings panel is the one whose
  // ChangeQuality is set.
  for (SetFrame* f : game->engine.activeScene().FindObjectsOfType<SetFrame>())
    if (f->ChangeQuality) panel = f;
  ASSERT_NE(panel, nullptr);
  auto gold = [](Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120; };
  EXPECT_GT(Count(shot, RectOf(panel->ChangeQuality->child(W::SettingRow::kSliderValue)), gold), 40) << "the 7";
  EXPECT_GT(Count(shot, RectOf(panel->changeFps->child(W::SettingRow::kToggleValue)), gold), 60) << "the 60";
  EXPECT_GT(Count(shot, RectOf(panel->changeAnti->child(W::SettingRow::kToggleValue)), gold), 60) << "the texture step";
  // The slider's fill reaches the handle at 7 of its 4 to 10.
  const eng::GameObject* slider = panel->ChangeQuality->child(W::SettingRow::kSlider);
  // At 7 the handle stands at (7 - 4) / 6 = 0.5 of the track. The samples at 0.3 and 0.8 fall on
  // either side of it, clear of the handle, and the filled one has to be greener by more than 40.
  const eng::Rect track = RectOf(slider);
  const Color32 filled = shot->GetPixel32(static_cast<int>(track.x + track.width * 0.3f), static_cast<int>(track.center().y));
  const Color32 empty = shot->GetPixel32(static_cast<int>(track.x + track.width * 0.8f), static_cast<int>(track.center().y));
  EXPECT_GT(filled.g, empty.g + 40);
}

}  // namespace
