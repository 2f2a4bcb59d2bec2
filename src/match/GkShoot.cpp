/*
 * Answers the ball's entry into the keeper's volume: it records the last toucher, bounds the
 * power, works out both aims, and passes each armed kind to `KickModel`, whose launch replaces the
 * ball's velocity outright.
 */
#include "match/GkShoot.h"

#include "common/PitchFrame.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "match/Bongg.h"
#include "match/KickModel.h"

void GkShoot::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* ball = other.gameObject();
  if (!ball->CompareTag(MatchTags::kBall)) return;
  Bongg* b = ball->GetComponent<Bongg>();
  if (b) b->LastPlayer = Bo;
  Luc = KickModel::ClampKeeper(Luc);

  // With either end missing the aim is zero and a throw only rises, at {0, 3, 0}.
  const eng::Vector3 line =
      Fro && Go ? KickModel::Aim(Fro->transform()->position(), Go->transform()->position()) : eng::Vector3{};
  eng::GameObject* arrow = b ? b->Aro.get() : nullptr;
  const bool arrowShown = arrow && arrow->activeInHierarchy() && arrow->child(1);
  const eng::Vector3 kickAim =
      arrowShown ? KickModel::Aim(arrow->transform()->position(), arrow->child(1)->transform()->position()) : line;

  // The aims are fixed before this can hide the arrow, so a second armed kick still follows it.
  auto launch = [&](KickModel::KeeperKind kind, eng::Vector3 aim, bool hidesArrow) {
    KickModel::Release(*ball, KickModel::Keeper(kind, Luc, aim).velocity);
    if (hidesArrow && arrow) arrow->SetActive(false);
  };
  if (throww) {
    launch(KickModel::KeeperKind::Throw, line, false);
    throww = false;
  }
  if (pass) {
    launch(KickModel::KeeperKind::Pass, kickAim, true);
    pass = false;
  }
  if (passLong) {
    launch(KickModel::KeeperKind::LongKick, kickAim, true);
    passLong = false;
  }
  if (shoot) {
    launch(KickModel::KeeperKind::Shot, kickAim, true);
    shoot = false;
  }
}
