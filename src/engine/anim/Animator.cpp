#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
const std::string kNone;

// True when nothing in the subtree of `g` does anything besides drawing. An
// object with nothing but its Transform and no children is a marker that game
// code reads (a formation spot, an arrow's tip), so it counts as used.
bool OnlyDraws(const GameObject& g) {
  bool holds = false;
  for (const auto& c : g.components()) {
    if (c.get() == g.transform()) continue;
    if (!c->onlyDraws()) return false;
    holds = true;
  }
  if (!holds && g.children().empty()) return false;
  for (const GameObject* child : g.children())
    if (!OnlyDraws(*child)) return false;
  return true;
}

// Whether game code set one of an animator's written parts since Write left
// it (Write's list of parts and versions).
template <class Written>
[[gnu::always_inline]] inline bool AnySetSince(const std::vector<Written>& written) {
  for (const Written& w : written)
    if (w.transform && w.transform->localVersion() != w.version) return true;
  return false;
}

bool Holds(const TransitionCondition& c, float value) {
  switch (c.mode) {
    case ConditionMode::Greater: return value > c.threshold;
    case ConditionMode::Less: return value < c.threshold;
    case ConditionMode::True: return value != 0.0f;
    case ConditionMode::False: return value == 0.0f;
  }
  return false;
}
}  // namespace

// --- controller and binding -------------------------------------------------

void Animator::SetController(ControllerPtr controller) {
  if (controller == controller_) return;
  controller_ = std::move(controller);
  bound_ = false;
  fading_ = false;
  source_ = -1;
  params_.clear();
  if (controller_) {
    for (const AnimatorParameter& p : controller_->parameters) params_.push_back(p.defaultValue);
    current_ = controller_->entryState;
  } else {
    current_ = -1;
  }
  // New values: nothing worked out from the old ones holds.
  paramVersions_.assign(params_.size(), ++paramsVersion_);
  time_ = 0.0;
  freshPass_ = true;
  calm_.state = -1;
  quietState_ = -1;
}

void Animator::SetController(std::string_view file) {
  SetController(AnimationLibrary::Of(engine()).Controller(file));
}

void Animator::CopyFrom(const Component& src, const Remap& /*m*/) {
  SetController(static_cast<const Animator&>(src).controller_);
}

void Animator::OnEnable() { scene().System<AnimationSystem>().Add(this); }

void Animator::OnDisable() {
  if (AnimationSystem* s = scene().FindSystem<AnimationSystem>()) s->Remove(this);
}

Transform* Animator::Resolve(const std::string& path) const {
  GameObject* g = gameObject();
  if (path.empty()) return g->transform();
  std::string_view rest = path;
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    GameObject* next = nullptr;
    for (GameObject* c : g->children())
      if (c->name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    g = next;
    if (slash == std::string_view::npos) return g->transform();
    rest = rest.substr(slash + 1);
  }
}

void Animator::Bind() {
  bound_ = true;
  binding_.clear();
  calm_.state = -1;
  quietState_ = -1;
  untimed_.clear();
  transitionsAt_.clear();
  std::size_t transitions = 0;
  if (controller_) {
    bool anyTimed = false;
    for (const AnimatorTransition& tr : controller_->anyStateTransitions) anyTimed |= tr.hasExitTime;
    transitions = controller_->anyStateTransitions.size();
    for (const AnimatorState& st : controller_->states) {
      bool timed = anyTimed;
      for (const AnimatorTransition& tr : st.transitions) timed |= tr.hasExitTime;
      untimed_.push_back(!timed);
      transitionsAt_.push_back(static_cast<std::uint32_t>(transitions));
      transitions += st.transitions.size();
    }
  }
  witnesses_.assign(transitions, Witness{});
  // Controllers are swapped in play (formations): the lists keep their capacity.
  std::vector<std::uint8_t>& used = restUsed_;
  used.assign(rest_.size(), 0);
  const std::size_t paths = controller_ ? controller_->paths.size() : 0;
  for (std::size_t i = 0; i < paths; ++i) {
    const AnimatedPath& p = controller_->paths[i];
    Transform* t = Resolve(p.path);
    if (!t) {
      WarnOnce("path " + controller_->file + " " + p.path,
               "anim: animator on '" + gameObject()->name + "': " + controller_->file + " animates \"" + p.path +
                   "\", which is not below it; skipped");
      binding_.push_back(-1);
      continue;
    }
    std::size_t r = 0;
    while (r < rest_.size() && rest_[r].transform.get() != t) ++r;
    if (r == rest_.size()) {
      rest_.push_back({Ref<Transform>(t), {t->localPosition(), t->localRotation(), t->localScale()}, 0});
      used.push_back(0);
    }
    rest_[r].channels |= p.channels;
    used[r] = 1;
    binding_.push_back(static_cast<int>(r));
  }

  // Whatever the previous controller drove and this one does not goes back to rest.
  for (std::size_t r = 0; r < rest_.size(); ++r) {
    if (used[r] || rest_[r].channels == 0) continue;
    if (Transform* t = rest_[r].transform.get()) {
      if (rest_[r].channels & kChannelPosition) t->SetLocalPosition(rest_[r].pose.position);
      if (rest_[r].channels & kChannelRotation) t->SetLocalRotation(rest_[r].pose.rotation);
      if (rest_[r].channels & kChannelScale) t->SetLocalScale(rest_[r].pose.scale);
    }
    rest_[r].channels = 0;
  }

  restPose_.assign(paths, Pose{});
  out_.assign(paths, Pose{});
  for (std::size_t i = 0; i < paths; ++i) {
    if (binding_[i] < 0) continue;
    const RestEntry& e = rest_[binding_[i]];
    restPose_[i] = e.pose;
    if (Transform* t = e.transform.get()) out_[i] = {t->localPosition(), t->localRotation(), t->localScale()};
  }
  cur_ = restPose_;
  src_ = restPose_;
  scratch_ = restPose_;
  curHeld_ = {};
  srcHeld_ = {};
  posingKnown_ = false;
}

void Animator::DecidePosing() {
  const bool drawn = !engine().nothingDrawn();
  const std::uint64_t stamp = scene().structureVersion();
  if (posingKnown_ && drawn == posingDrawn_ && stamp == posingStamp_) return;
  posingKnown_ = true;
  posingDrawn_ = drawn;
  posingStamp_ = stamp;
  posed_.assign(binding_.size(), 1);
  if (!drawn) {
    for (std::size_t i = 0; i < binding_.size(); ++i) {
      const Transform* t = binding_[i] < 0 ? nullptr : rest_[binding_[i]].transform.get();
      if (t && OnlyDraws(*t->gameObject())) posed_[i] = 0;
    }
  }
  // Lists of what is sampled and written, so that a frame walks no track or
  // path it skips (headless, most of a player's are drawn-only limbs).
  stateMotions_.clear();
  motionTracks_.clear();
  sampledTracks_.clear();
  writtenPaths_.clear();
  written_.clear();
  writtenChannels_.clear();
  if (controller_) {
    for (const AnimatorState& st : controller_->states) {
      stateMotions_.push_back(static_cast<std::uint32_t>(motionTracks_.size()));
      for (const StateMotion& m : st.motions) {
        motionTracks_.push_back(static_cast<std::uint32_t>(sampledTracks_.size()));
        for (std::size_t k = 0; k < m.trackTargets.size(); ++k)
          if (posed_[m.trackTargets[k]]) sampledTracks_.push_back(static_cast<std::uint32_t>(k));
      }
    }
  }
  motionTracks_.push_back(static_cast<std::uint32_t>(sampledTracks_.size()));
  for (std::size_t i = 0; i < binding_.size(); ++i)
    if (binding_[i] >= 0 && posed_[i]) {
      writtenPaths_.push_back(static_cast<std::uint32_t>(i));
      written_.push_back({rest_[binding_[i]].transform.get(), ~std::uint64_t{0}});
      writtenChannels_.push_back(controller_->paths[i].channels);
    }
  // Which motions hold one pose whatever the time, and which show the same
  // bits as the next motion of their state.
  held_ = {};
  curHeld_ = {};
  srcHeld_ = {};
  // Sampling and blending touch only the written paths: every other entry of
  // the pose lists shows the rest pose from here on (as a frozen pose of an
  // interrupted fade reads it, should its path be posed later).
  for (std::size_t i = 0, k = 0; i < binding_.size(); ++i) {
    if (k < writtenPaths_.size() && writtenPaths_[k] == i) {
      ++k;
      continue;
    }
    cur_[i] = src_[i] = scratch_[i] = out_[i] = restPose_[i];
  }
  motionHeld_.clear();
  sameAsNext_.clear();
  if (!controller_) return;
  for (const AnimatorState& st : controller_->states)
    for (const StateMotion& m : st.motions) {
      const std::uint32_t at = static_cast<std::uint32_t>(motionHeld_.size());
      bool held = true;
      for (std::uint32_t j = motionTracks_[at]; j < motionTracks_[at + 1]; ++j) {
        const ClipTrack& t = m.clip->tracks[sampledTracks_[j]];
        if (t.position.size() > 1 || t.rotation.size() > 1 || t.scale.size() > 1) held = false;
      }
      motionHeld_.push_back(held);
    }
  for (std::size_t s = 0; s < controller_->states.size(); ++s) {
    const int motions = static_cast<int>(controller_->states[s].motions.size());
    for (int m = 0; m < motions; ++m) sameAsNext_.push_back(m + 1 < motions && SamePose(static_cast<int>(s), m));
  }
}

// --- parameters ---------------------------------------------------------------

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning(message);
}

int Animator::Parameter(std::string_view name, ParameterType type, const char* op) const {
  // Called every frame by game code: the happy path builds no strings.
  const int p = controller_ ? controller_->FindParameter(name) : -1;
  if (p >= 0 && controller_->parameters[p].type == type) return p;
  const std::string who = "anim: animator on '" + gameObject()->name + "': ";
  const std::string n(name);
  if (!controller_) {
    WarnOnce("param " + n, who + op + "(\"" + n + "\") without a controller; ignored");
  } else if (p < 0) {
    WarnOnce("param " + n, who + controller_->file + " has no parameter \"" + n + "\"; " + op + " ignored");
  } else {
    WarnOnce("type " + n, who + "parameter \"" + n + "\" of " + controller_->file + " is a " +
                              (type == ParameterType::Float ? "bool" : "float") + "; " + op + " ignored");
  }
  return -1;
}

int Animator::Parameter(const AnimatorParameterId& id, ParameterType type, const char* op) const {
  if (id.controller_ != controller_) {
    id.controller_ = controller_;
    const int at = controller_ ? controller_->FindParameter(id.name_) : -1;
    const bool isFloat = at >= 0 && controller_->parameters[at].type == ParameterType::Float;
    id.floatAt_ = isFloat ? at : -1;
    id.boolAt_ = at >= 0 && !isFloat ? at : -1;
  }
  const int p = type == ParameterType::Float ? id.floatAt_ : id.boolAt_;
  if (p >= 0) return p;
  return Parameter(std::string_view(id.name_), type, op);  // logs
}

void Animator::SetFloatAt(int p, std::string_view name, float value) {
  if (p < 0) return;
  if (!std::isfinite(value)) {
    WarnOnce("nan " + std::string(name), "anim: animator on '" + gameObject()->name + "': SetFloat(\"" +
                                             std::string(name) + "\") with a value that is not finite; ignored");
    return;
  }
  Store(p, value);
}

void Animator::SetFloat(std::string_view name, float value) {
  SetFloatAt(Parameter(name, ParameterType::Float, "SetFloat"), name, value);
}

void Animator::SetBool(std::string_view name, bool value) { SetBoolAt(Parameter(name, ParameterType::Bool, "SetBool"), value); }

float Animator::GetFloat(std::string_view name) const {
  int p = Parameter(name, ParameterType::Float, "GetFloat");
  return p < 0 ? 0.0f : params_[p];
}

bool Animator::GetBool(std::string_view name) const {
  int p = Parameter(name, ParameterType::Bool, "GetBool");
  return p >= 0 && params_[p] != 0.0f;
}

// --- states -------------------------------------------------------------------

void Animator::Jump(int state, double normalizedTime) {
  current_ = state;
  time_ = normalizedTime;
  freshPass_ = true;
  fading_ = false;
  source_ = -1;
}

void Animator::Play(std::string_view state) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    WarnOnce("state " + std::string(state), "anim: animator on '" + gameObject()->name + "': no state \"" +
                                                std::string(state) + "\" to play" +
                                                (controller_ ? " in " + controller_->file : "") + "; ignored");
    return;
  }
  if (s != current_) Jump(s, 0.0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    Play(state);  // logs
    return;
  }
  if (!std::isfinite(normalizedTime)) {
    WarnOnce("time " + std::string(state), "anim: animator on '" + gameObject()->name + "': Play(\"" +
                                               std::string(state) + "\") at a time that is not finite; played from 0");
    normalizedTime = 0.0f;
  }
  Jump(s, std::max(0.0f, normalizedTime));
}

const std::string& Animator::currentStateName() const {
  return current_ >= 0 ? controller_->states[current_].name : kNone;
}

const std::string& Animator::currentClipName() const {
  return current_ >= 0 ? controller_->states[current_].firstClip().name : kNone;
}

float Animator::currentStateSpeed() const { return current_ >= 0 ? controller_->states[current_].speed : 0.0f; }

[[gnu::always_inline]] inline Animator::Blend Animator::BlendOf(int state) const {
  const AnimatorState& s = controller_->states[state];
  Blend b;
  if (s.blendParameter < 0) return b;
  const float v = params_[s.blendParameter];
  const int last = static_cast<int>(s.motions.size()) - 1;
  if (v <= s.motions.front().threshold) return b;
  if (v >= s.motions.back().threshold) {
    b.a = b.b = last;
    return b;
  }
  int i = 0;
  while (i < last - 1 && v >= s.motions[i + 1].threshold) ++i;
  b.a = i;
  b.b = i + 1;
  b.w = (v - s.motions[i].threshold) / (s.motions[i + 1].threshold - s.motions[i].threshold);
  return b;
}

[[gnu::always_inline]] inline double Animator::Rate(int state, const Blend& b) const {
  const AnimatorState& s = controller_->states[state];
  // A blend runs its clips in step, at the weighted length of the pair.
  double length = s.motions[b.a].clip->length * (1.0 - b.w) + s.motions[b.b].clip->length * b.w;
  return s.speed / length;
}

// --- the frame step -------------------------------------------------------------

[[gnu::always_inline]] inline Animator::HeldKey Animator::HeldKeyOf(int state, const Blend& b) const {
  const std::uint32_t at = stateMotions_[state];
  if (!motionHeld_[at + b.a] || (b.w > 0.0f && !motionHeld_[at + b.b])) return {};
  HeldKey k{state, b.a, b.b, std::bit_cast<std::uint32_t>(b.w)};
  // Two motions with the same bits blend to one pose at any weight above 0:
  // x + (x - x) * w is x + 0 for every such w (and a blended rotation is
  // normalised from that same sum).
  if (b.w > 0.0f && b.b == b.a + 1 && sameAsNext_[at + b.a]) k.w = std::bit_cast<std::uint32_t>(1.0f);
  return k;
}


[[gnu::always_inline]] inline bool Animator::PosingStands() const {
  const Scene& scene = gameObject()->scene();
  return posingKnown_ && scene.engine().nothingDrawn() != posingDrawn_ && scene.structureVersion() == posingStamp_;
}

void Animator::Advance(float dt) {
  // The frame of most animators: a held pose, outside a crossfade, in a state
  // whose blend and transitions stand (see AdvanceFully, whose steps these
  // are for that case). Only time moves, and the parts are written again
  // should game code have moved one since.
  if (current_ >= 0 && bound_ && calm_.state == current_ && held_.state == current_ && !fading_ &&
      !calm_.eventful && (calm_.blendParameter < 0 || paramVersions_[calm_.blendParameter] == calm_.blendVersion) &&
      (!(dt > 0.0f) || (quietState_ == current_ && quietVersion_ == paramsVersion_)) && PosingStands() &&
      HeldKeyOf(current_, calm_.blend) == held_) {
    const double t0 = time_;
    time_ += dt * calm_.rate;
    if (time_ > t0) freshPass_ = false;
    if (AnySetSince(written_)) Write(true);
    if (!pendingEvents_.empty()) DispatchEvents();
    return;
  }
  AdvanceFully(dt);
}

void Animator::AdvanceFully(float dt) {
  if (!bound_) Bind();
  if (!controller_) return;

  const int entered = current_;
  const AnimatorState& state = controller_->states[current_];
  const std::uint64_t blendVersion = state.blendParameter >= 0 ? paramVersions_[state.blendParameter] : 0;
  if (calm_.state != current_ || calm_.blendVersion != blendVersion) {
    calm_.state = current_;
    calm_.blendParameter = state.blendParameter;
    calm_.blendVersion = blendVersion;
    calm_.blend = BlendOf(current_);
    calm_.rate = Rate(current_, calm_.blend);
    const StateMotion& fires = state.motions[calm_.blend.w < 0.5f ? calm_.blend.a : calm_.blend.b];
    calm_.eventful = !fires.clip->events.empty();
  }
  const Blend current = calm_.blend;
  const double t0 = time_;
  time_ += dt * calm_.rate;
  if (calm_.eventful) CollectEvents(current_, current, t0, time_, freshPass_);
  if (time_ > t0) freshPass_ = false;
  int faded = -1;
  Blend fading;
  if (fading_) {
    if (source_ >= 0) {
      faded = source_;
      fading = BlendOf(source_);
      const double s0 = sourceTime_;
      sourceTime_ += dt * Rate(source_, fading);
      CollectEvents(source_, fading, s0, sourceTime_, false);
    }
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
      fading_ = false;
      source_ = -1;
    }
  }
  // Frozen time freezes the state machine too; only Play moves it then.
  if (dt > 0.0f && !(quietState_ == current_ && quietVersion_ == paramsVersion_ && !fading_)) {
    const bool fadingThen = fading_;
    if (!CheckTransitions(t0, time_) && !fadingThen && untimed_[entered]) {
      quietState_ = entered;
      quietVersion_ = paramsVersion_;
    }
  }

  // A transition may have changed the states; those it left keep their blends.
  auto blendOf = [&](int state) {
    if (state == entered) return current;
    if (state == faded) return fading;
    return BlendOf(state);
  };
  if (!PosingStands()) DecidePosing();
  const Blend shown = blendOf(current_);
  bool kept = false;
  if (fading_) {
    held_ = {};
    // Either side of the fade may hold a pose: sampled once, kept while held.
    const HeldKey curKey = HeldKeyOf(current_, shown);
    if (curKey.state < 0 || !(curKey == curHeld_)) {
      SampleState(current_, shown, time_, cur_);
      curHeld_ = curKey;
    }
    if (source_ >= 0) {
      const Blend from = blendOf(source_);
      const HeldKey srcKey = HeldKeyOf(source_, from);
      if (srcKey.state < 0 || !(srcKey == srcHeld_)) {
        SampleState(source_, from, sourceTime_, src_);
        srcHeld_ = srcKey;
      }
    }
    const float w = Mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    // Only what is written is blended: other paths and channels are never read.
    for (std::size_t k = 0; k < writtenPaths_.size(); ++k) {
      const std::uint32_t i = writtenPaths_[k];
      const std::uint8_t ch = writtenChannels_[k];
      if (ch & kChannelPosition) out_[i].position = Vector3::Lerp(src_[i].position, cur_[i].position, w);
      if (ch & kChannelRotation) out_[i].rotation = Quaternion::Lerp(src_[i].rotation, cur_[i].rotation, w);
      if (ch & kChannelScale) out_[i].scale = Vector3::Lerp(src_[i].scale, cur_[i].scale, w);
    }
  } else {
    // A held pose already in out_ would be sampled to the same bits again.
    const HeldKey key = HeldKeyOf(current_, shown);
    if (key.state < 0 || !(key == held_)) {
      SampleState(current_, shown, time_, cur_);
      // cur_ is sampled afresh (from the rest pose) before it is read again.
      out_.swap(cur_);
      curHeld_ = {};
      held_ = key;
    } else {
      kept = true;
    }
  }
  // Written every frame all the same: game code may have moved a part since.
  if (!kept || AnySetSince(written_)) Write(kept);
  if (!pendingEvents_.empty()) DispatchEvents();
}

void Animator::CollectEvents(int state, const Blend& b, double t0, double t1, bool freshPass) {
  if (!(t1 > t0)) return;
  const AnimatorState& s = controller_->states[state];
  const AnimationClip& clip = *s.motions[b.w < 0.5f ? b.a : b.b].clip;
  if (clip.events.empty()) return;
  // Pass n holds an event at n + its time (a clip that does not loop has only
  // pass 0). It fires when t0 < n + time <= t1, so an event at 1.0 fires once,
  // as its pass ends; a fresh pass (just entered or jumped to) also fires what
  // sits exactly at its start.
  const double firstPass = clip.loop ? std::max(0.0, std::floor(t0) - 1.0) : 0.0;
  const double lastPass = clip.loop ? std::floor(t1) : 0.0;
  for (double n = firstPass; n <= lastPass; n += 1.0)
    for (const AnimationEvent& e : clip.events) {
      const double at = n + e.normalizedTime;
      if ((at > t0 || (freshPass && at == t0)) && at <= t1) pendingEvents_.push_back(&e);
    }
}

inline bool Animator::Fires(const AnimatorTransition& tr, Witness& w, double t0, double t1) {
  if (tr.hasExitTime) {
    const double e = tr.exitTime;
    const bool loops = controller_->states[current_].firstClip().loop;
    if (loops && e < 1.0) {
      // Crossed e + n (n whole) during this frame's advance.
      if (!(std::floor(t1 - e) > std::floor(t0 - e))) return false;
    } else if (t1 < e) {
      return false;
    }
  }
  // Conditions read parameters only: one that failed on bits still there
  // fails again.
  if (w.param >= 0 && paramVersions_[w.param] == w.version) return false;
  for (const TransitionCondition& c : tr.conditions)
    if (!Holds(c, params_[c.parameter])) {
      w = {c.parameter, paramVersions_[c.parameter]};
      return false;
    }
  w.param = -1;
  return true;
}

bool Animator::CheckTransitions(double t0, double t1) {
  Witness* w = witnesses_.data();
  for (const AnimatorTransition& tr : controller_->anyStateTransitions) {
    if (tr.to != current_ && Fires(tr, *w, t0, t1)) {
      StartTransition(tr);
      return true;
    }
    ++w;
  }
  if (fading_) return false;
  w = witnesses_.data() + transitionsAt_[current_];
  for (const AnimatorTransition& tr : controller_->states[current_].transitions) {
    if (Fires(tr, *w, t0, t1)) {
      StartTransition(tr);
      return true;
    }
    ++w;
  }
  return false;
}

void Animator::StartTransition(const AnimatorTransition& tr) {
  if (tr.duration <= 0.0f) {
    Jump(tr.to, 0.0);
    return;
  }
  if (fading_) {
    // Interrupted fade: continue from what is on screen.
    src_ = out_;
    srcHeld_ = {};
    source_ = -1;
  } else {
    source_ = current_;
    sourceTime_ = time_;
  }
  current_ = tr.to;
  time_ = 0.0;
  freshPass_ = true;
  fading_ = true;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = tr.duration;
}

void Animator::SampleMotion(int state, int motion, double normalizedTime, std::vector<Pose>& dst) const {
  const StateMotion& m = controller_->states[state].motions[motion];
  const AnimationClip& clip = *m.clip;
  const float seconds = clip.SecondsAt(normalizedTime);
  const std::uint32_t at = stateMotions_[state] + static_cast<std::uint32_t>(motion);
  for (std::uint32_t j = motionTracks_[at]; j < motionTracks_[at + 1]; ++j) {
    const std::uint32_t i = sampledTracks_[j];
    const ClipTrack& t = clip.tracks[i];
    Pose& p = dst[m.trackTargets[i]];
    if (!t.position.empty()) p.position = t.SamplePosition(seconds);
    if (!t.rotation.empty()) p.rotation = t.SampleRotation(seconds);
    if (!t.scale.empty()) p.scale = t.SampleScale(seconds);
  }
}

void Animator::RestAtWritten(std::vector<Pose>& dst) const {
  for (const std::uint32_t i : writtenPaths_) dst[i] = restPose_[i];
}

void Animator::SampleState(int state, const Blend& b, double normalizedTime, std::vector<Pose>& dst) {
  RestAtWritten(dst);
  SampleMotion(state, b.a, normalizedTime, dst);
  if (b.w <= 0.0f) return;
  RestAtWritten(scratch_);
  SampleMotion(state, b.b, normalizedTime, scratch_);
  for (std::size_t k = 0; k < writtenPaths_.size(); ++k) {
    const std::uint32_t i = writtenPaths_[k];
    const std::uint8_t ch = writtenChannels_[k];
    if (ch & kChannelPosition) dst[i].position = Vector3::Lerp(dst[i].position, scratch_[i].position, b.w);
    if (ch & kChannelRotation) dst[i].rotation = Quaternion::Lerp(dst[i].rotation, scratch_[i].rotation, b.w);
    if (ch & kChannelScale) dst[i].scale = Vector3::Lerp(dst[i].scale, scratch_[i].scale, b.w);
  }
}

bool Animator::SamePose(int state, int m) {
  const std::uint32_t at = stateMotions_[state] + static_cast<std::uint32_t>(m);
  if (!motionHeld_[at] || !motionHeld_[at + 1]) return false;
  // cur_ and scratch_ are sampled afresh before they are read again.
  RestAtWritten(cur_);
  RestAtWritten(scratch_);
  SampleMotion(state, m, 0.0, cur_);
  SampleMotion(state, m + 1, 0.0, scratch_);
  for (std::size_t k = 0; k < writtenPaths_.size(); ++k) {
    const Pose& a = cur_[writtenPaths_[k]];
    const Pose& b = scratch_[writtenPaths_[k]];
    const std::uint8_t ch = writtenChannels_[k];
    if ((ch & kChannelPosition) && !SameBits(a.position, b.position)) return false;
    if ((ch & kChannelRotation) && !SameBits(a.rotation, b.rotation)) return false;
    if ((ch & kChannelScale) && !SameBits(a.scale, b.scale)) return false;
  }
  return true;
}


void Animator::Write(bool poseKept) {
  for (std::size_t k = 0; k < written_.size(); ++k) {
    Transform* t = written_[k].transform;
    if (!t) continue;
    // Untouched since Write left it equal to this very pose: every compare
    // below would find it so, and nothing would be set.
    if (poseKept && t->localVersion() == written_[k].version) continue;
    const std::uint8_t ch = writtenChannels_[k];
    const Pose& p = out_[writtenPaths_[k]];
    auto equal = [&] {
      return (!(ch & kChannelPosition) || t->localPosition() == p.position) &&
             (!(ch & kChannelRotation) || t->localRotation() == p.rotation) &&
             (!(ch & kChannelScale) || t->localScale() == p.scale);
    };
    // Unchanged values are skipped: each write invalidates the subtree's
    // cached world matrices, and held poses (formations) rarely change.
    bool set = false;
    if ((ch & kChannelPosition) && !(t->localPosition() == p.position)) {
      t->SetLocalPosition(p.position);
      set = true;
    }
    if ((ch & kChannelRotation) && !(t->localRotation() == p.rotation)) {
      t->SetLocalRotation(p.rotation);
      set = true;
    }
    if ((ch & kChannelScale) && !(t->localScale() == p.scale)) {
      t->SetLocalScale(p.scale);
      set = true;
    }
    // A rotation stored normalised may still differ from the pose's: such a
    // part is set again every frame, as before, and never skipped.
    written_[k].version = !set || equal() ? t->localVersion() : ~std::uint64_t{0};
  }
}

void Animator::DispatchEvents() {
  if (pendingEvents_.empty()) return;
  // A handler may replace the controller; its clips (and event names) must
  // outlive the dispatch.
  ControllerPtr keep = controller_;
  std::vector<const AnimationEvent*> events;
  events.swap(pendingEvents_);
  GameObject* go = gameObject();
  for (const AnimationEvent* e : events) {
    // By index: a handler may add components.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      auto* r = dynamic_cast<AnimationEventReceiver*>(c);
      if (r && c->isActiveAndEnabled()) r->OnAnimationEvent(e->name);
    }
  }
}

}  // namespace eng
