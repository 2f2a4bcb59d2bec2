#include "match/Bongg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/FootShot.h"
#include "match/MatchMa.h"
#include "matchflow/PausM.h"

namespace {

using MV = MatchValue;

// The ball moving away from the surface it touches (the normal points from
// the other collider to the ball).
bool Separating(const eng::Collision& c) { return eng::Vector3::Dot(c.relativeVelocity, c.normal) > 0.0f; }

void ZeroHorizontal(eng::Rigidbody* rb) {
  if (!rb) return;
  const eng::Vector3 v = rb->velocity();
  rb->SetVelocity({0, v.y, 0});
}

}  // namespace

bool Bongg::ShootOutDecided(int kicksA, int kicksB, int goalsA, int goalsB) {
  const int t = kicksB, n = kicksA, d = std::abs(goalsA - goalsB);
  return (t == 3 && d == 3) || (t == 4 && d >= 2) || (t >= 5 && n <= t && d >= 1);
}

void Bongg::Awake() {
  match = scene().FindObjectOfType<MatchMa>();
  myAudi = GetComponent<eng::AudioSource>();
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
}

bool Bongg::SideA() const { return match && match->callA && team1; }
bool Bongg::SideB() const { return match && match->callB && team2; }

void Bongg::SetLoose() {
  if (auto* f = GetComponent<eng::ConstantForce>()) f->SetEnabled(true);
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetKinematic(false);
}

void Bongg::FixedUpdate() {
  if (!values_) values_ = &MatchValues::Of(engine());
  const MatchValues& mv = *values_;
  eng::Transform* t = transform();
  eng::Vector3 p = t->position();
  const float cx = InNet ? mv[MV::BallNetClampX] : mv[MV::BallClampX];
  const float cz = InNet ? mv[MV::BallNetClampZ] : mv[MV::BallClampZ];
  const eng::Vector3 clamped{std::clamp(p.x, -cx, cx), p.y, std::clamp(p.z, -cz, cz)};
  if (!(clamped == p)) t->SetPosition(p = clamped);

  if (parentt) {
    eng::GameObject* pickUp = parentt->parent();
    Bo = pickUp ? pickUp->parent() : nullptr;
    // The model rolls under the holder's feet, the way the ball travels.
    if (eng::GameObject* model = gameObject()->child(0)) {
      const auto* rb = body_.Of(gameObject());
      const float sense = rb && rb->velocity().x < 0 ? -1.0f : 1.0f;
      model->transform()->Rotate({sense * mv[MV::BallSpinDegrees], 0, 0});
    }
    if (eng::Vector3::Distance(p, parentt->transform()->position()) > mv[MV::BallHoldLag]) {
      if (gameObject()->parent()) gameObject()->SetParent(nullptr);
      if (auto* f = pull_.Of(gameObject())) f->SetEnabled(true);
    }
  } else {
    if (Bo) BoTrc = Bo;
    Bo = nullptr;
    if (auto* f = pull_.Of(gameObject())) f->SetEnabled(true);
  }

  if (!Bo || !match || !match->isPlay) return;
  LastPlayer = Bo;
  const std::string& tag = Bo->tag;
  const bool a = SideA(), b = SideB();
  if (tag == MatchTags::kTeamA) {
    if (a) team1->TA = true;
    if (b) team2->TA = false;
  } else if (tag == MatchTags::kKeeperA) {
    if (a) team1->TA = team1->TGK = true;
    if (b) {
      team2->TGK = true;
      team2->AllAuto();
      team2->TA = false;
    }
  } else if (tag == MatchTags::kTeamB) {
    if (a) team1->TA = false;
    if (b) team2->TA = true;
  } else if (tag == MatchTags::kKeeperB) {
    if (a) {
      team1->TGK = true;
      team1->AllAuto();
      team1->TA = false;
    }
    if (b) team2->TA = team2->TGK = true;
  }
}

void Bongg::Update() {
  if (!parentt || !match) return;
  const MatchMa& m = *match;
  // After a goal, during a kick-off set-up and at a period end the held ball
  // stays where it is.
  if (m.isPlay || m.FreeKick || m.ThrowN || m.CornerIn || m.GoalKick || m.PenK)
    transform()->SetPosition(parentt->transform()->position());
}

void Bongg::OnTriggerEnter(eng::Collider& other) {
  if (!match) return;
  MatchMa& m = *match;
  eng::GameObject* go = other.gameObject();
  if (go->CompareTag(MatchTags::kKick) && !KoKick) {
    if (!m.ThrowN && myAudi) myAudi->Play();
    if (!m.SutLuanLuu) {
      if (SideA()) team1->DcTim = true;
      if (SideB()) team2->DcTim = true;
    }
    if (!m.isStart) m.isStart = true;
    if (!m.isPlay) {
      if (auto* foot = go->GetComponent<FootShot>()) Bo = LastPlayer = foot->Bo;
      m.isPlay = true;
      if (m.SutLuanLuu && m.PenK) {
        if (SideA()) team1->AllAuto();
        if (SideB()) team2->AllAuto();
        SutPenalty();
      }
    }
    if (m.GoalKick) m.GoalKick = false;
  }
  if (go->CompareTag(MatchTags::kTackle)) {
    // A held ball is put back on its holding point every frame while its body
    // keeps falling; knocked loose with seconds of that speed it would bounce
    // off the ground far over everybody's heads. It drops where it is.
    if (parentt)
      if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetVelocity({0, 0, 0});
    parentt = nullptr;
    SetLoose();
  }
  if (eng::GameObject* body = go->parent(); body && m.isPlay && !m.SutLuanLuu) {
    if (MatchTags::IsSideA(body->tag) && SideB() && team2->Autom) team2->DcTim = true;
    if (MatchTags::IsSideB(body->tag) && SideA() && team1->Autom) team1->DcTim = true;
  }
}

void Bongg::OnCollisionEnter(const eng::Collision& c) {
  if (!match) return;
  MatchMa& m = *match;
  // A penalty in play stops being pending when the ball meets something. The
  // ground it is struck off is reported too, as the ball leaves it, in the
  // very step of the kick: that contact is no meeting, and counting it would
  // end every penalty before the keeper could try to save it.
  if (m.PenK && m.isPlay && !Separating(c)) m.PenK = false;
  if (!m.isPlay || parentt) return;
  eng::GameObject* other = c.gameObject;
  const bool a = SideA(), b = SideB();
  auto playerContact = [&] {
    if (!Bo && !m.SutLuanLuu) {
      if (a && !team1->Autom) team1->DcTimGN = true;
      if (b && !team2->Autom) team2->DcTimGN = true;
    }
    ZeroHorizontal(c.rigidbody);
  };
  if (other && MatchTags::IsSideA(other->tag)) {
    LastPlayer = other;
    if (b) team2->TA = false;
    if (a) team1->TA = true;
    playerContact();
  } else if (other && MatchTags::IsSideB(other->tag)) {
    LastPlayer = other;
    if (a) team1->TA = false;
    if (b) team2->TA = true;
    playerContact();
  }
  if (!Bo && !m.SutLuanLuu) {
    if (a && team1->Autom) team1->DcTimGN = true;
    if (b && team2->Autom) team2->DcTimGN = true;
  }
}

void Bongg::SutPenalty() {
  match->isStart = false;
  StartRoutine(SutPen());
}

eng::Routine Bongg::SutPen() {
  co_await eng::Wait(2.0f);
  if (!match) co_return;
  MatchMa& m = *match;
  m.isPlay = false;
  m.PenK = false;
  PausM* pause = scene().FindObjectOfType<PausM>();
  ATeam* sideA = m.team1 ? m.team1->GetComponent<ATeam>() : nullptr;
  ATeam* sideB = m.team2 ? m.team2->GetComponent<ATeam>() : nullptr;
  if (!pause || !sideA || !sideB) co_return;
  const bool kickerA = sideA->GetFoul;
  int& kicks = kickerA ? pause->LuotPen1 : pause->LuotPen2;
  const std::vector<int>& results = kickerA ? pause->pen1 : pause->pen2;
  ++kicks;
  // The goal volume records a goal at once; no record by now means a miss.
  if (static_cast<int>(results.size()) < kicks) pause->ShowTisoPen(kickerA ? m.team1.get() : m.team2.get(), 0);
  (kickerA ? sideA : sideB)->GetFoul = false;
  (kickerA ? sideB : sideA)->GetFoul = true;
  if (ShootOutDecided(pause->LuotPen1, pause->LuotPen2, m.goalPen1, m.goalPen2)) {
    m.isEnd = true;
    m.isPlay = true;
  }
  if (m.isEnd) co_return;
  m.PenK = true;
  sideA->DaPen({0, 0, 0});
  sideB->DaPen({0, 0, 0});
  m.isStart = true;
}
