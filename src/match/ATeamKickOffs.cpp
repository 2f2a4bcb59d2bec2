// Kick-offs after a goal and at each later period. The opening kick-off is
// laid out by the side's start; these set both sides up again from
// wherever play left them. Both sequences run side by side with the same
// timing; both put the ball on the centre spot, only the kicking side moves
// the referee.

#include "common/PitchFrame.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/Format.h"
#include "match/GKA.h"
#include "match/MatchEvents.h"
#include "match/PlaA.h"
#include "match/RestartSteps.h"
#include "matchflow/CameraMove.h"

namespace {

using restart::BallOf;
using restart::FormatOf;
// A training match has no kick: the ball comes into play this long after
// the set-up.
constexpr float kTrainingKickOffDelay = 2.0f;

}  // namespace

void ATeam::ReFace() {
  for (int c = 0; c < 2; ++c)
    if (eng::GameObject* end = gameObject()->child(c)) end->transform()->SetLocalRotation(PitchFrame::EndRotation(BenTrai));
  for (const eng::Ref<eng::GameObject>& player : CauThu) {
    if (!player) continue;
    if (auto* p = player->GetComponent<PlaA>()) {
      p->CheckBenTrai();
    } else if (auto* k = player->GetComponent<GKA>()) {
      k->BenT = BenTrai;
      k->CheckBenTrai();
    }
  }
}

void ATeam::KickOFFvsBall(int tg) {
  NoteSideEvent(match.get(), MatchEventKind::KickOff, this);
  ReFace();
  StartRoutine(KickOFFvsBalll(tg));
}

void ATeam::KickOFFnoBall(int tg) {
  ReFace();
  StartRoutine(KickOFFnoBalll(tg));
}

// Step 1: the squad's restart rules, the ball out of the net, the side's
// kick-off layout, nobody controlled.
void ATeam::KickOffLayout(bool kicking) {
  ThayDoiNguoi();
  if (Bongg* ball = BallOf(*this)) ball->InNet = false;
  TA = false;
  if (Format* f = FormatOf(*this)) {
    if (kicking)
      f->KickOFFCoBall();
    else
      f->KickOFFKoBall();
  }
  AllAuto();
}

// Step 2, once the layout has settled: everyone on his spot, the ball on the
// centre spot, the camera back on the ball, the side facing it.
void ATeam::KickOffPlace(bool kicking) {
  TeleportALL();
  if (kicking) {
    // The taker always stands on CauThu[0]'s spot, whoever he is.
    const PlaA* first = CauThu[0] ? CauThu[0]->GetComponent<PlaA>() : nullptr;
    if (first && first->spot) {
      const eng::Vector3 s = first->spot->transform()->position();
      PutPlayer(CheckCauthu(0), s.x, s.z);
    }
  }
  if (match && match->cen) {
    const eng::Vector3 c = match->cen->transform()->position();
    PlaceBall(c.x, c.z);
  }
  if (kicking && match && !match->isTest && match->trongT && match->tt)
    match->trongT->transform()->SetPosition(match->tt->transform()->position());
  if (auto* cam = CameraM ? CameraM->GetComponent<CameraMove>() : nullptr) cam->TroLaivsBong();
  NhinBongALL();
  TimDKGanNhat();
  TA = kicking;
  restart::Open(*this);
}

eng::Routine ATeam::KickOFFvsBalll(int tg) {
  co_await eng::Wait(static_cast<float>(tg));
  KickOffLayout(true);
  co_await eng::Wait(restart::kLayoutSettle);
  KickOffPlace(true);
  co_await eng::Wait(kTrainingKickOffDelay);
  if (match && match->isTest) match->isPlay = true;
}

eng::Routine ATeam::KickOFFnoBalll(int tg) {
  co_await eng::Wait(static_cast<float>(tg));
  KickOffLayout(false);
  co_await eng::Wait(restart::kLayoutSettle);
  KickOffPlace(false);
  co_await eng::Wait(kTrainingKickOffDelay);
  if (match && match->isTest) match->isPlay = true;
}
