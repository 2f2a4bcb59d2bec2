/*
 * Builds, mirrors and blends poses field by field. The Mix overloads carry a single-number blend
 * up to limbs and turns, and Lerp applies them to the whole pose. A field added to Pose must be
 * added to Lerp as well, or blended poses will carry its default.
 */
#include "Pose.h"

#include <utility>

namespace genanim {

namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }

Limb Mix(const Limb& a, const Limb& b, float t) {
  return {Mix(a.swing, b.swing, t), Mix(a.spread, b.spread, t), Mix(a.twist, b.twist, t), Mix(a.bend, b.bend, t),
          Mix(a.end, b.end, t)};
}

Turn Mix(const Turn& a, const Turn& b, float t) {
  return {Mix(a.pitch, b.pitch, t), Mix(a.yaw, b.yaw, t), Mix(a.tilt, b.tilt, t)};
}

// Leaning forward looks the same in a mirror; turning and tilting change sides. Limbs need no sign
// change, only a swap, because their angles mean the same on both sides.
Turn Mirrored(Turn t) { return {t.pitch, -t.yaw, -t.tilt}; }

}  // namespace

Pose Stand() {
  Pose p;
  // The rig's own rest turns the arms 10° out; elbows soft.
  p.armL = p.armR = {0, 10, 0, 8, 0};
  return p;
}

Pose Mirror(const Pose& p) {
  Pose m = p;
  m.pelvis = Mirrored(p.pelvis);
  m.torso = Mirrored(p.torso);
  m.head = Mirrored(p.head);
  std::swap(m.armL, m.armR);
  std::swap(m.legL, m.legR);
  m.shiftX = -p.shiftX;
  return m;
}

Pose Lerp(const Pose& a, const Pose& b, float t) {
  Pose p;
  p.pelvis = Mix(a.pelvis, b.pelvis, t);
  p.torso = Mix(a.torso, b.torso, t);
  p.head = Mix(a.head, b.head, t);
  p.armL = Mix(a.armL, b.armL, t);
  p.armR = Mix(a.armR, b.armR, t);
  p.legL = Mix(a.legL, b.legL, t);
  p.legR = Mix(a.legR, b.legR, t);
  p.shiftX = Mix(a.shiftX, b.shiftX, t);
  p.shiftZ = Mix(a.shiftZ, b.shiftZ, t);
  p.lift = Mix(a.lift, b.lift, t);
  // A flag cannot be blended; at exactly 0.5 the later pose wins.
  p.grounded = t < 0.5f ? a.grounded : b.grounded;
  return p;
}

}  // namespace genanim
