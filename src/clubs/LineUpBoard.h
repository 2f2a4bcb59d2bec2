#pragma once
// What a lineup card needs of the editor it belongs to, the same for the
// pre-match editor (LineUpFriend) and the in-match panel (LineUpInGame): the
// player cards in slot order, the role cards in role order, and the two
// drops (a card onto another, a card onto a role card).

#include <vector>

#include "engine/core/GameObject.h"

class LineUpBoard {
 public:
  virtual ~LineUpBoard() = default;
  virtual const std::vector<eng::Ref<eng::GameObject>>& PlayerCards() const = 0;
  virtual const std::vector<eng::Ref<eng::GameObject>>& RoleCards() const = 0;
  virtual void SwapCauThu(eng::GameObject* CauThu1, eng::GameObject* CauThu2) = 0;
  virtual void ChoRole(eng::GameObject* CauThu, int rr) = 0;
};
