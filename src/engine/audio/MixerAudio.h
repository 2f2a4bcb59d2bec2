#pragma once
// Sound through SDL2_mixer: 32 voices mixed at 44.1 kHz stereo. Clips are
// converted for the device on first play and kept while they live.
//
// Open() returns a MixerAudio when a device opens, otherwise a NullAudio after
// one log line, so callers never need to care whether sound is there.

#include <array>
#include <map>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

// SDL_mixer's sample type, kept out of this header so the game never sees SDL.
struct Mix_Chunk;

namespace eng {

class MixerAudio final : public Audio {
 public:
  static constexpr int kVoices = 32;

  static std::unique_ptr<Audio> Open(const Time& time);
  ~MixerAudio() override;

  int Play(const AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVoiceVolume(int voice, float volume) override;
  bool hasDevice() const override { return true; }
  void Shutdown() override;

 protected:
  void ListenerVolumeChanged() override;

 private:
  MixerAudio() = default;
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  int ChannelOf(int voice) const;
  void ApplyVolume(int channel);

  struct Cached {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<const AudioClip*, Cached> chunks_;
  std::array<unsigned, kVoices> generation_{};
  std::array<float, kVoices> volume_{};
  bool open_ = false;
  bool fullLogged_ = false;
};

}  // namespace eng
