/*
 * Builds the settings panel around a SetFrame, or adds a SetFrame alone to another scene. The
 * widgets' handlers only tell SetFrame that something was pressed or moved; it is given the three
 * row objects as fields and works on those. Both ways in pass the same texture steps, so a stored
 * step means the same in each scene.
 */
#include "scenes/SettingsScreen.h"

#include "career/OpenScene.h"
#include "career/SetFrame.h"
#include "clubs/SaveKeys.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::TextAnchor;

// The texture steps by the number of halvings: full-size textures, then half.
const std::vector<std::string> kTextureSteps = {"HIGH", "LOW"};

}  // namespace

void AddGraphicsSettings(eng::Scene& scene) {
  // Only the texture steps are set here: there are no rows, so what SetFrame does at the start of
  // such a scene cannot depend on them.
  scene.CreateGameObject("GraphicsSettings")->AddComponent<SetFrame>()->antiT = kTextureSteps;
}

void BuildSettings(eng::Scene& scene) {
  namespace N = SceneNames;
  GameObject* frame = MakeScreenFrame(scene, Palette::kBackground);
  GameObject* bar = MakeTopBar(frame, "SETTINGS");

  GameObject* screen = scene.CreateGameObject("Settings");
  auto* open = screen->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kSettings);
  auto* settings = screen->AddComponent<SetFrame>();
  settings->antiT = kTextureSteps;
  const eng::Ref<SetFrame> sf(settings);
  const eng::Ref<OpenScene> os(open);

  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "BACK", [sf, os] {
    // The choices are stored before the scene change is asked for, while the rows that hold them
    // still exist.
    if (sf) sf->CloseQuality();
    if (os) os->OpennS(N::kSettingsMenu);
  }, Palette::kSecondaryButton);

  GameObject* panel = MakePanel(frame, UiRect::At({0.5f, 0.5f}, {0, -20}, {820, 470}), Palette::kPanel, "Graphics")
                          ->gameObject();
  MakeBoldLabel(panel, UiRect::At({0, 1}, {32, -22}, {400, 40}), "GRAPHICS", 28, eng::Color::white(),
                TextAnchor::MiddleLeft, "Heading");
  const Stack rows{84, 86, 16, 24};
  // The slider's top end comes from the save key, so it cannot offer more than the store's upper
  // limit.
  const SaveKeys::KeyInfo& range = SaveKeys::Info(SaveKeys::FixedKey::Quality_Game);
  // Below four tenths the menus' text breaks up; the store allows less.
  const SliderRowWidgets resolution = MakeSliderRow(panel, rows.Item(0), "RESOLUTION", 4, static_cast<float>(range.high));
  // The new value is dropped, since SetQuality takes none; SetFrame has the slider's row as
  // ChangeQuality.
  resolution.slider->onValueChanged.AddListener([sf](float) {
    if (sf) sf->SetQuality();
  });
  MakeCaption(resolution.row, UiRect::At({1, 0.5f}, {-24, 0}, {40, 30}), "/10", 16, TextAnchor::MiddleRight, "Tenths");
  const ToggleRowWidgets fps = MakeToggleRow(panel, rows.Item(1), "FRAME RATE", [sf] {
    if (sf) sf->SetFPPS();
  });
  const ToggleRowWidgets textures = MakeToggleRow(panel, rows.Item(2), "TEXTURES", [sf] {
    if (sf) sf->SetAA();
  });
  settings->ChangeQuality = resolution.row;
  settings->changeFps = fps.row;
  settings->changeAnti = textures.row;
  MakeCaption(panel, UiRect::At({0.5f, 0}, {0, 26}, {760, 40}),
              "The resolution is in tenths of your display's. Changes apply when you go back to the menu;\n"
              "the game always runs at your display's refresh rate.",
              14, TextAnchor::MiddleCenter, "Note");

  // The panel is open from the start.
  scene.CreateGameObject("OpenPanel")->AddComponent<OnStart>()->call = [sf] {
    // Set up last, so the three rows are in place however early this runs.
    if (sf) sf->MoSett();
  };
}

}  // namespace scenes
