/*
 * Puts squad data on the cards and answers the slot questions behind role changes. Fill reads the
 * player's ChiSo and the squad's kit lists, and also updates the card's drag, so what is shown and
 * what a drop acts on stay together. ToPlaces likewise moves a card and its home in one step.
 * Absent cards, children and components are skipped rather than treated as errors.
 */
#include "clubs/LineUpCards.h"

#include <charconv>

#include "clubs/ChiSo.h"
#include "clubs/LineUpCardDrag.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LineUpCards {

namespace {

bool IsKeeper(const ChiSo* p) { return p && p->vitri == "GK"; }

}  // namespace

std::string RatingText(float v) {
  char buf[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float. It
  // writes no terminator, so the string ends at r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void SetText(eng::GameObject* go, const std::string& s) {
  if (eng::Text* t = go ? go->GetComponent<eng::Text>() : nullptr) t->text = s;
}

void Fill(eng::GameObject* card, eng::GameObject* player, const TeamLineUp& squad) {
  if (!card) return;
  const ChiSo* p = player ? player->GetComponent<ChiSo>() : nullptr;
  eng::GameObject* shirt = card->child(0);
  // A blank card hides its shirt, shows "-" for the name and empties the other texts, so nothing
  // of the previous player remains.
  if (shirt) shirt->SetActive(p != nullptr);
  if (p && shirt) {
    const size_t kit = squad.KitOf(IsKeeper(p));
    // The kit index is checked against the sprites and the number colours separately, as the lists
    // may differ in length; the fallbacks are no sprite and white.
    if (auto* img = shirt->GetComponent<eng::Image>()) img->sprite = kit < squad.AoQuan.size() ? squad.AoQuan[kit] : nullptr;
    if (eng::Text* number = shirt->child(0) ? shirt->child(0)->GetComponent<eng::Text>() : nullptr) {
      number->text = p->soAo;
      number->color = kit < squad.colorSoA.size() ? squad.colorSoA[kit] : eng::Color::white();
    }
  }
  SetText(card->child(1) ? card->child(1)->child(0) : nullptr, p ? p->ten : "-");
  SetText(card->child(2), p ? p->vitri : "");
  SetText(card->child(3), p ? RatingText(p->stats) : "");
  if (auto* drag = card->GetComponent<LineUpCardDrag>()) drag->Playerr = player;
}

eng::GameObject* RoleHolder(const TeamLineUp& squad, size_t r) {
  if (r >= squad.rolee.size()) return nullptr;
  const int slot = squad.rolee[r];
  // A slot that is negative or past the squad's end means nobody holds the role.
  return slot >= 0 && slot < static_cast<int>(squad.CaT.size()) ? squad.CaT[static_cast<size_t>(slot)].get() : nullptr;
}

bool MayTakeRole(const ChiSo& player, int rr) {
  // Needed first, because a negative slot would pass both upper limits below.
  if (player.pos < 0) return false;
  // The limits differ by one slot: a keeper may stand in slot 10 itself, while an outfield player
  // there is refused every role.
  return IsKeeper(&player) ? player.pos <= TeamLineUp::kKeeperSlot && rr == 0 : player.pos < TeamLineUp::kKeeperSlot;
}

// The order of the slots does not matter: 10 and 11 cross, 3 and 10 do not, nor do 12 and 15.
bool CrossesBenchLine(int ro1, int ro2) { return (ro1 <= TeamLineUp::kKeeperSlot) != (ro2 <= TeamLineUp::kKeeperSlot); }

void ToPlaces(eng::GameObject* layout, const std::vector<eng::Ref<eng::GameObject>>& cards) {
  eng::GameObject* places = layout ? layout->child(0) : nullptr;
  if (!places) return;
  for (int i = 0; i <= TeamLineUp::kKeeperSlot && i < static_cast<int>(cards.size()); ++i) {
    eng::GameObject* card = cards[static_cast<size_t>(i)].get();
    eng::GameObject* place = places->child(i);
    if (!card || !place) continue;
    card->transform()->SetPosition(place->transform()->position());
    // Must follow the move, since SetPos records the card's current place; otherwise the next drop
    // would send it back to its old one.
    if (auto* drag = card->GetComponent<LineUpCardDrag>()) drag->SetPos();
  }
}

}  // namespace LineUpCards
