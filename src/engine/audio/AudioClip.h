#pragma once
// A sound loaded from a WAV file: the file's bytes (the mixer converts them
// for its device when first played) and the length in seconds. Clips are
// immutable and shared; load each once through Audio::Clip.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // Null, with a log line naming the path, when the file is missing or is not
  // a WAV that SDL can read.
  static std::shared_ptr<const AudioClip> Load(const std::string& path);

  const std::string& name() const { return name_; }
  double lengthSeconds() const { return lengthSeconds_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::vector<std::uint8_t>& fileBytes() const { return bytes_; }

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<std::uint8_t> bytes_;
  double lengthSeconds_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
