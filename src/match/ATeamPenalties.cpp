// Penalties, in play and in the shoot-out. The side whose `GetFoul` is set
// puts the ball on its penalty spot and its kicker beside it; the other
// side's keeper is made the active player (the user's, on the user's side).
// In the shoot-out each side's kickers follow CauThu[0..9] round and round
// through `dpn`, a player off the pitch replaced by the first active one.

#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/RestartSteps.h"

namespace {

using restart::BallOf;
using restart::FormatOf;

// The kicker stands one unit from the spot, towards the halfway line.
constexpr float kKickerBack = 1.0f;
// The keeper never kicks in the shoot-out: the order runs over the ten
// outfield slots.
constexpr int kLastOutfieldSlot = 9;

}  // namespace

void ATeam::DaPen(eng::Vector3) { StartRoutine(DaPenN()); }

void ATeam::AdvanceShootOutOrder() { dpn = dpn == kLastOutfieldSlot ? 0 : dpn + 1; }

eng::Routine ATeam::DaPenN() {
  co_await eng::Wait(restart::kFirstWait);
  ThayDoiNguoi();
  if (Bongg* ball = BallOf(*this)) ball->LastPlayer = nullptr;
  const bool kicking = GetFoul;
  if (Format* f = FormatOf(*this)) {
    if (kicking)
      f->SetAttack();
    else
      f->SetDefend();
    f->SetPen();
  }
  AllAuto();
  co_await eng::Wait(restart::kLayoutSettle);

  const bool shootOut = match && match->SutLuanLuu;
  TeleportALL();
  if (!kicking) {
    if (Bong) {
      const eng::Vector3 b = Bong->transform()->position();
      PlaceBall(b.x, b.z);
    }
    NhinBongALL();
    ChoDk(CauThu[10].get());
    TA = false;
  } else {
    const eng::Vector3 spot = PenIN ? PenIN->transform()->position() : eng::Vector3{};
    // The goal-mouth hold of an earlier shoot-out goal must not reach this
    // kick: a wide kick stays wide.
    if (Bongg* ball = BallOf(*this)) ball->InNet = false;
    PlaceBall(spot.x, spot.z);
    const TeamLineUp* lineup = GetComponent<TeamLineUp>();
    const int penaltyTaker = CheckCauthu(lineup && lineup->rolee.size() > 1 ? lineup->rolee[1] : 0);
    // Also at a penalty in play, so the shoot-out's order starts from an
    // active player.
    dpn = CheckCauthu(dpn);
    const int kicker = shootOut ? dpn : penaltyTaker;
    PutPlayer(kicker, spot.x > 0 ? spot.x - kKickerBack : spot.x + kKickerBack, spot.z);
    NhinBongALL();
    ChoDk(CauThu[static_cast<size_t>(kicker)].get());
    if (shootOut) AdvanceShootOutOrder();
    TA = true;
  }
  // In the shoot-out the kicker's flag stays for the ball's turn keeping.
  if (!shootOut) GetFoul = false;
  restart::Open(*this);
}
