/*
 * Shows a club on a match card in two separate steps that read the records on the club object.
 * FillCard puts crest, name and power on the widgets; DressShirt stores the kit number in the
 * club's line-up, then puts that kit's materials on the shirt and letters them. The number is
 * stored before the card is looked at, so the choice holds even when there is no shirt to show it
 * on.
 */
#include "career/KitPreview.h"

#include <vector>

#include "career/CareerWidgets.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/render/MeshRenderer.h"
#include "lettering/themText.h"

namespace W = CareerWidgets;

namespace KitPreview {

void FillCard(eng::GameObject* card, eng::GameObject* club) {
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  if (!card || !info) return;
  W::SetSprite(card, W::MatchCard::kCrest, info->logo);
  W::SetText(card, W::MatchCard::kName, info->ten);
  W::ScaleRatingBar(card->child(W::MatchCard::kRating), info->power, W::RatingBar::kLow, W::RatingBar::kSpan);
}

void DressShirt(themText* lettering, eng::GameObject* card, eng::GameObject* club, int kit) {
  auto* lineup = club ? club->GetComponent<TeamLineUp>() : nullptr;
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  if (!lineup || !info) return;
  lineup->kitt = kit;
  eng::GameObject* shirt = card ? card->child(W::MatchCard::kShirt) : nullptr;
  auto* renderer = shirt ? shirt->GetComponent<eng::MeshRenderer>() : nullptr;
  if (!renderer) return;
  // Kits holds two entries per kit, panels first: kit 0 uses 1 and 0, kit 1 uses 3 and 2. The body
  // index is the larger, so checking it alone covers both.
  const size_t body = static_cast<size_t>(2 * kit + 1), panels = static_cast<size_t>(2 * kit);
  if (body >= lineup->Kits.size()) return;
  lineup->EnsureKitTextures();
  renderer->sharedMaterials = {lineup->Kits[body], lineup->Kits[body], lineup->Kits[panels]};
  // Fresh instances, so the logo stamped on the last kit's panels goes with it.
  std::vector<eng::MaterialPtr>& instances = renderer->materials();
  for (size_t i = 0; i < instances.size(); ++i)
    instances[i] = renderer->sharedMaterials[i] ? renderer->sharedMaterials[i]->Clone() : nullptr;

  if (!lettering) return;
  // A kit with no lettering colour of its own is lettered in white.
  const size_t ink = static_cast<size_t>(kit);
  lettering->ApplyTextIcon("H", "9", shirt, ink < lineup->colorSoA.size() ? lineup->colorSoA[ink] : eng::Color::white(),
                           info->tenNhaTaiTro, info->tenNhaTaiTro2, info->kcX1, info->kcY1, info->kcX2, info->kcY2,
                           info->taiTroSize1, info->taiTroSize2, info->tenShort, info->logo);
}

}  // namespace KitPreview
