// The outfield player's set-up, side identity and the frame.

#include "match/PlaA.h"

#include <algorithm>
#include <cmath>

#include "clubs/ChiSo.h"
#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/FootShot.h"
#include "match/HoldingPoint.h"
#include "match/RoutineRoom.h"
#include "match/getBall.h"

namespace {

// A slide tackle lasts this long.
constexpr float kTackleSeconds = 0.5f;
// Closer than this a player keeps his look: the ball he holds sits 0.18 from
// his axis, and turning to it would spin him on the spot.
constexpr float kKeepLookWithin = 0.2f;
// Within this the user's steered player turns to the ball anyway.
constexpr float kSteeredLooksWithin = 0.5f;
// A waiting kick goes once the aim arrow is within this of his facing.
constexpr float kWaitingKickDegrees = 35.0f;
// The computer's ball carrier asks whether an opponent is close ahead: in
// his own part of the pitch within this of the point ahead (`Att`) ...
constexpr float kCloseAheadRadius = 1.1f;
constexpr float kCloseAheadUntilX = 9.0f;
// ... and nearer the goal along a capsule this wide from `Go` to `Att`.
constexpr float kCloseAheadCapsule = 0.4f;
// The computer's tackle: one frame in 49 draws it, from 0.3 to 0.7 off the ball.
constexpr int kTackleDrawTop = 50;  // integers 1 to 49
constexpr int kTackleDraw = 15;
constexpr float kTackleFrom = 0.3f, kTackleTo = 0.7f;
// Charging adds power at 15 a second.
constexpr float kChargePerSecond = 15.0f;
// The turns toward a target stop within 5°; the attacked goal turns slowly,
// a pass target faster, a shot's target fastest.
constexpr float kTurnDoneDegrees = 5.0f;
constexpr float kTurnToGoalRate = 5.0f, kTurnToTargetRate = 10.0f, kTurnToShotRate = 20.0f;
// Restores the frame starts while the right to the ball is missing.
constexpr float kActiveComputerRestore = 0.5f, kActiveUserRestore = 1.0f, kOthersRestore = 0.8f;
constexpr float kUserDefendingRestore = 0.5f, kOthersKickRestore = 1.0f;
// The computer's chase starts 0.2 s after he may; at a corner or free kick
// the taker waits 3 s before walking to the ball, at a penalty 10 s.
constexpr float kChaseInPlay = 0.2f, kChaseAtSetPiece = 3.0f, kChaseAtPenalty = 10.0f;

// A restore is started again every frame its condition holds (a penalty
// taker's chase: 600 copies at once).
using RoutineRoom::CopiesOver;
using RoutineRoom::kOtherSequences;

void Show(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }

}  // namespace

float PlaA::BaseSpeed(float stats) {
  const float k = stats < 80 ? 4.6f : stats < 85 ? 4.8f : stats < 89 ? 5.0f : 5.3f;
  return stats * k / 100.0f + 4.8f;
}

void PlaA::Start() {
  ChiSo* record = GetComponent<ChiSo>();
  record_ = record;
  spt = speed = BaseSpeed(record ? record->stats : 0.0f);
  mybody = GetComponent<eng::Rigidbody>();
  myanim = PlaCon ? PlaCon->GetComponent<eng::Animator>() : nullptr;
  myconst = GetComponent<eng::ConstantForce>();
  if (Shot)
    if (auto* foot = Shot->GetComponent<FootShot>()) foot->match = teamTA ? teamTA->match : nullptr;
  DcGetBall = true;
  Forcee = 0;
  ReserveRestores();
  if (tenDo) tenDo->SetActive(!AI);
  if (AI) {
    ChangeTagLayer();
    doiThu = TeA;
  } else {
    TagLayer();
    doiThu = TeB;
  }
  CheckBenTrai();
  if (Hold)
    if (auto* pick = Hold->GetComponent<getBall>(); pick && pick->BoBall) {
      holdingOffset_ = MatchValues::Of(engine()).Vec(MatchValue::PlayerHoldingPoint);
      pick->BoBall->transform()->SetLocalPosition(holdingOffset_);
      holdingPoint_ = pick->BoBall.get();
    }
}

void PlaA::ReserveRestores() {
  ReserveRoutines(CopiesOver(kChaseAtPenalty) + CopiesOver(kActiveUserRestore) + CopiesOver(kOthersKickRestore) +
                  kOtherSequences);
  // Frames are shared by every sequence of their size (these three are one
  // size), so each player's in-play copies also cover one player's long
  // set-piece chase.
  eng::ReserveRoutineFrames(DcGetBallNhe(0), CopiesOver(kActiveUserRestore));
  eng::ReserveRoutineFrames(TroLaiTrcKhiShoot(0, 0), CopiesOver(kOthersKickRestore));
  eng::ReserveRoutineFrames(FollowNhe(0), CopiesOver(kChaseInPlay));
}

Bongg* PlaA::Ball() const { return ballState_.get(); }
const MatchMa* PlaA::Match() const { return teamTA ? teamTA->match.get() : nullptr; }
eng::Vector3 PlaA::Position() const { return transform()->position(); }
eng::PhysicsWorld& PlaA::Physics() {
  if (!physics_) physics_ = &scene().System<eng::PhysicsWorld>();
  return *physics_;
}

void PlaA::Update() {
  if (!values_) values_ = &MatchValues::Of(engine());
  const MatchValues& mv = *values_;
  ClampHeight(*transform(), mv[MatchValue::PlayerMinHeight], mv[MatchValue::PlayerMaxHeight]);
  if (!Bong) Bong = scene().FindWithTag(MatchTags::kBall);
  if (Bong && (!ballState_ || ballState_->gameObject() != Bong.get())) ballState_ = Bong->GetComponent<Bongg>();
  const MatchMa* m = Match();
  // Outside a match, or before the ball exists, a player only stands.
  if (!m || !Ball()) return;

  Animm();
  if (isTackling) {
    tTackle += time().deltaTime();
    if (tTackle > kTackleSeconds) {
      isTackling = false;
      tTackle = 0;
    }
  } else {
    tTackle = 0;
  }
  OffsidePosition(*m);
  Possession(*m);
  TurnToBall(*m);
  if (DDK)
    ActiveFrame(*m);
  else
    OthersFrame(*m);

  if ((m->isPlay || m->FreeKick || m->CornerIn || m->PenK) && folow && !isTackling && DcGetBall && !hurt) FollowBall();
  if (isPreShot && Forcee <= ForceMax) Forcee += kChargePerSecond * time().deltaTime();
  TurnTowardTargets();
  KeepHoldingPointAhead();
  if (celeb && !m->isPlay) ChayAnMung();
}

void PlaA::KeepHoldingPointAhead() {
  if (eng::GameObject* holding = holdingPoint_.get(); holding && Hold && PlaCon)
    HoldingPoint::FollowModel(*holding->transform(), *PlaCon->transform(), Hold->transform()->localPosition(),
                              holdingOffset_);
}

void PlaA::OffsidePosition(const MatchMa& m) {
  if (!m.isStart || !m.isPlay || m.isTest) {
    OffSide = false;
    return;
  }
  if (teamTA->TA) {
    const float x = Position().x;
    const bool beyond = teamTA->BenTrai ? x > teamTA->xOff : x < teamTA->xOff;
    // The active player keeps his flag: being given the ball does not clear it.
    if (!DDK) OffSide = beyond;
    return;
  }
  const Bongg* b = Ball();
  const bool passedBySideMate = !b->parentt && b->BoTrc && b->BoTrc->tag == team;
  if (!passedBySideMate) OffSide = false;
}

void PlaA::Possession(const MatchMa& m) {
  const Bongg* b = Ball();
  if (b->Bo.get() != gameObject()) {
    HaveBall = false;
    return;
  }
  if (!DcGetBall) return;
  DcGetBall = false;
  HaveBall = true;
  Show(Hold, false);
  if (!m.isTest) teamTA->ChoDk(gameObject());
  if (OffSide) BiOffside(Position());
}

void PlaA::TurnToBall(const MatchMa& m) {
  const Bongg* b = Ball();
  if (!(!b->parentt || !teamTA->TGK) || isTackling || teamTA->GetFoul || HaveBall || chayAM) return;
  const eng::Vector3 ball = Bong->transform()->position();
  const eng::Vector3 me = Position();
  const float d = eng::Vector3::Distance(me, ball);
  if (d <= kKeepLookWithin) return;
  if (d < kSteeredLooksWithin || !DangDK) {
    // A turn only sets the model's rotation from where it stands: one that
    // the run to his spot makes again later in the frame, with nothing in
    // between that reads it, would be undone unseen.
    if (!RunToSpotTurnsHim(m, me, ball, d)) LookAtPoint(ball);
    NhinBong = true;
  } else {
    NhinBong = false;
  }
}

bool PlaA::WaitingKickMayGo() { return !Shown(Aro) || std::fabs(GocSut()) <= kWaitingKickDegrees; }

bool PlaA::OpponentCloseAhead() {
  if (!Att || !Go) return false;
  eng::PhysicsWorld& world = Physics();
  const eng::Vector3 ahead = Att->transform()->position();
  const float x = Position().x;
  const bool ownPart = teamTA->BenTrai ? x < kCloseAheadUntilX : x > -kCloseAheadUntilX;
  if (ownPart) return world.CheckSphere(ahead, kCloseAheadRadius, doiThu);
  return world.CheckCapsule(Go->transform()->position(), ahead, kCloseAheadCapsule, doiThu);
}

void PlaA::ActiveFrame(const MatchMa& m) {
  if (WaitPass) {
    if (WaitingKickMayGo()) SPass();
  } else if (WaitPassL) {
    if (WaitingKickMayGo()) SPassL();
  } else if (WaitShoot) {
    if (WaitingKickMayGo()) SShot();
  }
  if (m.isStart) Show(Poin, true);

  const bool setPiece = m.PenK || m.FreeKick || m.CornerIn;
  const Bongg* b = Ball();
  if (Autom && HaveBall) {
    if (setPiece) {
      folow = false;
      if (mybody) mybody->SetVelocity({0, 0, 0});
    }
    // A restart waits for this taker: a new taker sequence every frame until
    // the ball is in play; each kicks only if he still holds it by then.
    if (m.isStart && !m.isPlay) {
      if (!setPiece)
        StartRoutine(ChuyenBong());
      else if (m.CornerIn)
        StartRoutine(DaPhatGoc());
      else
        DaPhat();
    }
    if (m.isPlay) {
      DichToiGan = OpponentCloseAhead();
      AutoAttack();
    }
    Show(Hold, false);
    folow = false;
  } else if (Autom) {
    if (DcGetBall) {
      Show(Hold, true);
      if (!teamTA->TA && b->parentt) {
        const eng::Vector3 ball = Bong->transform()->position();
        BongGan = Physics().Linecast(Position(), ball, doiThu);
        if (!BongGan && !isTackling && !shotN && m.isPlay) {
          const int r = random().Range(1, kTackleDrawTop);
          const float d = eng::Vector3::Distance(Position(), ball);
          if (d > kTackleFrom && d < kTackleTo && r == kTackleDraw) TacBong();
        }
      }
    }
    if (m.isPlay && !folow && DcGetBall) StartRoutine(FollowNhe(kChaseInPlay));
    if (!m.isPlay && !folow && DcGetBall && teamTA->TA) {
      if (m.CornerIn) StartRoutine(FollowNhe(kChaseAtSetPiece));
      if (m.FreeKick) StartRoutine(FollowNhe(kChaseAtSetPiece));
      if (m.PenK) StartRoutine(FollowNhe(kChaseAtPenalty));
    }
  } else if (HaveBall) {
    Show(Hold, false);
    folow = false;
  } else {
    if (DcGetBall) Show(Hold, true);
    if (m.isPlay && teamTA->ConB) folow = true;
    if (m.isPlay && !teamTA->ConB) {
      folow = false;
      if (b->parentt) StartRoutine(TroLaiTrcKhiShoot(0, kUserDefendingRestore));
    }
  }
  if (!DcGetBall && !HaveBall) StartRoutine(DcGetBallNhe(Autom ? kActiveComputerRestore : kActiveUserRestore));
}

void PlaA::OthersFrame(const MatchMa& m) {
  DangDK = false;
  Show(Poin, false);
  Show(Aro, false);
  Show(Hold, false);
  folow = false;
  if (!DcGetBall) StartRoutine(DcGetBallNhe(kOthersRestore));
  if (m.isPlay && !m.SutLuanLuu && !hurt && DcGetBall && !isTackling) {
    Movee();
    // A kick left half done when he stopped being active is undone.
    if (speed == 0 || WaitPass || WaitPassL || WaitShoot || isPreShot || Forcee > 0)
      StartRoutine(TroLaiTrcKhiShoot(0, kOthersKickRestore));
  }
  XoayLook = XoayChn = false;
}

void PlaA::TurnTowardTargets() {
  if (XoayLook) {
    if (KoXoay || XoayChn || !Att || !Go) return;
    const eng::Vector3 goal = Att->transform()->position();
    if (Corner(Go.get(), gameObject(), goal) > kTurnDoneDegrees)
      XoayToii(goal, kTurnToGoalRate);
    else
      XoayLook = false;
  } else if (XoayChn) {
    if (Go && Corner(Go.get(), gameObject(), CTtoi) > kTurnDoneDegrees) {
      XoayToii(CTtoi, XoaySut ? kTurnToShotRate : kTurnToTargetRate);
    } else {
      XoayChn = XoaySut = false;
    }
  }
}

void PlaA::SetIdentity(bool sideB) {
  MatchLayers::Wear(*gameObject(), PlaCon, MatchTags::Outfield(sideB), sideB);
  team = gameObject()->tag;
  gkk = std::string(MatchTags::Keeper(sideB));
}

void PlaA::TagLayer() { SetIdentity(false); }
void PlaA::ChangeTagLayer() { SetIdentity(true); }

void PlaA::CheckBenTrai() {
  if (!Att || !teamTA) return;
  const float x = MatchValues::Of(engine())[MatchValue::PlayerAttackMarkerX];
  Att->transform()->SetLocalPosition({teamTA->BenTrai ? x : -x, 0, 0});
}
