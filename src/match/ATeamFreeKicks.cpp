// Free kicks: the side awarded the kick (`GetFoul`) lays out its attacking
// shape and puts the ball and its taker in place; the other forms a wall
// when the point lies in the two zone columns by its own goal, and
// otherwise stands off the ball.

#include "clubs/TeamLineUp.h"
#include "common/PitchFrame.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "match/RestartSteps.h"
#include "matchflow/CameraMove.h"

namespace {

using restart::BallOf;
using restart::FormatOf;

// Defenders whose spot lies within this of the free-kick point step this
// far across, away from it.
constexpr float kStandOff = 3.0f;
// The taker is put down a moment after the ball, so that he lands beside a
// ball that is already there.
constexpr float kTakerAfterBall = 0.02f;
// The broadcast view looks this far ahead of the ball, towards the goal the
// kicking side attacks.
constexpr float kCameraLookAhead = 2.0f;
// Zone columns 0 and 1 (the two by the defenders' own goal) get a wall.
constexpr int kLastWallColumn = 1;

}  // namespace

void ATeam::DaPhat(eng::Vector3 vB) { StartRoutine(DaPhatN(vB)); }

eng::Routine ATeam::DaPhatN(eng::Vector3 vBB) {
  co_await eng::Wait(restart::kFirstWait);
  ThayDoiNguoi();
  if (Bongg* ball = BallOf(*this)) ball->LastPlayer = nullptr;
  const bool awarded = GetFoul;
  if (Format* f = FormatOf(*this)) {
    if (awarded)
      f->SetFreeKickAttack(vBB);
    else
      f->SetFreeKickDefend(vBB, MyGoal ? MyGoal->transform()->position() : eng::Vector3{});
  }
  AllAuto();
  co_await eng::Wait(restart::kLayoutSettle);

  if (!awarded) {
    // A point in no zone is no wall zone: the wall anchors were not placed
    // for this kick, so the defenders shift off the ball instead.
    Format* f = FormatOf(*this);
    const int zone = f ? f->FreeKickDefend(vBB) : -1;
    if (zone >= 0 && PitchFrame::ZoneColumn(zone) <= kLastWallColumn)
      TeleLineFreeKick();
    else
      TeleportFreeKick(vBB);
    NhinBongALL();
    GetFoul = false;
    TA = false;
    restart::Open(*this);
    co_return;
  }

  TeleportFreeKick(vBB);
  const eng::Vector3 mark = FreeIn ? FreeIn->transform()->position() : vBB;
  PlaceBall(mark.x, mark.z);
  co_await eng::Wait(kTakerAfterBall);

  const TeamLineUp* lineup = GetComponent<TeamLineUp>();
  const int taker = CheckCauthu(lineup && lineup->rolee.size() > 2 ? lineup->rolee[2] : 0);
  // One unit behind the ball on the line from the goal being attacked.
  const eng::Vector3 goal = YouGoal ? YouGoal->transform()->position() : eng::Vector3{};
  const eng::Vector3 d = (vBB - goal).normalized();
  PutPlayer(taker, mark.x + d.x, mark.z + d.z);
  NhinBongALL();
  ChoDk(CauThu[static_cast<size_t>(taker)].get());
  if (auto* cam = CameraM ? CameraM->GetComponent<CameraMove>() : nullptr)
    cam->xlook = BenTrai ? kCameraLookAhead : -kCameraLookAhead;
  GetFoul = false;
  TA = true;
  restart::Open(*this);
}

void ATeam::TeleportFreeKick(eng::Vector3 BBB) {
  const bool freeKick = match && match->FreeKick;
  for (size_t i = 0; i < CauThu.size(); ++i) {
    eng::GameObject* player = CauThu[i].get();
    if (!player) continue;
    if (const PlaA* p = player->GetComponent<PlaA>()) {
      if (!p->spot) continue;
      const eng::Vector3 s = p->spot->transform()->position();
      float z = s.z;
      // One step across, away from the ball's side of him. It is taken once:
      // the step moves the player, not his spot, so asking again would
      // give the same answer for ever.
      if (freeKick && eng::Vector3::Distance(s, BBB) < kStandOff) z = BBB.z <= s.z ? s.z + kStandOff : s.z - kStandOff;
      PutPlayer(static_cast<int>(i), s.x, z);
    } else {
      restart::KeeperToSpot(*player);
    }
  }
}

void ATeam::TeleLineFreeKick() {
  eng::GameObject* wall = LineFree ? LineFree->child(0) : nullptr;
  eng::GameObject* line = LineFree ? LineFree->child(1) : nullptr;
  auto onSlot = [this](int player, eng::GameObject* group, int slot) {
    eng::GameObject* anchor = group ? group->child(slot) : nullptr;
    if (!anchor) return;
    const eng::Vector3 a = anchor->transform()->position();
    PutPlayer(player, a.x, a.z);
  };
  for (int i = 0; i < 3; ++i) onSlot(i, wall, i);
  for (int i = 3; i < 10; ++i) onSlot(i, line, i - 3);
}
