#pragma once
// The lineups shown before kick-off, on the intro's user interface. The
// intro camera's end removes that interface (the parent of this component's
// object); the lineup-intro issue fills in what it shows.

#include "engine/core/Component.h"

class ShowFist : public eng::Component {
 public:
  ENG_COMPONENT(ShowFist)
};
