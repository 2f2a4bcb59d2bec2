/*
 * Carries the graphics settings between the save store, the settings panel and the platform. Start
 * measures the display, reads the three stored values and applies them through ChinhQuality. The
 * panel's handlers then work on the same fields: MoSett shows them, the Set methods change them
 * and CloseQuality writes them back. ChinhQuality is not called from the panel's handlers, so a
 * change waits for the next Start.
 */
#include "career/SetFrame.h"

#include "career/CareerWidgets.h"
#include "clubs/CareerStore.h"
#include "clubs/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"

namespace W = CareerWidgets;
using SaveKeys::FixedKey;

namespace {

int Read(const eng::Store& store, FixedKey k) { return static_cast<int>(SaveKeys::ReadInt(store, SaveKeys::Key(k))); }

}  // namespace

void SetFrame::Start() {
  if (const eng::Application* app = engine().service<eng::Application>()) {
    hh = static_cast<float>(app->nativeHeight());
    // Both sides become floats before the division; in whole numbers 1920 / 1080 would give 1
    // instead of about 1.78.
    scal = static_cast<float>(app->screenWidth()) / static_cast<float>(app->screenHeight());
    ww = hh * scal;
  }
  // Missing keys are filled before the reads below, so `quality` cannot come back as an absent
  // value and shrink the screen to nothing.
  CareerStore::WriteGraphicsDefaults(store());
  quality = Read(store(), FixedKey::Quality_Game);
  fpss = Read(store(), FixedKey::Fps_Game);
  annti = Read(store(), FixedKey::AA_Game);
  ChinhQuality();
}

// A height of 1080 at 16:9 with quality 8 gives 1920 x 1080, then 1536 x 864. The multiplication
// comes before the division, since 8 / 10 alone would be 0 in whole numbers; any remainder is
// dropped.
SetFrame::Resolution SetFrame::ResolutionFor(float nativeHeight, float aspect, int quality) {
  const int w = eng::Mathf::RoundToInt(aspect * nativeHeight);
  const int h = eng::Mathf::RoundToInt(nativeHeight);
  return {w * quality / 10, h * quality / 10};
}

void SetFrame::ChinhQuality() {
  eng::Application* app = engine().service<eng::Application>();
  if (!app) return;
  // The size is worked out from the native height taken in Start, not from the current resolution,
  // so applying it twice does not shrink the screen twice.
  const Resolution r = ResolutionFor(hh, scal, quality);
  // A desktop window stays windowed (or full screen) as its player left it.
  app->SetResolution(r.width, r.height, app->fullScreen());
  app->SetTargetFrameRate(app->refreshRate());
  app->SetTextureQualityLimit(annti);
}

void SetFrame::SetQuality() {
  eng::GameObject* slider = ChangeQuality ? ChangeQuality->child(W::SettingRow::kSlider) : nullptr;
  const eng::Slider* s = slider ? slider->GetComponent<eng::Slider>() : nullptr;
  if (!s) return;
  // Rounding keeps `quality` a whole number of tenths: a slider at 7.6 gives 8.
  quality = eng::Mathf::RoundToInt(s->value());
  W::SetText(ChangeQuality.get(), W::SettingRow::kSliderValue, std::to_string(quality));
}

void SetFrame::SetFPPS() {
  fpss = fpss == 60 ? 30 : 60;
  W::SetText(changeFps.get(), W::SettingRow::kToggleValue, std::to_string(fpss));
}

void SetFrame::SetAA() {
  const int steps = static_cast<int>(antiT.size());
  // With three labels the steps run 0, 1, 2, 0. A negative value or an empty label list also leads
  // to 0.
  annti = annti >= 0 && annti + 1 < steps ? annti + 1 : 0;
  W::SetText(changeAnti.get(), W::SettingRow::kToggleValue, Label());
}

// The stored step may lie outside the labels; the text is then empty.
std::string SetFrame::Label() const {
  return annti >= 0 && annti < static_cast<int>(antiT.size()) ? antiT[static_cast<size_t>(annti)] : std::string();
}

void SetFrame::MoSett() {
  W::SetText(ChangeQuality.get(), W::SettingRow::kSliderValue, std::to_string(quality));
  W::SetText(changeFps.get(), W::SettingRow::kToggleValue, std::to_string(fpss));
  W::SetText(changeAnti.get(), W::SettingRow::kToggleValue, Label());
  eng::GameObject* slider = ChangeQuality ? ChangeQuality->child(W::SettingRow::kSlider) : nullptr;
  // The slider is set without its change notice, so opening the panel does not count as the player
  // moving it.
  if (auto* s = slider ? slider->GetComponent<eng::Slider>() : nullptr) s->SetValueWithoutNotify(static_cast<float>(quality));
}

void SetFrame::CloseQuality() {
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::Quality_Game), quality);
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::Fps_Game), fpss);
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::AA_Game), annti);
}
