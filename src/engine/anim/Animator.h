#pragma once
// Plays an AnimatorController on the transforms below its object.
//
// Controller
// - SetController assigns or replaces it. Assigning the controller already
//   held changes nothing: state, time and parameters run on. Any other
//   controller starts in its entry state with its default parameters.
// - Null (or a file that failed to load) leaves every transform this animator
//   drove at its rest pose: the local pose it had before the animator first
//   drove it. Queries then read "" and 0.
// - Clip paths are resolved to transforms once per assignment, at the first
//   sampling after it; a path with no transform is logged once and skipped.
//   Children added later are picked up at the next assignment only.
// - A clone made by Instantiate gets the template's controller and starts in
//   its entry state with default parameters.
//
// Time and sampling
// - Sampled once a frame after Update and the routines, before LateUpdate, so
//   LateUpdate reads this frame's pose. Time advances by the scaled frame time:
//   time scale 0 freezes it and the transitions, yet a state played meanwhile
//   still shows its pose.
//   A disabled animator, or one on an inactive object, neither advances nor
//   samples.
// - Only channels that some clip of the controller drives are written, every
//   frame; a state whose clips leave such a channel out shows its rest value
//   there. Channels no clip drives are left to game code.
// - Normalised time = seconds in the state × state speed / clip length. It
//   keeps counting past 1 for looping and non-looping clips alike, so its
//   integer part is the number of completed passes; a looping clip shows the
//   fraction, a non-looping one holds its last pose.
//
// States and transitions
// - Play(state) switches at once and from the start, unless that state is
//   already current, which keeps running from where it is (also while a
//   crossfade leads into it). Play(state, normalizedTime) always jumps there.
//   Both cut any crossfade. Queries reflect a request at once: after Play("x")
//   the current state is "x".
// - Transitions are checked once a frame after time advances: the any-state
//   transitions first (never to the current state), then the current state's,
//   each list in file order. The first whose exit time has been reached (when
//   it has one) and whose conditions all hold starts. An exit time below 1 on
//   a looping state recurs each loop, when the time passes it; otherwise it
//   holds once reached.
// - A crossfade blends from the previous state (still playing) to the new
//   one, which is the current state from the start of the fade. During a fade
//   only any-state transitions may interrupt; the new fade starts from the pose
//   shown at that moment.
//
// Headless
// - While the renderer draws nothing (Engine::nothingDrawn), a channel whose
//   transform's subtree holds only components that draw (mesh renderers,
//   text meshes, DrawnMarker) is neither sampled nor written: nothing could
//   see it. An empty object (only its Transform, no children) counts as a
//   marker that game code reads, and keeps the parts above it posed. The
//   choice is made again whenever components come or go or objects move
//   between parents, so a volume put under a bone is posed from then on.
//
// Events and faults
// - Each pass through a clip fires each of its events once, in the frame
//   whose advance takes the state's time from t0 to t1 with t0 < time <= t1
//   (an event at 1.0 fires as its pass ends, never on entering the state;
//   one at the time a state is entered or jumped to fires in the first
//   advance), in time order, to the components of this object implementing
//   AnimationEventReceiver (see there). Both states of a crossfade fire
//   theirs (a fade from an interrupted pose has only the new one); a blend
//   state fires those of its heaviest clip. A jump starts a new pass from the
//   time jumped to, so a state replayed by repeated jumps may fire again.
// - Unknown parameter or state names and values of the wrong type (or not
//   finite) are logged once per animator and name, and ignored.

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

// A parameter name that an animator looks up in its controller once, and again
// only when it plays another controller. Game code that sets a parameter every
// frame keeps one per name and passes it instead of the name; it behaves as
// the name does (unknown names and wrong types are logged the same way).
class AnimatorParameterId {
 public:
  explicit AnimatorParameterId(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }

 private:
  friend class Animator;
  std::string name_;
  // The controller the index was found in; held, so that it cannot be freed
  // and another one take its address while the index is kept.
  mutable ControllerPtr controller_;
  // Its index there when it is a float (a bool), else -1.
  mutable int floatAt_ = -1, boolAt_ = -1;
};

class Animator : public Component {
 public:
  ENG_COMPONENT(Animator)

  void SetController(ControllerPtr controller);
  // Through the engine's AnimationLibrary (file relative to the data folder).
  void SetController(std::string_view file);
  const ControllerPtr& controller() const { return controller_; }

  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  // Set every frame by game code, mostly to the value already held: the
  // resolved case costs a few compares.
  void SetFloat(const AnimatorParameterId& id, float value) {
    if (id.controller_ == controller_ && id.floatAt_ >= 0) {
      const float held = params_[id.floatAt_];
      // The very bits held (finite, as every value stored): nothing changes.
      if (std::bit_cast<std::uint32_t>(held) == std::bit_cast<std::uint32_t>(value)) return;
      if (std::isfinite(value)) {
        Store(id.floatAt_, value);
        return;
      }
    }
    SetFloatAt(Parameter(id, ParameterType::Float, "SetFloat"), id.name_, value);
  }
  void SetBool(const AnimatorParameterId& id, bool value) {
    if (id.controller_ == controller_ && id.boolAt_ >= 0)
      Store(id.boolAt_, value ? 1.0f : 0.0f);
    else
      SetBoolAt(Parameter(id, ParameterType::Bool, "SetBool"), value);
  }
  // 0 / false for an unknown name.
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  void Play(std::string_view state);
  void Play(std::string_view state, float normalizedTime);

  bool IsInTransition() const { return fading_; }
  // The current state (the destination during a crossfade); "" without one.
  const std::string& currentStateName() const;
  // The first clip the current state plays (for a blend state, its first
  // listed motion); "" without a state.
  const std::string& currentClipName() const;
  float normalizedTime() const { return current_ >= 0 ? static_cast<float>(time_) : 0.0f; }
  float currentStateSpeed() const;

  // The animation system's frame step.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void CopyFrom(const Component& src, const Remap& m) override;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
  };
  struct RestEntry {
    Ref<Transform> transform;
    Pose pose;
    std::uint8_t channels = 0;  // channels an animator has driven since captured
  };
  struct Blend {
    int a = 0, b = 0;  // motion indices
    float w = 0.0f;    // weight of b
  };
  // What a state shows when its motions hold one pose whatever the time (one
  // key a channel): the state, the motions and the weight's bits. state -1:
  // not such a pose.
  struct HeldKey {
    int state = -1;
    int a = 0, b = 0;
    std::uint32_t w = 0;
    bool operator==(const HeldKey&) const = default;
  };
  // Of a transition: the parameter of the condition that last failed and its
  // version then. While that version stands the condition fails again, so the
  // transition cannot start. param -1: none known.
  struct Witness {
    int param = -1;
    std::uint64_t version = 0;
  };

  // Advance's every step, for any frame.
  void AdvanceFully(float dt);
  void Bind();
  Transform* Resolve(const std::string& path) const;
  void Jump(int state, double normalizedTime);
  // A state's blend is taken once an advance (parameters do not change during
  // one) and handed to what needs it.
  Blend BlendOf(int state) const;
  double Rate(int state, const Blend& b) const;
  void CollectEvents(int state, const Blend& b, double t0, double t1, bool freshPass);
  // Whether a transition started.
  bool CheckTransitions(double t0, double t1);
  bool Fires(const AnimatorTransition& tr, Witness& w, double t0, double t1);
  void StartTransition(const AnimatorTransition& tr);
  // Only the written paths of dst are made (every other entry keeps the rest
  // pose; see DecidePosing).
  void SampleState(int state, const Blend& b, double normalizedTime, std::vector<Pose>& dst);
  void RestAtWritten(std::vector<Pose>& dst) const;
  HeldKey HeldKeyOf(int state, const Blend& b) const;
  // Whether motions m and m + 1 of a state write the same bits everywhere.
  bool SamePose(int state, int m);
  // Motion `motion` of state `state`.
  void SampleMotion(int state, int motion, double normalizedTime, std::vector<Pose>& dst) const;
  // poseKept: out_ is what the last Write wrote, so a transform nobody has
  // set since (its version as Write left it) already shows it.
  void Write(bool poseKept);
  // Which paths are posed this frame (see Headless above), and whether what
  // was decided still holds.
  void DecidePosing();
  bool PosingStands() const;
  void DispatchEvents();
  // -1 (and a log line once per name) when unknown or of the other type.
  int Parameter(std::string_view name, ParameterType type, const char* op) const;
  int Parameter(const AnimatorParameterId& id, ParameterType type, const char* op) const;
  // Parameter -1 does nothing.
  void SetFloatAt(int parameter, std::string_view name, float value);
  void SetBoolAt(int parameter, bool value) {
    if (parameter >= 0) Store(parameter, value ? 1.0f : 0.0f);
  }
  // Every parameter write goes through here. A parameter keeps its version
  // while its bits stay (game code sets most of them every frame to what they
  // were), so what was worked out from it still holds.
  void Store(int parameter, float value) {
    float& slot = params_[parameter];
    if (std::bit_cast<std::uint32_t>(slot) == std::bit_cast<std::uint32_t>(value)) return;
    slot = value;
    paramVersions_[parameter] = ++paramsVersion_;
  }
  void WarnOnce(const std::string& key, const std::string& message) const;

  ControllerPtr controller_;
  std::vector<float> params_;
  // Per parameter, the value of paramsVersion_ when its bits last changed;
  // paramsVersion_ counts every change of any parameter.
  std::vector<std::uint64_t> paramVersions_;
  std::uint64_t paramsVersion_ = 0;
  int current_ = -1;
  double time_ = 0.0;  // normalised
  bool freshPass_ = true;  // no time has passed since the state was entered or jumped to
  bool fading_ = false;
  int source_ = -1;    // fading-out state; -1 while fading from a frozen pose
  double sourceTime_ = 0.0;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;

  bool bound_ = false;
  std::vector<RestEntry> rest_;
  std::vector<int> binding_;  // per controller path: index into rest_, or -1
  std::vector<std::uint8_t> restUsed_;  // Bind's: which of rest_ the controller drives
  std::vector<Pose> restPose_, cur_, src_, scratch_, out_;
  std::vector<std::uint8_t> posed_;  // per controller path: sampled and written
  // Decided with posed_: per motion of the controller (numbered state by state
  // from stateMotions_[state]), the range in sampledTracks_ of its clip's
  // tracks whose target is posed, in track order; and the paths written.
  std::vector<std::uint32_t> stateMotions_;
  std::vector<std::uint32_t> motionTracks_;
  std::vector<std::uint32_t> sampledTracks_;
  std::vector<std::uint32_t> writtenPaths_;
  // Per writtenPaths_ entry: its transform, null when gone (a plain pointer,
  // good while the scene's structure version is posingStamp_: a transform
  // freed changes it, and the posing is then decided again before the next
  // Write), and its local version as Write left it.
  struct Written {
    Transform* transform = nullptr;
    std::uint64_t version = 0;
  };
  std::vector<Written> written_;
  std::vector<std::uint8_t> writtenChannels_;  // per writtenPaths_ entry: the channels a clip drives there
  // Per motion (numbered as for motionTracks_): every track it samples has at
  // most one key a channel, so its pose does not depend on time; and whether
  // it shows the same bits as the next motion of its state.
  std::vector<std::uint8_t> motionHeld_;
  std::vector<std::uint8_t> sameAsNext_;
  // The held pose out_ shows, unless state -1. Headless, players and
  // formations mostly hold poses: sampling it again gives the same bits.
  HeldKey held_;
  // Likewise the held poses cur_ and src_ show during a crossfade.
  HeldKey curHeld_, srcHeld_;
  // The current state's blend and rate, kept while the state and its blend
  // parameter's version stay (a state without one keeps them while it runs).
  struct Calm {
    int state = -1;  // -1: nothing kept
    int blendParameter = -1;  // the state's
    std::uint64_t blendVersion = 0;
    Blend blend;
    double rate = 0.0;
    bool eventful = false;  // the clip whose events the blend fires has some
  };
  Calm calm_;
  // A state whose transitions, none of them waiting for an exit time, found
  // nothing to start: with the same state and parameters, outside a
  // crossfade, they find nothing again. quietState_ -1: none.
  int quietState_ = -1;
  std::uint64_t quietVersion_ = 0;
  // Per state: neither its transitions nor the any-state ones have an exit time.
  std::vector<std::uint8_t> untimed_;
  // Per transition: the any-state ones first, then state by state from
  // transitionsAt_[state].
  std::vector<Witness> witnesses_;
  std::vector<std::uint32_t> transitionsAt_;
  bool posingKnown_ = false;
  bool posingDrawn_ = false;          // the scene was drawn when it was decided
  std::uint64_t posingStamp_ = 0;     // the scene's structure version then
  std::vector<const AnimationEvent*> pendingEvents_;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
