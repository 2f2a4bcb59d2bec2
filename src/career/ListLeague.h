#pragma once
// The pre-match screen of a league or cup match: the two clubs of the user's
// fixture side by side, home on the left card and away on the right, each
// with crest, name, rating bar and a lettered preview shirt whose kit the
// user may switch; then play (the user steers his side) or watch (the
// computer plays it too).
//
// When the scene starts it reads the week's fixtures that the calendar stored
// ("HomeLeague" + i, "AwayLeague" + i: 10 in a league week, 8, 4, 2 or 1 by
// cup week), clears "select1" and "select2", finds the user's fixture and
// fills both cards (`ChonDoi`), which writes the selection keys and puts both
// clubs in their first kit. What it decides lives on the shared club objects
// (`kitt`, `Home` of TeamLineUp, `AI`, `Autom` of ATeam), where the lineup
// screen and the match read it. `SaveChi` fixes the home and control flags
// and "isTest" = 0; every button that leaves the screen calls it first.
//
// A week without a fixture of the user's club fills no card; the kit, play
// and save handlers then have no club to act on and do nothing.
//
// The preview shirts are lettered by the `themText` on this component's own
// object (its set-up runs on first use, so the order of the two Starts does
// not matter). The cards and shirts are KitPreview's, shared with the
// friendly screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TeamInfo;

class ListLeague : public eng::Component {
 public:
  ENG_COMPONENT(ListLeague)

  int LC = 0;          // "LeagueOrCup" at the start: 1 league, otherwise cup
  int SoCount = 0;     // fixtures this week; kept as authored for cup weeks 7 and above
  std::vector<int> Home;  // home place of each fixture of the week
  std::vector<int> Away;  // away place of each fixture
  int doiA = 0;        // the user's place
  int doiB = 0;        // the opponent's place
  int giaiDau = 0;     // the user's block (league weeks)
  bool HomePlay = false;  // the user's club is at home
  eng::Ref<eng::GameObject> te1;  // the user's club object
  eng::Ref<eng::GameObject> te2;  // the opponent's club object
  eng::Ref<eng::GameObject> tt1;  // the left card (home club)
  eng::Ref<eng::GameObject> tt2;  // the right card (away club)
  int homeKit1 = 1;    // 1: the left card's club wears its first kit, 0 its second
  int homeKit2 = 1;    // the same for the right card
  eng::Ref<eng::GameObject> AllT;  // carries the registry

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(LC, SoCount, doiA, doiB, giaiDau, HomePlay, te1, te2, tt1, tt2, homeKit1, homeKit2, AllT);
  }

  void Start() override;

  // Finds the user's fixture and fills both cards.
  void ChonDoi();
  // Switch the left card's club (the home club), or the right card's, between its two kits.
  void ChangeKit1();
  void ChangeKit2();
  // The computer plays the user's side too (he watches), or the user plays it.
  void SimulateGame();
  void PlayGame();
  // Home and control flags on both clubs, and "isTest" = 0.
  void SaveChi();

 private:
  void Toggle(eng::GameObject* card, eng::GameObject* club, int& flag);
  void SetThongTinChoGame();
};
