/*
 * Attaches an entering ball to the holding point and stops its loose motion, skipping whichever
 * component the ball lacks.
 */
#include "match/getBall.h"

#include "common/PitchFrame.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "match/Bongg.h"

void getBall::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* ball = other.gameObject();
  if (!ball->CompareTag(MatchTags::kBall)) return;
  if (auto* b = ball->GetComponent<Bongg>()) b->parentt = BoBall;
  if (auto* f = ball->GetComponent<eng::ConstantForce>()) f->SetEnabled(false);
  if (auto* rb = ball->GetComponent<eng::Rigidbody>()) {
    // checkCorner's goal kick makes this body kinematic, so taking the ball has to undo that.
    rb->SetKinematic(false);
    rb->SetVelocity({0, 0, 0});
  }
}
