// The score keeper and announcer: the score box and the menu's header, the
// goals and shoot-out kicks, the four banners and the goal-replay offer.
//
// Every display lists the home side (side A when its club is marked home,
// else side B) first. Banner timers are never cancelled: a second banner of
// one kind shown before the first one's timer has run out goes when that
// first timer runs out.

#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/MatchEvents.h"
#include "match/checkGoal.h"
#include "matchflow/HudWidgets.h"
#include "matchflow/PausM.h"
#include "matchflow/Replayer.h"
#include "matchflow/SelectTeam.h"

using HudWidgets::SetPicture;
using HudWidgets::SetShown;
using HudWidgets::SetText;

namespace {

constexpr float kTextBannerSeconds = 2, kCardBannerSeconds = 2, kGoalBannerSeconds = 3, kSubBannerSeconds = 2;
// A substitution banner that finds another one showing waits this long first.
constexpr float kQueuedSubSeconds = 3;
// An offer left alone closes after this long.
constexpr float kOfferSeconds = 8;

// Null for no side or for a side without a `TeamInfo`; callers then write an empty name and pass a
// null picture.
const TeamInfo* InfoOf(const eng::GameObject* side) { return side ? side->GetComponent<TeamInfo>() : nullptr; }
eng::SpritePtr LogoOf(const eng::GameObject* side) {
  const TeamInfo* info = InfoOf(side);
  return info ? info->logo : nullptr;
}

}  // namespace

// Sets the score box up for a new match. The score is written as "0 - 0" whatever the goal counts
// are; `WriteScore` replaces it from the first goal on. Without a `SelectTeam`, `GiaiDau` keeps
// the value it had. Title and score are written before the match check, so they show even when
// there is no match.
void PausM::HienThi2Doi() {
  if (const SelectTeam* setup = Setup()) GiaiDau = setup->gd;
  eng::GameObject* box = GocPP.get();
  SetText(box, {0, 0}, GiaiDau);
  SetText(box, {1, 2, 0}, "0 - 0");
  if (!match) return;
  const bool aHome = SideAIsHome();
  const eng::GameObject* home = (aHome ? match->team1 : match->team2).get();
  const eng::GameObject* away = (aHome ? match->team2 : match->team1).get();
  // The colour at the side's kit index, from the lettering list or the shirt list. White stands in
  // when the side has no line-up or the index lies past the end; a negative index becomes huge in
  // the cast and ends up white too.
  auto kit = [](const eng::GameObject* side, bool lettering) {
    const TeamLineUp* l = side ? side->GetComponent<TeamLineUp>() : nullptr;
    if (!l) return eng::Color::white();
    const std::vector<eng::Color>& colours = lettering ? l->colorSoA : l->colorA;
    const size_t k = static_cast<size_t>(l->kitt);
    return k < colours.size() ? colours[k] : eng::Color::white();
  };
  // The paths are not symmetrical: the home colour goes on child 0, while the away colour goes on
  // `Possesion` itself, which is what the empty path addresses. The letterings are children 1 and
  // 2.
  HudWidgets::SetImageColour(Possesion.get(), {0}, kit(home, false));
  HudWidgets::SetTextColour(Possesion.get(), {1}, kit(home, true));
  HudWidgets::SetImageColour(Possesion.get(), {}, kit(away, false));
  HudWidgets::SetTextColour(Possesion.get(), {2}, kit(away, true));
  const TeamInfo* h = InfoOf(home);
  const TeamInfo* a = InfoOf(away);
  SetPicture(box, {1, 0, 0}, LogoOf(home));
  SetText(box, {1, 0, 1}, h ? h->tenShort : "");
  SetPicture(box, {1, 1, 0}, LogoOf(away));
  SetText(box, {1, 1, 1}, a ? a->tenShort : "");
}

// The menu's counterpart of `HienThi2Doi`: it takes the full names (`ten`) instead of the short
// ones and sets no kit colours.
void PausM::HienThi2DoiInPause() {
  eng::GameObject* head = Headd.get();
  SetText(head, {2, 0}, "0 - 0");
  if (!match) return;
  const bool aHome = SideAIsHome();
  const eng::GameObject* home = (aHome ? match->team1 : match->team2).get();
  const eng::GameObject* away = (aHome ? match->team2 : match->team1).get();
  const TeamInfo* h = InfoOf(home);
  const TeamInfo* a = InfoOf(away);
  SetPicture(head, {0, 0}, LogoOf(home));
  SetText(head, {0, 1}, h ? h->ten : "");
  SetPicture(head, {1, 0}, LogoOf(away));
  SetText(head, {1, 1}, a ? a->ten : "");
}

// Keeps box and menu header in step by writing one string to both. It needs a match, which
// `ShowTiso` checks before calling. With side B at home, goal1 = 2 and goal2 = 1 read "1 - 2".
void PausM::WriteScore() {
  const bool aHome = SideAIsHome();
  const int home = aHome ? match->goal1 : match->goal2;
  const int away = aHome ? match->goal2 : match->goal1;
  const std::string score = std::to_string(home) + " - " + std::to_string(away);
  SetText(GocPP.get(), {1, 2, 0}, score);
  SetText(Headd.get(), {2, 0}, score);
}

// Reserves the goal list and the strings a goal appends to, so that these need no new memory in
// play while they stay within that room. Beyond it they still grow as usual.
void PausM::MakeRoomForGoals() {
  goals_.reserve(kGoalsRoom);
  for (int list : {0, 1})
    if (eng::GameObject* go = HudWidgets::ChildAt(Midd.get(), {list}))
      if (auto* text = go->GetComponent<eng::Text>()) text->text.reserve(kScorerListRoom);
  if (eng::GameObject* go = HudWidgets::ChildAt(baoCaoG.get(), {1}))
    if (auto* text = go->GetComponent<eng::Text>()) text->text.reserve(kGoalLineRoom);
  goalLine_.reserve(kGoalLineRoom);
}

// Books one goal everywhere it is kept: the match count, the scorer list, `goals_`, the event log,
// the banner and the score. `phanLuoi` is written straight after the minute, and "og" marks an own
// goal. `teamGhi` is the side that gets the goal; whatever is not side A, null included, counts as
// side B.
void PausM::ShowTiso(eng::GameObject* teamGhi, const std::string& tenGhi, const std::string& phanLuoi) {
  if (!match) return;
  // Added time is not written apart: a goal in the 47th minute of the first
  // half reads 47'.
  const int minute = static_cast<int>(timer) + 1;
  const std::string m = std::to_string(minute) + "'";
  const bool sideA = teamGhi && teamGhi == match->team1.get();
  const bool aHome = SideAIsHome();
  if (sideA)
    ++match->goal1;
  else
    ++match->goal2;
  // List 0 belongs to the home side. The scorer is at home when both flags agree: side B scoring
  // while B is at home gives false == false, so list 0.
  const int list = sideA == aHome ? 0 : 1;
  if (eng::GameObject* go = HudWidgets::ChildAt(Midd.get(), {list}))
    if (auto* text = go->GetComponent<eng::Text>())
      text->text.append("  ").append(tenGhi).append("(").append(m).append(phanLuoi).append(")");
  goals_.push_back({sideA, tenGhi, minute, phanLuoi == "og"});
  NoteEvent(match.get(), phanLuoi == "og" ? MatchEventKind::OwnGoal : MatchEventKind::Goal, teamGhi, tenGhi, m);
  // Assigning into the member reuses its reserved buffer. An own goal in the 47th minute reads
  // "Name (47'og)".
  goalLine_.assign(tenGhi).append(" (").append(m).append(phanLuoi).append(")");
  ReportGoal(teamGhi, goalLine_);
  WriteScore();
}

// `soD` is both the amount added to the shoot-out score and the stored result, where 0 means a
// miss. As in `ShowTiso`, a side that is not side A counts as side B.
void PausM::ShowTisoPen(eng::GameObject* teamGhi, int soD) {
  if (!match) return;
  if (teamGhi && teamGhi == match->team1.get()) {
    match->goalPen1 += soD;
    pen1.push_back(soD);
  } else {
    match->goalPen2 += soD;
    pen2.push_back(soD);
  }
  NoteEvent(match.get(), MatchEventKind::ShootOutKick, teamGhi, {}, soD ? "scored" : "missed");
  const bool aHome = SideAIsHome();
  // `pen1` belongs to side A wherever it plays, so only the row is swapped: row 0 is the home
  // side's.
  DrawShootOutRow(HudWidgets::ChildAt(HienThiPen.get(), {aHome ? 0 : 1}), pen1);
  DrawShootOutRow(HudWidgets::ChildAt(HienThiPen.get(), {aHome ? 1 : 0}), pen2);
}

void PausM::DrawShootOutRow(eng::GameObject* row, const std::vector<int>& results) {
  if (!row) return;
  const int n = static_cast<int>(results.size());
  // Five dots: the first five kicks; from the sixth on, only the last dot
  // shows, in the colour of the latest kick.
  const int first = n <= 5 ? 0 : n - 5;
  // After three kicks, dots 0 to 2 are coloured and shown, and dots 3 and 4 are left as they were.
  // After seven, `first` is 2, so dot 4 takes kick index 6 and stays on while dots 0 to 3 are
  // switched off.
  for (int d = 0; d < 5 && first + d < n; ++d) {
    eng::GameObject* dot = row->child(d);
    if (!dot) continue;
    HudWidgets::SetImageColour(dot, {}, results[static_cast<size_t>(first + d)] ? HudWidgets::kScored : HudWidgets::kMissed);
    dot->SetActive(n <= 5 || d == 4);
  }
}

// A text that arrives during a substitution banner is dropped, not queued.
void PausM::Report(const std::string& repot) {
  // The substitution banner is never replaced by a text banner.
  if (baoCaoThay && baoCaoThay->activeSelf()) return;
  SetText(baoCao.get(), {0}, repot);
  SetShown(baoCao.get(), true);
  StartRoutine(AnReport());
}

// The card banner has its own object and leaves the other three alone, so it can stand beside
// them. Any `the` other than 0 gives the red card.
void PausM::ReportThe(const std::string& repot, int the) {
  HudWidgets::SetImageColour(baoCaoThe.get(), {0}, the != 0 ? HudWidgets::kRedCard : HudWidgets::kYellowCard);
  SetText(baoCaoThe.get(), {1}, repot);
  SetShown(baoCaoThe.get(), true);
  StartRoutine(AnThe());
}

// Takes the place of a text or substitution banner. As the latter is hidden here, a substitution
// reported right afterwards shows at once instead of waiting.
void PausM::ReportGoal(eng::GameObject* teamm, const std::string& repot) {
  SetShown(baoCao.get(), false);
  SetShown(baoCaoThay.get(), false);
  SetPicture(baoCaoG.get(), {0}, LogoOf(teamm));
  SetText(baoCaoG.get(), {1}, repot);
  SetShown(baoCaoG.get(), true);
  StartRoutine(AnnReport());
}

void PausM::ReportThayN(eng::GameObject* teamm, const std::string& N1, const std::string& N2) {
  // The wait is longer than a banner's life, so the earlier one has gone by then: shown at 0 s it
  // goes at 2 s, and one reported at 1 s shows from 4 s to 6 s.
  if (baoCaoThay && baoCaoThay->activeSelf()) {
    StartRoutine(AnnThayN2(eng::Ref<eng::GameObject>(teamm), N1, N2));
    return;
  }
  NoteEvent(match.get(), MatchEventKind::Substitution, teamm, N1, N2);
  SetShown(baoCao.get(), false);
  SetShown(baoCaoG.get(), false);
  SetPicture(baoCaoThay.get(), {0}, LogoOf(teamm));
  SetText(baoCaoThay.get(), {1}, N1);
  SetText(baoCaoThay.get(), {2}, N2);
  SetShown(baoCaoThay.get(), true);
  StartRoutine(AnnThayN());
}

eng::Routine PausM::AnReport() {
  co_await eng::Wait(kTextBannerSeconds);
  SetShown(baoCao.get(), false);
}

eng::Routine PausM::AnThe() {
  co_await eng::Wait(kCardBannerSeconds);
  SetShown(baoCaoThe.get(), false);
}

eng::Routine PausM::AnnReport() {
  co_await eng::Wait(kGoalBannerSeconds);
  SetShown(baoCaoG.get(), false);
}

eng::Routine PausM::AnnThayN() {
  co_await eng::Wait(kSubBannerSeconds);
  SetShown(baoCaoThay.get(), false);
}

// The names are taken by value because the routine resumes long after the caller's strings may
// have gone.
eng::Routine PausM::AnnThayN2(eng::Ref<eng::GameObject> teamm, std::string N1, std::string N2) {
  co_await eng::Wait(kQueuedSubSeconds);
  SetShown(baoCao.get(), false);
  SetShown(baoCaoG.get(), false);
  SetPicture(baoCaoThay.get(), {0}, LogoOf(teamm.get()));
  SetText(baoCaoThay.get(), {1}, N1);
  SetText(baoCaoThay.get(), {2}, N2);
  SetShown(baoCaoThay.get(), true);
  co_await eng::Wait(kSubBannerSeconds);
  SetShown(baoCaoThay.get(), false);
}

// `GhiBan` is tested after the wait because the offer may have been answered meanwhile.
eng::Routine PausM::BoQua() {
  co_await eng::Wait(kOfferSeconds);
  if (GhiBan) SkipGoal();
}

void PausM::Replay() {
  Replayer* r = replayer();
  // `Replayer::Replay` sets `play` before it returns, so the check at the end finds it set
  // whenever there is a replayer.
  if (r) r->Replay();
  SetShown(GocPP.get(), false);
  // Choosing to watch answers the offer, so its timer must stop or `BoQua` could cut the replay
  // short.
  if (match && !match->isPlay && GhiBan) {
    GhiBan = false;
    StopRoutine(boQua_);
  }
  // Nothing recorded to play back (no replay started): watching is skipping,
  // so the offer never stays open over a still game.
  if (!r || !r->play) SkipGoal();
}

// Ends the goal break, whether the offer was declined, ran out or was watched, and leads back to
// play.
void PausM::SkipGoal() {
  GhiBan = false;
  StopRoutine(boQua_);
  if (Replayer* r = replayer()) r->play = false;
  // A playback that ended on a `dungGame` recorder has left the time scale at 0.
  time().SetTimeScale(1.0f);
  SetShown(xemGoal.get(), false);
  TrolaiCam();
  // The side that conceded kicks off.
  for (checkGoal* goal : scene().FindObjectsOfType<checkGoal>())
    if (goal->daScore) goal->KickOffNow();
  StartRoutine(ghihinhLai(0.1f));
}

// Last step of `SkipGoal`: recording starts afresh, then the pause button returns, and the score
// box that `Replay` hid, except in a test match.
eng::Routine PausM::ghihinhLai(float tg) {
  co_await eng::Wait(tg);
  if (Replayer* r = replayer()) r->RecordSauGoal();
  SetShown(buttonPau.get(), true);
  if (match && !match->isTest) SetShown(GocPP.get(), true);
}

// Restores the fixed pitch with no yaw or roll; the position is not touched.
void PausM::TrolaiCam() {
  if (!camm) return;
  camm->transform()->SetRotation(eng::Quaternion::Euler(CameraMove::kPitchDegrees, 0, 0));
  camm->runX = false;
}
