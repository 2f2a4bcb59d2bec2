// The match clock and the periods: the clock runs while the ball is in play,
// each period ends with the ball loose in the middle band once its added
// time is reached (or at once when the result is decided), and continuing
// after a period end starts the next one.
//
// There is no period counter: the period is read from `timeOver`, the minute
// from which the current period may end. The thresholds (PausM::Minutes)
// are fixed minutes of a 90-minute match: a second half ends at 92 to 94, the first
// period of extra time at 106 to 107, the second at 121 to 122, and a
// shoot-out (or a forfeit) sets 200.

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/Bongg.h"
#include "match/MatchEvents.h"
#include "matchflow/HudWidgets.h"
#include "matchflow/MatchText.h"
#include "matchflow/PausM.h"
#include "matchflow/QCfull.h"
#include "matchflow/Replayer.h"

using HudWidgets::SetShown;

namespace {

// Half the width, along the pitch, of the middle band in which a loose ball
// lets a period end (pitch units): a period never ends with an attack on.
constexpr float kMiddleBand = 8.0f;

using M = PausM::Minutes;

bool Within(float t, float from, float to) { return t >= from && t < to; }

eng::GameObject* BoxOf(const eng::Ref<eng::Text>& text) {
  return text ? text->gameObject()->parent() : nullptr;
}

}  // namespace

std::string PausM::timeeH(float tt) { return MatchText::ClockField(tt); }

void PausM::CountDownTimer(float tilee) {
  giay += time().deltaTime() * tilee;
  int s = MatchText::RoundHalfEven(giay);
  if (s >= 60) {
    // The fraction beyond the minute is dropped: a minute completes when the
    // seconds reach 59.5, so the display never reads 60.
    giay = 0;
    timer += 1;
    s = 0;
  }
  if (!HienThiGio) return;
  // A text someone else wrote since (a period's start) is made again too.
  const std::uint32_t minute = std::bit_cast<std::uint32_t>(timer);
  if (s == shownSecond_ && minute == shownMinuteBits_ && HienThiGio->text == shownClock_) return;
  shownClock_ = timeeH(timer) + ":" + timeeH(static_cast<float>(s));
  shownMinuteBits_ = minute;
  shownSecond_ = s;
  HienThiGio->text = shownClock_;
}

bool PausM::PeriodEndsNow() const {
  if (match->isEnd) return true;
  if (timer < timeOver || !match->bong) return false;
  const Bongg* ball = match->bong->GetComponent<Bongg>();
  return std::fabs(match->bong->transform()->position().x) < kMiddleBand && (!ball || !ball->parentt);
}

void PausM::PeriodEnd() {
  SetShown(buttonPau.get(), false);
  NoteEvent(match.get(), MatchEventKind::PeriodEnd, nullptr, {}, std::to_string(static_cast<int>(timer)) + "'");
  match->isStart = false;
  match->isPlay = false;
  if (Bongg* ball = match->bong ? match->bong->GetComponent<Bongg>() : nullptr) ball->KoKick = true;
  match->CornerIn = false;
  match->FreeKick = false;
  match->PenK = false;
  if (ATeam* a = SideA()) a->AllAuto();
  // Side B may be absent (training), as at the period start.
  if (ATeam* b = SideB()) b->AllAuto();
  if (Replayer* r = replayer()) r->record = false;
  Whistle();
  DecideResult();
  periodOver_ = true;
  StartRoutine(HetHiep());
}

void PausM::DecideResult() {
  const float t = timeOver;
  const bool fullTime = Within(t, M::kExtraTime, M::kSecondExtra);
  ATeam* a = SideA();
  ATeam* b = SideB();
  auto react = [&](bool aWins) {
    if (ATeam* w = aWins ? a : b) w->VuiThang(0);
    if (ATeam* l = aWins ? b : a) l->Buon();
  };
  if (match->isKnockOUT) {
    if (!fullTime && !Within(t, M::kShootOut, M::kNoPeriod) && !match->isEnd) return;
    const int totalA = match->goal1 + match->goalPen1;
    const int totalB = match->goal2 + match->goalPen2;
    if (totalA == totalB) return;  // extra time or the shoot-out follows
    react(totalA > totalB);
    match->isEnd = true;
    return;
  }
  if (!fullTime) return;
  match->isEnd = true;
  if (match->goal1 != match->goal2) react(match->goal1 > match->goal2);
}

void PausM::TiepTucNow() {
  time().SetTimeScale(1.0f);
  stopTimee = false;
  SetShown(PauseM.get(), false);
  // Continuing from the pause menu at a period end (its pause button is
  // back by then) also ends the period-end screen's offer: it must not
  // stay over the next period.
  SetShown(xemQC.get(), false);
  if (!match) return;
  if (match->isEnd && match->isFinal && nangcup == 0) Ceremony();
  // During a period, and before the first one (the intro), continuing only
  // resumes the game: a period starts only after one has ended.
  if (match->isStart || !periodOver_) return;
  const float t = timeOver;
  const bool level = match->goal1 == match->goal2;
  if (Within(t, M::kSecondHalf, M::kExtraTime)) {
    StartPeriod(TimeOfGame * 0.5f, 2, 4, TimeOfGame, false);
    Report("SECOND HALF");
    // A fresh interstitial for the offer at full time.
    if (auto* ads = GetComponent<QCfull>()) ads->SetUp();
  } else if (Within(t, M::kExtraTime, M::kSecondExtra) && match->isKnockOUT && level) {
    StartPeriod(TimeOfGame, 1, 2, TimeOfGame + 15, true);
    Report("EXTRA TIME");
  } else if (Within(t, M::kSecondExtra, M::kShootOut) && match->isKnockOUT) {
    StartPeriod(TimeOfGame + 15, 1, 2, TimeOfGame + 30, false);
  } else if (Within(t, M::kShootOut, M::kNoPeriod) && match->isKnockOUT && level) {
    StartShootOut();
  }
}

void PausM::StartPeriod(float minute, int addedMin, int addedMax, float nominalEnd, bool firstKickerKicks) {
  ATeam* a = SideA();
  ATeam* b = SideB();
  if (a) {
    const bool aWasLeft = a->BenTrai;
    a->BenTrai = !aWasLeft;
    if (b) b->BenTrai = aWasLeft;
    // The side that kicked off the first half kicks off the first period of
    // extra time; the other side the second half and the second period.
    const bool aKicks = firstKickerKicks == a->KickOf;
    if (aKicks) a->KickOFFvsBall(0); else a->KickOFFnoBall(0);
    if (b) {
      if (aKicks) b->KickOFFnoBall(0); else b->KickOFFvsBall(0);
    }
  }
  timer = minute;
  BuGio = random().Range(addedMin, addedMax + 1);
  timeOver = nominalEnd + static_cast<float>(BuGio);
  giay = 0;
  if (HienThiGio) HienThiGio->text = timeeH(timer) + ":00";
  if (AddTime) AddTime->text = "+" + std::to_string(BuGio);
  SetShown(BoxOf(AddTime), false);
  if (Replayer* r = replayer()) r->RecordSauGoal();
  match->isStart = true;
  periodOver_ = false;
  StartRoutine(ThoiCoi());
}

void PausM::StartShootOut() {
  // No throw-in, corner or goal kick can be given once the volumes are gone.
  if (match->checkKik) Destroy(match->checkKik.get());
  match->SutLuanLuu = true;
  ATeam* a = SideA();
  ATeam* b = SideB();
  if (a) a->GetFoul = true;
  match->PenK = true;
  if (a) a->DaPen({0, 0, 0});
  if (b) b->DaPen({0, 0, 0});
  SetShown(BoxOf(HienThiGio), false);
  SetShown(BoxOf(AddTime), false);
  SetShown(HienThiPen.get(), true);
  timeOver = M::kOver;
  match->isStart = true;
  periodOver_ = false;
}

eng::Routine PausM::ThoiCoi() {
  co_await eng::Wait(1.0f);
  Whistle();
}
