// Closing a period or the match: the period-end screen, the trophy
// ceremony, leaving the match and the forfeit.

#include <cmath>

#include "clubs/ALLTem.h"
#include "clubs/ChisoCup.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "match/AnimNames.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "match/getBall.h"
#include "matchflow/HudWidgets.h"
#include "matchflow/MatchFlowHooks.h"
#include "matchflow/MatchText.h"
#include "matchflow/PausM.h"
#include "matchflow/QCfull.h"
#include "matchflow/SelectTeam.h"

using HudWidgets::ChildAt;
using HudWidgets::SetPicture;
using HudWidgets::SetShown;
using HudWidgets::SetText;

namespace {

// The period-end screen freezes the game this long after the whistle, while
// the sides celebrate or are sad.
constexpr float kFreezeDelaySeconds = 2;
// The ceremony's camera: a long lens from 15 units in front of the captain.
constexpr float kCeremonyFieldOfView = 15, kCeremonyDistance = 15, kCeremonyHeight = 6.6f;
// Each player on the podium faces this far along -z (towards the camera).
constexpr float kPodiumFacing = 10;

eng::GameObject* ClubAt(const ALLTem* registry, int place) {
  if (!registry || place < 0 || place >= static_cast<int>(registry->Team.size())) return nullptr;
  return registry->Team[static_cast<size_t>(place)].get();
}

// The point the captain holds the trophy at.
eng::GameObject* HoldingPoint(eng::GameObject& player) {
  eng::GameObject* volume = nullptr;
  if (const PlaA* p = player.GetComponent<PlaA>())
    volume = p->Hold.get();
  else if (const GKA* k = player.GetComponent<GKA>())
    volume = k->NhanBall.get();
  const getBall* pick = volume ? volume->GetComponent<getBall>() : nullptr;
  return pick ? pick->BoBall.get() : nullptr;
}

}  // namespace

eng::Routine PausM::HetHiep() {
  co_await eng::Wait(kFreezeDelaySeconds);
  time().SetTimeScale(0.0f);
  TintReplayButton();
  ShowPossession();
  const SelectTeam* setup = Setup();
  if (match && match->isEnd && setup && setup->cup != 0) ShowOtherResults();
  SetShown(xemQC.get(), true);
  SetShown(buttonPau.get(), true);
}

void PausM::TintReplayButton() {
  const Bongg* ball = match && match->bong ? match->bong->GetComponent<Bongg>() : nullptr;
  const bool possible = match && match->isPlay && (!ball || !ball->parentt);
  HudWidgets::SetImageColour(buttonReP.get(), {}, possible ? HudWidgets::kReplayOn : HudWidgets::kReplayOff);
}

void PausM::ShowPossession() {
  eng::GameObject* bar = Possesion.get();
  if (!bar) return;
  float p = 50;
  if (po != 0) {
    p = po1 * 100.0f / po;
    if (!SideAIsHome()) p = 100.0f - p;
  }
  // The home share, as drawn and as written; the away text is what is left
  // of the rounded home figure, so the two always add up to 100.
  if (eng::GameObject* share = bar->child(0)) share->transform()->SetLocalScale({p / 100.0f, 1, 1});
  const int home = po != 0 ? MatchText::RoundHalfEven(p) : 50;
  SetText(bar, {1}, std::to_string(home) + "%");
  SetText(bar, {2}, std::to_string(100 - home) + "%");
}

void PausM::ShowOtherResults() {
  const SelectTeam* setup = Setup();
  eng::GameObject* rows = ChildAt(Trankhac.get(), {1});
  if (!setup || !rows) return;
  const ALLTem* registry = setup->AllT ? setup->AllT->GetComponent<ALLTem>() : nullptr;
  int r = 0;
  for (int d = 0; d < rows->childCount() && d < static_cast<int>(setup->Home.size()); ++d) {
    const int h = setup->Home[static_cast<size_t>(d)];
    const int a = d < static_cast<int>(setup->Away.size()) ? setup->Away[static_cast<size_t>(d)] : -1;
    if (h == setup->doi1 || h == setup->doi2) continue;  // the user's own fixture
    eng::GameObject* home = ClubAt(registry, h);
    eng::GameObject* away = ClubAt(registry, a);
    if (!home || !away) {
      eng::Log::Warning("period end: stored fixture " + std::to_string(d) + " (" + std::to_string(h) + " v " +
                        std::to_string(a) + ") names no club of the competition; not listed");
      continue;
    }
    eng::GameObject* row = rows->child(r);
    const TeamInfo* hi = home->GetComponent<TeamInfo>();
    const TeamInfo* ai = away->GetComponent<TeamInfo>();
    const ChisoCup* hs = home->GetComponent<ChisoCup>();
    const ChisoCup* as = away->GetComponent<ChisoCup>();
    SetPicture(row, {0}, hi ? hi->logo : nullptr);
    SetText(row, {1}, hi ? hi->tenShort : "");
    SetPicture(row, {2}, ai ? ai->logo : nullptr);
    SetText(row, {3}, ai ? ai->tenShort : "");
    SetText(row, {4}, (hs ? hs->tisoHT : "") + "-" + (as ? as->tisoHT : ""));
    SetShown(row, true);
    ++r;
  }
  SetShown(Trankhac.get(), true);
}

void PausM::xemqcNow() {
  SetShown(xemQC.get(), false);
  SetShown(PauseM.get(), true);
  if (auto* ads = GetComponent<QCfull>()) ads->Show();
}

void PausM::Ceremony() {
  if (match->trongT) match->trongT->SetActive(false);
  ATeam* a = SideA();
  ATeam* b = SideB();
  if (match->isKnockOUT) {
    SetShown(GocPP.get(), false);
    // The clock goes with the score box (after a shoot-out it already has).
    for (const eng::Ref<eng::Text>& t : {HienThiGio, AddTime})
      if (t) SetShown(t->gameObject()->parent(), false);
    const bool aWins = match->goal1 + match->goalPen1 > match->goal2 + match->goalPen2;
    ATeam* winner = aWins ? a : b;
    if (winner) PodiumFor(*winner, aWins ? b : a, "CHAMPION");
  } else if (SelectTeam* setup = Setup()) {
    // The last league round: the round is saved first, then the title decides.
    setup->SaveLeague();
    if (a && setup->checkLegueWin()) {
      const TeamInfo* info = a->GetComponent<TeamInfo>();
      PodiumFor(*a, b, info ? info->ten : "");
    }
  }
  ++nangcup;
}

void PausM::PodiumFor(ATeam& winner, ATeam* loser, const std::string& title) {
  const SelectTeam* setup = Setup();
  winner.VuiThang(1);
  if (loser)
    for (const eng::Ref<eng::GameObject>& p : loser->CauThu)
      if (p) p->SetActive(false);
  if (!setup || !setup->BucGiai) return;
  const eng::GameObject& tmpl = *setup->BucGiai;
  eng::GameObject* podium = Instantiate(tmpl, tmpl.transform()->position(), tmpl.transform()->rotation());
  const TeamInfo* info = winner.GetComponent<TeamInfo>();
  SetText(podium, {4, 0}, title);
  SetPicture(podium, {4, 1, 0}, info ? info->logo : nullptr);
  for (int part : {0, 7})
    if (eng::GameObject* go = podium->child(part))
      if (auto* r = go->GetComponent<eng::MeshRenderer>(); r && info && info->buc) r->sharedMaterials = {info->buc};
  podium->SetActive(true);

  eng::GameObject* places = podium->child(5);
  for (size_t i = 0; i < winner.CauThu.size(); ++i) {
    eng::GameObject* player = winner.CauThu[i].get();
    if (!player) continue;
    if (GKA* keeper = player->GetComponent<GKA>()) keeper->SetEnabled(false);
    eng::GameObject* place = places ? places->child(static_cast<int>(i)) : nullptr;
    if (!place) continue;
    const eng::Vector3 at = place->transform()->position();
    player->transform()->SetPosition(at);
    if (eng::GameObject* model = player->child(0)) model->transform()->LookAt(at + eng::Vector3{0, 0, -kPodiumFacing});
  }

  const TeamLineUp* lineup = winner.GetComponent<TeamLineUp>();
  const int slot = winner.CheckCauthu(lineup && !lineup->rolee.empty() ? lineup->rolee[0] : 0);
  eng::GameObject* captain =
      slot >= 0 && slot < static_cast<int>(winner.CauThu.size()) ? winner.CauThu[static_cast<size_t>(slot)].get() : nullptr;
  if (!captain) return;
  if (eng::GameObject* stand = podium->child(6)) captain->transform()->SetPosition(stand->transform()->position());
  if (eng::GameObject* model = captain->child(0))
    if (auto* anim = model->GetComponent<eng::Animator>()) anim->Play(AnimNames::kLiftCup);

  // The trophy comes in at his holding point and is carried by his model:
  // the holding point's volume is switched off by the player's own logic
  // whenever he is not the one to take the ball, and would hide it.
  const size_t cup = static_cast<size_t>(setup->cup);
  eng::GameObject* hands = HoldingPoint(*captain);
  eng::GameObject* carrier = captain->child(0);
  if (hands && carrier && cup < setup->Trophies.size() && setup->Trophies[cup]) {
    eng::GameObject* trophy = Instantiate(*setup->Trophies[cup], hands->transform()->position(), eng::Quaternion::identity());
    trophy->SetParent(carrier, true);
    trophy->SetActive(true);
  }

  if (camm) {
    camm->Player = captain->transform();
    camm->distance = kCeremonyDistance;
    camm->height = kCeremonyHeight;
    if (auto* cam = camm->GetComponent<eng::Camera>()) cam->fieldOfView = kCeremonyFieldOfView;
  }
}

void PausM::QuitAndSave() {
  if (!match) return;
  SelectTeam* setup = Setup();
  const int cup = setup ? setup->cup : 0;
  MatchFlowHooks* hooks = scene().FindSystem<MatchFlowHooks>();
  auto open = [&](int position) {
    if (hooks && hooks->openScene) hooks->openScene(position);
  };
  if (match->isEnd) {
    // After the last round's ceremony the round is already saved.
    if (setup && cup == 1 && nangcup == 0) setup->SaveLeague();
    if (setup && cup == 2) setup->SaveCup();
    open(cup != 0 ? 0 : 1);
  } else if (match->isTest) {
    open(0);
  } else {
    SetShown(EndM.get(), true);
  }
}

void PausM::QuitNgay() {
  if (!match) return;
  match->goal1 = 0;
  match->goal2 = 3;
  // A forfeit is a defeat whatever stood: in a shoot-out the kicks already
  // scored would otherwise count towards the result the saving judges
  // (0 + 3 against 3 + 0 pays the draw), so they go too.
  match->goalPen1 = 0;
  match->goalPen2 = 0;
  timeOver = Minutes::kOver;
  match->isStart = false;
  match->isPlay = false;
  match->isEnd = true;
  QuitAndSave();
}
