#include "match/checkCorner.h"

#include <cstddef>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/Bongg.h"
#include "match/Controll.h"
#include "match/Format.h"
#include "match/GKA.h"
#include "match/MatchEvents.h"
#include "match/MatchSounds.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"

namespace {

// Goal kicks whose sequences may overlap, at most.
constexpr std::size_t kGoalKicksAtOnce = 4;

// The goal kick's steps after the ball went out: the squad's restart rules,
// the ball on the spot, everyone on his spot, the hand-over.
constexpr float kGoalKickRules = 2.0f;
constexpr float kGoalKickBall = 1.0f;
constexpr float kGoalKickPlace = 0.02f;
constexpr float kGoalKickHandOver = 1.0f;
// The broadcast view looks this far towards the field from the user's
// keeper at his goal kick.
constexpr float kGoalKickLookAhead = 3.0f;

Format* FormatOf(ATeam* side) { return side && side->Formatt ? side->Formatt->GetComponent<Format>() : nullptr; }

}  // namespace

checkCorner::Restart checkCorner::RestartFor(bool minusXEnd, bool sideATouchedLast, bool sideAAttacksPlusX) {
  // Side A defends the −x end while it attacks +x.
  const bool sideADefendsThisEnd = minusXEnd == sideAAttacksPlusX;
  const bool defendersTouchedLast = sideATouchedLast == sideADefendsThisEnd;
  if (defendersTouchedLast) return {true, !sideADefendsThisEnd};
  return {false, sideADefendsThisEnd};
}

void checkCorner::Awake() {
  match = scene().FindObjectOfType<MatchMa>();
  if (!match) return;
  // Room for its goal kicks' sequences now: the first would make it in play.
  ReserveRoutines(kGoalKicksAtOnce);
  team1 = match->team1 ? match->team1->GetComponent<ATeam>() : nullptr;
  if (!match->isTest) team2 = match->team2 ? match->team2->GetComponent<ATeam>() : nullptr;
}

bool checkCorner::SideA() const { return match && match->callA && team1; }
bool checkCorner::SideB() const { return match && match->callB && team2; }

void checkCorner::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* ballObject = other.gameObject();
  if (!ballObject->CompareTag(MatchTags::kBall) || !match || !match->isPlay) return;
  Bongg* ball = ballObject->GetComponent<Bongg>();
  if (ball) ball->KoKick = true;
  match->isPlay = false;
  const bool sideATouchedLast = team1 && team1->TA;

  if (match->isTest) {
    // The set-ups give the restart to the side whose TA is clear.
    if (sideATouchedLast && team1) team1->TA = false;
    if (BenT)
      StartGoalKick(true, *ballObject);
    else
      Corner(true, *ballObject);
    return;
  }
  const Restart r = RestartFor(BenT, sideATouchedLast, team1 && team1->BenTrai);
  if (r.corner)
    Corner(r.forSideA, *ballObject);
  else
    StartGoalKick(r.forSideA, *ballObject);
}

void checkCorner::Corner(bool forSideA, eng::GameObject& ballObject) {
  MatchMa& m = *match;
  const float ballZ = ballObject.transform()->position().z;
  ATeam* taker = forSideA ? team1.get() : team2.get();
  const eng::GameObject* flag = ballZ < 0 ? coD.get() : coT.get();
  if (taker && taker->cornerIn && flag) {
    eng::Transform* t = taker->cornerIn->transform();
    const eng::Vector3 f = flag->transform()->position();
    t->SetPosition({f.x, t->position().y, f.z});
  }
  Bongg* ball = ballObject.GetComponent<Bongg>();
  if (ball && ball->LastPlayer)
    if (PausM* pause = scene().FindObjectOfType<PausM>()) pause->Report("CORNER KICK");
  // Inside the set-ups the side whose TA is clear takes the corner.
  if (SideA()) {
    team1->PhatGoc(ballZ);
    team1->AllAuto();
  }
  if (SideB()) {
    team2->PhatGoc(ballZ);
    team2->AllAuto();
  }
  if (ball) ball->parentt = nullptr;
  m.CornerIn = true;
  NoteSideEvent(&m, MatchEventKind::Corner, taker);
  MatchSounds::Play(scene(), MatchSounds::kCorner);
}

void checkCorner::StartGoalKick(bool forSideA, eng::GameObject& ballObject) {
  MatchMa& m = *match;
  StartRoutine(GoalKick(&ballObject));
  if (SideA()) {
    team1->AllAuto();
    team1->TA = forSideA;
  }
  if (SideB()) {
    team2->AllAuto();
    team2->TA = !forSideA;
  }
  Bongg* ball = ballObject.GetComponent<Bongg>();
  if (ball && ball->LastPlayer)
    if (PausM* pause = scene().FindObjectOfType<PausM>()) pause->Report("GOAL KICK");
  MatchSounds::Play(scene(), MatchSounds::kGoalKick);
  // The layouts follow the taker, whichever end he defends: the taker's
  // with-ball shape round his own goal, the others' without-ball shape
  // facing it.
  if (SideA()) (forSideA ? GoalKA : GoalKD)(team1.get());
  if (SideB()) (forSideA ? GoalKD : GoalKA)(team2.get());
  if (ball) ball->parentt = nullptr;
  m.GoalKick = true;
  NoteSideEvent(&m, MatchEventKind::GoalKick, (forSideA ? team1 : team2).get());
}

void checkCorner::GoalKA(ATeam* side) {
  if (Format* f = FormatOf(side)) f->GoalKA();
}

void checkCorner::GoalKD(ATeam* side) {
  if (Format* f = FormatOf(side)) f->GoalKD();
}

eng::Routine checkCorner::GoalKick(eng::GameObject* ballObject) {
  const eng::Ref<eng::GameObject> ballRef(ballObject);
  co_await eng::Wait(kGoalKickRules);
  if (team1) team1->ThayDoiNguoi();
  if (SideB()) team2->ThayDoiNguoi();

  co_await eng::Wait(kGoalKickBall);
  if (ballRef && gkk) {
    const eng::Vector3 s = gkk->transform()->position();
    if (auto* ball = ballRef->GetComponent<Bongg>()) ball->parentt = nullptr;
    if (auto* rb = ballRef->GetComponent<eng::Rigidbody>()) rb->SetKinematic(true);
    ballRef->transform()->SetPosition({s.x, MatchValues::Of(engine())[MatchValue::BallRestartHeight], s.z});
  }

  co_await eng::Wait(kGoalKickPlace);
  if (SideA()) team1->TeleportALL();
  if (SideB()) team2->TeleportALL();
  if (ballRef)
    if (auto* ball = ballRef->GetComponent<Bongg>()) ball->KoKick = false;

  co_await eng::Wait(kGoalKickHandOver);
  HandOver();
}

void checkCorner::HandOver() {
  if (!match) return;
  MatchMa& m = *match;
  // A side whose keeper was sent off plays on without one: its player
  // nearest the ball goes to take the kick, or it would never be taken.
  ATeam* taker = SideB() && team2->TA ? team2.get() : team1.get();
  if (taker && !(taker->CauThu[10] && taker->CauThu[10]->activeInHierarchy())) {
    taker->TA = true;
    taker->ConB = true;
    taker->DcTimGN = true;
    m.isPlay = true;
    return;
  }
  if (SideB() && team2->TA) {
    // The computer's keeper comes out for the ball and kicks it.
    team2->ConB = true;
    m.isPlay = true;
  } else if (team1 && team1->TA && team1->Autom) {
    team1->ConB = true;
    m.isPlay = true;
  } else if (team1) {
    // The user's keeper: play resumes with the user's kick.
    team1->TA = true;
    team1->ConB = true;
    eng::GameObject* keeper = team1->CauThu[10].get();
    if (auto* k = keeper ? keeper->GetComponent<GKA>() : nullptr) k->force = 0;
    if (auto* controls = team1->Control ? team1->Control->GetComponent<Controll>() : nullptr) controls->playe = keeper;
    if (auto* cam = team1->CameraM ? team1->CameraM->GetComponent<CameraMove>() : nullptr)
      cam->xlook = BenT ? kGoalKickLookAhead : -kGoalKickLookAhead;
  }
}
