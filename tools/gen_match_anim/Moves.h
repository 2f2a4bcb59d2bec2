#pragma once
// Every clip the humanoid plays, built from poses. Each maker takes the
// timing (length, loop, strike windows) of its own rig's table; key times are
// fractions of that length, so a clip keeps its shape if a length changes.

#include <vector>

#include "Timings.h"

namespace genanim {

// Feet flat on the ground for the leg angles and pelvis pitch already set.
void FlatFeet(Pose& p);

// Standing and moving (Gaits.cpp).
AuthoredClip Idle(const Timing& t);
AuthoredClip Jog(const Timing& t);
AuthoredClip Run(const Timing& t);
AuthoredClip Back(const Timing& t);
AuthoredClip CeleRun(const Timing& t);
AuthoredClip SideStep(const Timing& t);  // the linesman, flag in the right hand
AuthoredClip KeeperReady(const Timing& t);
Pose ReadyPose();
AuthoredClip HoldBall(const Timing& t);
Pose HoldBallPose();

// The outfield player's actions (Actions.cpp). P kicks with the right foot;
// the T clips are their mirrors.
AuthoredClip Pass(const Timing& t);
AuthoredClip LongPass(const Timing& t);
AuthoredClip Shoot(const Timing& t);
AuthoredClip ThrowIn(const Timing& t);
AuthoredClip IdleThrow(const Timing& t);
AuthoredClip Header(const Timing& t);
AuthoredClip Tackle(const Timing& t);
AuthoredClip Hurt(const Timing& t);

// The keeper's saves and distribution (KeeperMoves.cpp); they start from
// ReadyPose or HoldBallPose, where the locomotion they interrupt stands.
AuthoredClip PickUp(const Timing& t);
AuthoredClip CatchInFront(const Timing& t);
AuthoredClip DiveRight(const Timing& t);
AuthoredClip Throw(const Timing& t);
AuthoredClip Punt(const Timing& t);
// Goal-kick volleys: the ball is held at hip height when he kicks it.
// `strength` 0 (pass) to 1 (shot) sizes the swing.
AuthoredClip KeeperKick(const Timing& t, float strength);

// Reactions to goals and results (Celebrations.cpp). The seven scorer's
// celebrations are "cele" and "cele1" to "cele6".
std::vector<AuthoredClip> Celebrations(const std::vector<Timing>& table);
std::vector<AuthoredClip> Wins(const std::vector<Timing>& table);
std::vector<AuthoredClip> Sads(const std::vector<Timing>& table);
AuthoredClip LiftCup(const Timing& t);

}  // namespace genanim
