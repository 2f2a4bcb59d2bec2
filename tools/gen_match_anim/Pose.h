#pragma once
// A pose of the humanoid as the clips are authored: joint angles in degrees
// with body-centred signs, the same for both sides, and where the pelvis
// goes. Body::Solve turns a pose into bone rotations for eng::HumanoidRig.

namespace genanim {

// An arm or a leg. The converter mirrors the signs for the left side.
struct Limb {
  float swing = 0;   // forward at the shoulder or hip (arms up in front at 180); negative swings back
  float spread = 0;  // outward at the shoulder or hip (arms up at the sides at 180)
  float twist = 0;   // outward about the limb's own length (toes or palm turned out)
  float bend = 0;    // elbow (forearm forward and up) or knee (shin back)
  float end = 0;     // ankle: toes down; unused on arms
};

// Pelvis, torso or head, each relative to its parent.
struct Turn {
  float pitch = 0;  // leans forward
  float yaw = 0;    // turns to the body's right (+x)
  float tilt = 0;   // tilts the top to the body's right
};

struct Pose {
  Turn pelvis, torso, head;
  Limb armL, armR, legL, legR;
  float shiftX = 0, shiftZ = 0;  // pelvis moved to the right / forward
  // Grounded poses drop the pelvis until the lowest point of the body touches
  // the ground, then add `lift`; airborne ones keep the pelvis at its rest
  // height plus `lift` (the body's own jump carries the rest).
  bool grounded = true;
  float lift = 0;
};

// Standing straight, arms hanging a little out from the hips (the rig's rest).
Pose Stand();
// The same pose seen in a mirror: left and right exchanged.
Pose Mirror(const Pose& p);
// Every angle and offset interpolated; `grounded` is taken from the nearer end.
Pose Lerp(const Pose& a, const Pose& b, float t);

}  // namespace genanim
