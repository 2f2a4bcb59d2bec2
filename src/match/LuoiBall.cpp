/*
 * Looks for the ball each frame until it is found, then hands its sphere collider to the cloth
 * once.
 */
#include "match/LuoiBall.h"

#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/physics/Cloth.h"

void LuoiBall::Update() {
  if (!bongB) {
    if (eng::GameObject* ball = scene().FindWithTag(MatchTags::kBall)) bongB = ball->GetComponent<eng::SphereCollider>();
    return;
  }
  if (!pa) return;
  if (auto* cloth = GetComponent<eng::Cloth>()) cloth->sphereColliders = {bongB};
  pa = false;
}
