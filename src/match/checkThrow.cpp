/*
 * Turns the ball's entry into this trigger volume into a throw-in. Awake binds the sides and arms
 * the volume; a contact that passes the guards in OnTriggerEnter then stops play through the
 * shared match object, places the markers, starts the set-ups and disarms. OnTriggerExit arms it
 * again.
 */
#include "match/checkThrow.h"

#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "match/Bongg.h"
#include "match/MatchEvents.h"
#include "match/MatchSounds.h"
#include "matchflow/PausM.h"

void checkThrow::Awake() {
  match = scene().FindObjectOfType<MatchMa>();
  if (match) {
    team1 = match->team1 ? match->team1->GetComponent<ATeam>() : nullptr;
    if (!match->isTest) team2 = match->team2 ? match->team2->GetComponent<ATeam>() : nullptr;
  }
  // KhoiDong clears DcCheck, so arming has to come after it or the volume would start deaf to the
  // ball.
  KhoiDong();
  DcCheck = true;
}

void checkThrow::KhoiDong() {
  if (match) match->isPlay = false;
  if (team1) team1->AllAuto();
  DcCheck = false;
}

void checkThrow::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* ballObject = other.gameObject();
  const eng::Vector3 at = ballObject->transform()->position();
  if (!ballObject->CompareTag(MatchTags::kBall) || !match || !match->isPlay || !DcCheck) return;
  MatchMa& m = *match;
  Bongg* ball = ballObject->GetComponent<Bongg>();
  if (ball) ball->KoKick = true;
  m.isPlay = false;
  MatchSounds::Play(scene(), MatchSounds::kThrowIn);

  // The marker takes its z from the touchline object, not the ball: a ball at z −30.4 with `zd` at
  // −30 marks −30. Without that object the ball's own z serves.
  const eng::GameObject* touchline = at.z < 0 ? m.zd.get() : m.zt.get();
  const float lineZ = touchline ? touchline->transform()->position().z : at.z;
  auto mark = [&](ATeam* side) {
    if (!side || !side->throwIn) return;
    eng::Transform* t = side->throwIn->transform();
    t->SetPosition({at.x, t->position().y, lineZ});
  };
  const bool a = m.callA && team1, b = m.callB && team2;
  if (m.isTest) {
    // Side A alone: it always throws.
    if (a) {
      team1->TA = false;
      mark(team1.get());
    }
  } else {
    // Both markers move, whichever side throws.
    if (a) mark(team1.get());
    if (b) mark(team2.get());
  }
  if (a) {
    team1->NemBien();
    team1->AllAuto();
  }
  if (b) {
    team2->NemBien();
    team2->AllAuto();
  }
  if (ball && ball->LastPlayer)
    if (PausM* pause = scene().FindObjectOfType<PausM>()) pause->Report("THROW IN");
  if (ball) ball->parentt = nullptr;
  DcCheck = false;
  m.ThrowN = true;
  NoteSideEvent(&m, MatchEventKind::ThrowIn, team1 && !team1->TA ? team1.get() : team2.get());
}

void checkThrow::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject()->CompareTag(MatchTags::kBall)) DcCheck = true;
}
