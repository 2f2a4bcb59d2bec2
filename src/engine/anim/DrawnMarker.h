#pragma once
// A marker that only drawing reads: where a badge or a decal sits on a drawn
// part. It draws nothing itself. While nothing draws the scene, an animator
// need not pose the parts above it for its sake (see Animator, Headless); an
// empty marker without it (a formation spot, an arrow's tip) counts as read
// by game code and keeps its parts posed.

#include "engine/core/Component.h"

namespace eng {

class DrawnMarker final : public Component {
 public:
  ENG_COMPONENT(DrawnMarker)
  bool onlyDraws() const override { return true; }
};

}  // namespace eng
