#pragma once
// Components that carry no fields and do nothing, when created or in any
// frame: scene objects wear them as labels.

#include "engine/core/Component.h"

class PreventPass : public eng::Component {
 public:
  ENG_COMPONENT(PreventPass)
};

class RefereeCoi : public eng::Component {
 public:
  ENG_COMPONENT(RefereeCoi)
};

class Commentary : public eng::Component {
 public:
  ENG_COMPONENT(Commentary)
};

class jumpL : public eng::Component {
 public:
  ENG_COMPONENT(jumpL)
};

class taoNV : public eng::Component {
 public:
  ENG_COMPONENT(taoNV)
};
