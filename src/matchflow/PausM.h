#pragma once
// The match's flow and its pause menu, on the match scene's manager object
// (one per scene, found by type). The scene holds it disabled; the match
// manager enables it as the first step of its set-up, so its start-up runs
// once the sides and the ball exist.
//
// Four concerns, one file each:
// - PausMClock.cpp: the clock (it runs only while the ball is in play and
//   neither a pause-menu replay nor a training match stops it), the added
//   time of each period, possession, the period end with the decision of the
//   result, and `TiepTucNow`, which after a period end starts the second
//   half, the two periods of extra time or the shoot-out.
// - PausMScore.cpp: the score box and the menu's header, the goals and
//   shoot-out kicks the match reports (`ShowTiso`, `ShowTisoPen` are the only
//   writers of the score besides the forfeit), the four banners with their
//   own hide timers, and the goal-replay offer that follows every goal.
// - PausMPeriodEnd.cpp: the period-end screen `HetHiep` (frozen game,
//   possession, the round's other results, the ad offer), the trophy
//   ceremony, leaving the match (`QuitAndSave`) and the forfeit (`QuitNgay`).
// - PausMMenu.cpp: the pause menu's buttons and the three settings (camera
//   distance, light, sound) read at the start and stored on request.
//
// Frame logic, in this order: the offer's skip timer, the live settings,
// then the clock with the period-end test. Every timed sequence here waits in
// scaled seconds, so it stands still while the game is paused.
//
// The scene objects below are the builder's (MatchHud*.cpp, MatchPause*.cpp)
// with the child layouts each comment gives; a missing object is skipped.
// The period never starts by itself: `TiepTucNow` (the continue buttons)
// starts the next one, and only after a period has ended.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "match/ATeam.h"
#include "match/CachedComponent.h"
#include "match/MatchMa.h"
#include "matchflow/CameraMove.h"

class Replayer;
class SelectTeam;

class PausM : public eng::Component {
 public:
  ENG_COMPONENT(PausM)

  // The fixed minutes the periods are read from (`timeOver` lies in
  // [kSecondHalf, kExtraTime) during the second half, and so on; a
  // shoot-out, or a forfeit, sets kOver). They assume a 90-minute match.
  struct Minutes {
    static constexpr float kSecondHalf = 45, kExtraTime = 90, kSecondExtra = 105, kShootOut = 120, kNoPeriod = 150;
    static constexpr float kOver = 200;
  };

  // Match clock and periods
  eng::Ref<MatchMa> match;             // the scene's match, found at the start
  float TimeOfGame = 90;               // game minutes of a match (the period thresholds assume 90)
  float RealTime = 6;                  // minutes of running clock that `TimeOfGame` takes
  float tile = 0;                      // game seconds per scaled second: TimeOfGame / RealTime
  float timer = 0;                     // the match minute: whole game minutes played
  float giay = 0;                      // game seconds played within the minute
  int BuGio = 0;                       // added minutes of the current period
  float timeOver = 0;                  // minute from which the period may end; 200 in a shoot-out
  bool stopTimee = false;              // the clock stands while a pause-menu replay plays
  float po = 0;                        // scaled seconds of running clock
  float po1 = 0;                       // ... of which side A had the ball
  eng::Ref<eng::Text> HienThiGio;      // the clock text; its parent is the clock box
  eng::Ref<eng::Text> AddTime;         // the added time "+N"; its parent is the added-time box
  eng::Ref<eng::GameObject> HienThiPen;  // shoot-out panel: rows 0 home, 1 away; dots 0-4 in each
  eng::Ref<eng::GameObject> buttonPau;   // the pause button
  eng::Ref<eng::GameObject> PauseM;      // the pause menu panel

  // Score display and banners
  std::string GiaiDau;                 // mode label: "Friendly", "League" or "Cup"
  eng::Ref<eng::GameObject> GocPP;     // score box: 0/0 mode label; 1 score panel (0 home: 0 logo,
                                       // 1 short name; 1 away; 2/0 score text)
  eng::Ref<eng::GameObject> Headd;     // menu header: 0 home (0 logo, 1 name), 1 away, 2/0 score
  eng::Ref<eng::GameObject> Midd;      // scorer lists: 0 home text, 1 away text
  eng::Ref<eng::GameObject> Possesion;  // possession bar (away colour): 0 home share image, 1 home %, 2 away %
  std::vector<int> pen1;               // side A's shoot-out kicks in order (1 scored, 0 missed)
  std::vector<int> pen2;               // side B's
  int LuotPen1 = 0;                    // shoot-out kicks taken by side A (the shoot-out writes it)
  int LuotPen2 = 0;                    // ... by side B
  eng::Ref<eng::GameObject> baoCao;      // text banner: 0 text
  eng::Ref<eng::GameObject> baoCaoThe;   // card banner: 0 card image, 1 text
  eng::Ref<eng::GameObject> baoCaoG;     // goal banner: 0 logo, 1 text
  eng::Ref<eng::GameObject> baoCaoThay;  // substitution banner: 0 logo, 1 coming on, 2 going off
  bool GhiBan = false;                   // a goal-replay offer is pending
  eng::Ref<eng::GameObject> xemGoal;     // the goal-replay offer (watch, skip)
  eng::Ref<CameraMove> camm;             // the match camera, found at the start

  // Period end, ceremony and leaving
  eng::Ref<eng::GameObject> buttonReP;  // the menu's replay button: blue when a replay is possible
  eng::Ref<eng::GameObject> Trankhac;   // other results: 0 text; 1 rows (0 home logo, 1 home name,
                                        // 2 away logo, 3 away name, 4 score)
  eng::Ref<eng::GameObject> xemQC;      // the period-end panel with the ad offer
  eng::Ref<eng::GameObject> EndM;       // leaving a running match: forfeit or stay

  // Pause menu and settings
  eng::Ref<eng::GameObject> xemL;        // controls of a replay started from the menu
  eng::Ref<eng::GameObject> settingMenu;  // the settings panel
  eng::Ref<eng::GameObject> camDis;      // settings rows: 0 label, 1 slider
  eng::Ref<eng::GameObject> lightB;
  eng::Ref<eng::GameObject> audiSlide;
  float fieldView = 0;                   // camera distance: field of view, degrees
  float intens = 0;                      // light intensity x 10
  float volume = 0;                      // listener volume x 10
  eng::Ref<eng::Light> AnhSang;          // the scene's light, found at the start

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(match, TimeOfGame, RealTime, tile, timer, giay, BuGio, timeOver, stopTimee, po, po1, HienThiGio, AddTime,
      HienThiPen, buttonPau, PauseM);
    v(GiaiDau, GocPP, Headd, Midd, Possesion, pen1, pen2, LuotPen1, LuotPen2, baoCao, baoCaoThe, baoCaoG,
      baoCaoThay, GhiBan, xemGoal, camm);
    v(buttonReP, Trankhac, xemQC, EndM);
    v(xemL, settingMenu, camDis, lightB, audiSlide, fieldView, intens, volume, AnhSang);
  }

  void Start() override;
  void Update() override;

  // Clock and periods
  // Advances the clock by one frame at `tilee` game seconds per scaled second.
  void CountDownTimer(float tilee);
  // Continue: resumes the game; after a period end, the ceremony or the next period.
  void TiepTucNow();
  eng::Routine ThoiCoi();  // the whistle 1 s after a period start

  // Score and banners
  void HienThi2Doi();         // the score box
  void HienThi2DoiInPause();  // the menu's header
  // One goal in open play for the side object `teamGhi` ("" or "og" in `phanLuoi`).
  void ShowTiso(eng::GameObject* teamGhi, const std::string& tenGhi, const std::string& phanLuoi);
  // One shoot-out kick of `teamGhi`'s side: `soD` 1 scored, 0 missed.
  void ShowTisoPen(eng::GameObject* teamGhi, int soD);
  void Report(const std::string& repot);
  void ReportThe(const std::string& repot, int the);  // `the` 0 yellow, else red
  void ReportGoal(eng::GameObject* teamm, const std::string& repot);
  void ReportThayN(eng::GameObject* teamm, const std::string& N1, const std::string& N2);
  void Replay();    // watch the goal again
  void SkipGoal();  // close the offer and kick off
  void TrolaiCam();  // the camera back to its broadcast view
  eng::Routine AnReport();
  eng::Routine AnThe();
  eng::Routine AnnReport();
  eng::Routine AnnThayN();
  eng::Routine AnnThayN2(eng::Ref<eng::GameObject> teamm, std::string N1, std::string N2);
  eng::Routine BoQua();
  eng::Routine ghihinhLai(float tg);

  // Period end, ceremony and leaving
  eng::Routine HetHiep();
  void xemqcNow();
  void QuitAndSave();
  // The user gives the match up: 0-3, the period over, the result decided.
  void QuitNgay();

  // Pause menu and settings
  void OpenPauMenu();
  void RePlayInPause();
  void DungReplayInPause();
  void PlayTiep();  // replay at normal speed
  void PlayCham();  // slow
  void PlayDung();  // still
  void ChinhCam();  // next camera preset
  // Opens the in-match lineup panel, except in a shoot-out or after the end.
  void Managee();
  void LuuCamLight();  // stores the three settings

  // A goal as the score display lists it, for whoever reports the match.
  struct Goal {
    bool sideA;        // side A scored (an own goal counts for the side credited)
    std::string name;  // the scorer
    int minute;        // as shown: whole minutes played + 1
    bool ownGoal;
  };
  const std::vector<Goal>& goals() const { return goals_; }

 private:
  // Shared lookups
  ATeam* SideA() const;
  ATeam* SideB() const;  // null when side B takes part in no match (training)
  bool SideAIsHome() const;
  SelectTeam* Setup() const;
  Replayer* replayer() const;
  void Whistle();

  // Clock
  static std::string timeeH(float tt);
  bool PeriodEndsNow() const;
  void PeriodEnd();
  void DecideResult();
  void StartPeriod(float minute, int addedMin, int addedMax, float nominalEnd, bool firstKickerKicks);
  void StartShootOut();

  // Score
  // Room for a match's goals in the lists and lines a goal writes, made at start.
  void MakeRoomForGoals();
  void WriteScore();
  void DrawShootOutRow(eng::GameObject* row, const std::vector<int>& results);

  // Period end
  void ShowPossession();
  void ShowOtherResults();
  void TintReplayButton();
  void Ceremony();
  void PodiumFor(ATeam& winner, ATeam* loser, const std::string& title);

  // Settings
  void ReadSettings();
  void FollowSettings();
  float ListenerVolume() const;
  void SetListenerVolume(float v);

  int nangcup = 0;              // ceremony counter: 1 after the first continue at a final's end
  bool periodOver_ = false;     // a period has ended and the next has not started
  eng::RoutineHandle boQua_;    // the offer's skip timer
  // What the clock text was last made from, and the text: it changes once a
  // game second, so the frames in between leave a text that still reads so.
  std::uint32_t shownMinuteBits_ = 0;
  int shownSecond_ = -1;
  std::string shownClock_;
  std::vector<Goal> goals_;
  std::string goalLine_;  // the goal banner's line, built in room made at start
  static constexpr std::size_t kGoalsRoom = 32, kScorerListRoom = 512, kGoalLineRoom = 96;
  CachedComponent<ATeam> side1_, side2_;  // the sides, looked up every frame
};
