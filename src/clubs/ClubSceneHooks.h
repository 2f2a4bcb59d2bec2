#pragma once
// Seams through which the match tells the club records about components of
// its own that this layer cannot see: which side a spawned player belongs to,
// whether the computer plays a side, and the side on the pitch that the
// squad's in-match rules act on (SquadOnPitch). A scene without the match
// (or before the match has set them) answers "no side", "not the computer"
// and "no side on the pitch", and the steps that depend on them are skipped.
//
// Created on first use with `scene.System<ClubSceneHooks>()`; the match sets
// the functions when it builds its scene, before it clones the sides.

#include <functional>
#include <memory>

#include "clubs/SquadOnPitch.h"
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
  // The side on the pitch of a side object (null for any other object).
  std::function<std::unique_ptr<SquadOnPitch>(eng::GameObject& side)> onPitch;

  // Ask the hooks of the object's scene; the answers above when it has none.
  // Never creates the system.
  static PlayerSide SideOf(eng::GameObject& player);
  static bool PlayedByComputer(eng::GameObject& club);
  static std::unique_ptr<SquadOnPitch> OnPitch(eng::GameObject& side);
};
