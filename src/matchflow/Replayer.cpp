#include "matchflow/Replayer.h"

#include "matchflow/Recorder.h"

void Replayer::Replay() {}

void Replayer::XoaHetFrame() {
  for (const eng::Ref<Recorder>& r : Playerr)
    if (r) r->Clear();
}
