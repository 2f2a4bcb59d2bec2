// The outfield player's actions: kicks, the throw-in, the header, the slide
// tackle and lying hurt. Kicks are built round their strike window: the foot
// meets the ball in the middle of the window, while the kick volume is live.

#include <cmath>

#include "Moves.h"

namespace genanim {

namespace {

// A right-footed kick. `s` 0 (side-foot pass) to 1 (full shot) sizes the
// back swing and the follow-through; `lean` tips the torso at contact
// (back for a lofted ball).
AuthoredClip Kick(const Timing& t, float s, float lean) {
  const float c = t.contact();
  Pose start = Stand();
  start.legL.bend = start.legR.bend = 6;

  Pose plant = Stand();
  plant.legL.bend = 15;
  plant.legR = {-15, 3, 0, 45, 10};
  plant.armL = {10, 25, 0, 20, 0};
  plant.armR = {-5, 20, 0, 20, 0};

  Pose back = Stand();
  back.legL = {5, 4, 0, 20, 0};
  back.legR = {-(20 + 20 * s), 4, 20 * (1 - s), 60 + 35 * s, 15 + 15 * s};
  back.pelvis.yaw = 6 + 8 * s;
  back.torso.yaw = 4 + 6 * s;
  back.torso.pitch = 3;
  back.armL = {20 + 10 * s, 35 + 35 * s, 0, 25, 0};
  back.armR = {-(10 + 20 * s), 25 + 15 * s, 0, 25, 0};

  Pose hit = Stand();
  hit.legL = {8, 4, 0, 18, 0};
  // The boot meets the ball a little above the grass.
  hit.legR = {18 + 10 * s, 2, 25 * (1 - s), 42 - 6 * s, 10 + 10 * s};
  hit.pelvis.yaw = -(4 + 4 * s);
  hit.torso.yaw = -(4 + 6 * s);
  hit.torso.pitch = lean;
  hit.head.pitch = 12;  // eyes on the ball
  hit.armL = {25, 45 + 25 * s, 0, 25, 0};
  hit.armR = {-15, 30 + 15 * s, 0, 25, 0};

  // Coming through with the knee still bent, so the boot stays off the grass
  // as the thigh passes upright.
  Pose sweep = Lerp(back, hit, 0.5f);
  sweep.legR = {-5, 3, 20 * (1 - s), 70 + 10 * s, 20 + 10 * s};

  Pose through = Stand();
  through.legL = {5, 4, 0, 10, 15};
  through.legR = {40 + 40 * s, 2, 10 * (1 - s), 12, 10};
  through.pelvis.yaw = -(8 + 6 * s);
  through.torso.yaw = -(6 + 6 * s);
  through.torso.pitch = lean + 4;
  through.head.pitch = 5;
  through.armL = {-10, 40 + 15 * s, 0, 20, 0};
  through.armR = {30, 30, 0, 30, 0};

  Pose settle = Stand();
  settle.legR = {15, 3, 0, 35, 0};
  settle.legL.bend = 10;
  settle.armL = {5, 20, 0, 15, 0};
  settle.armR = {10, 15, 0, 15, 0};

  // The standing foot stays flat on the grass while the body turns over it.
  for (Pose* p : {&plant, &back, &sweep, &hit}) p->legL.end = p->legL.swing - p->legL.bend - p->pelvis.pitch;
  return Moves(t, {{0, start},
                   {0.35f * c, plant},
                   {0.75f * c, back},
                   {0.9f * c, sweep},
                   {c, hit},
                   {c + 0.3f * (1 - c), through},
                   {c + 0.65f * (1 - c), settle},
                   {1, Stand()}});
}

// Both hands on the ball behind the head, one foot forward.
Pose BallOverHead() {
  Pose p = Stand();
  p.armL = p.armR = {165, 12, 0, 80, 0};
  p.torso.pitch = -6;
  p.head.pitch = -4;
  p.legL = {12, 3, 0, 8, 0};
  p.legR = {-10, 3, 0, 12, 12};
  return p;
}

}  // namespace

AuthoredClip Pass(const Timing& t) { return Kick(t, 0.0f, 2); }
AuthoredClip LongPass(const Timing& t) { return Kick(t, 0.5f, -6); }
AuthoredClip Shoot(const Timing& t) { return Kick(t, 1.0f, 6); }

AuthoredClip IdleThrow(const Timing& t) {
  return Cycle(t, 8, [](float ph) {
    Pose p = BallOverHead();
    const float w = std::sin(6.2831853f * ph);
    p.armL.bend = p.armR.bend = 80 + 10 * w;
    p.torso.pitch += 3 * w;
    return p;
  });
}

AuthoredClip ThrowIn(const Timing& t) {
  const float c = t.contact();
  Pose arch = BallOverHead();
  arch.torso.pitch = -18;
  arch.pelvis.pitch = -4;
  arch.armL = arch.armR = {160, 14, 0, 105, 0};
  arch.head.pitch = -6;
  arch.legL.bend = 18;
  arch.legR.bend = 20;

  Pose release = BallOverHead();
  release.torso.pitch = 12;
  release.armL = release.armR = {120, 12, 0, 25, 0};
  release.head.pitch = 5;

  Pose follow = BallOverHead();
  follow.torso.pitch = 22;
  follow.armL = follow.armR = {70, 12, 0, 10, 0};
  follow.legR = {-15, 3, 0, 10, 25};

  Pose back = Stand();
  back.torso.pitch = 8;
  back.armL = back.armR = {25, 12, 0, 15, 0};
  return Moves(t, {{0, BallOverHead()},
                   {0.66f * c, arch},
                   {c, release},
                   {c + 0.3f * (1 - c), follow},
                   {c + 0.65f * (1 - c), back},
                   {1, Stand()}});
}

// The body's own jump lifts him; the clip tucks the legs, cocks the torso
// back and snaps it forward through the ball, then lands on bent knees.
AuthoredClip Header(const Timing& t) {
  Pose takeoff = Stand();
  takeoff.legL = takeoff.legR = {20, 4, 0, 30, 0};
  FlatFeet(takeoff);
  takeoff.armL = takeoff.armR = {50, 30, 0, 40, 0};
  takeoff.torso.pitch = 5;

  Pose cocked = Stand();
  cocked.grounded = false;
  cocked.legL = {25, 5, 0, 75, 20};
  cocked.legR = {-5, 5, 0, 75, 20};
  cocked.torso.pitch = -15;
  cocked.head.pitch = -12;
  cocked.armL = cocked.armR = {70, 45, 0, 45, 0};

  Pose strike = cocked;
  strike.torso.pitch = 18;
  strike.head.pitch = 22;
  strike.armL = strike.armR = {15, 45, 0, 35, 0};
  strike.legL = {-12, 5, 0, 55, 20};
  strike.legR = {-12, 5, 0, 55, 20};

  Pose fall = strike;
  fall.legL = fall.legR = {10, 5, 0, 25, 0};
  fall.lift = 0.02f;  // reaching for the ground a moment before the body lands
  fall.torso.pitch = 8;
  fall.head.pitch = 5;
  fall.armL = fall.armR = {10, 30, 0, 20, 0};

  Pose land = Stand();
  land.pelvis.pitch = 10;
  land.legL = land.legR = {35, 5, 0, 40, 0};
  FlatFeet(land);
  land.torso.pitch = 15;
  land.armL = land.armR = {15, 25, 0, 20, 0};
  return Moves(t, {{0, takeoff}, {0.12f, cocked}, {0.35f, strike}, {0.6f, fall}, {0.78f, land}, {1, Stand()}});
}

// A slide on the left hip, the right leg out along the ground through the
// ball, the left folded under, a hand behind for balance.
AuthoredClip Tackle(const Timing& t) {
  Pose lunge = Stand();
  lunge.pelvis.pitch = -10;
  lunge.legR = {35, 3, 0, 20, 0};
  lunge.legL = {0, 3, 0, 30, 0};
  lunge.torso.pitch = 10;
  lunge.armL = {-10, 25, 0, 20, 0};
  lunge.armR = {20, 30, 0, 20, 0};

  Pose down = Stand();
  down.pelvis.pitch = -40;
  down.pelvis.tilt = -10;
  down.legR = {45, 3, 0, 5, 10};
  down.legL = {10, 3, 0, 70, 10};
  down.torso.pitch = 15;
  down.armL = {-30, 35, 0, 10, 0};
  down.armR = {40, 50, 0, 30, 0};

  Pose slide = Stand();
  slide.pelvis.pitch = -62;
  slide.pelvis.tilt = -20;
  slide.legR = {14, 5, 0, 0, 10};
  slide.legL = {10, 25, 0, 140, 20};  // folded flat, knee out, so the hip rides low
  slide.torso.pitch = 25;
  slide.torso.tilt = 8;
  slide.head.pitch = 25;
  slide.armL = {-25, 40, 0, 5, 0};
  slide.armR = {50, 55, 0, 30, 0};

  Pose slide2 = slide;
  slide2.legR.swing = 10;
  slide2.armR.swing = 45;

  Pose rise = Stand();
  rise.pelvis.pitch = -25;
  rise.pelvis.tilt = -10;
  rise.legL = {20, 5, 0, 110, 0};
  rise.legR = {40, 5, 0, 50, 0};
  rise.torso.pitch = 25;
  rise.head.pitch = 10;
  rise.armL = {-20, 30, 0, 10, 0};
  rise.armR = {30, 30, 0, 20, 0};

  Pose crouch = Stand();
  crouch.pelvis.pitch = 5;
  crouch.legL = {45, 5, 0, 60, 0};
  crouch.legR = {40, 5, 0, 50, 0};
  FlatFeet(crouch);
  crouch.torso.pitch = 20;
  crouch.armL = crouch.armR = {15, 20, 0, 20, 0};
  return Moves(t, {{0, lunge}, {0.1f, down}, {0.25f, slide}, {0.7f, slide2}, {0.87f, rise}, {1, crouch}});
}

// On his back, the right knee pulled up and both hands on the shin, rocking.
AuthoredClip Hurt(const Timing& t) {
  return Cycle(t, 12, [](float ph) {
    const float w = std::sin(6.2831853f * ph);
    Pose p = Stand();
    p.pelvis.pitch = -85;
    p.pelvis.tilt = 12 * w;
    p.torso.pitch = 28 + 4 * w;
    p.head.pitch = 30;
    p.legR = {40 + 8 * w, 3, 0, 110, 10};
    p.legL = {5, 5, 0, 15 - 10 * w, 20};
    // Hands forward along the ground's level to the raised shin.
    p.armL = {35 + 4 * w, 0, 0, 20, 0};
    p.armR = {35 + 4 * w, 8, 0, 20, 0};
    return p;
  });
}

}  // namespace genanim
