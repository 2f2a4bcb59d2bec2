#pragma once
// An outfield player in a match, on both sides: ten per side, on the player
// objects the side spawns at its formation spots.
//
// The side writes `spot` and `teamTA` on the template before cloning and
// `AI` / `Autom` on the clone; the set-up at Start reads them: base speed
// from the rating, the side's tags and layers (side B's when `AI`), the
// attack marker on the side of the goal the side attacks, the holding point
// of the pick-up volume. Only the model child `PlaCon` ever turns; the root
// keeps its authored rotation. The holding point (`BoBall` under `Hold`, a
// child of the root) is turned with the model at the end of every frame, so
// a held ball sits at his feet ahead of him, where his kicks leave him
// along his facing, never through his own body.
//
// Each frame (`Update`, in this order): the height clamp; the ball looked up
// while missing; the animation parameters and stamina (`Animm`); the tackle
// timer; the offside position; possession (a pick-up makes him the side's
// active player); turning to the ball; then either the active player's work
// (a waiting kick released, the computer's taker or ball carrier, the chase
// and the tackle draw, or the user's player) or everybody else's formation
// movement; the chase of the ball; the charge; the turns toward the attacked
// goal or a kick's target; the celebration run.
//
// Right to the ball (`DcGetBall`): taken by a pick-up, a kick or a push-back
// and given back only by the restore sequences, which the frame starts anew
// in every frame it is missing; copies overlap and the last to end decides.
// Velocities are set only while a movement operation runs: a player nobody
// steers coasts on his body's drag.
//
// Bodies by concern: PlaA.cpp (set-up, identity, the frame), PlaAMovement.cpp,
// PlaAAnimation.cpp (parameters, stamina), PlaARestore.cpp (the timed
// restores), PlaAKicks.cpp (charging, releases, the computer's shot, the
// header); the computer's play, the set pieces, tackles and celebrations
// live in files of their own (PlaAComputer, PlaASetPieces, PlaATackles,
// PlaACelebrations).

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptLook.h"
#include "match/ATeam.h"
#include "match/AnimNames.h"
#include "match/CachedComponent.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

class Bongg;
class ChiSo;
class MatchValues;

class PlaA : public eng::Component {
 public:
  ENG_COMPONENT(PlaA)

  float speed = 0;        // current speed factor; 0 after a kick until restored
  float jump = 0;         // unused
  float tlSpeed = 0;      // stamina factor, 0.21 (empty) to 0.30 (full)
  float spt = 0;          // base speed from the rating
  eng::Ref<eng::GameObject> PlaCon;  // the model child (Animator); the part that turns
  eng::Ref<eng::GameObject> Att;     // marker 1.2 towards the attacked goal
  eng::Ref<eng::GameObject> tenDo;   // marker shown on the user's side only
  bool AI = false;        // belongs to the computer's side (side B)
  bool Autom = false;     // driven by the computer
  bool DDK = false;       // his side's active player (only the side writes it)
  bool HaveBall = false;  // holds the ball now
  bool OffSide = false;   // stands offside
  eng::Ref<eng::Rigidbody> mybody;        // the root's body
  eng::Ref<eng::Animator> myanim;         // the controller on PlaCon
  // The parameters Animm sets every frame, each looked up once.
  struct AnimParams {
    eng::AnimatorParameterId speed{AnimNames::kSpeed}, nhinBall{AnimNames::kNhinBall}, dk{AnimNames::kDK},
        hurt{AnimNames::kHurt}, luc{AnimNames::kLuc}, gocV{AnimNames::kGocV}, ghiB{AnimNames::kGhiB};
  } animParams_;
  eng::Ref<eng::ConstantForce> myconst;   // unused
  eng::Ref<eng::GameObject> Go;    // marker ahead of the model: his facing
  eng::Ref<eng::GameObject> Aro;   // aim arrow; child 1 its tip
  eng::Ref<eng::GameObject> Shot;  // kicking foot ("pass", FootShot)
  eng::Ref<eng::GameObject> Hold;  // pick-up volume (getBall) with the holding point
  eng::Ref<eng::GameObject> Heade; // unused
  eng::Ref<eng::GameObject> Poin;  // marker over the active player
  bool isPreShot = false;  // the user is charging a kick
  bool KoXoay = false;     // a kick's aim is fixed: no turning
  float Forcee = 0;        // charged kick power (animation "Luc")
  float ForceMax = 0;      // cap of the user's charge
  bool WaitPass = false, WaitPassL = false, WaitShoot = false;  // kicks waiting for the ball
  eng::Ref<eng::GameObject> spot;  // his formation spot
  eng::Ref<eng::GameObject> spo;   // unused
  bool folow = false;      // chases the ball
  bool DcGetBall = false;  // may take the ball and move
  float TatX = 0, TatZ = 0;  // unused
  eng::Ref<eng::GameObject> Bong;  // the ball
  eng::Ref<ATeam> teamTA;          // his side
  bool NhinBong = false;   // looking at the ball (animation "NhinBall")
  bool DangDK = false;     // the user steers him with the joystick
  bool hurt = false;       // fouled; cleared at the next restart
  bool stun = false;       // cleared by HetStun; nothing sets it
  bool isTackling = false; // a slide tackle runs
  bool BongGan = false;    // an opponent stands between him and the held ball
  float tTackle = 0;       // seconds into the running tackle
  int dp = 0;              // unused
  std::vector<eng::Ref<eng::GameObject>> TeamMate = std::vector<eng::Ref<eng::GameObject>>(10);  // pass targets
  std::string team;        // tag of his side's outfield players
  std::string gkk;         // tag of his side's keeper
  bool GapEne = false, KoPass = false;  // last pass-target test
  bool DichToiGan = false;              // an opponent close ahead of the carrier
  eng::LayerMask doiThu = 0;            // the opponents' layers
  eng::LayerMask Baln = 0;              // unused
  eng::LayerMask TeA = 0, TeB = 0;      // layers of side A's and side B's players
  eng::Ref<eng::GameObject> pointCele;  // target of the celebration run
  bool celeb = false;      // takes part in a celebration
  bool ghiB = false;       // has just scored (animation "ghiB")
  bool chayAM = false;     // the celebration run is under way
  eng::Vector3 CTtoi{};    // point the model turns to before a computer kick
  bool XoayLook = false;   // turning towards Att
  bool XoayChn = false;    // turning towards CTtoi
  bool XoaySut = false;    // that turn prepares a shot (faster)
  float rando = 0;         // celebration timing
  int gocS = 0;            // kick animation variant, 1 to 3
  bool shotN = false;      // a computer pass or shot sequence runs
  float bear = 0;          // unused

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(speed, jump, tlSpeed, spt, PlaCon, Att, tenDo, AI, Autom, DDK, HaveBall, OffSide, mybody, myanim, myconst, Go,
      Aro, Shot, Hold, Heade, Poin, isPreShot, KoXoay, Forcee, ForceMax, WaitPass, WaitPassL, WaitShoot);
    v(spot, spo, folow, DcGetBall, TatX, TatZ, Bong, teamTA, NhinBong, DangDK, hurt, stun, isTackling, BongGan,
      tTackle, dp, TeamMate, team, gkk, GapEne, KoPass, DichToiGan, doiThu, Baln, TeA, TeB, pointCele, celeb, ghiB,
      chayAM, CTtoi, XoayLook, XoayChn, XoaySut, rando, gocS, shotN, bear);
  }

  void Start() override;
  void Update() override;

  // Side A's identity: tag "TeamA", layer 8 on the root and on PlaCon.
  void TagLayer();
  // Side B's identity: tag "TeamB", layer 9.
  void ChangeTagLayer();
  // Att at (±1.2, 0, 0): the side of the goal the side attacks.
  void CheckBenTrai();
  // Fills TeamMate: the side's other active outfield players, the keeper in his own slot.
  void TimTeamMate();

  // Base speed for a rating: bands closed below at 80, 85 and 89.
  static float BaseSpeed(float stats);

  // The computer's play on the ball (bodies in PlaAComputer.cpp; TimTeamMate above is one of them)
  // Each frame for a computer-driven carrier in play: carry the ball ahead,
  // and by one draw from 1 to 149 shoot, pass or turn towards the attacked goal.
  void AutoAttack();
  // The TeamMate slot of the best pass target: the highest score among the
  // active outfield team-mates, ties to the lowest slot; 0 when there is none.
  int TinhDiem();
  // The score of a team-mate at `PlayerPos` for a carrier whose facing is
  // `GocN` degrees off the attacking direction; sets GapEne and KoPass.
  int DiemSo(eng::Vector3 PlayerPos, float GocN);
  enum class OnBall { Nothing, Shoot, Pass, Turn };
  // What a draw `r` (1 to 149) makes a carrier at `at` do, no sequence
  // running: `attacksPlusX` is his side's BenTrai, `closeAhead` DichToiGan,
  // `turning` XoayLook.
  static OnBall ChooseOnBall(int r, eng::Vector3 at, bool attacksPlusX, bool closeAhead, bool turning);

  // The computer's kick sequences that the play on the ball starts; each sets
  // shotN in its first step (the shot: the kick actions; the pass: the set
  // pieces, which pick the receiver with TinhDiem)
  eng::Routine ShotBong();
  eng::Routine ChuyenBong();

  // Set pieces: the computer's restart takers (PlaASetPieces.cpp; the pass
  // `ChuyenBong` is declared above). The pass serves throw-ins, kick-offs,
  // short free kicks and open play.
  // The computer's corner: a long kick to just beyond the penalty spot.
  eng::Routine DaPhatGoc();
  // The computer's choice at a free kick or penalty: shoot from 8 into the
  // attacked half, pass from anywhere else.
  void DaPhat();
  eng::Routine FreeKickForTeam();
  // Degrees, 0 to 180, between GanNhat − ban1 and ban2 − ban1.
  static float Corner(eng::GameObject* GanNhat, eng::GameObject* ban1, eng::Vector3 ban2);
  // Degrees, 0 to 180, between GanNhat − ban1 and the vector VanToc.
  static float CornerGocV(eng::GameObject* GanNhat, eng::GameObject* ban1, eng::Vector3 VanToc);
  // The computer's pass power (foot `Luc` and `Forcee`) for a receiver `d` away.
  static float PassPower(float d);
  // Seconds the computer's pass waits for the player to turn through
  // `degrees` before it plays the kick (0: at once).
  static float TurnWait(float degrees);
  // Whether the computer's free-kick taker at x shoots (else he passes).
  static bool ShootsFreeKick(bool benTrai, float x);

  // Movement: formation, chase and the user's steering
  // The formation movement of a player who is not active.
  void Movee();
  // Runs straight at the ball and drops every waiting kick (the user's chase).
  void theoBongg();
  // Runs along his facing (the user's stick).
  void Di();
  // Turns the model toward `Toi` by a blend of dt × `toDos` (at most all the way).
  void XoayToii(eng::Vector3 Toi, float toDos);
  // Signed degrees between (player − MuiTen) and (player − Go) in the ground plane.
  float GocXoay(eng::GameObject* MuiTen);

  // Room for the copies of the restores he may run at once, made at start.
  void ReserveRestores();
  // Restores: each waits its scaled seconds, then gives something back
  eng::Routine DcGetBallNhe(float sp);               // the right to the ball, and the speed
  eng::Routine FollowNhe(float sp);                  // the chase, unless tackling
  eng::Routine TroLaiTrcKhiShoot(float sp, float tp);  // after `tp`: everything a kick took (`sp` unused)
  eng::Routine TroLaiSped(float w);                  // the speed
  eng::Routine HetStun(float w);                     // the right to the ball, stun over

  // The stamina factor of a stamina 0 to 100: 0.21 empty, 0.30 full.
  static float StaminaFactor(float stamin);
  // Stamina after one frame of `dt` in play at ground speed `a` (|vx| + |vz|):
  // only an active player who runs tires (more with the ball), only a player
  // who is not active and stands recovers; it stays within 10 to 100.
  static float StaminaAfter(float stamin, float a, bool active, bool holdsBall, float dt);

  // Kick actions: charging, releasing, the computer's shot, the header
  void PrePass();   // arm a pass and charge
  void PrePassL();  // arm a long pass and charge
  void PreShot();   // arm a shot and charge
  void SPass();     // release the pass (kicks with the ball, else waits for it)
  void SPassL();
  void SShot();
  // Signed degrees between the aim arrow and the facing; 0 while the arrow is hidden.
  float GocSut();
  // (The computer's shot, `ShotBong`, is declared with the computer's play above.)
  // The header jump toward the ball.
  eng::Routine Headerr();
  void SHead();

  // Tackles, fouls and offside (PlaATackles.cpp)
  // Starts a slide along his facing, unless his side has the ball.
  void TacBong();
  // A tackling leg of the other side entering his body while the ball is in
  // play: a foul on the holder (with a card drawn for the tackler), off the
  // ball a push-back, or one time in nine a foul.
  void OnTriggerEnter(eng::Collider& col) override;
  // The foul on him at `posFree`: a penalty in the area his side attacks,
  // else a free kick there.
  void GetFoull(eng::Vector3 posFree);
  // He picked the ball up offside at `posFree`: a free kick there for the
  // other side.
  void BiOffside(eng::Vector3 posFree);

  // Celebrations (PlaACelebrations.cpp)
  // One frame of his celebration run, then his closing state.
  void ChayAnMung();
  // "win1".."win3" and "sad1".."sad3" for a drawn digit 1 to 3 (keepers too).
  static std::string_view WinState(int digit);
  static std::string_view SadState(int digit);

 private:
  void SetIdentity(bool sideB);

  // The frame's steps (PlaA.cpp).
  void OffsidePosition(const MatchMa& m);
  void Possession(const MatchMa& m);
  void TurnToBall(const MatchMa& m);
  void ActiveFrame(const MatchMa& m);
  void OthersFrame(const MatchMa& m);
  void TurnTowardTargets();
  void KeepHoldingPointAhead();
  bool WaitingKickMayGo();
  bool OpponentCloseAhead();

  // Movement helpers (PlaAMovement.cpp).
  void DenSpot();
  // Movee's choice: with the ball `fromBall` away he runs to his spot.
  bool HoldsHisSpot(float fromBall) const;
  // This frame's formation run will turn him (OthersFrame, Movee, DenSpot), he
  // at `me` with the ball at `ball`, `fromBall` away.
  bool RunToSpotTurnsHim(const MatchMa& m, eng::Vector3 me, eng::Vector3 ball, float fromBall) const;
  void FollowBall();
  void LookAtPoint(eng::Vector3 p);
  void RunToward(eng::Vector3 p, float factor);
  void RunToward(eng::Vector3 p) { RunToward(p, tlSpeed); }

  // Animation parameters and stamina (PlaAAnimation.cpp).
  void Animm();

  // Kick helpers (PlaAKicks.cpp).
  void Charge(bool pass, bool passL, bool shoot);
  void Release(bool& waiting, std::string_view stateP, std::string_view stateT, float recovery);
  void Play(std::string_view state);

  // Tackles (PlaATackles.cpp): the cards a tackler gets, and the ball made
  // loose and dead when play stops.
  void Booking(eng::GameObject& tackler);
  void SendingOff(eng::GameObject& tackler);
  void StopTheBall();

  Bongg* Ball() const;
  const MatchMa* Match() const;
  eng::Vector3 Position() const;
  // The scene's physics, for the frame's queries (a scene keeps its systems).
  eng::PhysicsWorld& Physics();

  eng::Ref<Bongg> ballState_;   // the ball's Bongg, found with the ball
  eng::Ref<ChiSo> record_;      // his record (stamina)
  eng::Ref<eng::GameObject> holdingPoint_;  // `BoBall` of his pick-up volume
  eng::Vector3 holdingOffset_{};            // its authored place under `Hold`, facing +z
  const MatchValues* values_ = nullptr;     // the match's numbers, looked up at the first frame
  CachedComponent<eng::Rigidbody> ballBody_;  // Bong's body
  eng::PhysicsWorld* physics_ = nullptr;    // the scene's, looked up at the first query
  eng::KeptLook modelLook_;                 // the turns of PlaCon
};
