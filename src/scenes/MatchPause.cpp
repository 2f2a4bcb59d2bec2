// The match's frozen-game screens, over the play-time overlay:
// - the match card (header with both clubs and the score, the scorer
//   lists, possession, the round's other results), shown with a shade over
//   the game while the pause menu or the period-end panel is up;
// - the pause menu (continue, replay, camera, lineup, settings, quit) and
//   its settings panel with the three sliders;
// - the period-end panel (watch an ad, or continue);
// - the quit question, when the user leaves a match that is still running.
// The menus sit in the left column, the card on the right, so both states
// show the same card.

#include "common/MatchValues.h"
#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "matchflow/HudWidgets.h"
#include "matchflow/PausM.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchSceneParts.h"
#include "scenes/Palette.h"
#include "scenes/ScreenKit.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::TextAnchor;
using MV = MatchValue;

constexpr Color kShade{0, 0, 0, 0.5f};
constexpr Color kCard{0.07f, 0.10f, 0.18f, 0.96f};
constexpr Color kOpaqueCard{0.07f, 0.10f, 0.18f, 1};  // over other panels
constexpr Color kDivider{1, 1, 1, 0.10f};
constexpr Color kRowTint{1, 1, 1, 0.05f};
constexpr Color kScorers{0.85f, 0.88f, 0.94f, 1};
constexpr Color kGold{0.93f, 0.74f, 0.20f, 1};

// The card and the columns start under the play-time overlay's top row, so
// the score box, the clock and the pause button stay in sight.
constexpr float kTop = -92, kCardW = 740, kCardH = 300, kColumnW = 330;
constexpr float kMenuH = 540, kPeriodH = 330;
constexpr int kResultRows = 10;  // the longest round: ten league fixtures
constexpr float kRowH = 19;
// Under the rows, the round's results as one line: a whole round of long
// names wraps to five lines, read from the left like a paragraph.
constexpr float kOthersH = 300, kLineH = 74;

eng::Text* Caption(GameObject* parent, const UiRect& r, const std::string& text) {
  return MakeCaption(parent, r, text, 13, TextAnchor::MiddleCenter, text);
}

// Header club: logo (0), full name (1).
void HeaderClub(GameObject* head, bool home) {
  const eng::Vector2 side{home ? 0.0f : 1.0f, 1};
  GameObject* club = MakeNode(head, UiRect::At(side, {home ? 10.0f : -10.0f, 0}, {240, 130}), home ? "Home" : "Away")
                         ->gameObject();
  MakeImage(club, UiRect::At({0.5f, 1}, {0, -12}, {72, 72}), nullptr, Color::white(), "Logo");
  MakeBoldLabel(club, UiRect::At({0.5f, 0}, {0, 4}, {240, 44}), "", 19, Color::white(), TextAnchor::MiddleCenter, "Name");
}

void MatchCard(GameObject* frame, PausM& flow) {
  GameObject* card =
      MakePanel(frame, UiRect::At({1, 1}, {-40, kTop}, {kCardW, kCardH}), kCard, "MatchCard")->gameObject();

  GameObject* head = MakeNode(card, UiRect::At({0.5f, 1}, {0, 0}, {kCardW, 130}), "Header")->gameObject();
  HeaderClub(head, true);
  HeaderClub(head, false);
  GameObject* score = MakeNode(head, UiRect::At({0.5f, 0.5f}, {0, 8}, {200, 80}), "Score")->gameObject();
  MakeBoldLabel(score, UiRect::Fill(), "0 - 0", 52, Color::white(), TextAnchor::MiddleCenter, "ScoreText");
  flow.Headd = head;
  MakePanel(card, UiRect::At({0.5f, 1}, {0, -132}, {kCardW - 40, 1}), kDivider, "Divider");

  GameObject* scorers = MakeNode(card, UiRect::At({0.5f, 1}, {0, -138}, {kCardW - 40, 92}), "Scorers")->gameObject();
  MakeLabel(scorers, UiRect::At({0, 1}, {0, 0}, {320, 92}), "", 15, kScorers, TextAnchor::UpperLeft, "HomeScorers");
  MakeLabel(scorers, UiRect::At({1, 1}, {0, 0}, {320, 92}), "", 15, kScorers, TextAnchor::UpperRight, "AwayScorers");
  flow.Midd = scorers;

  // Possession: the bar's own image is the away colour, its child 0 the
  // home share (anchored at the left, so a scale shrinks it towards there).
  Caption(card, UiRect::At({0.5f, 1}, {0, -236}, {300, 18}), "POSSESSION");
  GameObject* bar = MakePanel(card, UiRect::At({0.5f, 1}, {0, -258}, {kCardW - 80, 30}), Color::white(), "Possession")
                        ->gameObject();
  UiRect share = UiRect::Fill();
  share.pivot = {0, 0.5f};
  MakePanel(bar, share, Color::white(), "HomeShare");
  MakeBoldLabel(bar, UiRect::At({0, 0.5f}, {12, 0}, {120, 30}), "50%", 18, Color::white(), TextAnchor::MiddleLeft, "Home");
  MakeBoldLabel(bar, UiRect::At({1, 0.5f}, {-12, 0}, {120, 30}), "50%", 18, Color::white(), TextAnchor::MiddleRight,
                "Away");
  flow.Possesion = bar;

  // The round's other results, a card of their own under the first one:
  // 0 the one-line text, 1 the rows.
  GameObject* others = MakePanel(frame, UiRect::At({1, 1}, {-40, kTop - kCardH - 10}, {kCardW, kOthersH}), kCard, "OtherResults")
                           ->gameObject();
  MakeLabel(others, UiRect::At({0.5f, 0}, {0, 4}, {kCardW - 40, kLineH}), "", 12, Palette::kCaption, TextAnchor::UpperLeft,
            "Line");
  GameObject* rows = MakeNode(others, UiRect::At({0.5f, 1}, {0, -30}, {kCardW - 80, kResultRows * kRowH}), "Rows")->gameObject();
  for (int i = 0; i < kResultRows; ++i) {
    GameObject* row = MakePanel(rows, UiRect::At({0.5f, 1}, {0, -i * kRowH}, {kCardW - 80, kRowH - 2}),
                                i % 2 ? Color::clear() : kRowTint, "Result" + std::to_string(i))
                          ->gameObject();
    MakeImage(row, UiRect::At({0, 0.5f}, {10, 0}, {16, 16}), nullptr, Color::white(), "HomeLogo");
    MakeLabel(row, UiRect::At({0, 0.5f}, {36, 0}, {220, kRowH}), "", 15, Color::white(), TextAnchor::MiddleLeft, "HomeName");
    MakeImage(row, UiRect::At({1, 0.5f}, {-10, 0}, {16, 16}), nullptr, Color::white(), "AwayLogo");
    MakeLabel(row, UiRect::At({1, 0.5f}, {-36, 0}, {220, kRowH}), "", 15, Color::white(), TextAnchor::MiddleRight, "AwayName");
    MakeBoldLabel(row, UiRect::At({0.5f, 0.5f}, {0, 0}, {140, kRowH}), "", 15, kGold, TextAnchor::MiddleCenter, "Score");
    row->SetActive(false);
  }
  Caption(others, UiRect::At({0.5f, 1}, {0, -8}, {300, 18}), "OTHER RESULTS");
  others->SetActive(false);
  flow.Trankhac = others;
}

eng::Button* ColumnButton(GameObject* column, int slot, const std::string& text, std::function<void()> press,
                          Color colour = UiColours::kButton, std::string_view name = {}, float first = -90) {
  eng::Button* b = MakeScreenButton(column, UiRect::At({0.5f, 1}, {0, first - slot * 62.0f}, {kColumnW - 50, 52}), text,
                                    std::move(press), colour, 19);
  if (!name.empty()) b->gameObject()->name = std::string(name);
  return b;
}

GameObject* Column(GameObject* frame, const std::string& name, const std::string& title, float height,
                   Color colour = kCard) {
  GameObject* column = MakePanel(frame, UiRect::At({0, 1}, {40, kTop}, {kColumnW, height}), colour, name)->gameObject();
  MakeBoldLabel(column, UiRect::At({0.5f, 1}, {0, -20}, {kColumnW, 48}), title, 28, Color::white(),
                TextAnchor::MiddleCenter, "Title");
  return column;
}

// A settings row: 0 the label, 1 the slider.
GameObject* SettingRow(GameObject* panel, int slot, const std::string& name, float low, float high) {
  GameObject* row = MakeNode(panel, UiRect::At({0.5f, 1}, {0, -84 - slot * 86.0f}, {kColumnW - 50, 80}), name)->gameObject();
  MakeBoldLabel(row, UiRect::At({0, 1}, {0, 0}, {kColumnW - 50, 30}), "", 18, Color::white(), TextAnchor::MiddleLeft, "Label");
  MakeSlider(row, UiRect::At({0, 0}, {0, 8}, {kColumnW - 50, 34}), low, high, true, low, "Slider");
  return row;
}

}  // namespace

void ShownWhileAny::LateUpdate() {
  GameObject* body = gameObject()->child(0);
  if (!body) return;
  bool any = false;
  for (const eng::Ref<GameObject>& w : watched) any = any || (w && w->activeInHierarchy());
  if (body->activeSelf() != any) body->SetActive(any);
}

std::string PeriodTitle::Of(float timeOver, bool decided) {
  using M = PausM::Minutes;
  if (decided || timeOver >= M::kOver) return "FULL TIME";
  if (timeOver < M::kExtraTime) return "HALF TIME";
  if (timeOver < M::kSecondExtra) return "FULL TIME";
  if (timeOver < M::kShootOut) return "EXTRA TIME BREAK";
  return "END OF EXTRA TIME";
}

void PeriodTitle::LateUpdate() {
  auto* text = GetComponent<eng::Text>();
  if (!text || !flow) return;
  text->text = Of(flow->timeOver, flow->match && flow->match->isEnd);
}

void BuildMatchPause(MatchBuild& b, PausM& flow) {
  eng::Scene& s = b.scene;
  GameObject* root = MakeCanvas(s, "MatchPause", 20)->gameObject();
  const eng::Ref<PausM> pm(&flow);

  // The shade and the match card, shown with either menu.
  GameObject* summary = MakeNode(root, UiRect::Fill(), "Summary")->gameObject();
  auto* follow = summary->AddComponent<ShownWhileAny>();
  GameObject* body = MakeNode(summary, UiRect::Fill(), "Body")->gameObject();
  MakePanel(body, UiRect::Fill(), kShade, "Shade")->raycastTarget = false;
  GameObject* cardFrame = MakeNode(body, UiRect::Fill(), "Frame")->gameObject();
  MatchCard(cardFrame, flow);
  body->SetActive(false);

  // Both frames are the whole window, as the play-time overlay's is, so the
  // columns stay under its top row at any shape of window.
  GameObject* frame = MakeNode(root, UiRect::Fill(), "Frame")->gameObject();

  // The period-end panel: an ad, or on with the match. Built before the
  // pause menu, so the menu, which its pause button can open over it, is
  // drawn on top.
  GameObject* period = Column(frame, "PeriodEnd", "", kPeriodH);
  period->child(0)->AddComponent<PeriodTitle>()->flow = &flow;
  MakeLabel(period, UiRect::At({0.5f, 1}, {0, -80}, {kColumnW - 50, 80}),
            "Watch a short ad to support the game, or carry on with the match.", 16, Palette::kCaption,
            TextAnchor::MiddleCenter, "Offer");
  const eng::Ref<GameObject> periodRef(period);
  ColumnButton(period, 0, "WATCH AD", [pm] { if (pm) pm->xemqcNow(); }, Palette::kSecondaryButton, MatchButtons::kWatchAd,
               -196);
  ColumnButton(period, 1, "CONTINUE", [pm, periodRef] {
    if (periodRef) periodRef->SetActive(false);
    if (pm) pm->TiepTucNow();
  }, UiColours::kButton, MatchButtons::kPeriodContinue, -196);
  period->SetActive(false);
  flow.xemQC = period;

  // The pause menu.
  // Opaque: at a period end it covers the period-end panel's title.
  GameObject* menu = Column(frame, "PauseMenu", "PAUSED", kMenuH, kOpaqueCard);
  ColumnButton(menu, 0, "CONTINUE", [pm] { if (pm) pm->TiepTucNow(); }, UiColours::kButton, MatchButtons::kContinue);
  flow.buttonReP =
      ColumnButton(menu, 1, "REPLAY", [pm] { if (pm) pm->RePlayInPause(); }, HudWidgets::kReplayOff)->gameObject();
  ColumnButton(menu, 2, "CAMERA", [pm] { if (pm) pm->ChinhCam(); }, Palette::kSecondaryButton);
  ColumnButton(menu, 3, "LINEUP", [pm] { if (pm) pm->Managee(); }, Palette::kSecondaryButton);
  GameObject* settingsButton = ColumnButton(menu, 4, "SETTINGS", nullptr, Palette::kSecondaryButton)->gameObject();
  ColumnButton(menu, 6, "QUIT", [pm] { if (pm) pm->QuitAndSave(); }, Palette::kDangerButton, MatchButtons::kQuit);

  // Settings: over the menu's buttons while open.
  GameObject* settings = MakePanel(menu, UiRect::Fill(), kOpaqueCard, "Settings")->gameObject();
  MakeBoldLabel(settings, UiRect::At({0.5f, 1}, {0, -20}, {kColumnW, 48}), "SETTINGS", 28, Color::white(),
                TextAnchor::MiddleCenter, "Title");
  flow.camDis = SettingRow(settings, 0, "CameraDistance", b[MV::CameraFieldOfViewMin], b[MV::CameraFieldOfViewMax]);
  flow.lightB = SettingRow(settings, 1, "Light", b[MV::LightSettingMin], b[MV::LightSettingMax]);
  flow.audiSlide = SettingRow(settings, 2, "Sound", 0, 10);
  const eng::Ref<GameObject> settingsRef(settings);
  ColumnButton(settings, 5, "SAVE", [pm, settingsRef] {
    if (pm) pm->LuuCamLight();
    if (settingsRef) settingsRef->SetActive(false);
  });
  ColumnButton(settings, 6, "BACK", [settingsRef] { if (settingsRef) settingsRef->SetActive(false); },
               Palette::kSecondaryButton);
  settings->SetActive(false);
  settingsButton->GetComponent<eng::Button>()->AddListener([settingsRef] { if (settingsRef) settingsRef->SetActive(true); });
  flow.settingMenu = settings;
  menu->SetActive(false);
  flow.PauseM = menu;

  follow->watched = {menu, period};

  // Leaving a running match: a shade that takes every click, and the question.
  GameObject* quit = MakePanel(root, UiRect::Fill(), Color{0, 0, 0, 0.6f}, "QuitQuestion")->gameObject();
  GameObject* dialog = MakePanel(quit, UiRect::At({0.5f, 0.5f}, {0, 0}, {560, 240}), Palette::kDialog, "Dialog")->gameObject();
  MakeBoldLabel(dialog, UiRect::At({0.5f, 1}, {0, -22}, {520, 40}), "Leave the match?", 26, Color::white(),
                TextAnchor::MiddleCenter, "Title");
  MakeLabel(dialog, UiRect::At({0.5f, 1}, {0, -70}, {500, 60}), "Leaving now counts as a 0-3 defeat.", 17,
            Palette::kCaption, TextAnchor::MiddleCenter, "Text");
  const eng::Ref<GameObject> quitRef(quit);
  MakeScreenButton(dialog, UiRect::At({0.5f, 0}, {-120, 26}, {200, 52}), "LEAVE", [pm] { if (pm) pm->QuitNgay(); },
                   Palette::kDangerButton, 19)
      ->gameObject()->name = std::string(MatchButtons::kForfeit);
  MakeScreenButton(dialog, UiRect::At({0.5f, 0}, {120, 26}, {200, 52}), "STAY", [quitRef] { if (quitRef) quitRef->SetActive(false); },
                   Palette::kSecondaryButton, 19)
      ->gameObject()->name = std::string(MatchButtons::kStay);
  quit->SetActive(false);
  flow.EndM = quit;
}

}  // namespace scenes
