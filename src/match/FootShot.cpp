#include "match/FootShot.h"

#include "common/PitchFrame.h"
#include "engine/core/Scene.h"

void FootShot::Awake() { Amt = scene().FindWithTag(MatchTags::kAudio); }
