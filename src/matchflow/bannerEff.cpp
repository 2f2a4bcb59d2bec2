/*
 * Scrolls one banner material horizontally, with the offset taken from total time rather than
 * summed per frame.
 */
#include "matchflow/bannerEff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void bannerEff::Start() {
  if (auto* r = GetComponent<eng::MeshRenderer>()) matBanner = r->materials();
}

void bannerEff::Update() {
  OffesetX = static_cast<float>(time().timeAsDouble() * scrollX);
  // Also covers a missing renderer, which leaves the list empty.
  if (static_cast<int>(matBanner.size()) > kBoardMaterial && matBanner[kBoardMaterial])
    matBanner[kBoardMaterial]->mainTextureOffset = {OffesetX, 0};
}
