#pragma once
// The lineup screen's back button: it returns to the screen the lineup was
// opened from, position min("trophy", 1) of `open` (0 the friendly set-up, 1
// the pre-match screen of a league or cup match), at normal game speed.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class SceneInLineUp : public eng::Component {
 public:
  ENG_COMPONENT(SceneInLineUp)

  int tro = 0;                    // position of `open` to return to
  std::vector<std::string> open;  // scene names by position

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(tro, open);
  }

  void Start() override;
  // Button: time scale 1, then the scene at `open[tro]` (a position outside
  // the list is logged and nothing happens).
  void TroLai();
};
