#pragma once
// The league calendar: the table of the user's league, its ten best scorers,
// the current round's ten fixtures with the user's next match, and the Play
// button when the season screen has decided a league week comes next.
//
// Everything happens when the scene starts: the competition list becomes the
// user's block, the table and scorers are loaded and sorted (which, in round
// 1, resets the league records: the loads write zeros while "WeekOfLeague" is
// 1 or less), then the round's fixtures follow from the round number alone
// (`SetRound`) and are stored with the match keys for the pre-match screen
// and the match ("HomeLeague" + i, "AwayLeague" + i, "trophy" 1,
// "MathIsKnockOut" 0, "MathIsFinal"). Nothing is kept between visits: the
// same round always gives the same fixtures in the same order. Once the
// league is over (round 20) only the final table and scorers are shown and
// no key is written.
//
// Round robin (20 clubs, N = 19 rounds): in round r the clubs at places i and
// j meet when (i + j) mod 19 equals r mod 19; the club left over meets place
// 19. In odd rounds the greater place is at home, in even rounds the smaller.
// Over 19 rounds every pair meets once.
//
// Widgets by child position: CareerWidgets::TableRow (20 rows of
// `tableChild`), ScorerRow (10 of `topGoal`), FixtureRow (10 of `fixChild`),
// NextMatch (`nextMat`).

#include <vector>

#include "career/CareerWidgets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

class LCalendar : public eng::Component {
 public:
  ENG_COMPONENT(LCalendar)

  // The user's row (CareerWidgets::kUserRow).
  static constexpr eng::Color kUserRow = CareerWidgets::kUserRow;

  int VongThu = 0;  // the round to play, 1 to 19; 20 or more: the league is over
  int doiA = 0;     // the user's place, 0 to 19
  int doiB = 0;     // his opponent's place this round
  int giaiDau = 0;  // his block, 0 to 3
  int k = 20;       // clubs in the league
  int N = 0;        // k - 1: the number of rounds and the round robin's modulus
  int sole = 0;     // the residue the current round pairs on
  eng::Ref<eng::GameObject> AllT;  // carries the registry
  std::vector<int> SoTT = std::vector<int>(20);  // clubs in round-robin order (entry i = i)
  std::vector<int> Home;   // home places of the round's fixtures
  std::vector<int> Away;   // away places; Away[i] plays at Home[i]
  std::vector<int> DaXet;  // places already paired (SetRound's working list)
  eng::Ref<eng::GameObject> fixChild;    // the fixture rows
  eng::Ref<eng::GameObject> tableChild;  // the table rows
  eng::Ref<eng::GameObject> topGoal;     // the scorer rows
  eng::Ref<eng::GameObject> nextMat;     // the next-match panel
  eng::Ref<eng::GameObject> buttonPlay;  // on to the pre-match screen
  eng::Ref<eng::GameObject> ExtraTeam;   // carries the bought players (TeamExtra)
  std::vector<eng::Ref<eng::GameObject>> tableTeam = std::vector<eng::Ref<eng::GameObject>>(20);  // table order
  std::vector<eng::Ref<eng::GameObject>> playerScore;  // the scorers, best first

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(VongThu, doiA, doiB, giaiDau, k, N, sole, AllT, SoTT, fixChild, tableChild, topGoal, nextMat, buttonPlay,
      ExtraTeam, tableTeam);
  }

  void Start() override;

  // The fixtures of round `VongThu` over the clubs of `SoTT` (k of them), in
  // the order the pairing scan finds them, the left-over pair last.
  static void PairRound(const std::vector<int>& SoTT, int k, int VongThu, std::vector<int>& Home,
                        std::vector<int>& Away);

 private:
  void SetRound();
  void ShowFixtures();
  void ShowNextMatch();
  void SaveFixture();
  void ShowTable();
  void ShowTopGoal();
};
