/*
 * Looks up the scene's hooks and forwards each question to the function the match has set. Each
 * function is tested before the call, because calling an empty std::function throws.
 */
#include "clubs/ClubSceneHooks.h"

ClubSceneHooks::PlayerSide ClubSceneHooks::SideOf(eng::GameObject& player) {
  auto* hooks = player.scene().FindSystem<ClubSceneHooks>();
  if (!hooks || !hooks->sideOfPlayer) return {};
  return hooks->sideOfPlayer(player);
}

bool ClubSceneHooks::PlayedByComputer(eng::GameObject& club) {
  auto* hooks = club.scene().FindSystem<ClubSceneHooks>();
  return hooks && hooks->playedByComputer && hooks->playedByComputer(club);
}

std::unique_ptr<SquadOnPitch> ClubSceneHooks::OnPitch(eng::GameObject& side) {
  auto* hooks = side.scene().FindSystem<ClubSceneHooks>();
  if (!hooks || !hooks->onPitch) return nullptr;
  return hooks->onPitch(side);
}
