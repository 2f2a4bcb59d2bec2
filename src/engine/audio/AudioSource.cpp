/*
 * Controls at most one voice of the Audio service through voice_, where -1 means none was started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace eng {

Audio* AudioSource::service() const { return gameObject() ? engine().service<Audio>() : nullptr; }

void AudioSource::Play() {
  Audio* a = service();
  if (!a) return;
  // The old voice ends first, even when clip is null, so one source never sounds twice at once.
  if (voice_ >= 0) a->Stop(voice_);
  voice_ = clip ? a->Play(clip, volume, loop) : -1;
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  if (Audio* a = service()) a->Stop(voice_);
  voice_ = -1;
}

bool AudioSource::isPlaying() const {
  if (voice_ < 0) return false;
  const Audio* a = service();
  return a && a->IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_ >= 0)
    if (Audio* a = service()) a->SetVoiceVolume(voice_, v);
}

}  // namespace eng
