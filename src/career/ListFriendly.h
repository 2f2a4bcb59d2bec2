#pragma once
// The friendly set-up: a single match between any two of the 80 clubs,
// outside the career. The user picks club 1 (his side) from the league
// pages, confirms it (`Yess`), then picks club 2 (the opponent, any other
// club, as often as he likes); each card shows the club's crest, name,
// rating and a lettered preview shirt in the kit chosen on it. Then he plays
// or watches, and the screen leaves the selection for the lineup screen and
// the match: "select1" and "select2" (registry positions, written at each
// choice), and, by `SaveChi`, "isTest" 0, "trophy" 0, "MathIsKnockOut" 1 and
// "MathIsFinal" 1 (a friendly is a knock-out final; nothing of it is saved).
// The kit and who plays side A live on the shared club objects (`kitt`,
// `Home` of TeamLineUp, `AI`, `Autom` of ATeam).
//
// When the scene starts both selection keys are 0 and no club is chosen.
// Club buttons count from 1; a button whose club does not exist, club 2 equal
// to club 1, confirming before club 1 is chosen and a kit button on an empty
// card are ignored; play, watch and `SaveChi` wait for both clubs.
//
// `PrepareMatch` does what the screen's choices and its watch (or play)
// button leave, without a screen: the command line's watched match goes
// through it, so both ways into a friendly store exactly the same.
//
// The shirts are lettered by the `themText` on this component's object.
// Widgets by child position: CareerWidgets::MatchCard (`tt1`, `tt2`),
// ::ClubButton (`ListB`).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Store;
}
class ALLTem;

class ListFriendly : public eng::Component {
 public:
  ENG_COMPONENT(ListFriendly)

  eng::Ref<eng::GameObject> te1;   // club 1, the user's side; none until chosen
  eng::Ref<eng::GameObject> te2;   // club 2, the opponent
  int giaiDau = 0;                 // league page of the club buttons, 0 to 3
  int cho = 0;                     // 0 the buttons choose club 1, 1 (once confirmed) club 2
  eng::Ref<eng::GameObject> tt1;   // card of club 1
  eng::Ref<eng::GameObject> tt2;   // card of club 2
  int dac1 = 0;                    // registry position of club 1
  int dac2 = 0;                    // ... of club 2
  int homeKit1 = 1;                // 1 card 1 shows the first kit, 0 the second
  int homeKit2 = 1;
  eng::Ref<eng::GameObject> AllT;  // carries the registry
  eng::Ref<eng::GameObject> heade;  // the page label
  std::vector<eng::Ref<eng::GameObject>> ListB;  // the 20 club buttons
  eng::Ref<eng::GameObject> NextN;  // what leads on; shown once club 2 is chosen

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(te1, te2, giaiDau, cho, tt1, tt2, dac1, dac2, homeKit1, homeKit2, AllT, heade, ListB, NextN);
  }

  void Start() override;
  void Update() override;

  void ChonGiai();
  // Club button t (1 to 20) of the page shown: club 1 until confirmed, then club 2.
  void ChonDoi(int t);
  void Yess();
  void ChangeKit1();
  void ChangeKit2();
  // The computer plays club 1 too (the user watches), or the user plays it.
  void SimulateGame();
  void PlayGame();
  // Club 1 at home, club 2 away, both marked as chosen by the user, and the
  // friendly's match keys.
  void SaveChi();

  // A friendly of registry positions `home` against `away` as the screen
  // leaves it when both are chosen in their first kits and the user presses
  // watch (`watch`) or play. False, changing nothing, when either position
  // is not a club or both are the same.
  static bool PrepareMatch(eng::Store& store, ALLTem& registry, int home, int away, bool watch);

 private:
  ALLTem* registry() const;
  void ShowPage();
  void Toggle(eng::GameObject* card, eng::GameObject* club, int& flag);

  // What each step writes, shared with PrepareMatch.
  static void Choose(eng::Store& store, int which, int k, eng::GameObject* club);
  static void SetWatching(eng::GameObject* club1, eng::GameObject* club2, bool watch);
  static void MarkSides(eng::GameObject* club1, eng::GameObject* club2);
  static void SetThongTinChoGame(eng::Store& store);
};
