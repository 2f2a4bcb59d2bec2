// The cup's knock-out bracket: who meets whom from the group places and the
// earlier winners, and the bracket as far as the stored scores go. Nothing of
// it is stored; a changed score changes the bracket at the next visit.
//
//   tie    week  home            away            slots (half, slot)
//   QF1    4     A1              B2              left 0, left 1
//   QF2    4     B1              A2              right 0, right 1
//   QF3    4     C1              D2              left 2, left 3
//   QF4    4     D1              C2              right 2, right 3
//   SF1    5     winner of QF1   winner of QF3   left 4, left 5
//   SF2    5     winner of QF2   winner of QF4   right 4, right 5
//   final  6     winner of SF1   winner of SF2   left 6, right 6
// Group winners are at home in the quarter-finals. A tie is won with the
// strictly greater score (goals, + 0.3 for a shoot-out win): a level or an
// unplayed tie (both 0) sends the away club through. The final's winner is
// not marked; its two scores show it.

#include <string>

#include "career/C_Calendar.h"
#include "clubs/ChisoCup.h"
#include "clubs/CupWeeks.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace W = CareerWidgets;

namespace {

// One tie: the seats of its two clubs and the bracket slots they fill.
struct Tie {
  int homeSeat, awaySeat;
  int half, homeSlot, awaySlot;
};

// Entries of teamTK (A1, A2, B1, B2, C1, C2, D1, D2) meeting in QF1..QF4.
constexpr int kQuarterFinals[4][2] = {{0, 3}, {2, 1}, {4, 7}, {6, 5}};
constexpr int kQuarterFinalHalf[4] = {W::Bracket::kLeftHalf, W::Bracket::kRightHalf, W::Bracket::kLeftHalf,
                                      W::Bracket::kRightHalf};
constexpr int kQuarterFinalSlot[4] = {0, 0, 2, 2};
constexpr int kSemiFinalSlot = 4;

float ScoreOf(eng::GameObject* club, int week) {
  ChisoCup* cup = club ? club->GetComponent<ChisoCup>() : nullptr;
  const float* s = cup ? CupWeeks::KnockOutScore(*cup, week) : nullptr;
  return s ? *s : 0.0f;
}

}  // namespace

std::string C_Calendar::ScoreText(float s) {
  const int n = eng::Mathf::RoundToInt(s);
  return std::to_string(n) + (s != static_cast<float>(n) ? "(P)" : "");
}

void C_Calendar::XepVaoKnockOut() {
  if (teamTK.size() < 8) {
    // Fewer than four group panels leave the bracket without its clubs.
    eng::Log::Warning("cup: the groups gave " + std::to_string(teamTK.size()) +
                      " of the 8 quarter-finalists; no knock-out tie is drawn");
    SaveFixture();
    return;
  }
  eng::GameObject* bracket = KnockOutTable.get();
  // Draws one club into a slot: crest, short name and the score text (empty
  // when the club enters the bracket this week).
  auto draw = [&](int half, int slot, int seat, const std::string& score) {
    eng::GameObject* h = bracket ? bracket->child(half) : nullptr;
    eng::GameObject* s = h ? h->child(slot) : nullptr;
    const eng::GameObject* club = ClubAtSeat(seat);
    const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!s || !info) return;
    W::SetSprite(s, W::BracketSlot::kCrest, info->logo);
    W::SetText(s, W::BracketSlot::kName, info->tenShort);
    W::SetText(s, W::BracketSlot::kScore, score);
  };
  auto place = [&](int seat) {
    return seat >= 0 && seat < static_cast<int>(TeamDcChon.size()) ? TeamDcChon[static_cast<size_t>(seat)] : -1;
  };
  // A tie already played: both slots with their scores; returns the winner's seat.
  auto played = [&](const Tie& t, int week) {
    const float hs = ScoreOf(ClubAtSeat(t.homeSeat), week), as = ScoreOf(ClubAtSeat(t.awaySeat), week);
    draw(t.half, t.homeSlot, t.homeSeat, ScoreText(hs));
    draw(t.half, t.awaySlot, t.awaySeat, ScoreText(as));
    return HomeAdvances(hs, as) ? t.homeSeat : t.awaySeat;
  };
  // A tie of this week: both slots with empty scores, and its fixture.
  auto coming = [&](const Tie& t) {
    draw(t.half, t.homeSlot, t.homeSeat, "");
    draw(t.half, t.awaySlot, t.awaySeat, "");
    Home.push_back(place(t.homeSeat));
    Away.push_back(place(t.awaySeat));
  };

  Tie quarter[4];
  for (int q = 0; q < 4; ++q)
    quarter[q] = {teamTK[static_cast<size_t>(kQuarterFinals[q][0])], teamTK[static_cast<size_t>(kQuarterFinals[q][1])],
                  kQuarterFinalHalf[q], kQuarterFinalSlot[q], kQuarterFinalSlot[q] + 1};
  if (vong == CupWeeks::kQuarterFinal)
    for (const Tie& t : quarter) coming(t);
  if (vong >= CupWeeks::kSemiFinal)
    for (const Tie& t : quarter) teamBK.push_back(played(t, CupWeeks::kQuarterFinal));

  if (teamBK.size() == 4) {
    const Tie semi[2] = {{teamBK[0], teamBK[2], W::Bracket::kLeftHalf, kSemiFinalSlot, kSemiFinalSlot + 1},
                         {teamBK[1], teamBK[3], W::Bracket::kRightHalf, kSemiFinalSlot, kSemiFinalSlot + 1}};
    if (vong == CupWeeks::kSemiFinal)
      for (const Tie& t : semi) coming(t);
    if (vong >= CupWeeks::kFinal)
      for (const Tie& t : semi) teamCK.push_back(played(t, CupWeeks::kSemiFinal));
  }

  if (teamCK.size() == 2) {
    // The final's two slots are the two finalists of the halves.
    const int home = teamCK[0], away = teamCK[1];
    if (vong == CupWeeks::kFinal) {
      draw(W::Bracket::kLeftHalf, W::Bracket::kFinalist, home, "");
      Home.push_back(place(home));
      draw(W::Bracket::kRightHalf, W::Bracket::kFinalist, away, "");
      Away.push_back(place(away));
    } else {
      draw(W::Bracket::kLeftHalf, W::Bracket::kFinalist, home, ScoreText(ScoreOf(ClubAtSeat(home), CupWeeks::kFinal)));
      draw(W::Bracket::kRightHalf, W::Bracket::kFinalist, away, ScoreText(ScoreOf(ClubAtSeat(away), CupWeeks::kFinal)));
    }
  }
  SaveFixture();
}
