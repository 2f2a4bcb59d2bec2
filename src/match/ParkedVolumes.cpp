/*
 * Switches each listed collider by its own object's local position against the one shared `park`.
 */
#include "match/ParkedVolumes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ParkedVolumes::FixedUpdate() {
  for (const eng::Ref<eng::Collider>& ref : volumes) {
    eng::Collider* volume = ref.get();
    // A null entry is skipped alone; later volumes are still checked.
    if (!volume) continue;
    const bool on = !(volume->transform()->localPosition() == park);
    if (volume->enabled() != on) volume->SetEnabled(on);
  }
}
