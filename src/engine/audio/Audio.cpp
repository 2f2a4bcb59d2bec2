/*
 * Holds what the audio outputs share: the listener volume, clamped and stored before
 * ListenerVolumeChanged runs so that an override reads the new value, and the clip cache.
 */
#include "engine/audio/Audio.h"


#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {

void Audio::SetListenerVolume(float volume) {
  listenerVolume_ = Mathf::Clamp01(volume);
  ListenerVolumeChanged();
}

std::string Audio::SoundsFolder() {
  return DataFolder() + "/sounds";
}

AudioClipPtr Audio::Clip(const std::string& nameOrPath) {
  // The key is the string as given, so a bare name and the full path of one file give two clips.
  auto it = clips_.find(nameOrPath);
  if (it != clips_.end()) return it->second;
  AudioClipPtr clip;
  if (nameOrPath.empty() || nameOrPath.find("..") != std::string::npos) {
    Log::Error("audio: refused sound name '" + nameOrPath + "'");
  } else if (nameOrPath.find('/') != std::string::npos) {
    clip = AudioClip::Load(nameOrPath);
  } else {
    clip = AudioClip::Load(SoundsFolder() + "/" + nameOrPath + ".wav");
  }
  // A miss is remembered too, so a missing file logs once, not every kick.
  clips_[nameOrPath] = clip;
  return clip;
}

}  // namespace eng
