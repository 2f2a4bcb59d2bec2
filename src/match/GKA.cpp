/*
 * Sets a keeper up for his frame step. Start looks up the parts that dives and sequences use,
 * keeps the resting values they return to, and gives a keeper with a side the identity chosen by
 * AI. ArmsTo later lowers and restores his arms box.
 */
#include "match/GKA.h"

#include <algorithm>

#include "clubs/ChiSo.h"
#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "match/MatchMa.h"
#include "match/getBall.h"

void GKA::ArmsTo(float height) {
  if (arms) arms->center.y = height;
}

void GKA::Start() {
  mybody = GetComponent<eng::Rigidbody>();
  myanim = PlaCon ? PlaCon->GetComponent<eng::Animator>() : nullptr;
  match = scene().FindObjectOfType<MatchMa>();
  record = GetComponent<ChiSo>();
  // spd keeps the base speed that TroLaiSpeed restores after a dive; a rating of 80 gives 80 * 5 /
  // 100 + 5 = 9.
  speed = spd = BaseSpeed(record ? record->stats : 0.0f);
  if (auto* pick = NhanBall ? NhanBall->GetComponent<getBall>() : nullptr; pick && pick->BoBall) {
    holdingPoint = pick->BoBall.get();
    holdingOffset = pick->BoBall->transform()->localPosition();
  }
  arms = GetComponent<eng::BoxCollider>();
  // Read before a dive moves the box: NhayToi uses this height as its upper limit.
  armsHeight = arms ? arms->center.y : 0.0f;
  armsLowest = MatchValues::Of(engine())[MatchValue::KeeperDiveArmsLowest];
  CheckBenTrai();
  ReserveSequences();
  if (team1) {
    if (tenDo) tenDo->SetActive(!AI);
    if (AI)
      ChangeTagLayer();
    else
      TagLayer();
  }
}

void GKA::SetIdentity(bool sideB) {
  MatchLayers::Wear(*gameObject(), PlaCon, MatchTags::Keeper(sideB), sideB);
  team = std::string(MatchTags::Outfield(sideB));
}

void GKA::TagLayer() { SetIdentity(false); }
void GKA::ChangeTagLayer() { SetIdentity(true); }

void GKA::CheckBenTrai() {
  if (!TT) return;
  const float x = MatchValues::Of(engine())[MatchValue::KeeperForwardPointX];
  TT->transform()->SetLocalPosition({BenT ? x : -x, 0, 0});
}
