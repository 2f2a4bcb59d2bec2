// Throw-ins and corners. The rule volume has placed this side's marker; the
// side whose `TA` is clear (it did not touch the ball last) takes the
// restart, the other lays out to defend it.

#include "clubs/TeamLineUp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/Format.h"
#include "match/PlaA.h"
#include "match/RestartSteps.h"

namespace {

using restart::BallOf;
using restart::FormatOf;
// The thrower and the ball stand in from the touchline marker, towards the
// pitch's long axis, the ball a tenth further than him: within reach of his
// pick-up volume, clear of his body.
constexpr float kThrowBallIn = 0.3f;
constexpr float kThrowerIn = 0.2f;
// The corner taker stands one unit beyond the corner point, off the pitch.
constexpr float kCornerTakerOut = 1.0f;

}  // namespace

int ATeam::ThrowerCandidate(int formm, bool benTrai, bool ballBelowZeroZ) {
  // Columns: BenTrai with the ball at z < 0, BenTrai at z ≥ 0, the other end
  // at z < 0, the other end at z ≥ 0. The lineups' full backs for the first
  // two formations, wide midfielders for the rest; a negative formation
  // keeps the same pair for both ends.
  struct Row {
    int cell[4];
  };
  static constexpr Row kFormation0{{6, 3, 3, 6}}, kFormation1{{6, 2, 2, 6}}, kWider{{9, 6, 6, 9}},
      kNegative{{9, 6, 9, 6}};
  const Row& row = formm < 0 ? kNegative : formm == 0 ? kFormation0 : formm == 1 ? kFormation1 : kWider;
  return row.cell[(benTrai ? 0 : 2) + (ballBelowZeroZ ? 0 : 1)];
}

void ATeam::NemBien() { StartRoutine(NemBienN()); }

eng::Routine ATeam::NemBienN() {
  co_await eng::Wait(restart::kFirstWait);
  ThayDoiNguoi();
  const TeamLineUp* lineup = GetComponent<TeamLineUp>();
  const int formm = lineup ? lineup->Formm : 0;
  const int belowZero = ThrowerCandidate(formm, BenTrai, true);
  const int aboveZero = ThrowerCandidate(formm, BenTrai, false);
  const bool throwing = !TA;
  const float markerX = throwIn ? throwIn->transform()->position().x : 0.0f;
  if (Format* f = FormatOf(*this)) {
    if (throwing)
      f->SetThrowAttack(markerX);
    else
      f->SetThrowDefend(markerX);
  }
  AllAuto();

  co_await eng::Wait(restart::kLayoutSettle);
  TeleportALL();
  if (throwing && throwIn && Bong) {
    const eng::Vector3 mark = throwIn->transform()->position();
    const bool below = Bong->transform()->position().z < 0.0f;
    const float inwards = below ? 1.0f : -1.0f;
    const int thrower = CheckCauthu(below ? belowZero : aboveZero);
    PlaceBall(mark.x, mark.z + inwards * kThrowBallIn);
    PutPlayer(thrower, mark.x, mark.z + inwards * kThrowerIn);
    eng::GameObject* player = CauThu[static_cast<size_t>(thrower)].get();
    if (PlaA* p = player ? player->GetComponent<PlaA>() : nullptr; p && p->myanim) p->myanim->Play(AnimNames::kIdleThrow);
    ChoDk(player);
    // The "idle" below reaches the thrower too, after his "idleThrow".
    NhinBongALL();
    TA = true;
  } else {
    NhinBongALL();
    TA = false;
  }
  restart::Open(*this);
}

void ATeam::PhatGoc(float zB) { StartRoutine(PhatGocN(zB)); }

eng::Routine ATeam::PhatGocN(float zBB) {
  co_await eng::Wait(restart::kFirstWait);
  ThayDoiNguoi();
  const bool taking = !TA;
  if (Bongg* ball = BallOf(*this); ball && taking) ball->LastPlayer = nullptr;
  if (Format* f = FormatOf(*this)) {
    if (taking)
      f->SetAttack();
    else
      f->SetDefend();
    f->SetCorner();
  }
  AllAuto();

  co_await eng::Wait(restart::kLayoutSettle);
  TeleportALL();
  if (taking && cornerIn) {
    const TeamLineUp* lineup = GetComponent<TeamLineUp>();
    const int taker = CheckCauthu(lineup && lineup->rolee.size() > 3 ? lineup->rolee[3] : 0);
    const eng::Vector3 mark = cornerIn->transform()->position();
    PlaceBall(mark.x, mark.z);
    PutPlayer(taker, mark.x, mark.z + (zBB < 0.0f ? -kCornerTakerOut : kCornerTakerOut));
    NhinBongALL();
    ChoDk(CauThu[static_cast<size_t>(taker)].get());
    TA = true;
  } else {
    NhinBongALL();
    TA = false;
  }
  restart::Open(*this);
}
