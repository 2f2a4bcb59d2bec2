#pragma once
// The match scene ("Match"), built in code from the match values
// (data/match.json) and the formation data: the pitch with its lines and
// goals, boards, the stands template, the markers, the rule volumes, the
// ball, player, keeper and official templates, the lights, the sound
// object, the main camera and the manager object carrying `SelectTeam`,
// `MatchMa` (disabled until the set-up enables it), the lettering, the
// pause-menu, replay, ad and lineup-panel components.
//
// Club objects reach the scene only when `MatchMa` clones them; the builder
// then dresses each side (MatchSceneHooks): its end frames with the formation
// rig and goal markers, its restart markers, its touch-control template and
// a match body for every player it may bring on.
//
// The builder is split by part, one file each: MatchPitch.cpp (pitch, goals
// and ball), MatchStands.cpp (stands), MatchBoards.cpp (boards),
// MatchMarkers.cpp (markers and volumes), MatchSides.cpp (sides),
// MatchOfficials.cpp (officials), MatchCameras.cpp (camera, light, sound),
// MatchIntro.cpp (the lineups shown during the intro), MatchMinimap.cpp
// (minimap); MatchBodies.cpp holds the bodies the sides and officials share.

#include "engine/core/Scene.h"

namespace scenes {

void BuildMatch(eng::Scene& scene);

}  // namespace scenes
