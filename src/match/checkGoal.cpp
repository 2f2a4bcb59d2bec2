#include "match/checkGoal.h"

#include <algorithm>

#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "match/Bongg.h"
#include "match/MatchSounds.h"
#include "matchflow/PausM.h"
#include "matchflow/Replayer.h"

namespace {

// The volume binds the sides once the match has cloned them.
constexpr float kBindAfter = 2.0f;
// From the goal to the end of the replay recording, and from there to the
// replay offer.
constexpr float kRecordOn = 2.0f;
constexpr float kOfferAfter = 2.0f;

ATeam* SideOf(const eng::Ref<eng::GameObject>& side) { return side ? side->GetComponent<ATeam>() : nullptr; }

}  // namespace

checkGoal::Credit checkGoal::CreditFor(bool sideAScored, const eng::GameObject* scorer) {
  Credit c;
  const ChiSo* record = scorer ? scorer->GetComponent<ChiSo>() : nullptr;
  c.tenGhi = record ? record->ten : std::string();
  // Only the scoring side's outfield tag counts: a keeper's goal, even into
  // the other side's net, is an own goal under his own name.
  const bool own = !scorer || scorer->tag != (sideAScored ? MatchTags::kTeamA : MatchTags::kTeamB);
  c.phanLuoi = own ? "og" : "";
  c.countsForScorer = !own && record;
  if (!own) c.scorerName = c.tenGhi;
  return c;
}

void checkGoal::Awake() { StartRoutine(Check2Team()); }

eng::Routine checkGoal::Check2Team() {
  co_await eng::Wait(kBindAfter);
  match = scene().FindObjectOfType<MatchMa>();
  if (!match) co_return;
  team1 = SideOf(match->team1);
  if (!match->isTest) team2 = SideOf(match->team2);
}

bool checkGoal::SideA() const { return match && match->callA && team1; }
bool checkGoal::SideB() const { return match && match->callB && team2; }

void checkGoal::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* ballObject = other.gameObject();
  if (!ballObject->CompareTag(MatchTags::kBall) || !match || !match->isPlay) return;
  MatchMa& m = *match;
  Bongg* ball = ballObject->GetComponent<Bongg>();
  daScore = true;
  if (ball) ball->KoKick = true;
  m.isPlay = false;
  m.CornerIn = m.FreeKick = m.PenK = false;
  MatchSounds::Play(scene(), MatchSounds::kGoal);
  if (ball) ball->InNet = true;

  // Side A scores in the goal it attacks: +x while BenTrai, −x otherwise.
  const bool sideAScored = team1 && team1->BenTrai != BenT;
  if (m.SutLuanLuu) {
    ShootOutGoal(sideAScored);
    if (ball) ball->parentt = nullptr;
    return;
  }
  eng::GameObject* scorer = ball ? (ball->Bo ? ball->Bo.get() : ball->BoTrc.get()) : nullptr;
  CreditGoal(sideAScored, scorer);
  if (ball) ball->parentt = nullptr;
  StartRoutine(DungRecord());
}

void checkGoal::ShootOutGoal(bool sideAScored) {
  // The kick belongs to the side whose turn it is (`GetFoul`); a ball that
  // ends in the other goal scores for nobody.
  ATeam* kicker = team1 && team1->GetFoul ? team1.get() : team2.get();
  ATeam* scorer = sideAScored ? team1.get() : team2.get();
  if (kicker && kicker == scorer)
    if (PausM* pause = scene().FindObjectOfType<PausM>()) pause->ShowTisoPen(scorer->gameObject(), 1);
  if (SideA()) team1->AllAuto();
  if (SideB()) team2->AllAuto();
}

void checkGoal::CreditGoal(bool sideAScored, eng::GameObject* scorer) {
  const Credit c = CreditFor(sideAScored, scorer);
  ATeam* scoring = sideAScored ? team1.get() : team2.get();
  ATeam* conceding = sideAScored ? team2.get() : team1.get();
  if (sideAScored ? SideA() : SideB()) {
    if (c.countsForScorer) {
      ++scorer->GetComponent<ChiSo>()->goal;
      if (auto* lineup = scoring->GetComponent<TeamLineUp>()) {
        auto& list = lineup->cauthuGhiBan;
        const bool listed =
            std::any_of(list.begin(), list.end(), [scorer](const eng::Ref<eng::GameObject>& p) { return p.get() == scorer; });
        if (!listed) list.emplace_back(scorer);
      }
    }
    scoring->Vui(c.scorerName);
    if (PausM* pause = scene().FindObjectOfType<PausM>()) pause->ShowTiso(scoring->gameObject(), c.tenGhi, c.phanLuoi);
    if (sideAScored) Team1Score = true;
    scoring->AllAuto();
  }
  if (sideAScored ? SideB() : SideA()) {
    conceding->Buon();
    conceding->AllAuto();
  }
}

eng::Routine checkGoal::DungRecord() {
  co_await eng::Wait(kRecordOn);
  if (auto* replay = scene().FindObjectOfType<Replayer>()) replay->record = false;
  co_await eng::Wait(kOfferAfter);
  if (PausM* pause = scene().FindObjectOfType<PausM>()) {
    if (pause->buttonPau) pause->buttonPau->SetActive(false);
    if (pause->xemGoal) pause->xemGoal->SetActive(true);
    pause->GhiBan = true;
  }
}

void checkGoal::KickOffNow() {
  if (Team1Score) {
    if (SideA()) team1->KickOFFnoBall(0);
    if (SideB()) team2->KickOFFvsBall(0);
  } else {
    if (SideA()) team1->KickOFFvsBall(0);
    if (SideB()) team2->KickOFFnoBall(0);
  }
  daScore = false;
  Team1Score = false;
}
