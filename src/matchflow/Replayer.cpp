/*
 * Records and replays the match by driving the recorders in `Playerr`. `FixedUpdate` acts on two
 * flags, `record` and `play`; `Replay`, `RecordTip` and `RecordSauGoal` set them together with the
 * objects' logic, their bodies and the time scale. The end of a playback only clears `play`:
 * bodies stay kinematic and logic stays off until `RecordTip` or `RecordSauGoal` switches them
 * back.
 */
#include "matchflow/Replayer.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "match/TrongTai.h"
#include "matchflow/CameraMove.h"

namespace {

void SetReplayFlag(Recorder& r, bool on) {
  if (r.animsyon) r.animsyon->SetBool(AnimNames::kReplay, on);
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The logic of a recorded object: its player, keeper or official component,
// and for the ball its collider and `Bongg`.
void SetLogic(Recorder& r, bool on) {
  eng::GameObject* go = r.gameObject();
  if (auto* p = go->GetComponent<PlaA>()) {
    p->SetEnabled(on);
    SetReplayFlag(r, !on);
    // Only hidden here; switching the logic on again does not bring it back.
    if (!on) Show(p->Poin, false);
  }
  if (auto* k = go->GetComponent<GKA>()) {
    k->SetEnabled(on);
    SetReplayFlag(r, !on);
    if (!on) Show(k->poin, false);
  }
  if (auto* t = go->GetComponent<TrongTai>()) {
    t->SetEnabled(on);
    SetReplayFlag(r, !on);
  }
  if (auto* b = go->GetComponent<Bongg>()) {
    if (auto* c = go->GetComponent<eng::Collider>()) c->SetEnabled(on);
    // Replayed, the ball goes where its samples say, not with a holder.
    if (!on && go->parent()) go->SetParent(nullptr);
    b->SetEnabled(on);
  }
}

}  // namespace

// `f` must not add to or remove from `Playerr`, as the loop is walking it.
template <class F>
void Replayer::EachTakingPart(F f) {
  for (const eng::Ref<Recorder>& ref : Playerr)
    if (Recorder* r = ref.get(); r && r->isActiveAndEnabled()) f(*r);
}

void Replayer::FixedUpdate() {
  if (record) EachTakingPart([](Recorder& r) { r.GhiLaiFrame(); });
  if (!play) return;
  // Found in a pass of its own, so nobody moves in the step that ends the playback. If one
  // recorder holds 100 samples and the rest 320, steps 1 to 100 play and the 101st ends it for
  // all.
  bool ranOut = false;
  EachTakingPart([&](Recorder& r) { ranOut = ranOut || r.playedOut(); });
  if (ranOut)
    EndPlayback();
  else
    EachTakingPart([](Recorder& r) { r.PlayNext(); });
}

void Replayer::EndPlayback() {
  play = false;
  bool still = false;
  EachTakingPart([&](Recorder& r) { still = still || (r.dungGame && r.playedOut()); });
  if (still) time().SetTimeScale(0.0f);
}

void Replayer::LateUpdate() {
  const eng::Input& in = input();
  if (in.GetKeyDown(eng::Key::S)) Replay();
  if (in.GetKeyDown(eng::Key::D)) RecordTip();
  if (in.GetKeyDown(eng::Key::B)) record = false;
  if (in.GetKeyDown(eng::Key::Space)) time().SetTimeScale(0.0f);
}

// Duplicates are not looked for: a recorder added twice would take two samples a step.
void Replayer::ThemVo(Recorder* pa) {
  if (pa) Playerr.emplace_back(pa);
}

void Replayer::Replay() {
  record = false;
  for (const eng::Ref<Recorder>& ref : Playerr) {
    Recorder* r = ref.get();
    if (!r) continue;
    r->index = 0;
    SetLogic(*r, false);
    // Kinematic, so that gravity and contacts do not pull the body away from its samples.
    if (auto* body = r->GetComponent<eng::Rigidbody>()) body->SetKinematic(true);
  }
  if (auto* camera = scene().FindObjectOfType<CameraMove>()) camera->TroLaivsBong();
  play = true;
  time().SetTimeScale(1.0f);
}

// The windows are kept, so the same moments can be replayed again.
void Replayer::RecordTip() {
  time().SetTimeScale(0.0f);
  record = true;
  play = false;
  for (const eng::Ref<Recorder>& ref : Playerr) {
    Recorder* r = ref.get();
    if (!r) continue;
    // The body is dynamic again before the restore: a body leaving the
    // kinematic state starts at rest, which would drop the paused velocity.
    if (auto* body = r->GetComponent<eng::Rigidbody>()) body->SetKinematic(false);
    r->SetFinalFrame();
    SetLogic(*r, true);
  }
}

void Replayer::RecordSauGoal() {
  record = true;
  play = false;
  for (const eng::Ref<Recorder>& ref : Playerr) {
    Recorder* r = ref.get();
    if (!r) continue;
    if (auto* p = r->GetComponent<PlaA>())
      if (auto* a = p->PlaCon ? p->PlaCon->GetComponent<eng::Animator>() : nullptr) a->Play(AnimNames::kIdle, 0.0f);
    SetLogic(*r, true);
    // Old samples would otherwise run straight into the new ones, and a later replay would jump
    // between them.
    r->XoaFrame();
    if (auto* body = r->GetComponent<eng::Rigidbody>()) {
      body->SetKinematic(false);
      // A body that was not kinematic, as when no replay was watched, still carries its speed
      // here.
      body->SetVelocity({});
    }
  }
  time().SetTimeScale(1.0f);
}

void Replayer::GhiLaiFrameCuoi() {
  EachTakingPart([](Recorder& r) { r.GhiLaiFrame(); });
}

void Replayer::XoaHetFrame() {
  for (const eng::Ref<Recorder>& r : Playerr)
    if (r) r->XoaFrame();
}

// Empty references are dropped in the same pass; the others keep their order.
void Replayer::Forget(const eng::GameObject* player) {
  std::erase_if(Playerr, [player](const eng::Ref<Recorder>& r) { return !r || r->gameObject() == player; });
}
