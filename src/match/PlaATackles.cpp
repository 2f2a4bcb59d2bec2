// Slide tackles, what a tackling leg does to the player it touches (a
// push-back, or a foul with a possible card for the tackler), the free kick
// or penalty a foul gives, and the offside call.
//
// The outcome runs on the touched player: his component hears the leg enter
// his body. The draws are integers from the match's one generator, drawn only
// for a contact that counts, so scripted draws line up with contacts.

#include <string>

#include "clubs/ChiSo.h"
#include "clubs/LineUpInGame.h"
#include "clubs/TeamLineUp.h"
#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/MatchEvents.h"
#include "match/MatchSounds.h"
#include "match/PlaA.h"
#include "matchflow/PausM.h"

namespace {

// The slide: 5 u/s along his facing (0.87 slid in the 0.5 s at drag 5).
constexpr float kSlideSpeed = 5.0f;
// A player the leg touches without the ball is knocked back at 3 u/s.
constexpr float kPushBackSpeed = 3.0f;
// On the holder one draw from 1 to 3 decides the card: 2 shows it.
constexpr int kHolderDrawTop = 4;
constexpr int kCardDraw = 2;
// Off the ball one draw from 1 to 9: only 5 is a foul, then 1 to 4 for the
// booking (2 books him).
constexpr int kOffBallDrawTop = 10;
constexpr int kOffBallFoulDraw = 5;
constexpr int kOffBallCardDrawTop = 5;
// A side has at most three players sent off: a red card is shown only while
// the side's count is at most 2.
constexpr int kLastRedCardAt = 2;

void Report(eng::Scene& scene, const std::string& text) {
  if (PausM* pause = scene.FindObjectOfType<PausM>()) pause->Report(text);
}

void ReportCard(eng::Scene& scene, const std::string& name, int card) {
  if (PausM* pause = scene.FindObjectOfType<PausM>()) pause->ReportThe(name, card);
}

ATeam* SideOf(const eng::Ref<eng::GameObject>& sideObject) {
  return sideObject ? sideObject->GetComponent<ATeam>() : nullptr;
}

}  // namespace

void PlaA::TacBong() {
  if (teamTA && teamTA->TA) return;
  Play(AnimNames::kTackle);
  if (mybody && Go) {
    const eng::Vector3 u = (Go->transform()->position() - Position()).normalized();
    const eng::Vector3 v = mybody->velocity();
    mybody->SetVelocity({u.x * kSlideSpeed, v.y, u.z * kSlideSpeed});
  }
  isTackling = true;
}

void PlaA::OnTriggerEnter(eng::Collider& col) {
  const eng::Vector3 foulPoint = Position();
  const MatchMa* m = Match();
  if (!m || !m->isPlay || !enabled()) return;
  eng::GameObject* leg = col.gameObject();
  if (!leg->CompareTag(MatchTags::kTackle)) return;
  eng::GameObject* tackler = leg->parent() ? leg->parent()->parent() : nullptr;
  if (!tackler || tackler->tag == team) return;

  ChiSo* card = tackler->GetComponent<ChiSo>();
  eng::Random& draws = random();
  if (HaveBall) {
    const int r = draws.Range(1, kHolderDrawTop);
    if (card && r == kCardDraw) {
      if (card->theVang <= 0)
        Booking(*tackler);
      else
        SendingOff(*tackler);
    }
  } else {
    if (draws.Range(1, kOffBallDrawTop) != kOffBallFoulDraw) {
      if (mybody) {
        const eng::Vector3 u = (leg->transform()->position() - foulPoint).normalized();
        const eng::Vector3 v = mybody->velocity();
        mybody->SetVelocity({-u.x * kPushBackSpeed, v.y, -u.z * kPushBackSpeed});
      }
      DcGetBall = false;
      speed = 0;
      return;
    }
    // A booked tackler gets nothing more for a foul off the ball.
    if (card && card->theVang <= 0 && draws.Range(1, kOffBallCardDrawTop) == kCardDraw) Booking(*tackler);
  }
  Report(scene(), "FOUL");
  GetFoull(foulPoint);
}

void PlaA::Booking(eng::GameObject& tackler) {
  ChiSo* record = tackler.GetComponent<ChiSo>();
  record->theVang = 1;
  NotePlayerEvent(Match(), MatchEventKind::YellowCard, &tackler);
  if (record->Tenn)
    if (auto* name = record->Tenn->GetComponent<eng::TextMesh>()) name->color = eng::Color::yellow();
  ReportCard(scene(), record->ten, 0);
  if (LineUpInGame* panel = scene().FindObjectOfType<LineUpInGame>()) panel->SapVao();
}

void PlaA::SendingOff(eng::GameObject& tackler) {
  const MatchMa* m = Match();
  // The tackler plays for the other side from the touched player's.
  const bool touchedIsSideB = teamTA && m->team2 && teamTA->gameObject() == m->team2.get();
  eng::GameObject* side = (touchedIsSideB ? m->team1 : m->team2).get();
  TeamLineUp* lineup = side ? side->GetComponent<TeamLineUp>() : nullptr;
  if (!lineup || lineup->ctbd > kLastRedCardAt) return;
  ChiSo* record = tackler.GetComponent<ChiSo>();
  record->theVang = 2;
  NotePlayerEvent(m, MatchEventKind::RedCard, &tackler);
  lineup->cauthuRed.push_back(&tackler);
  ++lineup->ctbd;
  // His name keeps its colour and he plays on: the restart this foul starts
  // takes him off.
  ReportCard(scene(), record->ten, 1);
}

void PlaA::GetFoull(eng::Vector3 posFree) {
  MatchMa* m = teamTA ? teamTA->match.get() : nullptr;
  if (!m) return;
  hurt = true;
  NotePlayerEvent(m, MatchEventKind::Foul, gameObject());
  m->isPlay = false;
  MatchSounds::Play(scene(), MatchSounds::kFoulWhistle);
  StopTheBall();
  ATeam* a = SideOf(m->team1);
  ATeam* b = SideOf(m->team2);
  if (a) a->AllAuto();
  if (b) b->AllAuto();
  teamTA->GetFoul = true;

  const PitchFrame pitch(MatchValues::Of(engine()));
  if (pitch.InPenaltyAreaAttackedBy(teamTA->BenTrai, posFree)) {
    m->PenK = true;
    NoteSideEvent(m, MatchEventKind::Penalty, teamTA.get());
    Report(scene(), "PENALTY");
    MatchSounds::Play(scene(), MatchSounds::kPenalty);
    if (a) a->DaPen(posFree);
    if (b) b->DaPen(posFree);
    return;
  }
  if (teamTA->FreeIn) teamTA->FreeIn->transform()->SetPosition(posFree);
  m->FreeKick = true;
  NoteSideEvent(m, MatchEventKind::FreeKick, teamTA.get());
  MatchSounds::Play(scene(), MatchSounds::kFreeKick);
  if (a) a->DaPhat(posFree);
  if (b) b->DaPhat(posFree);
}

void PlaA::BiOffside(eng::Vector3 posFree) {
  MatchMa* m = teamTA ? teamTA->match.get() : nullptr;
  if (!m) return;
  m->isPlay = false;
  NotePlayerEvent(m, MatchEventKind::Offside, gameObject());
  StopTheBall();
  ATeam* a = SideOf(m->team1);
  ATeam* b = SideOf(m->team2);
  if (a) a->AllAuto();
  if (b) b->AllAuto();
  MatchSounds::Play(scene(), MatchSounds::kFoulWhistle);
  Report(scene(), "OFFSIDE");
  MatchSounds::Play(scene(), MatchSounds::kOffside);
  // The free kick goes to the other side wherever the ball was picked up:
  // an offside is never a penalty.
  ATeam* other = teamTA.get() == b ? a : b;
  if (other) {
    other->GetFoul = true;
    if (other->FreeIn) other->FreeIn->transform()->SetPosition(posFree);
  }
  m->FreeKick = true;
  NoteSideEvent(m, MatchEventKind::FreeKick, other, "offside");
  if (a) a->DaPhat(posFree);
  if (b) b->DaPhat(posFree);
  OffSide = false;
}

void PlaA::StopTheBall() {
  if (Bongg* ball = Ball()) {
    ball->KoKick = true;
    ball->parentt = nullptr;
  }
}
