/*
 * Plays clips on SDL2_mixer channels and gives out handles that pair a channel with its
 * generation. Play gets the converted chunk from a cache, takes a free channel and moves its
 * generation on, so handles to that channel's earlier sounds stop matching. Stop, IsPlaying and
 * SetVoiceVolume go through ChannelOf, which turns those handles away. Once Shutdown has cleared
 * open_, Play returns -1 and the other calls find no channel.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/NullAudio.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a kick sounds with its frame.
constexpr int kChunkFrames = 1024;
}  // namespace

std::unique_ptr<Audio> MixerAudio::Open(const Time& time) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return std::make_unique<NullAudio>(time);
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
    Log::Warning(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silent");
    // Balances the SDL_InitSubSystem above, which succeeded even though the mixer did not open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudio>(time);
  }
  Mix_AllocateChannels(kVoices);
  std::unique_ptr<MixerAudio> a(new MixerAudio());
  a->open_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("audio: playing through '") + (driver ? driver : "?") + "'");
  return a;
}

MixerAudio::~MixerAudio() { Shutdown(); }

void MixerAudio::Shutdown() {
  if (!open_) return;
  // Channels read from the chunks while they sound, so all are halted before any chunk is freed,
  // and the mixer closes last.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* MixerAudio::ChunkFor(const AudioClipPtr& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    // The key is a bare address, so a hit counts only while the weak pointer still leads to this
    // very clip.
    if (it->second.clip.lock() == clip) return it->second.chunk;
    // A clip that died left its address to this one.
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  const auto& bytes = clip->fileBytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Error("audio: cannot convert '" + clip->name() + "' for the device: " + Mix_GetError());
    return nullptr;
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int MixerAudio::ChannelOf(int voice) const {
  // After Shutdown the mixer's channels are gone; old handles just miss.
  if (voice < 0 || !open_) return -1;
  int ch = VoiceHandle::Slot(voice);
  // A handle made at generation 5 misses once the channel's next Play has moved it to 6.
  if (ch >= kVoices || generation_[static_cast<size_t>(ch)] != VoiceHandle::Generation(voice)) return -1;
  return ch;
}

void MixerAudio::ApplyVolume(int channel) {
  float v = volume_[static_cast<size_t>(channel)] * listenerVolume();
  // Adding 0.5 rounds to the nearest step of 128: 0.7 × 0.9 gives 80.64, which becomes 81.
  Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

int MixerAudio::Play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!open_ || !clip) return -1;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return -1;
  // The first -1 asks for any free channel; as the loop count, -1 repeats endlessly and 0 plays
  // once.
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kVoices) {
    if (!fullLogged_) {
      Log::Warning("audio: all " + std::to_string(kVoices) + " voices busy; '" + clip->name() + "' skipped");
      fullLogged_ = true;
    }
    return -1;
  }
  auto c = static_cast<size_t>(ch);
  generation_[c] = (generation_[c] + 1) & VoiceHandle::kGenerationMask;
  volume_[c] = Mathf::Clamp01(volume);
  // A mixer channel keeps its last volume, so each new sound has to set its own.
  ApplyVolume(ch);
  return VoiceHandle::Make(ch, generation_[c]);
}

void MixerAudio::Stop(int voice) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudio::IsPlaying(int voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::SetVoiceVolume(int voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  volume_[static_cast<size_t>(ch)] = Mathf::Clamp01(volume);
  ApplyVolume(ch);
}

void MixerAudio::ListenerVolumeChanged() {
  if (!open_) return;
  for (int ch = 0; ch < kVoices; ++ch) ApplyVolume(ch);
}

}  // namespace eng
