// The match flow's start-up, its frame logic and the lookups its parts share.

#include "matchflow/PausM.h"

#include "clubs/TeamLineUp.h"
#include "common/PitchFrame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "match/Bongg.h"
#include "matchflow/Replayer.h"
#include "matchflow/SelectTeam.h"

void PausM::Start() {
  match = scene().FindObjectOfType<MatchMa>();
  camm = scene().FindObjectOfType<CameraMove>();
  AnhSang = scene().FindObjectOfType<eng::Light>();
  // The score display first, so the clock part finds its boxes drawn.
  if (match && match->isTest) {
    if (GocPP) GocPP->SetActive(false);
  } else {
    HienThi2Doi();
    HienThi2DoiInPause();
  }

  giay = 0;
  stopTimee = false;
  timer = 0;
  tile = RealTime > 0 ? TimeOfGame / RealTime : 0;
  BuGio = random().Range(1, 4);
  timeOver = static_cast<float>(BuGio) + TimeOfGame * 0.5f;
  if (HienThiGio) HienThiGio->text = "00:00";
  if (AddTime) AddTime->text = "+" + std::to_string(BuGio);

  ReadSettings();
  MakeRoomForGoals();
}

void PausM::Update() {
  if (GhiBan && !IsRunning(boQua_)) boQua_ = StartRoutine(BoQua());
  if (settingMenu && settingMenu->activeInHierarchy()) FollowSettings();

  if (!match || !match->isPlay) return;
  const bool clockStopped = stopTimee || match->isTest;
  if (!clockStopped) {
    CountDownTimer(tile);
    const float dt = time().deltaTime();
    po += dt;
    if (const ATeam* a = SideA(); a && a->TA) po1 += dt;
  }
  if (timer >= timeOver - static_cast<float>(BuGio) && AddTime && AddTime->gameObject()->parent())
    AddTime->gameObject()->parent()->SetActive(true);
  // A replay watched from the pause menu moves the ball over replayed
  // positions with the ball still in play: no period may end on those.
  const Replayer* replay = replayer();
  if (clockStopped || (replay && replay->play)) return;
  if (PeriodEndsNow()) PeriodEnd();
}

ATeam* PausM::SideA() const { return match && match->callA ? side1_.Of(match->team1.get()) : nullptr; }

ATeam* PausM::SideB() const {
  return match && match->callB && !match->isTest ? side2_.Of(match->team2.get()) : nullptr;
}

bool PausM::SideAIsHome() const {
  const TeamLineUp* a = match && match->team1 ? match->team1->GetComponent<TeamLineUp>() : nullptr;
  // Training has no side B: side A is shown first.
  return !a || a->Home || !match->team2 || match->isTest;
}

SelectTeam* PausM::Setup() const { return match ? match->GetComponent<SelectTeam>() : nullptr; }

Replayer* PausM::replayer() const { return scene().FindObjectOfType<Replayer>(); }

void PausM::Whistle() {
  eng::GameObject* audio = scene().FindWithTag(MatchTags::kAudio);
  eng::GameObject* source = audio ? audio->child(2) : nullptr;
  if (auto* a = source ? source->GetComponent<eng::AudioSource>() : nullptr) a->Play();
}
