// The match's play-time overlay: the score box with the mode tab, the clock
// and its added time, the shoot-out dots, the four banners, the goal-replay
// offer, the pause button and the controls of a replay started from the
// menu. Everything but the score box, the clock and the pause button starts
// hidden; the match flow shows and fills the rest.

#include <string>

#include "engine/core/Engine.h"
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

// The overlay's own look: dark glass strips with white type, a light score
// plate, a gold mode tab and a green added-time box, as broadcast graphics.
constexpr Color kStrip{0.04f, 0.06f, 0.11f, 0.88f};
constexpr Color kPlate{0.96f, 0.96f, 0.93f, 1};
constexpr Color kPlateText{0.07f, 0.09f, 0.15f, 1};
constexpr Color kClock{0.10f, 0.15f, 0.27f, 0.92f};
constexpr Color kGold{0.93f, 0.74f, 0.20f, 1};
constexpr Color kAdded{0.15f, 0.60f, 0.32f, 1};
constexpr Color kOn{0.45f, 0.90f, 0.50f, 1};
constexpr Color kOff{1.0f, 0.50f, 0.45f, 1};
constexpr Color kRing{1, 1, 1, 0.35f};

// The score panel's parts, left to right.
constexpr float kPanelW = 340, kPanelH = 44, kClockW = 86, kAddedW = 46, kGap = 3;

// Holder of one club in the score panel: logo (0), short name (1).
void ScoreClub(GameObject* panel, bool home) {
  const eng::Vector2 side{home ? 0.0f : 1.0f, 0.5f};
  const float dir = home ? 1.0f : -1.0f;
  GameObject* club = MakeNode(panel, UiRect::At(side, {0, 0}, {132, kPanelH}), home ? "Home" : "Away")->gameObject();
  MakeImage(club, UiRect::At(side, {dir * 8, 0}, {30, 30}), nullptr, Color::white(), "Logo");
  MakeBoldLabel(club, UiRect::At(side, {dir * 46, 0}, {84, kPanelH}), "", 20, Color::white(),
                home ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, "Name");
}

GameObject* Banner(GameObject* frame, const UiRect& r, const char* name) {
  GameObject* b = MakePanel(frame, r, kStrip, name)->gameObject();
  b->SetActive(false);
  return b;
}

}  // namespace

void BuildMatchHud(MatchBuild& b, PausM& flow) {
  eng::Scene& s = b.scene;
  GameObject* root = MakeCanvas(s, "MatchHud", 10)->gameObject();
  // The whole window: the corners' widgets keep to its edges whatever its shape.
  GameObject* frame = MakeNode(root, UiRect::Fill(), "Frame")->gameObject();
  const eng::Ref<PausM> pm(&flow);

  // Score box: 0 the mode tab (0 its text), 1 the score panel.
  GameObject* box = MakeNode(frame, UiRect::At({0, 1}, {24, -16}, {kPanelW, 20 + kPanelH}), "ScoreBox")->gameObject();
  GameObject* tab = MakePanel(box, UiRect::At({0, 1}, {0, 0}, {118, 20}), kGold, "Mode")->gameObject();
  MakeBoldLabel(tab, UiRect::Fill(), "", 13, kPlateText, TextAnchor::MiddleCenter, "ModeLabel");
  GameObject* panel = MakePanel(box, UiRect::At({0, 1}, {0, -20}, {kPanelW, kPanelH}), kStrip, "Score")->gameObject();
  ScoreClub(panel, true);
  ScoreClub(panel, false);
  GameObject* plate = MakePanel(panel, UiRect::At({0.5f, 0.5f}, {0, 0}, {72, 34}), kPlate, "Plate")->gameObject();
  MakeBoldLabel(plate, UiRect::Fill(), "0 - 0", 22, kPlateText, TextAnchor::MiddleCenter, "ScoreText");
  flow.GocPP = box;

  // The clock box and the added-time box beside the score panel.
  const float top = -16 - 20;
  GameObject* clock =
      MakePanel(frame, UiRect::At({0, 1}, {24 + kPanelW + kGap, top}, {kClockW, kPanelH}), kClock, "Clock")->gameObject();
  flow.HienThiGio = MakeBoldLabel(clock, UiRect::Fill(), "00:00", 21, Color::white(), TextAnchor::MiddleCenter, "Time");
  GameObject* added = MakePanel(frame, UiRect::At({0, 1}, {24 + kPanelW + kGap + kClockW + kGap, top}, {kAddedW, kPanelH}),
                                kAdded, "AddedTime")
                          ->gameObject();
  flow.AddTime = MakeBoldLabel(added, UiRect::Fill(), "", 19, Color::white(), TextAnchor::MiddleCenter, "Added");
  added->SetActive(false);

  // Shoot-out dots under the score panel, each side's under its name: rows
  // 0 (home) and 1 (away), dots 0 to 4, then the empty rings over them.
  GameObject* pens = MakePanel(frame, UiRect::At({0, 1}, {24, top - kPanelH}, {kPanelW, 24}), kStrip, "ShootOut")->gameObject();
  // A kick is a dot; the kicks still to come are rings 3 px wide.
  const eng::SpritePtr disc = MakeRoundSprite("disc", 32), ring = MakeRoundSprite("ring", 32, {.ringWidth = 3});
  constexpr float kDot = 14, kPitch = 17;
  for (int row = 0; row < 2; ++row) {
    const eng::Vector2 side{row == 0 ? 0.0f : 1.0f, 0.5f};
    const float x = row == 0 ? 46 : -46;
    GameObject* r = MakeNode(pens, UiRect::At(side, {x, 0}, {5 * kPitch, 24}), row == 0 ? "HomeKicks" : "AwayKicks")->gameObject();
    for (int d = 0; d < 5; ++d) {
      const float at = row == 0 ? d * kPitch : -(4 - d) * kPitch;
      MakeImage(r, UiRect::At(side, {at, 0}, {kDot, kDot}), disc, Color::white(), "Kick" + std::to_string(d))
          ->gameObject()
          ->SetActive(false);
    }
  }
  for (int row = 0; row < 2; ++row) {
    const eng::Vector2 side{row == 0 ? 0.0f : 1.0f, 0.5f};
    for (int d = 0; d < 5; ++d) {
      const float at = row == 0 ? 46 + d * kPitch : -46 - (4 - d) * kPitch;
      MakeImage(pens, UiRect::At(side, {at, 0}, {kDot, kDot}), ring, kRing, "Slot")->raycastTarget = false;
    }
  }
  pens->SetActive(false);
  flow.HienThiPen = pens;

  // Banners, under the score box in the middle of the top of the screen.
  const UiRect strip = UiRect::At({0.5f, 1}, {0, -96}, {420, 48});
  GameObject* text = Banner(frame, strip, "ReportBanner");
  MakeBoldLabel(text, UiRect::Fill(), "", 24, Color::white(), TextAnchor::MiddleCenter, "Text");
  MakePanel(text, UiRect::At({0, 0.5f}, {0, 0}, {6, 48}), kGold, "Accent");
  flow.baoCao = text;

  // A booking is reported together with its foul: the card banner stands
  // below the text banner, so that both read.
  const UiRect cardStrip = UiRect::At({0.5f, 1}, {0, -168}, {420, 48});
  GameObject* card = Banner(frame, cardStrip, "CardBanner");
  MakePanel(card, UiRect::At({0, 0.5f}, {18, 0}, {24, 34}), Color::white(), "Card");
  MakeBoldLabel(card, UiRect::At({0, 0.5f}, {56, 0}, {350, 48}), "", 22, Color::white(), TextAnchor::MiddleLeft, "Name");
  flow.baoCaoThe = card;

  GameObject* goal = Banner(frame, UiRect::At({0.5f, 1}, {0, -92}, {560, 96}), "GoalBanner");
  MakeImage(goal, UiRect::At({0, 0.5f}, {18, 0}, {66, 66}), nullptr, Color::white(), "Logo");
  MakeBoldLabel(goal, UiRect::At({0, 0}, {100, 10}, {440, 36}), "", 22, Color::white(), TextAnchor::MiddleLeft, "Scorer");
  MakeBoldLabel(goal, UiRect::At({0, 1}, {100, -8}, {440, 46}), "GOAL!", 40, kGold, TextAnchor::MiddleLeft, "Title");
  MakePanel(goal, UiRect::At({0, 0}, {0, 0}, {560, 4}), kGold, "Underline");
  flow.baoCaoG = goal;

  GameObject* sub = Banner(frame, UiRect::At({0.5f, 1}, {0, -92}, {560, 84}), "SubstitutionBanner");
  MakeImage(sub, UiRect::At({0, 0.5f}, {16, 0}, {52, 52}), nullptr, Color::white(), "Logo");
  MakeBoldLabel(sub, UiRect::At({0, 1}, {132, -6}, {410, 36}), "", 19, kOn, TextAnchor::MiddleLeft, "On");
  MakeBoldLabel(sub, UiRect::At({0, 0}, {132, 6}, {410, 36}), "", 19, kOff, TextAnchor::MiddleLeft, "Off");
  MakeBoldLabel(sub, UiRect::At({0, 1}, {80, -6}, {48, 36}), "IN", 15, kOn, TextAnchor::MiddleLeft, "InTag");
  MakeBoldLabel(sub, UiRect::At({0, 0}, {80, 6}, {48, 36}), "OUT", 15, kOff, TextAnchor::MiddleLeft, "OutTag");
  flow.baoCaoThay = sub;

  // The goal-replay offer: watch or skip, bottom middle.
  GameObject* offer = MakePanel(frame, UiRect::At({0.5f, 0}, {0, 36}, {520, 70}), kStrip, "GoalReplayOffer")->gameObject();
  MakeBoldLabel(offer, UiRect::At({0, 0.5f}, {18, 0}, {190, 70}), "See it again?", 20, Color::white(), TextAnchor::MiddleLeft,
                "Question");
  MakeScreenButton(offer, UiRect::At({1, 0.5f}, {-140, 0}, {170, 48}), "WATCH", [pm] { if (pm) pm->Replay(); })
      ->gameObject()->name = std::string(MatchButtons::kWatchGoal);
  MakeScreenButton(offer, UiRect::At({1, 0.5f}, {-12, 0}, {118, 48}), "SKIP", [pm] { if (pm) pm->SkipGoal(); },
                   Palette::kSecondaryButton)
      ->gameObject()->name = std::string(MatchButtons::kSkipGoal);
  offer->SetActive(false);
  flow.xemGoal = offer;

  // The pause button, top right.
  eng::Button* pause = MakeScreenButton(frame, UiRect::At({1, 1}, {-24, -16}, {64, 54}), "II",
                                        [pm] { if (pm) pm->OpenPauMenu(); }, kStrip, 24);
  pause->gameObject()->name = std::string(MatchButtons::kPause);
  flow.buttonPau = pause->gameObject();

  // A replay from the menu: speed and stop.
  GameObject* replay = MakePanel(frame, UiRect::At({0.5f, 0}, {0, 30}, {560, 64}), kStrip, "ReplayControls")->gameObject();
  MakeBoldLabel(replay, UiRect::At({0, 0.5f}, {18, 0}, {110, 64}), "REPLAY", 18, kGold, TextAnchor::MiddleLeft, "Title");
  struct Speed {
    const char* label;
    void (PausM::*press)();
  };
  const Speed speeds[] = {{"1x", &PausM::PlayTiep}, {"0.3x", &PausM::PlayCham}, {"II", &PausM::PlayDung}};
  for (int i = 0; i < 3; ++i) {
    auto press = speeds[i].press;
    MakeScreenButton(replay, UiRect::At({0, 0.5f}, {128 + i * 96.0f, 0}, {86, 44}), speeds[i].label,
                     [pm, press] { if (pm) (pm.get()->*press)(); }, Palette::kSecondaryButton);
  }
  MakeScreenButton(replay, UiRect::At({1, 0.5f}, {-12, 0}, {120, 44}), "STOP", [pm] { if (pm) pm->DungReplayInPause(); },
                   Palette::kDangerButton);
  replay->SetActive(false);
  flow.xemL = replay;
}

}  // namespace scenes
