// The intro's interface: the two lineup panels `ShowFist` fills and shows
// while the camera circles the pitch, the home club's on the left and the
// away club's on the right (so both can show at once), and under them the
// strips shown with each panel: the home panel's offers the away lineup at
// once and skipping the intro, the away panel's (also the training match's
// only one) skipping the intro. The whole interface goes when the intro
// ends (the camera destroys the parent of `ShowFist`'s object).

#include "clubs/LineUpInGame.h"
#include "engine/ui/Image.h"
#include "matchflow/ShowFist.h"
#include "scenes/FormationCatalog.h"
#include "scenes/MatchSceneParts.h"
#include "scenes/Palette.h"
#include "scenes/ScreenKit.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::TextAnchor;

constexpr Color kPanel{0.04f, 0.06f, 0.11f, 0.86f};
constexpr Color kHeader{0.09f, 0.13f, 0.24f, 0.96f};
constexpr Color kRowShade{1, 1, 1, 0.06f};
constexpr float kPanelW = 360, kHeaderH = 64, kRowH = 34, kRows = 11;
constexpr float kPanelH = kHeaderH + kRows * kRowH + 12;

// A lineup panel: child 0 the header (crest, title), children 1 to 11 the
// rows from the top, the keeper's first.
GameObject* LineupPanel(GameObject* parent, bool left, const char* name) {
  const eng::Vector2 anchor{left ? 0.0f : 1.0f, 0.5f};
  GameObject* panel =
      MakePanel(parent, UiRect::At(anchor, {left ? 48.0f : -48.0f, 20}, {kPanelW, kPanelH}), kPanel, name)->gameObject();
  GameObject* header = MakePanel(panel, UiRect::At({0.5f, 1}, {0, 0}, {kPanelW, kHeaderH}), kHeader, "Header")->gameObject();
  MakeImage(header, UiRect::At({0, 0.5f}, {10, 0}, {46, 46}), nullptr, Color::white(), "Crest");
  MakeBoldLabel(header, UiRect::At({0, 0.5f}, {66, 0}, {kPanelW - 76, kHeaderH}), "", 19, Color::white(),
                TextAnchor::MiddleLeft, "Title");
  for (int r = 0; r < kRows; ++r) {
    const float y = -kHeaderH - 6 - r * kRowH;
    GameObject* row = MakePanel(panel, UiRect::At({0.5f, 1}, {0, y}, {kPanelW - 16, kRowH - 2}),
                                r % 2 ? Color::clear() : kRowShade, "Row" + std::to_string(r + 1))
                          ->gameObject();
    MakeLabel(row, UiRect::At({0, 0.5f}, {14, 0}, {kPanelW - 40, kRowH}), "", 18, Color::white(),
              TextAnchor::MiddleLeft, "Text");
  }
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildIntro(MatchBuild& b) {
  eng::Scene& s = b.scene;
  GameObject* root = MakeCanvas(s, "IntroUi", 5)->gameObject();
  GameObject* lineups = MakeNode(root, UiRect::Fill(), "Lineups")->gameObject();
  auto* show = lineups->AddComponent<ShowFist>();
  const eng::Ref<ShowFist> intro(show);
  show->Hom = LineupPanel(lineups, true, "HomeLineup");
  show->Awa = LineupPanel(lineups, false, "AwayLineup");

  auto skip = [intro] {
    if (intro) intro->Des();
  };
  GameObject* home = MakePanel(lineups, UiRect::At({0.5f, 0}, {0, 28}, {440, 60}), kPanel, "HomeStrip")->gameObject();
  MakeScreenButton(home, UiRect::At({0, 0.5f}, {10, 0}, {200, 44}), "AWAY LINEUP", [intro] {
    if (intro) intro->HienD2();
  }, Palette::kSecondaryButton);
  MakeScreenButton(home, UiRect::At({1, 0.5f}, {-10, 0}, {200, 44}), "SKIP INTRO", skip, Palette::kGoButton);
  home->SetActive(false);
  show->dd1 = home;
  GameObject* away = MakePanel(lineups, UiRect::At({0.5f, 0}, {0, 28}, {220, 60}), kPanel, "AwayStrip")->gameObject();
  MakeScreenButton(away, UiRect::At({0.5f, 0.5f}, {0, 0}, {200, 44}), "SKIP INTRO", skip, Palette::kGoButton);
  away->SetActive(false);
  show->dd2 = away;

  // The panels' titles name the formation by its index in the lineup
  // panel's list; the match scene gives that list the lineup screens' names.
  if (auto* lineup = b.manager->GetComponent<LineUpInGame>(); lineup && lineup->DoiHStr.empty())
    for (const FormationEntry& f : FormationCatalog::Load().formations) lineup->DoiHStr.push_back(f.name);
}

}  // namespace scenes
