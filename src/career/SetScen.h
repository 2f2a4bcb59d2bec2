#pragma once
// A component with no fields and no behaviour: scenes carry it as a marker
// and nothing reads it.

#include "engine/core/Component.h"

class SetScen : public eng::Component {
 public:
  ENG_COMPONENT(SetScen)
};
