// Reactions to a goal and to a result. Celebrations end close to standing
// (the controller then fades to "idle"); the sad clips end in the pose they
// hold until the next restart.

#include <cmath>

#include "Moves.h"

namespace genanim {

namespace {

Pose Crouch(float knees) {
  Pose p = Stand();
  p.pelvis.pitch = 0.25f * knees;
  p.legL.swing = p.legR.swing = 0.7f * knees;
  p.legL.bend = p.legR.bend = knees;
  p.legL.spread = p.legR.spread = 5;
  FlatFeet(p);
  return p;
}

Pose Jump(float lift) {
  Pose p = Stand();
  p.grounded = false;
  p.lift = lift;
  p.legL = p.legR = {15, 5, 0, 35, 25};
  return p;
}

void ArmsUp(Pose& p, float spread, float bend) { p.armL = p.armR = {20, spread, 0, bend, 0}; }

// Both arms up, jumping twice.
AuthoredClip ArmsUpJumps(const Timing& t) {
  Pose dip = Crouch(45);
  dip.armL = dip.armR = {-20, 15, 0, 20, 0};
  Pose up = Jump(0.08f);
  ArmsUp(up, 165, 10);
  up.head.pitch = -15;
  Pose land = Crouch(35);
  ArmsUp(land, 150, 30);
  Pose up2 = Jump(0.1f);
  ArmsUp(up2, 160, 45);
  up2.head.pitch = -20;
  Pose stand = Stand();
  ArmsUp(stand, 150, 15);
  stand.head.pitch = -20;
  Pose lower = Stand();
  ArmsUp(lower, 60, 20);
  return Moves(t, {{0, Stand()},
                   {0.1f, dip},
                   {0.2f, up},
                   {0.32f, land},
                   {0.45f, up2},
                   {0.58f, Crouch(30)},
                   {0.72f, stand},
                   {0.88f, lower},
                   {1, Stand()}});
}

// Arms out like wings, swaying from side to side.
AuthoredClip Aeroplane(const Timing& t) {
  auto wings = [](float tilt) {
    Pose p = Stand();
    p.armL = p.armR = {5, 85, 0, 8, 0};
    p.torso.tilt = tilt;
    p.pelvis.tilt = 0.3f * tilt;
    p.legL.bend = p.legR.bend = 12;
    p.head.pitch = -10;
    return p;
  };
  return Moves(t, {{0, Stand()},
                   {0.1f, wings(0)},
                   {0.25f, wings(15)},
                   {0.45f, wings(-15)},
                   {0.65f, wings(15)},
                   {0.82f, wings(-5)},
                   {1, Stand()}});
}

// Down onto both knees, leaning back, arms wide, then up again.
AuthoredClip KneeSlide(const Timing& t) {
  Pose kneel = Stand();
  kneel.legL = kneel.legR = {0, 6, 0, 95, 40};
  kneel.torso.pitch = -20;
  kneel.head.pitch = -25;
  kneel.armL = kneel.armR = {30, 110, 0, 15, 0};
  Pose roar = kneel;
  ArmsUp(roar, 150, 10);
  roar.torso.pitch = -25;
  Pose oneKnee = Stand();
  oneKnee.legL = {0, 6, 0, 95, 40};
  oneKnee.legR = {80, 6, 0, 90, -10};
  oneKnee.torso.pitch = 10;
  oneKnee.armL = oneKnee.armR = {10, 25, 0, 20, 0};
  return Moves(t, {{0, Stand()}, {0.15f, kneel}, {0.45f, roar}, {0.72f, roar}, {0.87f, oneKnee}, {1, Stand()}});
}

// Three pumps of the right fist, shouting.
AuthoredClip FistPump(const Timing& t) {
  auto pump = [](bool out) {
    Pose p = Crouch(20);
    p.armR = out ? Limb{70, 20, 0, 60, 0} : Limb{40, 20, 0, 125, 0};
    p.armL = {20, 25, 0, 90, 0};
    p.torso.pitch = 10;
    p.head.pitch = -10;
    return p;
  };
  return Moves(t, {{0, Stand()},
                   {0.1f, pump(false)},
                   {0.22f, pump(true)},
                   {0.34f, pump(false)},
                   {0.46f, pump(true)},
                   {0.58f, pump(false)},
                   {0.7f, pump(true)},
                   {0.85f, pump(false)},
                   {1, Stand()}});
}

// Both arms pointing at the sky, looking up.
AuthoredClip PointUp(const Timing& t) {
  auto point = [](float sway) {
    Pose p = Stand();
    p.armL = p.armR = {30, 140, 0, 0, 0};
    p.head.pitch = -35;
    p.torso.pitch = -6;
    p.torso.yaw = sway;
    return p;
  };
  return Moves(
      t, {{0, Stand()}, {0.15f, point(0)}, {0.4f, point(10)}, {0.65f, point(-10)}, {0.82f, point(0)}, {1, Stand()}});
}

// Clapping above the head.
AuthoredClip ClapHigh(const Timing& t) {
  auto clap = [](bool together) {
    Pose p = Crouch(together ? 10 : 18);
    ArmsUp(p, together ? 172 : 140, 10);
    p.head.pitch = -15;
    return p;
  };
  std::vector<Key> keys = {{0, Stand()}};
  for (int i = 0; i < 8; ++i) keys.push_back({0.1f + 0.09f * static_cast<float>(i), clap(i % 2 == 1)});
  keys.push_back({1, Stand()});
  return Moves(t, keys);
}

// A hand cupped to the ear, leaning to the crowd.
AuthoredClip HandToEar(const Timing& t) {
  auto listen = [](float lean) {
    Pose p = Stand();
    p.armR = {15, 80, 0, 140, 0};
    p.armL = {10, 45, 0, 20, 0};
    p.torso.tilt = lean;
    p.torso.pitch = 10;
    p.head.tilt = 10;
    p.legL.spread = p.legR.spread = 8;
    return p;
  };
  return Moves(t, {{0, Stand()}, {0.15f, listen(12)}, {0.5f, listen(18)}, {0.8f, listen(12)}, {1, Stand()}});
}

// Win 2: applauding in front of the chest.
AuthoredClip Applause(const Timing& t) {
  auto clap = [](bool together, float turn) {
    Pose p = Stand();
    p.armL = p.armR = {60, together ? -12.0f : 10.0f, 0, 45, 0};
    p.torso.yaw = turn;
    p.head.yaw = turn;
    return p;
  };
  std::vector<Key> keys = {{0, Stand()}};
  for (int i = 0; i < 10; ++i) {
    const float turn = 15 * std::sin(0.6f * static_cast<float>(i));
    keys.push_back({0.08f + 0.08f * static_cast<float>(i), clap(i % 2 == 1, turn)});
  }
  keys.push_back({1, Stand()});
  return Moves(t, keys);
}

// Win 3: both fists clenched and pulled down, twice.
AuthoredClip DoubleFist(const Timing& t) {
  auto fists = [](bool pulled) {
    Pose p = pulled ? Crouch(35) : Stand();
    p.armL = p.armR = pulled ? Limb{-10, 25, 0, 120, 0} : Limb{35, 25, 0, 110, 0};
    p.head.pitch = pulled ? -15 : -5;
    p.torso.pitch = pulled ? 12 : 0;
    return p;
  };
  return Moves(t, {{0, Stand()},
                   {0.15f, fists(false)},
                   {0.3f, fists(true)},
                   {0.45f, fists(false)},
                   {0.6f, fists(true)},
                   {0.8f, fists(false)},
                   {1, Stand()}});
}

// Sad 1: hands on the head, looking up, then down at the grass.
AuthoredClip HandsOnHead(const Timing& t) {
  auto despair = [](float look) {
    Pose p = Stand();
    p.armL = p.armR = {40, 100, 0, 140, 0};
    p.head.pitch = look;
    p.torso.pitch = 5;
    return p;
  };
  return Moves(t, {{0, Stand()}, {0.2f, despair(-20)}, {0.55f, despair(-10)}, {1, despair(25)}});
}

// Sad 2: bent over, hands on the knees.
AuthoredClip HandsOnKnees(const Timing& t) {
  // Thighs 15° forward of upright, the back 50° over them, the arms reaching
  // back down to the knees.
  Pose p = Stand();
  p.pelvis.pitch = 30;
  p.legL = p.legR = {45, 6, 0, 35, 0};
  FlatFeet(p);
  p.torso.pitch = 20;
  p.head.pitch = 20;
  p.armL = p.armR = {22, 12, 0, 10, 0};
  Pose half = Lerp(Stand(), p, 0.6f);
  return Moves(t, {{0, Stand()}, {0.35f, half}, {0.7f, p}, {1, p}});
}

// Sad 3: squatting, forearms on the knees, head down.
AuthoredClip Squat(const Timing& t) {
  Pose p = Stand();
  p.pelvis.pitch = 20;
  p.legL = p.legR = {90, 10, 0, 130, 0};
  FlatFeet(p);
  p.torso.pitch = 30;
  p.head.pitch = 30;
  p.armL = p.armR = {48, 15, 0, 85, 0};
  return Moves(t, {{0, Stand()}, {0.25f, Crouch(50)}, {0.6f, p}, {1, p}});
}

}  // namespace

std::vector<AuthoredClip> Celebrations(const std::vector<Timing>& table) {
  return {ArmsUpJumps(Find(table, "cele")), Aeroplane(Find(table, "cele1")), KneeSlide(Find(table, "cele2")),
          FistPump(Find(table, "cele3")),   PointUp(Find(table, "cele4")),   ClapHigh(Find(table, "cele5")),
          HandToEar(Find(table, "cele6"))};
}

std::vector<AuthoredClip> Wins(const std::vector<Timing>& table) {
  AuthoredClip win1 = ArmsUpJumps(Find(table, "win1"));
  return {win1, Applause(Find(table, "win2")), DoubleFist(Find(table, "win3"))};
}

std::vector<AuthoredClip> Sads(const std::vector<Timing>& table) {
  return {HandsOnHead(Find(table, "sad1")), HandsOnKnees(Find(table, "sad2")), Squat(Find(table, "sad3"))};
}

// The cup held high in both hands, raised and lowered.
AuthoredClip LiftCup(const Timing& t) {
  return Cycle(t, 12, [](float ph) {
    const float w = std::sin(6.2831853f * ph);
    Pose p = Stand();
    p.armL = p.armR = {25, 165, 0, 40 + 20 * w, 0};
    p.torso.pitch = -8;
    p.head.pitch = -20;
    p.legL.bend = p.legR.bend = 12 - 6 * w;
    p.legL.spread = p.legR.spread = 5;
    return p;
  });
}

}  // namespace genanim
