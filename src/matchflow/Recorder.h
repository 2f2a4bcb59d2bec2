#pragma once
// The per-object recorder of the replay, on every player, keeper, official
// and the ball. It adds itself to the scene's `Replayer` when its object
// starts, so a substitute's copy registers by itself; the match reads it
// only to take a leaving player's recorder off that list. The samples are
// the replay issue's: the lists stay empty until it fills them.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Recorder : public eng::Component {
 public:
  ENG_COMPONENT(Recorder)

  void Start() override;
  // Drops every sample.
  void Clear();

  const std::vector<eng::Vector3>& positions() const { return positions_; }

 private:
  std::vector<eng::Vector3> positions_;
  std::vector<eng::Quaternion> rotations_;
  std::vector<std::string> clips_;
  std::vector<float> times_;
};
