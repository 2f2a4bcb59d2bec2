/*
 * Sets a match up once, then keeps its shared state in step. `SetUp` installs the club hooks,
 * replaces the template references with live copies of ball, sides and officials, and starts the
 * kick-off routine. From then on `Update` clears pending restart flags while `isPlay` holds and
 * tells each side where the other's offside marker is. The order of set-up matters: the ball's
 * links and the officials read `team1` and `team2` after `SpawnSides` has pointed them at the
 * copies.
 */
#include "match/MatchMa.h"

#include <cmath>

#include "clubs/ClubSceneHooks.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/MatchEvents.h"
#include "match/MatchSceneHooks.h"
#include "match/RoutineRoom.h"
#include "match/SideOnPitch.h"
#include "match/TrongTai.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"

namespace {

ATeam* SideOf(const eng::Ref<eng::GameObject>& side) { return side ? side->GetComponent<ATeam>() : nullptr; }

// A pending corner, free kick or penalty is cleared this long after play
// resumes; every frame in play starts the clearing again.
constexpr float kPendingClearsAfter = 1.0f;

}  // namespace

void MatchMa::Start() { SetUp(); }

void MatchMa::SetUp() {
  // The three clearings of the pending restarts, each started every frame in
  // play while its restart is pending, and the kick-off.
  ReserveRoutines(3 * RoutineRoom::CopiesOver(kPendingClearsAfter) + RoutineRoom::kOtherSequences);
  events = engine().service<MatchEvents>();
  // The club records ask which side a player they dress belongs to, and
  // whether the computer plays a club; only the match knows.
  auto& clubHooks = scene().System<ClubSceneHooks>();
  const eng::Ref<MatchMa> self(this);
  // Finds the player by object identity in either line-up. He counts as keeper by his slot or by a
  // record position of "GK", so a keeper listed in another slot is still recognised.
  clubHooks.sideOfPlayer = [self](eng::GameObject& player) -> ClubSceneHooks::PlayerSide {
    if (!self) return {};
    for (const eng::Ref<eng::GameObject>* side : {&self->team1, &self->team2}) {
      TeamLineUp* lineup = *side ? (*side)->GetComponent<TeamLineUp>() : nullptr;
      if (!lineup) continue;
      for (size_t i = 0; i < lineup->CaT.size(); ++i)
        if (lineup->CaT[i].get() == &player) {
          const ChiSo* record = player.GetComponent<ChiSo>();
          return {lineup, i == static_cast<size_t>(TeamLineUp::kKeeperSlot) || (record && record->vitri == "GK")};
        }
    }
    return {};
  };
  clubHooks.playedByComputer = [](eng::GameObject& club) {
    const ATeam* side = club.GetComponent<ATeam>();
    return side && side->AI;
  };
  // The squad's in-match rules act on the side on the pitch.
  clubHooks.onPitch = [](eng::GameObject& side) -> std::unique_ptr<SquadOnPitch> {
    ATeam* team = side.GetComponent<ATeam>();
    // `match` is set on the copy in `SpawnSides`, so a side without a match gets no in-match
    // rules.
    if (!team || !team->match) return nullptr;
    return std::make_unique<SideOnPitch>(*team);
  };

  CameraM = scene().FindWithTag(MatchTags::kMainCamera);
  if (PausM* pause = scene().FindObjectOfType<PausM>()) pause->SetEnabled(true);
  if (KD) {
    KD = Instantiate(*KD);
    KD->SetActive(true);
  }
  if (bong && cen) {
    bong = Instantiate(*bong, cen->transform()->position(), bong->transform()->rotation());
    bong->SetActive(true);
  }
  // The draw is made in a test match too, where `SpawnSides` ignores it and gives side A the
  // kick-off.
  const int r = random().Range(1, 3);
  SpawnSides(r == 1);
  if (Bongg* ball = bong ? bong->GetComponent<Bongg>() : nullptr) {
    ball->team1 = SideOf(team1);
    if (!isTest) ball->team2 = SideOf(team2);
  }
  if (!isTest) SpawnOfficials();
  StartRoutine(KickOff());
}

void MatchMa::SpawnSides(bool sideAKicksOff) {
  MatchSceneHooks* hooks = scene().FindSystem<MatchSceneHooks>();
  // `club` is a reference to `team1` or `team2`, so after the call that member names the copy. The
  // flags are written before copying so that the copy is made with them, while `match` is set on
  // the copy itself, before the dressing hook runs.
  auto cloneSide = [&](eng::Ref<eng::GameObject>& club, bool ai) -> ATeam* {
    if (!club) return nullptr;
    if (ATeam* t = club->GetComponent<ATeam>()) {
      if (!ai && isTest) t->Autom = false;
      t->AI = ai;
    }
    club = Instantiate(*club, club->transform()->position(), club->transform()->rotation());
    ATeam* side = club->GetComponent<ATeam>();
    if (side) side->match = this;
    if (hooks && hooks->dressSide) hooks->dressSide(*club);
    return side;
  };
  if (callA) {
    ATeam* a = cloneSide(team1, false);
    if (a && isTest) {
      a->KickOf = true;
      if (GK2 && gp) {
        GK2 = Instantiate(*GK2, gp->transform()->position(), GK2->transform()->rotation());
        if (auto* keeper = GK2->GetComponent<GKA>()) {
          keeper->spot = gp;
          keeper->ChangeTagLayer();
          keeper->BenT = false;
          keeper->AI = true;
        }
        GK2->SetActive(true);
      }
    } else if (a) {
      a->KickOf = sideAKicksOff;
    }
  }
  if (callB && !isTest)
    if (ATeam* b = cloneSide(team2, true)) b->KickOf = !sideAKicksOff;
}

void MatchMa::SpawnOfficials() {
  // Drawn once and shared, so the referee and both linesmen wear the same kit.
  const int k = random().Range(0, TrongTai::kKits);
  // Kit and role go on the template before it is copied; marker, match and followed side go on the
  // copy before it is activated. An official without a template or marker is skipped.
  auto spawn = [&](eng::Ref<eng::GameObject>& tmpl, const eng::Ref<eng::GameObject>& marker, bool linesman,
                   const eng::Ref<eng::GameObject>& followed) {
    if (!tmpl || !marker) return;
    if (auto* t = tmpl->GetComponent<TrongTai>()) {
      t->kit = k;
      t->trongtaiBien = linesman;
    }
    tmpl = Instantiate(*tmpl, marker->transform()->position(), eng::Quaternion::identity());
    if (auto* t = tmpl->GetComponent<TrongTai>()) {
      t->vit = marker;
      t->match = this;
      t->team = SideOf(followed);
    }
    tmpl->SetActive(true);
  };
  spawn(trongT, tt, false, nullptr);
  // Each linesman runs level with one side's offside line: the left one
  // side B's, the right one side A's.
  spawn(trongTL, ttL, true, team2);
  spawn(trongTR, ttR, true, team1);
}

// The sides are looked up after the wait, so the flags used are those in force two seconds after
// set-up.
eng::Routine MatchMa::KickOff() {
  co_await eng::Wait(2.0f);
  if (checkKik) {
    checkKik = Instantiate(*checkKik);
    checkKik->SetActive(true);
  }
  if (ATeam* a = SideOf(team1); a && callA && a->KickOf) a->TA = true;
  if (!isTest)
    if (ATeam* b = SideOf(team2); b && callB && b->KickOf) b->TA = true;
  NoteSideEvent(this, MatchEventKind::KickOff, SideOf(team1) && SideOf(team1)->KickOf ? SideOf(team1) : SideOf(team2));
}

void MatchMa::Update() {
  if (isPlay) {
    if (CameraMove* cam = camera_.Of(CameraM.get())) cam->xlook = 0;
    ThrowN = false;
    // A flag that stays set starts one more routine each frame, about 60 in a second at 60 frames
    // a second. The earliest to wake clears it and the others then find nothing to do, so later
    // starts don't put the clearing off.
    if (PenK) StartRoutine(PenFalse());
    if (FreeKick) StartRoutine(PhatFalse());
    if (CornerIn) StartRoutine(CornerFalse());
    if (CornerIn && bong) {
      const Bongg* ball = ball_.Of(bong.get());
      // A corner also ends early, once the ball is nearer the halfway line than x = 11 on either
      // side (10.9 or -10.9 will do) or has a holder.
      if (std::fabs(bong->transform()->position().x) < 11.0f || (ball && ball->parentt)) CornerIn = false;
    }
  }
  if (isStart && !isTest) {
    ATeam* a = side1_.Of(team1.get());
    ATeam* b = side2_.Of(team2.get());
    if (a && b) {
      // The lines are crossed: each side receives the x of the other's marker. A missing marker
      // leaves the last value standing.
      if (b->OffS) a->xOff = b->OffS->transform()->position().x;
      if (a->OffS) b->xOff = a->OffS->transform()->position().x;
    }
  }
}

eng::Routine MatchMa::CornerFalse() {
  co_await eng::Wait(kPendingClearsAfter);
  // `isPlay` is tested again after the wait: if play has stopped meanwhile, the flag is kept for
  // the restart. The two routines below follow the same rule.
  if (isPlay && CornerIn) CornerIn = false;
}

eng::Routine MatchMa::PhatFalse() {
  co_await eng::Wait(kPendingClearsAfter);
  if (isPlay && FreeKick) FreeKick = false;
}

eng::Routine MatchMa::PenFalse() {
  co_await eng::Wait(kPendingClearsAfter);
  if (isPlay && PenK) PenK = false;
}
