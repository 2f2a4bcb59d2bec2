#pragma once
// The season screen, the career's hub: every league or cup match starts here
// and every one returns here.
//
// When the scene starts it loads the user's club ("TeamToPlay") and fills the
// registry's competition list with his block, writes the week counters with 1
// where absent, rebuilds the bought players, decides whether a league round
// or a cup week comes next (`XepLich`, stored as "LeagueOrCup") and shows the
// next-match label (`LichThiDau`). Its button (`Calend`) opens the league
// calendar (list position 2) or the cup calendar (3), or the next-season
// panel once the league is over. Nothing here advances a week: the match's
// saving and the cup calendar do.
//
// Widgets, by child position: the next-match panel `Calen` (CareerWidgets::
// SeasonPanel), the squad card that `Detaill` fills (CareerWidgets::ClubCard).
//
// A store without "TeamToPlay" shows the club picker (`chose`'s object)
// over the screen; the rest of the start runs all the same.
//
// The next season (`NextS`, the next-season panel's button): the user's
// league is ranked by its records (TableOrder) and every club's final place
// stored ("Leaguepos", 0 the champion); the three other blocks draw their
// places at random, the first `epl`, `liga`, `seri` or `oth` clubs of each a
// random order of 0 up, the rest 10; both weeks go back to 1 and the scene
// named `tenScen` is loaded again. Records, goals, gold, bought players and
// tactics carry over (records reset themselves at their first read).

#include <optional>
#include <string>
#include <vector>

#include "career/ChoseTeam.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Random;
}

class SeasonM : public eng::Component {
 public:
  ENG_COMPONENT(SeasonM)

  // The season screen's list positions of the two calendars.
  static constexpr int kLeagueCalendar = 2;
  static constexpr int kCupCalendar = 3;

  eng::Ref<eng::GameObject> Team;      // the user's club object
  eng::Ref<eng::GameObject> AllT;      // carries the registry
  eng::Ref<ChoseTeam> chose;           // the club picker; its object is the picker panel
  int cho = 0;                         // the user's club: registry position 0 to 79
  int giaiDau = 0;                     // his block, 0 to 3
  int WeekLeague = 0;                  // the league round to play next ("WeekOfLeague")
  int WeekCup = 0;                     // the cup week to play next ("WeekOfCup")
  int le = 1;                          // the next match: 1 league, 0 cup (kept where the rule is silent)
  eng::Ref<eng::GameObject> Calen;     // the next-match panel
  eng::Ref<eng::GameObject> resetSeason;  // the next-season panel, shown when the league is over
  eng::Ref<eng::GameObject> ExtraTT;   // carries the bought players (TeamExtra)
  std::vector<eng::Ref<eng::GameObject>> tableTeam;  // the next season's sorting buffer: the league ranked
  std::string tenScen;                 // the scene loaded after the next season (the season screen)

  // The final place of a club that draws none (beyond its block's count).
  static constexpr int kUnplaced = 10;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Team, AllT, chose, cho, giaiDau, WeekLeague, WeekCup, le, Calen, resetSeason, ExtraTT, tableTeam, tenScen);
  }

  void Start() override;

  // Decides `le` from the week counters and stores it as "LeagueOrCup".
  void XepLich();
  // The next-match button: the next-season panel once the league is over,
  // otherwise the calendar of the next match.
  void Calend();
  // Fills the squad card `tenT` with the user's club, whatever card it is given.
  void Detaill(eng::GameObject* tenT);
  // Closes the season and starts the next one (see above).
  void NextS();
  // The numbers 0 to KL - 1 in a random order, drawn one by one from
  // `random` until each has come up once; empty for KL of 0 or less.
  static std::vector<int> RandomUCV(eng::Random& random, int KL);

  // The interleaving rule: each band of three league rounds is followed by one
  // cup week (rounds 4 to 6 by week 1, ..., round 19 by week 6). Returns the
  // next match (1 league, 0 cup), or `le` where the rule is silent.
  static int NextMatch(int weekLeague, int weekCup, int le);
  // The next-match label; none where it is left as it was (the cup is over).
  // `rounds` is the number of league rounds (the competition list's length
  // less one).
  static std::optional<std::string> Label(int weekLeague, int weekCup, int le, int rounds);
  // Whether the label last shown says the league is over.
  bool seasonOver() const { return seasonOver_; }

 private:
  void LoadClub(int club);
  void ShowTen();
  void LichThiDau();

  // Set with the "Next season" label: the button decides on this, never on
  // the label's text.
  bool seasonOver_ = false;
};
