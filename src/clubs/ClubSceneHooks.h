#pragma once
// Seams through which the match tells the club records about components of
// its own that this layer cannot see: which side a spawned player belongs to
// and whether the computer plays a side. A scene without the match (or before
// the match has set them) answers "no side" and "not the computer", and the
// set-up steps that depend on them are skipped.
//
// Created on first use with `scene.System<ClubSceneHooks>()`; the match sets
// the two functions when it builds its scene, before it clones the sides.

#include <functional>

#include "engine/core/Scene.h"

class TeamLineUp;

class ClubSceneHooks : public eng::SceneSystem {
 public:
  explicit ClubSceneHooks(eng::Scene&) {}

  struct PlayerSide {
    TeamLineUp* lineup = nullptr;  // the squad of the player's side; null: no side
    bool keeper = false;           // he plays in goal for that side
  };

  // The side of a player object being created (outfield: his side's squad;
  // keeper: the squad of the side he keeps goal for, when he has one).
  std::function<PlayerSide(eng::GameObject& player)> sideOfPlayer;
  // Whether the computer plays the club object's side.
  std::function<bool(eng::GameObject& club)> playedByComputer;

  // Ask the hooks of the object's scene; the answers above when it has none.
  // Never creates the system.
  static PlayerSide SideOf(eng::GameObject& player);
  static bool PlayedByComputer(eng::GameObject& club);
};
