/*
 * Turns the ball's entry into the foot's trigger into launches. `OnTriggerEnter` takes one
 * snapshot through `Situation` and one aim, then hands both to `Kick` for each armed flag, while
 * `KickModel` supplies the velocity and the sound. Both are read before the first launch because
 * `Kick` hides the ball's arrow, which they may depend on.
 */
#include "match/FootShot.h"

#include "common/PitchFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchEvents.h"
#include "match/PlaA.h"

namespace {

bool Shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }

eng::Vector3 At(const eng::GameObject* g) { return g->transform()->position(); }

}  // namespace

void FootShot::Awake() { Amt = scene().FindWithTag(MatchTags::kAudio); }

KickModel::FootSituation FootShot::Situation(const Bongg* ball) const {
  KickModel::FootSituation s;
  if (match) {
    s.isPlay = match->isPlay;
    s.CornerIn = match->CornerIn;
    s.FreeKick = match->FreeKick;
    s.PenK = match->PenK;
  }
  const PlaA* kicker = Bo ? Bo->GetComponent<PlaA>() : nullptr;
  s.BenTrai = kicker && kicker->teamTA && kicker->teamTA->BenTrai;
  s.ballArrow = ball && Shown(ball->Aro);
  s.foot = transform()->position();
  return s;
}

eng::Vector3 FootShot::Facing() const {
  const PlaA* kicker = Bo ? Bo->GetComponent<PlaA>() : nullptr;
  if (!kicker || !kicker->Go) return {};
  return KickModel::Aim(At(Bo.get()), At(kicker->Go.get()));
}

void FootShot::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* ball = other.gameObject();
  if (!ball->CompareTag(MatchTags::kBall)) return;
  Bongg* b = ball->GetComponent<Bongg>();
  if (b && b->KoKick) return;
  if (b) b->Bo = Bo;
  Luc = KickModel::ClampFoot(Luc);

  const KickModel::FootSituation s = Situation(b);
  eng::Vector3 aim;
  if (KickModel::SetPiece(s)) {
    // `ballArrow` is true only with a ball whose arrow is active, so it guards the reads through
    // `b`. A hidden arrow, or one without a second child, leaves the kicker's facing as the aim.
    aim = s.ballArrow && b->Aro->child(1) ? KickModel::Aim(At(b->Aro.get()), At(b->Aro->child(1))) : Facing();
  } else {
    const PlaA* kicker = Bo ? Bo->GetComponent<PlaA>() : nullptr;
    aim = kicker && Shown(kicker->Aro) && Fro && Go ? KickModel::Aim(At(Fro.get()), At(Go.get())) : Facing();
  }

  if (pass) {
    Kick(KickModel::FootKind::Pass, *ball, b, s, aim);
    pass = false;
  } else if (!passL && !shoot) {
    // The `else` matters: a pass just launched has cleared its flag, and without it the same
    // contact would launch again as a long pass.
    passL = true;
  }
  if (passL) {
    Kick(KickModel::FootKind::LongPass, *ball, b, s, aim);
    passL = false;
  }
  if (shoot) {
    NotePlayerEvent(match.get(), MatchEventKind::Shot, Bo.get());
    Kick(KickModel::FootKind::Shot, *ball, b, s, aim);
    shoot = false;
  }
}

void FootShot::Kick(KickModel::FootKind kind, eng::GameObject& ball, Bongg* b, const KickModel::FootSituation& s,
                    eng::Vector3 aim) {
  const KickModel::Launch launch = KickModel::Foot(kind, Luc, s, aim);
  KickModel::Release(ball, launch.velocity);
  if (b && b->Aro) b->Aro->SetActive(false);
  // A negative sound means a silent launch; it returns before the draw and so uses up no random
  // number.
  if (launch.sound < 0) return;
  // The draw is made with or without a sound object, so a run draws the
  // same numbers whatever the scene holds.
  if (launch.oneInFour && random().Range(0, 4) != 1) return;
  KickModel::PlaySound(Amt.get(), launch.sound);
}
