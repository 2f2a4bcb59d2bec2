// The step every dead ball begins with, and the moves every restart set-up
// shares: the side snapped onto its spots, turned to the ball, the ball put
// down for the restart.

#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "match/RestartSteps.h"

namespace {

// At a free kick the awarded side's players whose spot lies this close to
// the ball stand this far across (+z) instead, off the ball.
constexpr float kOnTheBallReach = 1.0f;
constexpr float kOffTheBallStep = 3.0f;

}  // namespace

void ATeam::ApplySquadRulesAtRestart() {
  // Sent-off players leave, the computer replaces tired players on a side
  // that plays itself, then every pending substitution is carried out.
  TeamLineUp* lineup = GetComponent<TeamLineUp>();
  if (!lineup) return;
  lineup->CheckRedPlayer();
  lineup->CheckCtDuoiSuc();
  lineup->Substitution();
}

void ATeam::ThayDoiNguoi() {
  ApplySquadRulesAtRestart();
  // The armband goes on after the substitutions, so a substitute who came on
  // in the captain's slot wears it.
  const TeamLineUp* lineup = GetComponent<TeamLineUp>();
  const int captain = lineup && !lineup->rolee.empty() ? lineup->rolee[0] : 0;
  const int a = CheckCauthu(captain);
  for (size_t i = 0; i < CauThu.size(); ++i) {
    if (!CauThu[i]) continue;
    const ChiSo* record = CauThu[i]->GetComponent<ChiSo>();
    if (record && record->Capp) record->Capp->SetActive(static_cast<int>(i) == a);
  }
}

void ATeam::TeleportALL() {
  const bool shiftOffBall = match && match->FreeKick && GetFoul;
  const eng::Vector3 ball = Bong ? Bong->transform()->position() : eng::Vector3{};
  for (size_t i = 0; i < CauThu.size(); ++i) {
    eng::GameObject* player = CauThu[i].get();
    if (!player) continue;
    if (const PlaA* p = player->GetComponent<PlaA>()) {
      if (!p->spot) continue;
      const eng::Vector3 s = p->spot->transform()->position();
      // Only +z, whichever side: a penalty set up while the free kick before
      // it is still pending keeps the awarded side off the ball.
      const float offset = shiftOffBall && eng::Vector3::Distance(s, ball) < kOnTheBallReach ? kOffTheBallStep : 0.0f;
      PutPlayer(static_cast<int>(i), s.x, s.z + offset);
    } else {
      restart::KeeperToSpot(*player);
    }
  }
}

void ATeam::NhinBongALL() {
  const eng::Vector3 ball = Bong ? Bong->transform()->position() : eng::Vector3{};
  for (const eng::Ref<eng::GameObject>& player : CauThu) {
    PlaA* p = player ? player->GetComponent<PlaA>() : nullptr;
    if (!p) continue;
    if (p->PlaCon) {
      eng::Transform* model = p->PlaCon->transform();
      model->LookAt({ball.x, model->position().y, ball.z});
    }
    // This ends a celebration and a fouled player's hurt state.
    p->hurt = p->celeb = p->ghiB = p->chayAM = false;
    if (p->AI)
      p->ChangeTagLayer();
    else
      p->TagLayer();
    if (p->myanim) p->myanim->Play(AnimNames::kIdle);
  }
}

void ATeam::PlaceBall(float x, float z) {
  if (!Bong) return;
  if (auto* ball = Bong->GetComponent<Bongg>()) ball->parentt = nullptr;
  if (auto* rb = Bong->GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
  Bong->transform()->SetPosition({x, MatchValues::Of(engine())[MatchValue::BallRestartHeight], z});
}

void ATeam::PutPlayer(int i, float x, float z) {
  if (i < 0 || i >= static_cast<int>(CauThu.size()) || !CauThu[static_cast<size_t>(i)]) return;
  eng::Transform* t = CauThu[static_cast<size_t>(i)]->transform();
  t->SetPosition({x, t->position().y, z});
  // Put on his spot he stands there: a run from before the stoppage would
  // otherwise coast him off it (a wall player out of the wall).
  if (auto* body = CauThu[static_cast<size_t>(i)]->GetComponent<eng::Rigidbody>()) {
    const eng::Vector3 v = body->velocity();
    body->SetVelocity({0, v.y, 0});
  }
}
