// Standing loops and gaits. Gaits are functions of the cycle's phase: the
// right leg is at phase φ, the left half a cycle later; a leg is forward at
// 0.25 and back at 0.75, so it stands on the ground from 0.25 to 0.75 while
// the body passes over it.

#include <cmath>

#include "Moves.h"

namespace genanim {

namespace {

constexpr float kTau = 6.2831853f;

float Wave(float phase) { return std::sin(kTau * phase); }

struct GaitStyle {
  float hipMid, hipAmp;       // thigh forward swing: centre and amplitude
  float kneeStance, kneeTop;  // knee bend on the ground, and at its highest in the swing
  float ankleAmp;             // toes down at push-off, up at heel strike
  float armAmp, armMid, elbow, spread;
  float lean;             // torso forward
  float yaw;              // pelvis turn with the legs; the shoulders turn against it
  float bounce;           // pelvis rise while the legs are apart (run: the flight)
  bool backward = false;  // the stance foot moves forward: backpedal
};

Limb GaitLeg(const GaitStyle& g, float phase) {
  const float psi = g.backward ? -phase : phase;
  Limb l;
  l.swing = g.hipMid + g.hipAmp * Wave(psi);
  // Highest just after push-off, as the thigh starts forward.
  const float lift = std::max(0.0f, std::cos(kTau * (psi - 0.95f)));
  l.bend = g.kneeStance + (g.kneeTop - g.kneeStance) * lift * lift;
  l.end = g.ankleAmp * Wave(psi - 0.5f);
  l.spread = 3;
  return l;
}

Limb GaitArm(const GaitStyle& g, float legPhase) {
  Limb a;
  // Each arm swings with the opposite leg.
  const float w = Wave((g.backward ? -legPhase : legPhase) + 0.5f);
  a.swing = g.armMid + g.armAmp * w;
  a.bend = g.elbow + 0.25f * g.armAmp * w;
  a.spread = g.spread;
  return a;
}

Pose Gait(const GaitStyle& g, float phase) {
  Pose p = Stand();
  p.legR = GaitLeg(g, phase);
  p.legL = GaitLeg(g, phase + 0.5f);
  p.armR = GaitArm(g, phase);
  p.armL = GaitArm(g, phase + 0.5f);
  const float turn = Wave(g.backward ? -phase : phase);
  p.pelvis.yaw = -g.yaw * turn;  // right hip forward with the right leg
  p.torso.yaw = 1.6f * g.yaw * turn;
  p.torso.pitch = g.lean;
  p.head.pitch = -0.7f * g.lean;
  p.lift = g.bounce * (0.5f - 0.5f * std::cos(2 * kTau * phase));
  return p;
}

const GaitStyle kJog{5, 28, 15, 70, 15, 25, 5, 75, 12, 6, 6, 0.012f};
const GaitStyle kRun{8, 40, 20, 100, 22, 38, 8, 85, 12, 12, 8, 0.03f};
const GaitStyle kBack{10, 18, 25, 60, 10, 14, 5, 70, 15, 4, 4, 0.008f, true};

// Quiet breathing with a slow look round and the weight moving foot to foot.
Pose Breathing(float phase) {
  Pose p = Stand();
  const float w = Wave(phase);
  p.torso.pitch = 3 + 1.5f * w;
  p.head.yaw = 10 * Wave(phase + 0.25f);
  p.head.pitch = -2 - 1.5f * w;
  p.pelvis.tilt = 2 * Wave(phase + 0.25f);
  p.legL.spread = p.legR.spread = 4;
  p.legL.bend = 4 + 3 * std::max(0.0f, -Wave(phase + 0.25f));
  p.legR.bend = 4 + 3 * std::max(0.0f, Wave(phase + 0.25f));
  p.armL.spread = p.armR.spread = 10 + 2 * w;
  p.armL.bend = p.armR.bend = 12;
  return p;
}

}  // namespace

void FlatFeet(Pose& p) {
  for (Limb* l : {&p.legL, &p.legR}) l->end = l->swing - l->bend - p.pelvis.pitch;
}

AuthoredClip Idle(const Timing& t) { return Cycle(t, 16, Breathing); }

AuthoredClip Jog(const Timing& t) {
  return Cycle(t, 12, [](float ph) { return Gait(kJog, ph); });
}

AuthoredClip Run(const Timing& t) {
  return Cycle(t, 12, [](float ph) { return Gait(kRun, ph); });
}

AuthoredClip Back(const Timing& t) {
  return Cycle(t, 12, [](float ph) { return Gait(kBack, ph); });
}

// The scorer's run: two strides a loop, arms out like wings, banking from
// side to side.
AuthoredClip CeleRun(const Timing& t) {
  return Cycle(t, 24, [](float ph) {
    Pose p = Gait(kRun, 2 * ph);
    p.armL = p.armR = {5, 80, 0, 10, 0};
    p.torso.tilt = 12 * Wave(ph);
    p.torso.yaw = 0;
    p.head.pitch = -12;
    p.head.tilt = -6 * Wave(ph);
    return p;
  });
}

// Along the touchline facing the pitch: the feet open and close, the flag
// held low and clear of the leg.
AuthoredClip SideStep(const Timing& t) {
  return Cycle(t, 12, [](float ph) {
    Pose p = Stand();
    const float open = 0.5f - 0.5f * std::cos(kTau * ph);
    p.legL.spread = p.legR.spread = 4 + 14 * open;
    p.legL.bend = p.legR.bend = 12 + 10 * (1 - open);
    p.legL.swing = p.legR.swing = 6;
    p.pelvis.pitch = 4;
    p.torso.pitch = 2;
    p.armR = {15, 20, 0, 15, 0};
    p.armL = {5 + 10 * open, 14, 0, 60, 0};
    p.lift = 0.025f * open;
    return p;
  });
}

Pose ReadyPose() {
  Pose p = Stand();
  p.pelvis.pitch = 10;
  p.legL = p.legR = {35, 10, 5, 55, 0};
  FlatFeet(p);
  p.torso.pitch = 18;
  p.head.pitch = -24;
  p.armL = p.armR = {38, 32, 0, 45, 0};
  return p;
}

// Crouched on the toes, hands out in front, bouncing twice a loop.
AuthoredClip KeeperReady(const Timing& t) {
  return Cycle(t, 12, [](float ph) {
    Pose p = ReadyPose();
    const float b = Wave(2 * ph);
    p.legL.bend = p.legR.bend = 55 + 8 * b;
    FlatFeet(p);
    p.armL.swing = p.armR.swing = 38 + 6 * b;
    return p;
  });
}

Pose HoldBallPose() {
  Pose p = Stand();
  p.torso.pitch = 6;
  p.head.pitch = -4;
  p.armL = p.armR = {28, -8, 0, 92, 0};
  p.legL.spread = p.legR.spread = 4;
  return p;
}

// The ball gathered at the chest, the body quietly breathing.
AuthoredClip HoldBall(const Timing& t) {
  return Cycle(t, 8, [](float ph) {
    Pose p = HoldBallPose();
    p.torso.pitch += 1.5f * Wave(ph);
    p.head.yaw = 8 * Wave(ph + 0.25f);
    return p;
  });
}

}  // namespace genanim
