#pragma once
// The club picker, a panel of the season screen: the 80 clubs on four league
// pages ("ENG", "SPA", "ITA", "ROE"), the card of the club pressed (crest,
// name, formation, eleven, bench, kits, a rating bar from 70 to 87), and the
// confirm button that starts the career with it. The same component starts a
// new career (`ReSelect`): no saved tactics, no bought players, the money
// back to its start when asked, no chosen club and both weeks at 1; the
// season screen then shows the picker again.
//
// When its object starts (the season screen activates it when no club is
// chosen): with "TeamToPlay" stored it hands that club to the season screen
// and hides itself; otherwise it opens on page "ENG" with club 0's card and
// `cho` = 0, so confirming at once starts with club 0. A choice takes effect
// only through "TeamToPlay" and the reload of the scene named `tenScen`.
//
// Widgets: `ListB` as CareerWidgets::ClubButton; `TenTeam` the card's header
// (crest at child 0, name at child 1), `Kitt` the kit icons at children 1 to
// 3, `Rating` a rating group (CareerWidgets::RatingBar).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ChoseTeam : public eng::Component {
 public:
  ENG_COMPONENT(ChoseTeam)

  int cho = 0;                          // the selected club: registry position 0 to 79
  int giaiDau = 0;                      // league page shown, 0 to 3
  eng::Ref<eng::GameObject> Team;       // the club on the card
  eng::Ref<eng::GameObject> AllT;       // carries the registry
  std::vector<eng::Ref<eng::GameObject>> ListB;  // the page's 20 club buttons
  eng::Ref<eng::GameObject> heade;      // the page label
  eng::Ref<eng::GameObject> TenTeam;    // card header: crest, name
  eng::Ref<eng::GameObject> chienThuat;  // the formation's name
  eng::Ref<eng::GameObject> DoiHinh;    // the starting eleven
  eng::Ref<eng::GameObject> Dubi;       // the bench
  eng::Ref<eng::GameObject> Kitt;       // kit icons at children 1, 2, 3
  eng::Ref<eng::GameObject> Rating;     // rating group; child 1 the bar
  std::vector<std::string> tatics;      // formation names by formation index
  eng::Ref<eng::GameObject> ExtraaTT;   // carries the bought players (TeamExtra)
  eng::Ref<eng::GameObject> Tien;       // carries the money (Gold)
  std::string tenScen;                  // the scene loaded after a choice or a new career

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(cho, giaiDau, Team, AllT, ListB, heade, TenTeam, chienThuat, DoiHinh, Dubi, Kitt, Rating, tatics, ExtraaTT,
      Tien, tenScen);
  }

  void Start() override;

  // The next league page on the club buttons; the card stays.
  void ChonGiai();
  // Club t (0 to 19) of the page shown onto the card.
  void ChonDoi(int t);
  // Starts the career with the club on the card.
  void OKK();
  // A new career; `ch` 0 also puts the money back to its start.
  void ReSelect(int ch);

  // " 7.Name\n" per player of `players` (empty places skipped): the squad
  // lines of the picker's and the season screen's cards.
  static std::string SquadLines(const std::vector<eng::Ref<eng::GameObject>>& players);

 private:
  void ShowPage();
};
