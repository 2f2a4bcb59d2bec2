/*
 * Reads a whole WAV file into memory, has SDL decode it once to check it and measure it, then
 * keeps the original bytes and drops the decoded samples.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("audio: cannot open sound '" + path + "'");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // This reads from bytes without copying, so the vector may be moved into the clip only after
  // decoding has finished.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec format;
  Uint8* pcm = nullptr;
  Uint32 length = 0;
  // Decoding needs no audio device; it checks the file and gives the length.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &pcm, &length)) {
    Log::Error("audio: '" + path + "' is not a readable WAV file: " + SDL_GetError());
    return nullptr;
  }
  SDL_FreeWAV(pcm);
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->bytes_ = std::move(bytes);
  clip->frequency_ = format.freq;
  clip->channels_ = format.channels;
  // 16-bit stereo at 44100 Hz makes 44100 × 2 × 2 = 176400 bytes a second, so 88200 decoded bytes
  // last 0.5 s.
  double bytesPerSecond = static_cast<double>(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
  clip->lengthSeconds_ = bytesPerSecond > 0 ? length / bytesPerSecond : 0.0;
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  clip->name_ = base.substr(0, base.rfind('.'));
  return clip;
}

}  // namespace eng
