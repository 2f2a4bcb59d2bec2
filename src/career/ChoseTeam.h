#pragma once
// The club picker, a panel of the season screen. For now it carries only what
// the season screen reads of it: the registry and the formation names by
// index (the squad card shows the club's default formation by name).
// Browsing the four league pages and confirming a club come with the picker
// itself; until then a career without a club starts with the first one (see
// SeasonM).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ChoseTeam : public eng::Component {
 public:
  ENG_COMPONENT(ChoseTeam)

  eng::Ref<eng::GameObject> AllT;   // carries the registry
  std::vector<std::string> tatics;  // formation names by formation index

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(AllT, tatics);
  }
};
