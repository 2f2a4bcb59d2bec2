#pragma once
// Screens whose components fill widgets by position (the match flow's HUD,
// the career screens) reach them by a path of child indices from an object
// their builders made; a missing step gives null, never a crash, so a screen
// without one of its widgets still works.

#include <initializer_list>

#include "engine/core/GameObject.h"

// The object at `path` below `root` (the root itself for an empty path); null
// when `root` is null or any step is missing.
inline eng::GameObject* ChildAt(eng::GameObject* root, std::initializer_list<int> path) {
  eng::GameObject* go = root;
  for (int i : path) {
    if (!go) return nullptr;
    go = go->child(i);
  }
  return go;
}
