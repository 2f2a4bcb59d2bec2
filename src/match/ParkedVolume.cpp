/*
 * Derives the collider's state from its object's local position.
 */
#include "match/ParkedVolume.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ParkedVolume::FixedUpdate() {
  // Looked up again each step until a collider is found.
  if (!volume_) volume_ = GetComponent<eng::Collider>();
  if (!volume_) return;
  const bool on = !(transform()->localPosition() == park);
  if (volume_->enabled() != on) volume_->SetEnabled(on);
}
