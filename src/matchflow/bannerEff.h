#pragma once
// Scrolls the sponsors' texture along an advertising board: each frame the
// main-texture offset of the board's third material instance (index 2) is
// (game time × `scrollX`, 0), game time being the scaled seconds since the
// application started, so the boards stand still while the game is stilled.
// The board object needs a
// renderer with at least three materials; with fewer it does nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class bannerEff : public eng::Component {
 public:
  ENG_COMPONENT(bannerEff)

  static constexpr int kBoardMaterial = 2;

  float scrollX = 0;                       // texture widths per second of game time
  float OffesetX = 0;                      // the latest horizontal offset
  std::vector<eng::MaterialPtr> matBanner;  // the renderer's own material instances, taken at start
  bool chay = false;                       // flipped by `ChayBanner`; the scrolling ignores it

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(scrollX, OffesetX, chay);
  }

  void Start() override;
  void Update() override;

  void ChayBanner() { chay = !chay; }
};
