#pragma once
// The clip timings the match code relies on, in one table per rig: each
// clip's length, whether it loops, and the windows in which a body volume
// strikes. The clips are built to these values, the controllers' thresholds
// sit here too, and the table itself is written to data/humanoid_timings.json
// for the tests, with the volumes named by their rows in data/match.json.

#include <string>
#include <string_view>
#include <vector>

#include "Clip.h"
#include "common/MatchValues.h"

namespace genanim {

struct Timing {
  std::string clip;
  float length;  // seconds
  bool loop;
  std::vector<Window> windows;

  // Where the foot, hand or head meets the ball: the middle of the first
  // strike window (normalised).
  float contact() const { return 0.5f * (windows.front().from + windows.front().to); }
};

const std::vector<Timing>& PlayerTimings();
const std::vector<Timing>& KeeperTimings();
const std::vector<Timing>& OfficialTimings();  // referee and linesman
// A rig's body volumes, and the rows of the match's values (data/match.json)
// that place them.
struct VolumeRow {
  std::string path;
  MatchValue strike;
};
inline constexpr MatchValue kParkValue = MatchValue::PlayerParked;
const std::vector<VolumeRow>& PlayerVolumes();
const std::vector<VolumeRow>& KeeperVolumes();
std::vector<Volume> Place(const std::vector<VolumeRow>& rows, const MatchValues& values);

// The timing of a clip in one table; a missing name stops the tool.
const Timing& Find(const std::vector<Timing>& table, std::string_view clip);

// Locomotion blends on "speed" = |vx| + |vz|: standing to kIdleTop, jogging
// at kJogSpeed, running from kRunSpeed, where one run cycle lasts the run
// clip's length.
inline constexpr float kIdleTop = 0.1f;
inline constexpr float kJogSpeed = 1.2f;
inline constexpr float kRunSpeed = 3.0f;

// A one-shot clip from poses at normalised times of its timing's length.
AuthoredClip Moves(const Timing& t, std::vector<Key> normalised);
// A looping clip sampled from `at(phase)`.
AuthoredClip Cycle(const Timing& t, int samples, const std::function<Pose(float)>& at);

}  // namespace genanim
