#include "matchflow/Recorder.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/AnimNames.h"
#include "matchflow/Replayer.h"

void Recorder::Fields(eng::FieldVisitor& v) {
  eng::Component::Fields(v);
  v(re, animsyon, Rotati, max_frame, index, dungGame, tenAnim, Velc);
}

void Recorder::Start() {
  re = scene().FindObjectOfType<Replayer>();
  if (re) re->ThemVo(this);
  tenAnim.clear();
  latest_ = {};
  max_frame = kWindow;
  Bind();
}

void Recorder::Bind() {
  if (!body_) body_ = GetComponent<eng::Rigidbody>();
  KnowClipNames();
  const int size = max_frame > 0 ? max_frame : 1;
  if (static_cast<int>(ring_.size()) == size) return;
  // A new window size keeps the newest samples that fit, oldest first.
  std::vector<Stored> kept;
  const int keep = count_ < size ? count_ : size;
  kept.reserve(static_cast<size_t>(size));
  for (int k = count_ - keep; k < count_; ++k) kept.push_back(At(k));
  kept.resize(static_cast<size_t>(size));
  ring_ = std::move(kept);
  head_ = 0;
  count_ = keep;
}

void Recorder::KnowClipNames() {
  // Every clip name the animator can report is stored now, and the latest
  // name has room for the longest, so a sample in play copies no string.
  const eng::Animator* a = animsyon.get();
  if (!a || !a->controller() || a->controller().get() == namesFrom_) return;
  namesFrom_ = a->controller().get();
  const auto& states = namesFrom_->states;
  clips_.reserve(clips_.size() + states.size());
  for (const eng::AnimatorState& st : states) {
    if (st.motions.empty() || !st.motions.front().clip) continue;
    const std::string& name = st.firstClip().name;
    if (name.size() > tenAnim.capacity()) tenAnim.reserve(name.size());
    ClipIndex(name);
  }
  lastClip_ = 0;
}

std::uint16_t Recorder::ClipIndex(const std::string& name) {
  // Nearly every sample repeats one of a few names; a name is stored the
  // first time it is seen, never again. A clip plays for many samples, so
  // the last name found is tried first.
  if (lastClip_ < clips_.size() && clips_[lastClip_] == name) return static_cast<std::uint16_t>(lastClip_);
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i] == name) return static_cast<std::uint16_t>(lastClip_ = i);
  if (clips_.size() >= 0xFFFF) return 0;
  clips_.push_back(name);
  lastClip_ = clips_.size() - 1;
  return static_cast<std::uint16_t>(lastClip_);
}

void Recorder::GhiLaiFrame() {
  if (static_cast<int>(ring_.size()) != (max_frame > 0 ? max_frame : 1)) Bind();
  Velc = body_ ? body_->velocity() : eng::Vector3{};
  float value = 0.0f;
  if (eng::Animator* a = animsyon.get()) {
    if (a->IsInTransition()) {
      tenAnim.clear();
      latest_ = {};
      value = a->GetFloat(AnimNames::kSpeed);
    } else {
      // A clip plays for many samples, and its name is the same string of the
      // same controller each time: copied and looked up only when it changes.
      const std::string& name = a->currentClipName();
      if (&name != latest_.name || a->controller() != latest_.from) {
        tenAnim = name;
        latest_ = {a->controller(), &name, ClipIndex(tenAnim)};
      }
      value = a->normalizedTime();
    }
  }
  const std::uint16_t clip = latest_.name ? latest_.clip : ClipIndex(tenAnim);
  eng::Transform* turned = Rotati ? Rotati->transform() : transform();
  const Stored s{transform()->position(), turned->rotation(), clip, value};
  const int cap = static_cast<int>(ring_.size());
  if (count_ < cap) {
    ring_[static_cast<size_t>((head_ + count_) % cap)] = s;
    ++count_;
  } else {
    ring_[static_cast<size_t>(head_)] = s;
    head_ = (head_ + 1) % cap;
  }
}

void Recorder::ReplayFramee(eng::Vector3 position, eng::Quaternion rotation, const std::string& clip, float value) {
  transform()->SetPosition(position);
  (Rotati ? Rotati->transform() : transform())->SetRotation(rotation);
  eng::Animator* a = animsyon.get();
  if (!a) return;
  // A crossfade was recorded as its "speed" only: the controller stays in
  // whatever state it shows.
  if (clip.empty())
    a->SetFloat(AnimNames::kSpeed, value);
  else
    a->Play(clip, value);
}

Recorder::Sample Recorder::sample(int k) const {
  const Stored& s = At(k);
  return {s.position, s.rotation, &clips_[s.clip], s.value};
}

bool Recorder::PlayNext() {
  if (playedOut()) return false;
  const Stored& s = At(index);
  ReplayFramee(s.position, s.rotation, clips_[s.clip], s.value);
  ++index;
  return true;
}

void Recorder::XoaFrame() {
  head_ = 0;
  count_ = 0;
}

void Recorder::SetFinalFrame() {
  if (count_ == 0) return;
  const Stored& s = At(count_ - 1);
  transform()->SetPosition(s.position);
  (Rotati ? Rotati->transform() : transform())->SetRotation(s.rotation);
  const std::string& clip = clips_[s.clip];
  if (eng::Animator* a = animsyon.get(); a && !clip.empty()) a->Play(clip, s.value);
  if (body_) body_->SetVelocity(Velc);
}
