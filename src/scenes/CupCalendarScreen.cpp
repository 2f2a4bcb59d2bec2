/*
 * Builds the cup calendar's widgets and hands them to a C_Calendar component. The only thing read
 * from the store here is the week number, which picks a heading and a hint. Whether the user has a
 * tie is not asked while building: both action buttons start hidden, and an OnStart note settles
 * the no-tie panel later. The buttons that leave go through one OpenScene, whose list is set for
 * this screen.
 */
#include "scenes/CupCalendarScreen.h"

#include <string>

#include "career/C_Calendar.h"
#include "career/CareerWidgets.h"
#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
#include "clubs/CupWeeks.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamExtra.h"
#include "engine/core/Engine.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::TextAnchor;
using L = CupCalendarLayout;

// What the place of the next match says when the user has no tie this week.
std::string NoTieText(const C_Calendar& cal) {
  // The order matters: past the final the cup is over for every club, qualified or not, so that
  // test comes first. The last sentence is reached by elimination and holds only for a user who
  // has no tie this week.
  if (cal.vong > CupWeeks::kFinal) return "The cup is over.";
  if (!cal.CoMyTeam) return "Your club did not qualify.";
  return "Your club is out of the cup.";
}

}  // namespace

void BuildCupCalendar(eng::Scene& scene) {
  namespace N = SceneNames;
  eng::Engine& engine = scene.engine();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  TeamExtra* extra = engine.sharedWorld().FindObjectOfType<TeamExtra>();
  const int week = static_cast<int>(SaveKeys::ReadInt(engine.store(), SaveKeys::Key(SaveKeys::FixedKey::WeekOfCup)));

  GameObject* frame = MakeScreenFrame(scene, Palette::kBackground);
  GameObject* bar = MakeTopBar(frame, "CUP");

  GameObject* screen = scene.CreateGameObject("CupCalendar");
  auto* open = screen->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kCupCalendar);
  const eng::Ref<OpenScene> os(open);
  auto* calendar = screen->AddComponent<C_Calendar>();
  // Without a registry or extra teams in the shared world these fields are set to null, and the
  // build goes on.
  calendar->AllT = registry ? registry->gameObject() : nullptr;
  calendar->ExtraTeam = extra ? extra->gameObject() : nullptr;
  const eng::Ref<C_Calendar> cal(calendar);
  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "BACK", [os] {
    if (os) os->OpennS(N::kCupSeason);
  }, Palette::kSecondaryButton);

  // Left: the groups two by two, the bracket under them.
  constexpr float kLeft = 16, kWidth = 736, kGroupHeight = 150, kGap = 8;
  // Two cells of (736 - 8) / 2 = 364 and a gap of 8 fill the 736 exactly: the second column starts
  // at 16 + 372 = 388 and ends at 752.
  const Grid groups{{kLeft, 76}, {(kWidth - kGap) / 2, kGroupHeight}, {(kWidth + kGap) / 2, kGroupHeight + kGap}, 2};
  const char* titles[] = {"GROUP A", "GROUP B", "GROUP C", "GROUP D"};
  // Panels are added in the order A to D, so an index in `BangDau` is the group's number; `titles`
  // must have an entry for each of kGroups.
  for (int g = 0; g < C_Calendar::kGroups; ++g)
    calendar->BangDau.emplace_back(MakeGroupPanel(frame, groups.Cell(g), titles[g]).panel);
  // 76 + 2 × 158 = 392, which leaves the bracket a height of 720 - 16 - 392 = 312 above a bottom
  // margin of 16.
  const float bracketTop = 76 + 2 * (kGroupHeight + kGap);
  const BracketWidgets bracket = MakeBracket(frame, UiRect::At({0, 1}, {kLeft, -bracketTop}, {kWidth, 720 - 16 - bracketTop}));
  calendar->KnockOutTable = bracket.panel;
  // Until the groups are over, the quarter-finals say who will meet there.
  const char* entrants[2][4] = {{"A1", "B2", "C1", "D2"}, {"B1", "A2", "D1", "C2"}};
  // Each group has its first in one half and its second in the other: A1 stands in half 0 and A2
  // in half 1.
  for (int h = 0; h < 2; ++h)
    for (int slot = 0; slot < 4; ++slot) bracket.slots[h][slot].name->text = entrants[h][slot];

  // Right: the week. Under the next-match panel, what shows when the user
  // has no tie to play.
  const float right = kLeft + kWidth + 16, width = 1280 - right - 16;
  // With `right` = 16 + 736 + 16 = 768 and `width` = 496, this panel ends 184 below the frame's
  // top, 8 above the simulate button.
  GameObject* noTie = MakePanel(frame, UiRect::At({0, 1}, {right, -80}, {width, 104}), Palette::kPanel, "NoTie")->gameObject();
  eng::Text* noTieText = MakeBoldLabel(noTie, UiRect::At({0.5f, 0.5f}, {0, 10}, {width - 32, 40}), "", 18, Color::white(),
                                       TextAnchor::MiddleCenter, "Text");
  MakeCaption(noTie, UiRect::At({0.5f, 0.5f}, {0, -22}, {width - 32, 24}),
              week > CupWeeks::kFinal ? "The bracket shows every tie's score." : "This week's ties are played without you.",
              14, TextAnchor::MiddleCenter, "Hint");
  // A stored week below 1 is headed as week 1; the hint above compares the week as it was read.
  const CalendarColumnWidgets side =
      MakeCalendarColumn(frame, right, CupWeeks::WeekName(week < 1 ? 1 : week), L::kFixtureRows, L::kShownFixtures, [os] {
        if (os) os->OpennS(N::kCupPreMatch);
      });
  calendar->nextMat = side.next.panel;
  calendar->buttonPlay = side.play->gameObject();
  calendar->fixChild = side.fixtureRows;
  calendar->topGoal = side.scorerRows;
  side.play->gameObject()->SetActive(false);

  // Accepting the simulated week saves it once and shows the screen again.
  eng::Button* accept = MakeScreenButton(frame, UiRect::At({0, 1}, {right + width - 250, -192}, {250, 44}),
                                         "SIMULATE WEEK", [cal, os] {
                                           // Once the week is saved, a further click returns here,
                                           // so the same week is not saved twice. Saving has to
                                           // come before the scene change, because the screen
                                           // reads its week from the store while it is being
                                           // built.
                                           if (!cal || !os || cal->weekSaved()) return;
                                           cal->SaveCup();
                                           os->OpennS(N::kCupAgain);
                                         }, Palette::kGoButton, 20);
  calendar->buttonAuto = accept->gameObject();
  accept->gameObject()->SetActive(false);

  auto* note = scene.CreateGameObject("NoTieNote")->AddComponent<OnStart>();
  note->call = [cal, panel = eng::Ref<GameObject>(noTie), t = eng::Ref<eng::Text>(noTieText)] {
    // The panel is active exactly when `userPlays()` is false; the text is written either way,
    // since a hidden panel does not show it.
    if (!cal || !panel || !t) return;
    panel->SetActive(!cal->userPlays());
    t->text = NoTieText(*cal);
  };
}

}  // namespace scenes
