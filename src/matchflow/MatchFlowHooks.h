#pragma once
// The seam through which the match flow leaves the match scene: the scene
// switcher belongs to the career's menus, a layer above, so the match
// scene's builder hands the flow a way to reach it.
//
// `openScene(i)` switches to position i of the match scene's list (0 after a
// league, cup or training match, 1 after a friendly), at normal speed. A
// scene without a builder leaves it empty, and leaving then changes nothing.
//
// Created on first use with `scene.System<MatchFlowHooks>()`.

#include <functional>

#include "engine/core/Scene.h"

class MatchFlowHooks : public eng::SceneSystem {
 public:
  explicit MatchFlowHooks(eng::Scene&) {}

  std::function<void(int position)> openScene;
};
