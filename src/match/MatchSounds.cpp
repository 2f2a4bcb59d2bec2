/*
 * Resolves a sound to its source afresh on each call, keeping no pointer.
 */
#include "match/MatchSounds.h"

#include "common/PitchFrame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

void MatchSounds::Play(eng::Scene& scene, Sound sound) {
  eng::GameObject* holder = scene.FindWithTag(MatchTags::kAudio);
  if (holder) holder = holder->child(sound.child);
  // {3, 0} goes down to child 0 of child 3; {1, -1} stays on child 1.
  if (holder && sound.sub >= 0) holder = holder->child(sound.sub);
  if (auto* source = holder ? holder->GetComponent<eng::AudioSource>() : nullptr) source->Play();
}
