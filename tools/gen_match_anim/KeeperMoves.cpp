// The keeper's saves and distribution. A dive tips the whole body onto its
// side, arms stretched past the head; the physics carries the body across
// the goal, so the clip adds no sideways travel of its own.

#include "Moves.h"

namespace genanim {

// Starts in ReadyPose and ends in HoldBallPose, so it joins the crouch to the loop with the ball
// held.
AuthoredClip PickUp(const Timing& t) {
  Pose reach = Stand();
  reach.pelvis.pitch = 35;
  reach.legL = reach.legR = {45, 10, 5, 70, 0};
  // Must follow the leg angles and pelvis pitch, since the ankle is worked out from them: 45 - 70
  // - 35 gives -60, toes up. Changing either afterwards would tilt the feet off the ground.
  FlatFeet(reach);
  reach.torso.pitch = 35;
  reach.head.pitch = -30;
  reach.armL = reach.armR = {65, 5, 0, 10, 0};

  // Legs and pelvis stay as in the reach, so the ankles copied from it still fit; the torso plays
  // no part in them.
  Pose scoop = reach;
  scoop.armL = scoop.armR = {55, 0, 0, 40, 0};
  scoop.torso.pitch = 30;

  Pose rise = Stand();
  rise.pelvis.pitch = 15;
  rise.legL = rise.legR = {20, 6, 0, 25, 0};
  FlatFeet(rise);
  rise.torso.pitch = 15;
  rise.armL = rise.armR = {30, -5, 0, 80, 0};
  return Moves(t, {{0, ReadyPose()}, {0.3f, reach}, {0.45f, scoop}, {0.7f, rise}, {1, HoldBallPose()}});
}

AuthoredClip CatchInFront(const Timing& t) {
  Pose meet = Stand();
  meet.armL = meet.armR = {75, 12, 0, 20, 0};
  meet.torso.pitch = 10;
  meet.legL = meet.legR = {20, 6, 0, 25, 0};
  FlatFeet(meet);

  Pose absorb = meet;
  absorb.armL = absorb.armR = {45, 0, 0, 75, 0};
  absorb.torso.pitch = 18;
  absorb.pelvis.pitch = 8;
  absorb.legL = absorb.legR = {25, 6, 0, 35, 0};
  // The copied ankles belonged to the straighter legs of the first pose (20 - 25 - 0 = -5). The
  // deeper knees and leaning pelvis need 25 - 35 - 8 = -18.
  FlatFeet(absorb);
  absorb.shiftZ = -0.02f;
  return Moves(t, {{0, ReadyPose()}, {0.2f, meet}, {0.45f, absorb}, {1, HoldBallPose()}});
}

// To his right (+x); the left dive is its mirror.
AuthoredClip DiveRight(const Timing& t) {
  Pose load = ReadyPose();
  load.legL.bend = load.legR.bend = 62;
  FlatFeet(load);
  load.pelvis.tilt = -6;  // weight over the left leg, which pushes off
  load.armL = load.armR = {20, 40, 0, 30, 0};

  Pose flight = Stand();
  // Off the ground, lift counts from the pelvis's rest height, so -0.1 holds the pelvis a little
  // below where it stands.
  flight.grounded = false;
  flight.lift = -0.1f;
  flight.pelvis.tilt = 60;
  flight.torso.tilt = 10;
  flight.head.tilt = 10;
  flight.armL = {10, 160, 0, 5, 0};
  flight.armR = {10, 170, 0, 5, 0};
  flight.legL = {0, 18, 0, 5, 20};
  flight.legR = {5, 5, 0, 20, 20};

  Pose stretched = flight;
  // Back to ground contact: the pelvis now drops until the tipped body touches. The lift copied
  // from the flight has to be cleared too, or it would be added on top of that and push him into
  // the ground.
  stretched.grounded = true;
  stretched.lift = 0;
  stretched.pelvis.tilt = 86;
  stretched.torso.tilt = 4;

  Pose down = stretched;
  down.pelvis.tilt = 80;
  down.legL = {15, 12, 0, 25, 10};
  down.legR = {15, 5, 0, 30, 10};
  down.armL = {20, 150, 0, 20, 0};
  down.armR = {20, 120, 0, 20, 0};

  // The clip ends half risen, still tilted 45 degrees, and not in a standing pose.
  Pose up = Stand();
  up.pelvis.tilt = 45;
  up.legL = {30, 10, 0, 50, 0};
  up.legR = {30, 5, 0, 50, 0};
  up.armR = {20, 45, 0, 10, 0};
  up.armL = {30, 50, 0, 40, 0};
  return Moves(t, {{0, ReadyPose()}, {0.1f, load}, {0.3f, flight}, {0.5f, stretched}, {0.75f, down}, {1, up}});
}

// The keys are placed around the contact time, so the arm lets go in the middle of the strike
// window whatever the table says. A window of 0.40 to 0.50 gives c = 0.45, with the wind-up at
// about 0.20, the whip at 0.36 and the follow-through at about 0.64. The timing must have at least
// one window, because contact() reads the first.
AuthoredClip Throw(const Timing& t) {
  const float c = t.contact();
  Pose wind = Stand();
  wind.armR = {150, 35, 0, 100, 0};
  wind.armL = {70, 20, 0, 10, 0};
  wind.torso.yaw = 25;
  wind.torso.pitch = -8;
  wind.legL = {22, 4, 0, 12, 0};
  wind.legR = {-12, 4, 0, 15, 15};

  Pose whip = wind;
  whip.torso.yaw = 5;
  whip.torso.pitch = 0;
  whip.armR = {160, 30, 0, 60, 0};

  Pose release = wind;
  release.armR = {110, 20, 0, 10, 0};
  release.armL = {20, 30, 0, 20, 0};
  release.torso.yaw = -15;
  release.torso.pitch = 12;

  Pose follow = release;
  follow.armR = {40, 10, 0, 15, 0};
  follow.torso.yaw = -22;
  follow.torso.pitch = 22;
  follow.legR = {-20, 4, 0, 15, 20};
  return Moves(t, {{0, HoldBallPose()},
                   {0.45f * c, wind},
                   {0.8f * c, whip},
                   {c, release},
                   {c + 0.35f * (1 - c), follow},
                   {1, Stand()}});
}

// The ball held out and dropped onto the swinging right foot.
AuthoredClip Punt(const Timing& t) { return KeeperKick(t, 1.0f); }

// The strength changes only the kicking leg and the lean back; the key times are the same for a
// pass and a shot. With c = 0.4 the keys fall at 0.18, 0.312, 0.4, 0.58 and 0.79, and they stay in
// order for any c between 0 and 1.
AuthoredClip KeeperKick(const Timing& t, float s) {
  const float c = t.contact();
  Pose offer = Stand();
  offer.armL = offer.armR = {70, 5, 0, 25, 0};
  offer.legL = {20, 4, 0, 15, 0};
  // Backswing: the thigh goes back 15 degrees at strength 0 and 30 at strength 1. The leg then
  // comes through to 45 or 75 at the hit, and on to 60 or 105.
  offer.legR = {-(15 + 15 * s), 4, 0, 50 + 10 * s, 15};
  offer.torso.pitch = 5;

  Pose drop = offer;
  drop.armL = {35, 45, 0, 20, 0};
  drop.armR = {20, 45, 0, 20, 0};
  drop.legR = {10, 4, 0, 65, 15};
  drop.torso.pitch = -5;

  Pose hit = drop;
  hit.legR = {45 + 30 * s, 4, 0, 15, 25};
  hit.legL = {5, 4, 0, 15, 10};
  hit.torso.pitch = -8 - 7 * s;
  hit.pelvis.pitch = -5;

  Pose through = hit;
  through.legR = {60 + 45 * s, 4, 0, 5, 20};
  through.torso.pitch = -10 - 10 * s;
  through.armL = {50, 60, 0, 20, 0};
  through.armR = {-20, 50, 0, 20, 0};

  Pose settle = Stand();
  settle.legR = {30, 4, 0, 45, 0};
  return Moves(t, {{0, HoldBallPose()},
                   {0.45f * c, offer},
                   {0.78f * c, drop},
                   {c, hit},
                   {c + 0.3f * (1 - c), through},
                   {c + 0.65f * (1 - c), settle},
                   {1, Stand()}});
}

}  // namespace genanim
