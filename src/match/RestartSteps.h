#pragma once
// What the side's restart set-ups share: their timing and the lookups every
// step makes. Every dead ball runs the same shape on both sides at once: a
// first wait, the squad's restart rules, a layout, a short settle while the
// formation controller moves the spots, then everyone placed and the
// restart opened (the ball's `KoKick` cleared last).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/Format.h"
#include "match/GKA.h"

namespace restart {

// Seconds from the ball going dead to the side's layout (a kick-off has no
// such wait).
inline constexpr float kFirstWait = 2.0f;
// Seconds the formation controller has to move the spots into the new
// layout before the players are snapped onto them.
inline constexpr float kLayoutSettle = 0.2f;

inline Format* FormatOf(const ATeam& side) { return side.Formatt ? side.Formatt->GetComponent<Format>() : nullptr; }
inline Bongg* BallOf(const ATeam& side) { return side.BallState(); }
// Kicking feet count again: the restart is open.
inline void Open(const ATeam& side) {
  if (Bongg* ball = BallOf(side)) ball->KoKick = false;
}

// A keeper is put on his spot on the ground; false for anyone else.
inline bool KeeperToSpot(eng::GameObject& player) {
  const GKA* k = player.GetComponent<GKA>();
  if (!k) return false;
  if (k->spot) {
    const eng::Vector3 s = k->spot->transform()->position();
    player.transform()->SetPosition({s.x, 0.0f, s.z});
    // Like an outfield player, he stands where he is put rather than coasting
    // on with the run he was making when play stopped.
    if (auto* body = player.GetComponent<eng::Rigidbody>()) body->SetVelocity({0, body->velocity().y, 0});
  }
  return true;
}

}  // namespace restart
