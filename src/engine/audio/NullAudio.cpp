/*
 * Keeps the timing of sounds without producing any. Play records an end time in a slot, and Stop
 * and IsPlaying reach that slot again through Find. Nothing ticks: a voice is over once the clock,
 * read on demand, reaches its end time.
 */
#include "engine/audio/NullAudio.h"

#include "engine/audio/MixerAudio.h"
#include "engine/audio/VoiceHandle.h"

namespace eng {

NullAudio::NullAudio(const Time& time) : time_(time) { voices_.reserve(MixerAudio::kVoices); }

bool NullAudio::Sounding(const Voice& v) const {
  return !v.stopped && (v.loop || time_.unscaledTime() < v.endTime);
}

const NullAudio::Voice* NullAudio::Find(int handle) const {
  // Play returns -1 when it refuses, so a caller may pass that result straight on.
  if (handle < 0) return nullptr;
  auto slot = static_cast<size_t>(VoiceHandle::Slot(handle));
  if (slot >= voices_.size()) return nullptr;
  const Voice& v = voices_[slot];
  return v.generation == VoiceHandle::Generation(handle) ? &v : nullptr;
}

int NullAudio::Play(const AudioClipPtr& clip, float /*volume*/, bool loop) {
  if (!clip) return -1;
  // Finished voices are reused so a long match does not grow the list.
  size_t slot = voices_.size();
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!Sounding(voices_[i])) {
      slot = i;
      break;
    }
  if (slot > static_cast<size_t>(VoiceHandle::kSlotMask)) return -1;
  if (slot == voices_.size()) voices_.emplace_back();
  Voice& v = voices_[slot];
  // The new generation retires old handles: slot 2 first gives 65538 (generation 1), its reuse
  // gives 131074, and Find then rejects 65538.
  v.generation = (v.generation + 1) & VoiceHandle::kGenerationMask;
  v.endTime = time_.unscaledTime() + clip->lengthSeconds();
  v.loop = loop;
  v.stopped = false;
  return VoiceHandle::Make(static_cast<int>(slot), v.generation);
}

void NullAudio::Stop(int voice) {
  if (const Voice* v = Find(voice)) const_cast<Voice*>(v)->stopped = true;
}

bool NullAudio::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && Sounding(*v);
}

}  // namespace eng
