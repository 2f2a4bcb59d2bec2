#pragma once
// The graphics settings: the render resolution in tenths of the display's,
// a frame-rate value and a texture quality step, kept in the save store
// ("Quality_Game" 8, "Fps_Game" 60, "AA_Game" 1 when absent) and applied
// whenever the component starts (`ChinhQuality`): the screen is drawn at
// the display's height times `quality` / 10, at the window's aspect, and
// scaled to the window; textures are halved `annti` times; the frame rate
// follows the display's refresh rate whatever `fpss` says.
//
// The panel's buttons only change the fields; `CloseQuality` stores them,
// and they take effect at the next start of a scene that holds the
// component (the main menu and the settings screen do).
//
// The platform is reached through the engine's Application service; without
// one (tests, tools) nothing is applied. The window stays as the player has
// it: on a desktop the resolution never switches the window to full screen.
//
// Widgets (CareerWidgets::SettingRow): `ChangeQuality` holds the slider at
// child 1 and its value at child 2; `changeFps` and `changeAnti` their
// values at child 1. Missing widgets are skipped.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SetFrame : public eng::Component {
 public:
  ENG_COMPONENT(SetFrame)

  float hh = 0;      // the display's native height, pixels
  float scal = 0;    // the screen's width over its height
  float ww = 0;      // hh x scal (not read further)
  int quality = 0;   // render scale in tenths ("Quality_Game")
  int fpss = 0;      // frame-rate value, 60 or 30 ("Fps_Game")
  int annti = 0;     // texture quality step ("AA_Game"): halvings of texture size
  eng::Ref<eng::GameObject> ChangeQuality;  // slider at child 1, value at child 2
  eng::Ref<eng::GameObject> changeFps;      // value at child 1
  eng::Ref<eng::GameObject> changeAnti;     // value at child 1
  std::vector<std::string> antiT;           // labels of the texture steps by `annti`
  std::vector<std::string> fpsT;            // not read

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(hh, scal, ww, quality, fpss, annti, ChangeQuality, changeFps, changeAnti, antiT, fpsT);
  }

  void Start() override;

  // Applies `quality` and `annti` (and the display's frame rate).
  void ChinhQuality();
  // The slider moved: `quality` is its value rounded.
  void SetQuality();
  // 60 becomes 30, anything else 60.
  void SetFPPS();
  // The next texture step, back to 0 after the last (and from any value
  // past the labels, so the label shown always exists).
  void SetAA();
  // The panel opens: its texts and slider show the fields.
  void MoSett();
  // The panel closes: the three fields are stored.
  void CloseQuality();

  struct Resolution {
    int width, height;
  };
  // The screen for a display `nativeHeight` high, a window of `aspect` and
  // `quality` tenths: the display's size at that aspect, each side rounded
  // (halves to even), then times quality / 10 in whole numbers.
  static Resolution ResolutionFor(float nativeHeight, float aspect, int quality);

 private:
  std::string Label() const;
};
