#pragma once
// The button that starts a training match with the user's club: the match
// scene reads "select1" (the club, a registry position) and "isTest" = 1.
// Without a career ("TeamToPlay" absent, or damaged) it does nothing.

#include <string>

#include "engine/core/Component.h"

class trainning : public eng::Component {
 public:
  ENG_COMPONENT(trainning)

  std::string ten;  // the scene to load: the match

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(ten);
  }

  void SetThongTin();
};
