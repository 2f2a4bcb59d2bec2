#pragma once
// Silent audio for headless runs and machines without a sound device. A voice
// plays for its clip's length of unscaled engine time (forever when looping),
// as it would with sound. Room for as many voices at once as the mixer has is
// made up front, so a whistle sounding over a crowd of voices allocates
// nothing in play.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace eng {

class NullAudio final : public Audio {
 public:
  explicit NullAudio(const Time& time);
  int Play(const AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVoiceVolume(int /*voice*/, float /*volume*/) override {}
  bool hasDevice() const override { return false; }

 private:
  struct Voice {
    double endTime = 0;
    unsigned generation = 0;
    bool loop = false;
    bool stopped = true;
  };
  const Voice* Find(int handle) const;
  bool Sounding(const Voice& v) const;

  const Time& time_;
  std::vector<Voice> voices_;
};

}  // namespace eng
