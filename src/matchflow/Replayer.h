#pragma once
// The instant replay of the match scene (one, found by type). Every moving
// object carries a `Recorder` that registers itself here (`ThemVo`); the
// real objects are replayed: switched to kinematic bodies with their logic
// off, moved sample by sample, then switched back.
//
// Each physics step (this component's FixedUpdate, so every recorder is
// sampled at the same moment: after the previous step, before anything of
// this step moves):
// 1. while `record` is set, every registered recorder takes one sample;
// 2. while `play` is set, every recorder plays its next sample, unless one
//    of them has none left: then nobody plays, `play` clears (the playback
//    ends for all with the first to run out) and, if any recorder that has
//    run out carries `dungGame`, the game is stilled (time scale 0). The
//    rule does not depend on the order of the list.
// Only recorders on objects active in the scene take part. At time scale 0
// no physics step runs: nothing is sampled and a playback stands still.
//
// The development keys are read after every Update of the frame (in
// LateUpdate), so in a frame where the touch controls or the side read the
// same keys, the replay's act last: S `Replay`, D `RecordTip`, B stops the
// recording, Space stills the game. A replay started or a paused moment
// restored by a key is therefore never undone by the other readers in the
// same frame, and Space leaves the game stilled even though the side's own
// Space sets the speed back to 1 earlier in that frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "matchflow/Recorder.h"

class Replayer : public eng::Component {
 public:
  ENG_COMPONENT(Replayer)

  bool record = false;                     // recorders sample each physics step
  bool play = false;                       // a replay is playing
  std::vector<eng::Ref<Recorder>> Playerr;  // the registered recorders, in registration order

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(record, play, Playerr);
  }

  void FixedUpdate() override;
  void LateUpdate() override;

  // Registers a recorder (each calls it on itself when its object starts).
  void ThemVo(Recorder* pa);
  // Plays every recorder's window from its oldest sample at normal speed,
  // the camera on the ball; recording stops.
  void Replay();
  // Back to the paused moment after a replay from the pause menu: every
  // object at its latest sample with its velocity, its logic on again,
  // recording on, the game still paused (time scale 0).
  void RecordTip();
  // A fresh start after a goal's replay offer or at a new period: logic on,
  // players idle, bodies at rest, windows empty, recording on, time scale 1.
  void RecordSauGoal();
  // Every recorder takes one sample now, recording or not (the pause menu
  // opening, so that the last sample is the paused moment).
  void GhiLaiFrameCuoi();
  // Clears the samples of every registered recorder.
  void XoaHetFrame();
  // Takes the recorder of `player` (a leaving player's object) off the list;
  // nothing when it has none there.
  void Forget(const eng::GameObject* player);

 private:
  template <class F>
  void EachTakingPart(F f);
  void EndPlayback();
};
