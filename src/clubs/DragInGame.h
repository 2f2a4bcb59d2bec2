#pragma once
// One draggable card of the in-match lineup panel (LineUpInGame): the
// pre-match editor's drag (LineUpCardDrag), handing its drops to the panel,
// whose swaps follow the in-match rule.

#include "clubs/LineUpCardDrag.h"

class LineUpInGame;

class DragInGame : public LineUpCardDrag {
 public:
  ENG_COMPONENT(DragInGame)

 protected:
  LineUpBoard* board() override;

 private:
  eng::Ref<LineUpInGame> lineu;  // the scene's panel
};
