#pragma once
// The instant replay of the match scene (one, found by type). While `record`
// is set every registered recorder is to take one sample per physics step;
// `Replay` plays the samples back.
//
// What stands today is the switchboard the match, the squad rules and the
// match flow use: the flags, the list of recorders (each adds itself when
// its object starts) and `XoaHetFrame`, which clears every recorder's
// samples. Sampling and playback are the replay issue's; until then `Replay`
// starts nothing (`play` stays clear, which the match flow reads as "no
// replay to watch"), and the restarts below only set the flags and the time
// scale they leave behind.

#include <vector>

#include "engine/core/Component.h"
#include "matchflow/Recorder.h"

class Replayer : public eng::Component {
 public:
  ENG_COMPONENT(Replayer)

  bool record = false;                     // recorders sample each physics step
  bool play = false;                       // a replay is playing
  std::vector<eng::Ref<Recorder>> Playerr;  // the registered recorders

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(record, play, Playerr);
  }

  void Replay();
  // Clears the samples of every registered recorder.
  void XoaHetFrame();
  // Match flow: back to the paused moment after a replay from the pause
  // menu (time scale 0, recording on); a fresh recording after a goal's
  // replay offer or at a period start (time scale 1); one extra sample now.
  void RecordTip();
  void RecordSauGoal();
  void GhiLaiFrameCuoi();
};
