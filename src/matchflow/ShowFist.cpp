/*
 * Runs the lineup panels as timed routines that share no signal, only the delays below. Doi1 fills
 * and shows the home panel; Doi2 fills the away panel at the same moment, later hides the home
 * panel and then shows its own. Fill takes its club from Club and builds the texts through TitleOf
 * and RowOf. Start must have found match and lineu before the routines use them.
 */
#include "matchflow/ShowFist.h"

#include "clubs/ChiSo.h"
#include "clubs/LineUpInGame.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/MatchMa.h"
#include "matchflow/CameraMove.h"

namespace {

// Both Doi1 and Doi2 wait this long, so the home panel stays up for exactly kPanelShown.
constexpr float kFirstPanel = 2.0f;   // seconds from the scene's start: the sides have spawned
constexpr float kPanelShown = 8.0f;   // each panel's time on screen
constexpr float kBetween = 1.0f;      // the gap between the two panels
constexpr float kTrainingCaption = 3.0f;
constexpr float kAwayOnRequest = 1.0f;
constexpr int kRows = 11;

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A null holder, a null child or a child without a Text changes nothing, so callers can pass
// lookups unchecked.
void SetText(eng::GameObject* holder, int child, const std::string& text) {
  eng::GameObject* c = holder ? holder->child(child) : nullptr;
  if (auto* t = c ? c->GetComponent<eng::Text>() : nullptr) t->text = text;
}

}  // namespace

void ShowFist::Start() {
  match = scene().FindObjectOfType<MatchMa>();
  lineu = scene().FindObjectOfType<LineUpInGame>();
  if (SaveKeys::ReadInt(store(), SaveKeys::Key(SaveKeys::FixedKey::isTest)) != 0)
    StartRoutine(ShowD2());
  else
    ShowDoiHinh();
}

void ShowFist::ShowDoiHinh() {
  StartRoutine(Doi1());
  StartRoutine(Doi2());
}

void ShowFist::HienD2() { StartRoutine(Hd2()); }

void ShowFist::Des() {
  if (auto* camera = scene().FindObjectOfType<CameraMove>()) camera->DungLai();
}

eng::GameObject* ShowFist::Club(bool home) const {
  if (!match) return nullptr;
  const TeamLineUp* a = match->team1 ? match->team1->GetComponent<TeamLineUp>() : nullptr;
  const bool aAtHome = a && a->Home;
  // Picks side A when its venue matches the one asked for. If A plays away, Club(true) compares
  // false with true and gives team2, while Club(false) gives team1.
  return (aAtHome == home ? match->team1 : match->team2).get();
}

std::string ShowFist::TitleOf(const eng::GameObject& club) const {
  const TeamInfo* info = club.GetComponent<TeamInfo>();
  const TeamLineUp* squad = club.GetComponent<TeamLineUp>();
  std::string formation;
  if (squad && lineu) {
    const int f = squad->Formm;
    // Formm indexes the panel's list of names, so it is checked here; a value outside leaves the
    // title as "name : " with nothing after it.
    if (f >= 0 && f < static_cast<int>(lineu->DoiHStr.size()))
      formation = lineu->DoiHStr[static_cast<size_t>(f)];
    else
      eng::Log::Warning("lineups: formation " + std::to_string(f) + " of " + club.name + " is not among the " +
                        std::to_string(lineu->DoiHStr.size()) + " formation names; the title shows none");
  }
  return (info ? info->ten : club.name) + " : " + formation;
}

std::string ShowFist::RowOf(const eng::GameObject& player) {
  const ChiSo* c = player.GetComponent<ChiSo>();
  return c ? c->soAo + ". " + c->ten : player.name;
}

void ShowFist::Fill(eng::GameObject* panel, const eng::GameObject* club) const {
  if (!panel || !club) return;
  eng::GameObject* header = panel->child(0);
  if (eng::GameObject* crest = header ? header->child(0) : nullptr)
    if (auto* image = crest->GetComponent<eng::Image>())
      if (const TeamInfo* info = club->GetComponent<TeamInfo>()) image->sprite = info->logo;
  SetText(header, 1, TitleOf(*club));
  const TeamLineUp* squad = club->GetComponent<TeamLineUp>();
  for (int i = 0; i < kRows; ++i) {
    // A missing squad, a short lineup or an empty slot gives null, and the row is then set to an
    // empty text so that no earlier text stays in it.
    const eng::GameObject* player =
        squad && i < static_cast<int>(squad->CaT.size()) ? squad->CaT[static_cast<size_t>(i)].get() : nullptr;
    SetText(panel->child(kRows - i), 0, player ? RowOf(*player) : "");
  }
}

eng::Routine ShowFist::Doi1() {
  co_await eng::Wait(kFirstPanel);
  Fill(Hom.get(), Club(true));
  Show(Hom, true);
  Show(dd1, true);
}

eng::Routine ShowFist::Doi2() {
  co_await eng::Wait(kFirstPanel);
  // Filled while still hidden, 9 seconds before it appears (8 shown plus 1 between), so later
  // changes to the lineup do not reach the panel.
  Fill(Awa.get(), Club(false));
  co_await eng::Wait(kPanelShown);
  Show(dd1, false);
  Show(Hom, false);
  co_await eng::Wait(kBetween);
  Show(Awa, true);
  Show(dd2, true);
  co_await eng::Wait(kPanelShown);
  Show(dd2, false);
  Show(Awa, false);
}

eng::Routine ShowFist::ShowD2() {
  co_await eng::Wait(kTrainingCaption);
  Show(dd2, true);
}

// Only activates the panel; its texts are whatever Doi2 last filled in.
eng::Routine ShowFist::Hd2() {
  co_await eng::Wait(kAwayOnRequest);
  Show(Awa, true);
}
