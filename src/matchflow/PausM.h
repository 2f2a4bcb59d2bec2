#pragma once
// The match flow and pause menu of the match scene: the clock, the score
// display, the report banners and the shoot-out record, which the match
// feeds. One per match scene, found by type; it starts disabled and the match
// manager enables it as the first step of its set-up.
//
// What stands today is what the match already calls: the score counters
// (`ShowTiso`, `ShowTisoPen` raise `MatchMa`'s goals and the shoot-out
// record), the forfeit (`QuitNgay`) and the lineup panel's opener
// (`Managee`). The banners are not built yet, so the report calls only log;
// the clock, period ends, `TiepTucNow` and the goal-replay offer belong to
// the match-flow issues that fill this class in.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MatchMa;

class PausM : public eng::Component {
 public:
  ENG_COMPONENT(PausM)

  int LuotPen1 = 0;        // shoot-out kicks taken by side A
  int LuotPen2 = 0;        // shoot-out kicks taken by side B
  std::vector<int> pen1;   // side A's shoot-out results in order (1 scored, 0 missed)
  std::vector<int> pen2;   // side B's
  eng::Ref<eng::GameObject> buttonPau;   // the pause button
  eng::Ref<eng::GameObject> xemGoal;     // the goal-replay offer panel
  bool GhiBan = false;                   // a goal-replay offer is open
  eng::Ref<eng::GameObject> baoCao;      // text banner
  eng::Ref<eng::GameObject> baoCaoThe;   // card banner
  eng::Ref<eng::GameObject> baoCaoThay;  // substitution banner
  eng::Ref<eng::GameObject> baoCaoG;     // goal banner

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(LuotPen1, LuotPen2, pen1, pen2, buttonPau, xemGoal, GhiBan, baoCao, baoCaoThe, baoCaoThay, baoCaoG);
  }

  // One goal in open play for the side object `teamGhi` ("" or "og" in `phanLuoi`).
  void ShowTiso(eng::GameObject* teamGhi, const std::string& tenGhi, const std::string& phanLuoi);
  // One shoot-out kick of `teamGhi`'s side: `soD` 1 scored, 0 missed.
  void ShowTisoPen(eng::GameObject* teamGhi, int soD);
  void Report(const std::string& repot);
  void ReportThe(const std::string& repot, int the);
  void ReportThayN(eng::GameObject* teamm, const std::string& N1, const std::string& N2);
  void SkipGoal();
  void TiepTucNow();
  // The user gives the match up: 0-3, the period over, the result decided.
  void QuitNgay();
  // Opens the in-match lineup panel, except in a shoot-out or after the end.
  void Managee();

 private:
  MatchMa* match();
};
