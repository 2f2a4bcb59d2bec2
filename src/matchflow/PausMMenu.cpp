// The pause menu and the match settings.
//
// The menu freezes the game (time scale 0) and is the hub of the match
// screen: continue, leave, watch the last seconds again (only with the ball
// in play and loose, the one moment a replay can return to exactly), the
// camera preset, the lineup panel and the three settings. The settings apply
// at once while their panel is open and are stored only on request; the
// next match reads them back at its start.

#include "clubs/LineUpInGame.h"
#include "clubs/SaveKeys.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "match/Bongg.h"
#include "matchflow/HudWidgets.h"
#include "matchflow/MatchText.h"
#include "matchflow/PausM.h"
#include "matchflow/Replayer.h"
#include "matchflow/SelectTeam.h"

using HudWidgets::SetShown;
using SaveKeys::FixedKey;

namespace {

// A time scale: at 0.3, three seconds of replay take ten real seconds.
constexpr float kSlowReplay = 0.3f;

// The slider is child 1 of a settings row. A missing row, child or slider gives null, and the
// callers then skip that setting.
eng::Slider* SliderOf(const eng::Ref<eng::GameObject>& row) {
  eng::GameObject* go = row ? row->child(1) : nullptr;
  return go ? go->GetComponent<eng::Slider>() : nullptr;
}

eng::Camera* MainCamera(const CameraMove* camm) { return camm ? camm->GetComponent<eng::Camera>() : nullptr; }

// A ball object that is missing or has no Bongg counts as loose. TintReplayButton applies the same
// test, so the button's colour agrees with what a press does.
bool BallLooseInPlay(const MatchMa* match) {
  if (!match || !match->isPlay) return false;
  const Bongg* ball = match->bong ? match->bong->GetComponent<Bongg>() : nullptr;
  return !ball || !ball->parentt;
}

}  // namespace

void PausM::OpenPauMenu() {
  time().SetTimeScale(0.0f);
  TintReplayButton();
  // One extra sample at the paused moment, so a replay returns to it exactly.
  if (BallLooseInPlay(match.get()))
    if (Replayer* r = replayer()) r->GhiLaiFrameCuoi();
  ShowPossession();
  const SelectTeam* setup = Setup();
  // Only cup mode 1 shows the stored text here, in child 0, and only once the match has ended. The
  // rows in child 1 are filled by the period-end screen.
  if (match && match->isEnd && setup && setup->cup == 1) {
    HudWidgets::SetText(Trankhac.get(), {0}, setup->listTiso);
    SetShown(Trankhac.get(), true);
  }
  SetShown(PauseM.get(), true);
}

void PausM::RePlayInPause() {
  // The tint only colours the button and does not block it, so the press itself has to be tested.
  if (!BallLooseInPlay(match.get())) return;
  SetShown(PauseM.get(), false);
  SetShown(buttonPau.get(), false);
  // Makes Update skip both the clock and the period-end test. Stopping the replay leaves it set;
  // TiepTucNow clears it on continuing.
  stopTimee = true;
  if (Replayer* r = replayer()) r->Replay();
  SetShown(xemL.get(), true);
  SetShown(buttonPau.get(), false);
  SetShown(GocPP.get(), false);
}

// Goes back to the pause menu, not to the game: the match resumes through TiepTucNow.
void PausM::DungReplayInPause() {
  SetShown(PauseM.get(), true);
  SetShown(buttonPau.get(), true);
  SetShown(xemL.get(), false);
  TrolaiCam();
  if (Replayer* r = replayer()) r->RecordTip();
  SetShown(buttonPau.get(), true);
  // A training match keeps the score box hidden, as Start left it.
  if (match && !match->isTest) SetShown(GocPP.get(), true);
}

void PausM::PlayTiep() {
  // Without a running replay the press is ignored; otherwise it would unfreeze the game behind the
  // menu.
  if (const Replayer* r = replayer(); r && r->play) time().SetTimeScale(1.0f);
}

void PausM::PlayCham() {
  if (const Replayer* r = replayer(); r && r->play) time().SetTimeScale(kSlowReplay);
}

// Only the time scale changes and `play` is left alone, so PlayTiep or PlayCham can carry on from
// the still picture.
void PausM::PlayDung() {
  if (const Replayer* r = replayer(); r && r->play) time().SetTimeScale(0.0f);
}

void PausM::ChinhCam() {
  if (camm) camm->ChinhGocNhin();
}

void PausM::Managee() {
  if (!match || match->SutLuanLuu || match->isEnd) return;
  LineUpInGame* panel = scene().FindObjectOfType<LineUpInGame>();
  if (!panel) return;
  SetShown(panel->Linee.get(), true);
  panel->SapDoiHinh();
}

// With no audio service the volume reads as 1, which the settings show as 10.
float PausM::ListenerVolume() const {
  const eng::Audio* audio = engine().service<eng::Audio>();
  return audio ? audio->listenerVolume() : 1.0f;
}

void PausM::SetListenerVolume(float v) {
  if (eng::Audio* audio = engine().service<eng::Audio>()) audio->SetListenerVolume(v);
}

// For each setting a stored value wins. If there is none, the scene's current value is stored as
// the first one.
void PausM::ReadSettings() {
  eng::Store& s = store();
  eng::Camera* cam = MainCamera(camm.get());
  const SaveKeys::StoreKey camKey = SaveKeys::Key(FixedKey::CameraDis);
  if (SaveKeys::Has(s, camKey)) {
    // One number serves as both the field of view and the follow distance; FollowSettings keeps
    // the two equal as well.
    const float fov = SaveKeys::ReadFloat(s, camKey);
    if (cam) cam->fieldOfView = fov;
    if (camm) camm->distanceToBall = fov;
  } else if (cam) {
    SaveKeys::WriteFloat(s, camKey, cam->fieldOfView);
  }
  const SaveKeys::StoreKey lightKey = SaveKeys::Key(FixedKey::lightGame);
  if (SaveKeys::Has(s, lightKey)) {
    // Light and volume are stored at ten times their real value: a stored 12 gives an intensity of
    // 1.2.
    if (AnhSang) AnhSang->intensity = SaveKeys::ReadFloat(s, lightKey) / 10.0f;
  } else if (AnhSang) {
    SaveKeys::WriteFloat(s, lightKey, AnhSang->intensity * 10.0f);
  }
  const SaveKeys::StoreKey volumeKey = SaveKeys::Key(FixedKey::Volume);
  if (SaveKeys::Has(s, volumeKey))
    SetListenerVolume(SaveKeys::ReadFloat(s, volumeKey) / 10.0f);
  else
    SaveKeys::WriteFloat(s, volumeKey, ListenerVolume() * 10.0f);

  // Read back from the live objects, so the fields are right whether the value was stored or came
  // from the scene.
  fieldView = cam ? cam->fieldOfView : 0.0f;
  intens = AnhSang ? AnhSang->intensity * 10.0f : 0.0f;
  volume = ListenerVolume() * 10.0f;
  // The sliders must hold the current values before the panel first opens, because FollowSettings
  // copies them into the game and would overwrite the settings with whatever they held.
  if (eng::Slider* sl = SliderOf(camDis)) sl->SetValueWithoutNotify(fieldView);
  if (eng::Slider* sl = SliderOf(lightB)) sl->SetValueWithoutNotify(intens);
  if (eng::Slider* sl = SliderOf(audiSlide)) sl->SetValueWithoutNotify(volume);
}

// Update calls this each frame while the panel is open, so the sliders override values set
// elsewhere in the meantime.
void PausM::FollowSettings() {
  using MatchText::ShortestDecimal;
  if (eng::Slider* sl = SliderOf(camDis)) {
    fieldView = sl->value();
    HudWidgets::SetText(camDis.get(), {0}, "Camera distance: " + ShortestDecimal(fieldView));
    if (eng::Camera* cam = MainCamera(camm.get())) cam->fieldOfView = fieldView;
    if (camm) camm->distanceToBall = fieldView;
  }
  if (eng::Slider* sl = SliderOf(lightB)) {
    intens = sl->value();
    HudWidgets::SetText(lightB.get(), {0}, "Light: " + ShortestDecimal(intens));
    if (AnhSang) AnhSang->intensity = intens / 10.0f;
  }
  if (eng::Slider* sl = SliderOf(audiSlide)) {
    volume = sl->value();
    HudWidgets::SetText(audiSlide.get(), {0}, "Sound: " + ShortestDecimal(volume));
    SetListenerVolume(volume / 10.0f);
  }
}

// Stores what the camera, light and listener hold now, not the slider fields. Without a camera or
// light, its stored value stays as it was.
void PausM::LuuCamLight() {
  eng::Store& s = store();
  if (eng::Camera* cam = MainCamera(camm.get())) SaveKeys::WriteFloat(s, SaveKeys::Key(FixedKey::CameraDis), cam->fieldOfView);
  if (AnhSang) SaveKeys::WriteFloat(s, SaveKeys::Key(FixedKey::lightGame), AnhSang->intensity * 10.0f);
  SaveKeys::WriteFloat(s, SaveKeys::Key(FixedKey::Volume), ListenerVolume() * 10.0f);
}
