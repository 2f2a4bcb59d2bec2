/*
 * Writes texts, pictures and colours into screen widgets, and builds the league page and the
 * rating bar on top of that. The overloads with an index pick the child and hand it to the
 * overload for a single object, where the test for null and for the right component sits.
 */
#include "career/CareerWidgets.h"

#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CareerWidgets {

void SetText(eng::GameObject* go, const std::string& text) {
  if (auto* t = go ? go->GetComponent<eng::Text>() : nullptr) t->text = text;
}

void SetText(eng::GameObject* parent, int index, const std::string& text) {
  SetText(parent ? parent->child(index) : nullptr, text);
}

void SetSprite(eng::GameObject* go, const eng::SpritePtr& sprite) {
  if (auto* img = go ? go->GetComponent<eng::Image>() : nullptr) img->sprite = sprite;
}

void SetSprite(eng::GameObject* parent, int index, const eng::SpritePtr& sprite) {
  SetSprite(parent ? parent->child(index) : nullptr, sprite);
}

void SetColour(eng::GameObject* go, eng::Color colour) {
  if (auto* img = go ? go->GetComponent<eng::Image>() : nullptr) img->color = colour;
}

void SetTextColour(eng::GameObject* go, eng::Color colour) {
  if (auto* t = go ? go->GetComponent<eng::Text>() : nullptr) t->color = colour;
}

void ShowLeaguePage(const ALLTem* registry, int page, eng::GameObject* label,
                    const std::vector<eng::Ref<eng::GameObject>>& buttons) {
  if (page < 0 || page >= static_cast<int>(ALLTem::kBlockLabels.size())) return;
  // The label is written before the registry is tested, so without a registry the page name still
  // changes while the buttons stay as they are.
  SetText(label, std::string(ALLTem::kBlockLabels[static_cast<size_t>(page)]));
  if (!registry) return;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Button 5 of page 2 shows registry position 20 x 2 + 5 = 45.
    const size_t v = static_cast<size_t>(ALLTem::kBlockSize * page) + i;
    const eng::GameObject* club = v < registry->AllClub.size() ? registry->AllClub[v].get() : nullptr;
    const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!info || !buttons[i]) continue;
    SetSprite(buttons[i].get(), info->logo);
    SetText(buttons[i].get(), ClubButton::kName, info->ten);
  }
}

int NextLeaguePage(int page) {
  const int pages = static_cast<int>(ALLTem::kBlockLabels.size());
  // The last page, 3, gives (3 + 1) % 4 = 0.
  return page < 0 || page >= pages ? page : (page + 1) % pages;
}

void ScaleRatingBar(eng::GameObject* group, int power, int low, int span) {
  eng::GameObject* bar = group ? group->child(RatingBar::kBar) : nullptr;
  if (!bar) return;
  // Power 76 with low 65 and span 22 gives 11 / 22 = 0.5, a half-length bar. Dividing as integers
  // would give 0 for ratings between low and full. The span must not be 0.
  const float x = static_cast<float>(power - low) / static_cast<float>(span);
  bar->transform()->SetLocalScale({x, 1, 1});
}

}  // namespace CareerWidgets
