#pragma once
// The kick model's arithmetic: every kick, throw and header is one change of
// the ball's velocity at the moment a body volume meets the ball, worked out
// from a kind, a power L and a unit aim d. Only d's x and z are used, so an
// aim between points at different heights gives a slower ground speed; a
// zero aim leaves only the vertical part. There is no spin and no curve: the
// ball's body and its loose-ball force do the rest of the flight.
//
// The volumes (`FootShot`, `GkShoot`, `Heading`) choose the aim from the
// arrows and the facing and call these; the functions themselves read
// nothing of the scene, so every row of the launch table can be checked on
// its own. `Release` is the one step every launch shares.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace KickModel {

// The foot's power range: a tap still reaches a team-mate, a full charge
// (the player's `ForceMax`, 7) is the hardest kick there is.
inline constexpr float kFootPowerMin = 2.0f;
inline constexpr float kFootPowerMax = 7.0f;
// The keeper's range starts higher: his shortest throw must clear his own box.
inline constexpr float kKeeperPowerMin = 4.0f;
inline constexpr float kKeeperPowerMax = 7.0f;

// Below the low bound: the bound. At or above the high bound: the high bound.
float ClampFoot(float L);
float ClampKeeper(float L);

// Sound children of the sound object's child 3 the launches play.
inline constexpr int kHeaderSound = 6;
inline constexpr int kPassSound = 9;
inline constexpr int kCrossSound = 10;
inline constexpr int kLongPassSound = 11;

struct Launch {
  eng::Vector3 velocity;
  int sound = -1;          // child of the sound object's child 3; -1 none
  bool oneInFour = false;  // the sound plays only on a draw of 1 from {0, 1, 2, 3}
};

enum class FootKind { Pass, LongPass, Shot };

// What the foot needs to know of the match at the contact.
struct FootSituation {
  bool isPlay = false, CornerIn = false, FreeKick = false, PenK = false;
  bool BenTrai = false;     // the kicker's side attacks +x
  bool ballArrow = false;   // the set-piece arrow on the ball is shown
  eng::Vector3 foot;        // the foot volume's position
};

// A restart that is waiting for its kick: corner, free kick or penalty.
// Kick-offs and throw-ins are taken as open play.
bool SetPiece(const FootSituation& s);
// A wide long pass from the attacked end of the pitch: a cross, driven level
// toward the long axis in front of the goal.
bool Cross(const FootSituation& s);

// The launch of a foot contact. `aim` is the situation's aim (open play: the
// aim arrow or the facing; set piece: the ball's arrow or the facing); a
// cross ignores it and aims itself.
Launch Foot(FootKind kind, float L, const FootSituation& s, eng::Vector3 aim);

enum class KeeperKind { Throw, Pass, LongKick, Shot };
Launch Keeper(KeeperKind kind, float L, eng::Vector3 aim);

// A header goes straight along x toward the goal the header's side attacks:
// down at it from the attacked half, up and away from his own half (the only
// case with a sound). `L` is the header's power, `ballX` where it meets him.
Launch Header(float L, bool BenTrai, float ballX);

// The unit direction from `from` to `to` (zero when they coincide).
eng::Vector3 Aim(eng::Vector3 from, eng::Vector3 to);

// Every launch: the ball leaves its holder, gets its loose-ball force back,
// turns dynamic and takes `velocity`.
void Release(eng::GameObject& ball, eng::Vector3 velocity);
// The same without a velocity (a header sets it after).
void Release(eng::GameObject& ball);

// Plays child `sound` of the sound object's child 3; nothing when either is missing.
void PlaySound(eng::GameObject* soundObject, int sound);

}  // namespace KickModel
