#pragma once
// A marker component the scenes carry; it has no fields and does nothing.

#include "engine/core/Component.h"

class SetInforTeam : public eng::Component {
 public:
  ENG_COMPONENT(SetInforTeam)
};
