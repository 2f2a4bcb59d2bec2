#include "match/PlaA.h"

#include <algorithm>

#include "clubs/ChiSo.h"
#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/FootShot.h"
#include "match/getBall.h"

float PlaA::BaseSpeed(float stats) {
  const float k = stats < 80 ? 4.6f : stats < 85 ? 4.8f : stats < 89 ? 5.0f : 5.3f;
  return stats * k / 100.0f + 4.8f;
}

void PlaA::Start() {
  const ChiSo* record = GetComponent<ChiSo>();
  spt = speed = BaseSpeed(record ? record->stats : 0.0f);
  mybody = GetComponent<eng::Rigidbody>();
  myanim = PlaCon ? PlaCon->GetComponent<eng::Animator>() : nullptr;
  myconst = GetComponent<eng::ConstantForce>();
  if (Shot)
    if (auto* foot = Shot->GetComponent<FootShot>()) foot->match = teamTA ? teamTA->match : nullptr;
  DcGetBall = true;
  Forcee = 0;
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
    if (auto* pick = Hold->GetComponent<getBall>(); pick && pick->BoBall)
      pick->BoBall->transform()->SetLocalPosition(MatchValues::Of(engine()).Vec(MatchValue::PlayerHoldingPoint));
}

void PlaA::Update() {
  // Feet on the ground, a jump no higher than a header needs.
  ClampHeight(*transform(), 0.0f, 0.35f);
  if (!Bong) Bong = scene().FindWithTag(MatchTags::kBall);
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

// Kick actions of the players' issue that the set-piece takers call; they
// stand in until that issue fills them in.
float PlaA::GocSut() { return 0.0f; }
eng::Routine PlaA::TroLaiTrcKhiShoot(float, float tp) {
  co_await eng::Wait(tp);
  isPreShot = KoXoay = false;
  Forcee = 0;
  DcGetBall = true;
  WaitPass = WaitPassL = WaitShoot = false;
  speed = spt;
}
