#pragma once
// One side's team logic, on every club object.
//
// Outside a match only the fields are used: the pre-match screens and the
// match set-up write `AI` and `Autom` on the club objects, and the simulated
// fixtures keep their score in `goalF` / `goalA` until the round is saved.
//
// In a match the side object (the clone of a club object, made by the match
// manager, which has already written `match`, `AI`, `Autom` and `KickOf`)
// runs this component. When it starts it takes its end (the first two
// children turn by `BenTrai`), its touch controls when the user plays it,
// its formation and the kick-off layout, and starts `GoiCauthu`: 1 s later
// the lineup is copied into `CauThu`, 2 s later the eleven are spawned at
// their spots in kit with lettered shirts, 3 s later `CauThu[0]` is the
// active player.
//
// Player templates are inactive objects (the shared world's player records,
// dressed for the match); a spawned clone is written and then activated, so
// its components start with their side, spot and identity in place.
//
// The body is spread over files by concern: ATeamSideStart.cpp (start and
// spawning), ATeamPicks.cpp (the active player), ATeamRestarts.cpp (the step
// every dead ball begins with, and the moves every set-up shares),
// ATeamKickOffs.cpp, ATeamSetPieces.cpp (throw-ins, corners),
// ATeamFreeKicks.cpp, ATeamPenalties.cpp (penalties and the shoot-out's
// kicker order).
// Invariants: `CauThu` keeps 11 entries; only `CauDK` may have `PlaA.DDK`.

#include <optional>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include "match/CachedComponent.h"
#include "match/MatchMa.h"

class Bongg;
class Format;
class PlaA;
class themText;

class ATeam : public eng::Component {
 public:
  ENG_COMPONENT(ATeam)

  bool AI = false;       // the computer plays this side
  bool Autom = false;    // the side plays without user input (the user watches)
  bool TA = false;       // the side has, or last had, the ball
  bool TGK = false;      // a keeper holds the ball
  bool GetFoul = false;  // the side takes the pending free kick or penalty (shoot-out: kicks next)
  bool ConB = false;     // the side uses its with-ball formation layouts
  bool BenTrai = false;  // the side defends the goal at negative x
  bool KickOf = false;   // the side kicks off the match
  eng::Ref<eng::GameObject> Bong;     // the ball
  eng::Ref<eng::GameObject> Formatt;  // carries the side's formation component
  eng::Ref<eng::GameObject> Control;  // template of the touch controls
  eng::Ref<eng::GameObject> CauDK;    // the side's active player
  std::vector<eng::Ref<eng::GameObject>> CauThu = std::vector<eng::Ref<eng::GameObject>>(11);  // on the pitch; 10 the keeper
  bool DcTim = false;    // request: pick the active player from the predicted ball
  bool DcTimGN = false;  // request: pick the player nearest to the ball
  eng::Ref<MatchMa> match;             // the match manager (set by the match set-up)
  eng::Ref<eng::GameObject> LineFree;  // free-kick defence spots
  eng::Ref<eng::GameObject> CameraM;   // the main camera
  eng::Ref<eng::GameObject> YouGoal;   // marker of the goal the side attacks
  eng::Ref<eng::GameObject> MyGoal;    // marker of the goal the side defends
  eng::Ref<eng::GameObject> throwIn;   // the side's throw-in point
  eng::Ref<eng::GameObject> cornerIn;  // the side's corner point
  eng::Ref<eng::GameObject> PenIN;     // penalty spot in front of the attacked goal
  eng::Ref<eng::GameObject> FreeIn;    // the side's free-kick point
  eng::Ref<eng::GameObject> OffS;      // the side's offside line (its x)
  eng::Ref<eng::GameObject> Celeb;     // where team-mates run after a goal
  int goalF = 0;         // goals for in the club's simulated fixture
  int goalA = 0;         // goals against in the club's simulated fixture
  float tKoBong = 0.0f;  // seconds the ball has been held by the other side (self-playing side)
  float xOff = 0.0f;     // x of the other side's offside line

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(AI, Autom, TA, TGK, GetFoul, ConB, BenTrai, KickOf, Bong, Formatt, Control, CauDK, CauThu, DcTim, DcTimGN,
      match, LineFree, CameraM, YouGoal, MyGoal, throwIn, cornerIn, PenIN, FreeIn, OffS, Celeb, goalF, goalA, tKoBong, xOff);
  }

  void Start() override;

  // 1 s: lineup copied; 2 s: the eleven spawned; 3 s: the first active player.
  eng::Routine GoiCauthu();
  // Makes `PlayerDC` the active player (after releasing the side).
  void ChoDk(eng::GameObject* PlayerDC);
  // Releases the side: no user-steered player, no outfield `DDK`.
  void AllAuto();
  // `vt` when CauThu[vt] is active in the scene, else the lowest active
  // index; `vt` when none is (and for an index outside 0 to 10).
  int CheckCauthu(int vt);
  // The first step of every dead ball: the squad's restart rules, then the
  // captain's armband on the acting captain.
  void ThayDoiNguoi();
  // Every outfield player builds his list of team-mates.
  void TimMateAll();
  // The side's penalty set-up (`vB` unused).
  void DaPen(eng::Vector3 vB);

  // Chasing, pressing and the offside line
  // Each frame: the held-ball timer, the served pick requests, pressing a
  // held ball, the release while a keeper holds it, the layout, the Space
  // key, the offside line.
  void Update() override;
  // Picks from the ball's predicted point (a longer lead for a rising ball
  // and for the side with the ball); confirms the current player when nobody
  // is nearer. Clears `DcTim`.
  void TimDKGanNhat();
  // Picks the player nearest the ball 0.3 s ahead; nobody nearer, no change.
  // Clears `DcTimGN` and `tKoBong`.
  void TimGanNhat();
  // Defensive pick among players deep in their own half (beyond 7).
  void TimTrungVe();
  // Defensive pick among central players (|z| < 5) on the goal side of the
  // ball, `kcc` the margin past its x.
  void TimHauVe(float kcc);
  // Drops both requests, then the nearest pick.
  void TimGNKK();
  // Puts `OffS` at the rearmost of the ball and the side's active outfield players.
  void CheckOffSide();

  // Restarts: kick-offs, throw-ins, corners, free kicks, penalties. Each call
  // starts the side's own timed set-up; the caller starts both sides in the
  // same frame. The side awarded the restart is told by `TA` (throw-ins,
  // corners: the side whose TA is clear takes it) or `GetFoul` (free kicks,
  // penalties, the shoot-out's next kick).
  void KickOFFvsBall(int tg);  // this side kicks off, after a wait of `tg` s
  void KickOFFnoBall(int tg);  // the other side of that kick-off
  void NemBien();              // throw-in at this side's `throwIn` marker
  void PhatGoc(float zB);      // corner at `cornerIn`; `zB` the ball's z where it went out
  void DaPhat(eng::Vector3 vB);  // free kick for the offence at `vB`
  // Every player snapped onto his spot (keeper at ground height).
  void TeleportALL();
  // Every player on his spot, and those whose spot lies within 3 of the
  // free-kick point `BBB` moved 3 across, away from it.
  void TeleportFreeKick(eng::Vector3 BBB);
  // Outfield players onto the wall slots (0-2) and the line behind (3-9).
  void TeleLineFreeKick();
  // The thrower's index in CauThu before the off-the-pitch check, by the
  // lineup's formation, the side's end and the side of the pitch the ball
  // went out on.
  static int ThrowerCandidate(int formm, bool benTrai, bool ballBelowZeroZ);

  // Celebrations. `Vui` on the scoring side with the scorer's name, or no
  // name at all for an own goal: "no scorer" is not a name, so whatever a
  // player is called he is never taken for the scorer of an own goal.
  // `Buon` on the side that conceded.
  void Vui(const std::optional<std::string>& vtGhi);
  void Buon();
  // The winners: `cupK` 0 at the deciding whistle (the outfield players play
  // a "win" state where they stand), 1 in the trophy ceremony (the keeper
  // too, and the acting captain left out, since he lifts the cup).
  void VuiThang(int cupK);

  // Bong's state (null without a ball), looked up once.
  Bongg* BallState() const;
  // The player component of CauThu[i] (null for an empty entry or the
  // keeper), looked up once for each entry's object.
  PlaA* PlayerAt(size_t i) const;

 private:
  // Read every frame, so kept from the first lookup.
  CachedComponent<Bongg> ballState_;
  CachedComponent<Format> format_;
  static constexpr size_t kEntries = 11;
  std::array<CachedComponent<PlaA>, kEntries> players_;

  // Sent-off players off, the computer's tired-player changes, pending
  // substitutions: the squad's restart rules, kept in one call.
  void ApplySquadRulesAtRestart();
  // Spawns CauThu[i] at `spot`, dressed in the side's kit.
  void Spawn(int i, eng::GameObject& spot, themText* lettering);

  int dpn = 0;  // index into CauThu of the next shoot-out taker

  // Restarts (ATeamRestarts.cpp, ATeamKickOffs.cpp, ATeamSetPieces.cpp,
  // ATeamFreeKicks.cpp, ATeamPenalties.cpp)
  eng::Routine KickOFFvsBalll(int tg);
  eng::Routine KickOFFnoBalll(int tg);
  eng::Routine NemBienN();
  eng::Routine PhatGocN(float zBB);
  eng::Routine DaPhatN(eng::Vector3 vBB);
  eng::Routine DaPenN();
  // The side's end frames and every player's attack side follow `BenTrai`.
  void ReFace();
  // The two steps of a kick-off set-up, for the kicking side or the other.
  void KickOffLayout(bool kicking);
  void KickOffPlace(bool kicking);
  // Outfield players face the ball, leave any celebration or hurt state,
  // take their own side's identity back and stand idle.
  void NhinBongALL();
  // The ball loose and kinematic on the ground at (x, z).
  void PlaceBall(float x, float z);
  // Player `i` to (x, his own height, z).
  void PutPlayer(int i, float x, float z);
  // The shoot-out's order moves on after a kicker: 9 goes back to 0.
  void AdvanceShootOutOrder();

  // Celebrations (ATeamCelebrations.cpp)
  eng::Routine AnMung(eng::Ref<eng::GameObject> cta);  // the scorer's run, then the camera on him
  eng::Routine Buonn();
  eng::Routine VuiThangg(int cupkk);
};
