#pragma once
// The seam through which the match scene's builder dresses what the match
// clones from the shared world, since the club objects there carry only
// their records.
//
// `dressSide` runs on each side object right after the match manager has
// cloned it, before anything reads it: it gives the side its two re-faced
// end frames (children 0 and 1, with the formation object, zone markers,
// free-kick anchors and goal markers), its restart markers and touch-control
// template, and a match body (model, volumes, `PlaA` or `GKA`) to every
// player the side may bring on. A scene without a builder (a test's small
// fixture) leaves it empty and supplies dressed sides itself.
//
// Created on first use with `scene.System<MatchSceneHooks>()`.

#include <functional>

#include "engine/core/Scene.h"

class MatchSceneHooks : public eng::SceneSystem {
 public:
  explicit MatchSceneHooks(eng::Scene&) {}

  std::function<void(eng::GameObject& side)> dressSide;
};
