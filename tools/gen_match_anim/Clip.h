#pragma once
// Authored clips before they become JSON: timed poses, and the windows in
// which a body volume leaves its park under the pitch to strike.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Body.h"
#include "Pose.h"
#include "engine/core/Math.h"

namespace genanim {

struct Key {
  float t;  // seconds
  Pose pose;
};

// A volume at its strike position from normalised time `from` to `to`
// (inclusive); parked everywhere else.
struct Window {
  std::string volume;
  float from, to;
};

struct AuthoredClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<Key> keys;  // the first at 0, the last at `length`
  std::vector<Window> windows;
  bool smooth = false;  // keys are authored poses to ease between (Moves)
};

// A body volume of one rig: the object's path below the model, where it
// strikes, and where it waits outside its windows (under the pitch, so idle
// feet, heads and legs touch nothing). Both come from the match's values.
struct Volume {
  std::string path;
  eng::Vector3 strike, park;
};

// A looping clip sampled from `at(phase)`, phase 0..1 over the clip, `samples`
// keys per loop (the last repeats the first).
AuthoredClip Cycle(std::string name, float length, int samples, const std::function<Pose(float)>& at);

// The clip with left and right exchanged (and its name replaced).
AuthoredClip Mirrored(const AuthoredClip& c, std::string name);

// The keys the clip is written with: its own, or for a smooth clip the eased
// keys between its poses.
std::vector<Key> KeysOf(Body& body, const AuthoredClip& c);

// The clip as the engine's clip format: one track per driven bone and one per
// volume of the rig. Fails (message on stderr, false) when a window names a
// volume the rig lacks.
bool ClipJson(Body& body, const AuthoredClip& c, const std::vector<Volume>& volumes, nlohmann::ordered_json& out);

}  // namespace genanim
