#pragma once
// One draggable card of the pre-match lineup editor (LineUpFriend); the drag
// itself is LineUpCardDrag's.

#include "clubs/LineUpCardDrag.h"

class LineUpFriend;

class DragPlayer : public LineUpCardDrag {
 public:
  ENG_COMPONENT(DragPlayer)

 protected:
  LineUpBoard* board() override;

 private:
  eng::Ref<LineUpFriend> lineup_;
};
