/*
 * Dresses a player's model from his record when his object is created. The steps that need only
 * the record come first; the armband and the kit material follow only if the scene's hooks name a
 * side for him.
 */
#include "clubs/ChiSo.h"

#include "clubs/ClubSceneHooks.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/TextMesh.h"

namespace {

void SetText(const eng::Ref<eng::GameObject>& target, const std::string& text, int fontSize) {
  if (!target) return;
  auto* mesh = target->GetComponent<eng::TextMesh>();
  if (!mesh) return;
  mesh->text = text;
  mesh->fontSize = fontSize;
}

}  // namespace

void ChiSo::Awake() {
  // A height of 80 gives (80 + 100) / 200 = 0.9 on all three axes.
  const float s = ScaleFor(height);
  transform()->SetLocalScale({s, s, s});

  SetText(Tenn, ten, 90);
  SetText(Tenn2, ten, 20);
  SetText(SoAoo, soAo, 85);
  if (Tenn2) Tenn2->SetActive(false);
  if (SoAoo) SoAoo->SetActive(false);

  const ClubSceneHooks::PlayerSide side = ClubSceneHooks::SideOf(*gameObject());
  if (side.lineup) {
    // The armband goes on whoever holds the captain's slot as he is created;
    // taking it off is the restarts' business.
    if (Capp && !side.lineup->rolee.empty() && pos == side.lineup->rolee[0]) Capp->SetActive(true);
    // A kit index past the side's materials leaves the small name's material as it was.
    const size_t kit = side.lineup->KitOf(side.keeper);
    if (Tenn2 && kit < side.lineup->soAos.size())
      if (auto* mesh = Tenn2->GetComponent<eng::TextMesh>()) mesh->material = side.lineup->soAos[kit];
  }

  // A weight of 80 gives 80 * -0.275 = -22 on the y axis.
  if (auto* force = GetComponent<eng::ConstantForce>()) force->force = {0.0f, weight * kWeightForce, 0.0f};
  stamin = 100;
}
