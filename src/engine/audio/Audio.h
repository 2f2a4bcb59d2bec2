#pragma once
// The sound service: a global listener volume, the clip cache and voices.
// `MixerAudio` plays through SDL2_mixer; `NullAudio` (headless, or when no
// device opens) is silent but keeps voices "playing" for their clip's length,
// so game code sees the same isPlaying as with sound. Register either as the
// base type: engine.AddService<eng::Audio>(...).
//
// Voices are small handles; a handle whose sound ended (or was replaced)
// reads as not playing and ignores Stop, so a stale handle is harmless.
// Volumes are 0..1 (clamped); a voice sounds at its volume × the listener's.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace eng {

class Audio : public EngineService {
 public:
  ServiceOrder order() const override { return ServiceOrder::Audio; }
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  // The clip of a name from the sounds folder (data/sounds/<name>.wav) or of a
  // path with a '/', loaded once and shared; null (logged once) when missing.
  // Names with ".." are refused.
  AudioClipPtr Clip(const std::string& nameOrPath);
  static std::string SoundsFolder();

  // -1 when nothing could be played.
  virtual int Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  virtual bool hasDevice() const = 0;

 protected:
  virtual void ListenerVolumeChanged() {}

 private:
  float listenerVolume_ = 1.0f;
  std::map<std::string, AudioClipPtr> clips_;
};

}  // namespace eng
