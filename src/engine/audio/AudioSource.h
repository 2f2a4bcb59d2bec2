#pragma once
// A sound on an object: `clip` played at `volume` (0..1, × the listener
// volume), once or looping. Play restarts the sound; disabling or destroying
// the component stops it. With no Audio service (or no clip) Play does
// nothing and isPlaying stays false.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class Audio;

class AudioSource : public Component {
 public:
  ENG_COMPONENT(AudioSource)

  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(clip, volume, loop);
  }

  void Play();
  void Stop();
  bool isPlaying() const;
  // Sets `volume` and the sound already playing.
  void SetVolume(float v);

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  Audio* service() const;
  int voice_ = -1;
};

}  // namespace eng
