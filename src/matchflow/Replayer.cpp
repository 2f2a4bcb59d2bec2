#include "matchflow/Replayer.h"

#include "engine/core/Time.h"
#include "matchflow/Recorder.h"

void Replayer::Replay() {}

void Replayer::XoaHetFrame() {
  for (const eng::Ref<Recorder>& r : Playerr)
    if (r) r->Clear();
}

void Replayer::RecordTip() {
  time().SetTimeScale(0.0f);
  record = true;
  play = false;
}

void Replayer::RecordSauGoal() {
  record = true;
  play = false;
  time().SetTimeScale(1.0f);
}

void Replayer::GhiLaiFrameCuoi() {}
