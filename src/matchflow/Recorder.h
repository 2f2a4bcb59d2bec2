#pragma once
// The per-object recorder of the instant replay, on every player, keeper,
// official and the ball (each with a rigid body). When its object starts it
// adds itself to the scene's `Replayer`, so a substitute's copy registers by
// itself; the squad rules read it only to take a leaving player's recorder
// off that list.
//
// A sample is the object's world position, the world rotation of `Rotati`,
// and the animation on layer 0 of `animsyon`: the first clip of the current
// state with its normalised time, or, during a crossfade, "" with the
// "speed" parameter. The window keeps the latest `max_frame` (320) samples,
// oldest first, in a ring allocated once when the object starts: a sample
// allocates nothing (the animator's clip names are stored once each, in a
// small table filled when the object starts). An
// object without an animator records "" and 0.
//
// The `Replayer` decides when samples are taken and played (one of each per
// physics step, see there); the recorder only takes, applies and restores
// them. The rigid body's velocity is kept for the latest sample only
// (`Velc`): a restore returns to the last moment, never to an older one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Replayer;

namespace eng {
class Rigidbody;
}

class Recorder : public eng::Component {
 public:
  ENG_COMPONENT(Recorder)

  static constexpr int kWindow = 320;  // physics steps: 6.4 s at the 0.02 s step

  eng::Ref<Replayer> re;                // the scene's replay director, found at start
  eng::Ref<eng::Animator> animsyon;     // the object's animator; empty for the ball
  eng::Ref<eng::GameObject> Rotati;     // the part whose world rotation is recorded (the model that turns)
  int max_frame = kWindow;              // window size; set to 320 at start whatever was authored
  int index = 0;                        // next sample to play back
  bool dungGame = false;                // a playback this recorder ends also stills the game
  std::string tenAnim;                  // clip name of the latest sample
  eng::Vector3 Velc{};                  // the rigid body's velocity at the latest sample

  void Fields(eng::FieldVisitor& v) override;  // out of line: `Replayer` includes this header

  void Start() override;

  // Takes one sample now.
  void GhiLaiFrame();
  // Puts the object where a sample says: position, rotation, and the clip
  // (played at `value`) or, for a "" clip, the "speed" parameter only.
  void ReplayFramee(eng::Vector3 position, eng::Quaternion rotation, const std::string& clip, float value);
  // Empties the window.
  void XoaFrame();
  // Back to the latest sample with its velocity; nothing at all without one.
  void SetFinalFrame();

  // The window, oldest first.
  struct Sample {
    eng::Vector3 position;     // vitri
    eng::Quaternion rotation;  // Rotat
    const std::string* clip;   // Anim ("" during a crossfade)
    float value;               // FramTT: normalised time, or "speed" in a crossfade
  };
  int sampleCount() const { return count_; }
  Sample sample(int k) const;
  // Plays sample `index` and moves on; false (and nothing applied) when the
  // window is played out.
  bool PlayNext();
  bool playedOut() const { return index >= count_; }

 private:
  struct Stored {
    eng::Vector3 position;
    eng::Quaternion rotation;
    std::uint16_t clip;
    float value;
  };
  void Bind();
  std::uint16_t ClipIndex(const std::string& name);
  void KnowClipNames();
  const Stored& At(int k) const { return ring_[static_cast<size_t>((head_ + k) % static_cast<int>(ring_.size()))]; }

  std::vector<Stored> ring_;
  int head_ = 0;   // oldest sample
  int count_ = 0;
  std::vector<std::string> clips_{""};  // every clip name seen, "" first
  size_t lastClip_ = 0;                 // the index ClipIndex found last
  const eng::AnimatorController* namesFrom_ = nullptr;  // whose clip names clips_ holds
  // The latest sample's clip: the controller's own name string (the
  // controller kept, so that string stays its own) and its index in clips_.
  struct LatestClip {
    eng::ControllerPtr from;
    const std::string* name = nullptr;
    std::uint16_t clip = 0;
  };
  LatestClip latest_;
  eng::Ref<eng::Rigidbody> body_;
};
