// The side's reactions: a goal's celebration (`Vui`) with the scorer's run
// and the camera on him, the losers' sad states (`Buon`) and the winners'
// celebration at the end of a match or in the trophy ceremony (`VuiThang`).
// The runs themselves are the players' (`PlaA.ChayAnMung`); the next set-up's
// `NhinBongALL` ends every celebration.

#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "matchflow/CameraMove.h"

namespace {

// Team-mates up to this index run to the side's celebration point; the
// others celebrate where they stand.
constexpr size_t kLastRunner = 5;
// The scorer is flagged this long after the goal, and the camera turns to
// him as long again after that.
constexpr float kScorerRunAfter = 0.5f;
constexpr float kCameraAfterRun = 0.5f;
// The losers' heads drop, and the winners celebrate, a second after the
// goal or the whistle.
constexpr float kReactionAfter = 1.0f;
// Off the ground (this high or more) a player does not play a sad state.
constexpr float kOnTheGround = 0.03f;
constexpr int kVariants = 3;

void WearOtherSide(PlaA& p) {
  if (p.AI)
    p.TagLayer();
  else
    p.ChangeTagLayer();
}

}  // namespace

void ATeam::Vui(const std::optional<std::string>& vtGhi) {
  for (size_t i = 0; i < CauThu.size(); ++i) {
    eng::GameObject* player = CauThu[i].get();
    PlaA* p = player ? player->GetComponent<PlaA>() : nullptr;
    if (!p || p->hurt) continue;
    const ChiSo* record = player->GetComponent<ChiSo>();
    const bool scorer = vtGhi && record && record->ten == *vtGhi;
    WearOtherSide(*p);
    if (scorer) {
      StartRoutine(AnMung(player));
      continue;
    }
    p->pointCele = i <= kLastRunner && Celeb ? Celeb : eng::Ref<eng::GameObject>(player);
    p->celeb = p->chayAM = true;
  }
}

eng::Routine ATeam::AnMung(eng::Ref<eng::GameObject> cta) {
  co_await eng::Wait(kScorerRunAfter);
  if (PlaA* p = cta ? cta->GetComponent<PlaA>() : nullptr) {
    p->pointCele = Celeb;
    p->celeb = p->chayAM = p->ghiB = true;
  }
  co_await eng::Wait(kCameraAfterRun);
  if (auto* cam = CameraM ? CameraM->GetComponent<CameraMove>() : nullptr)
    if (cta) cam->NhinNguoiGhiBan(cta->transform());
}

void ATeam::Buon() { StartRoutine(Buonn()); }

eng::Routine ATeam::Buonn() {
  co_await eng::Wait(kReactionAfter);
  for (const eng::Ref<eng::GameObject>& player : CauThu) {
    PlaA* p = player ? player->GetComponent<PlaA>() : nullptr;
    if (!p || p->hurt || player->transform()->position().y > kOnTheGround) continue;
    if (p->myanim) p->myanim->Play(PlaA::SadState(random().Range(1, kVariants + 1)));
  }
}

void ATeam::VuiThang(int cupK) { StartRoutine(VuiThangg(cupK)); }

eng::Routine ATeam::VuiThangg(int cupkk) {
  co_await eng::Wait(kReactionAfter);
  if (cupkk < 0) co_return;
  // In the ceremony the acting captain is left out: he is lifting the cup.
  const TeamLineUp* lineup = GetComponent<TeamLineUp>();
  const int captain = cupkk > 0 ? CheckCauthu(lineup && !lineup->rolee.empty() ? lineup->rolee[0] : 0) : -1;
  for (size_t i = 0; i < CauThu.size(); ++i) {
    eng::GameObject* player = CauThu[i].get();
    if (!player || static_cast<int>(i) == captain) continue;
    if (PlaA* p = player->GetComponent<PlaA>()) {
      p->pointCele = player;
      p->celeb = p->chayAM = true;
    } else if (GKA* k = player->GetComponent<GKA>(); k && cupkk > 0) {
      // At a plain win the keeper does not celebrate.
      if (auto* anim = k->PlaCon ? k->PlaCon->GetComponent<eng::Animator>() : nullptr)
        anim->Play(PlaA::WinState(random().Range(1, kVariants + 1)));
    }
  }
}
