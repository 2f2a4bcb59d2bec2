#include "matchflow/Recorder.h"

#include "engine/core/Scene.h"
#include "matchflow/Replayer.h"

void Recorder::Start() {
  if (Replayer* r = scene().FindObjectOfType<Replayer>()) r->Playerr.emplace_back(this);
}

void Recorder::Clear() {
  positions_.clear();
  rotations_.clear();
  clips_.clear();
  times_.clear();
}
