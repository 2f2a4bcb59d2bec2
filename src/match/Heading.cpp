/*
 * Turns a ball contact into a header: the toucher is recorded, the power taken from his charge,
 * and the ball freed before its new velocity is set.
 */
#include "match/Heading.h"

#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/KickModel.h"
#include "match/PlaA.h"

void Heading::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* ball = other.gameObject();
  if (!ball->CompareTag(MatchTags::kBall)) return;
  if (auto* b = ball->GetComponent<Bongg>()) b->LastPlayer = b->Bo = Bo;
  PlaA* header = Bo ? Bo->GetComponent<PlaA>() : nullptr;
  // A `Forcee` of 3 gives 6, with no clamp here; without a `PlaA` the power is 0 and only the
  // vertical part remains.
  Luc = header ? 2.0f * header->Forcee : 0.0f;
  KickModel::Release(*ball);
  const bool benTrai = header && header->teamTA && header->teamTA->BenTrai;
  const KickModel::Launch launch = KickModel::Header(Luc, benTrai, ball->transform()->position().x);
  if (auto* rb = ball->GetComponent<eng::Rigidbody>()) rb->SetVelocity(launch.velocity);
  if (launch.sound >= 0) KickModel::PlaySound(scene().FindWithTag(MatchTags::kAudio), launch.sound);
  if (header) header->WaitShoot = false;
}
