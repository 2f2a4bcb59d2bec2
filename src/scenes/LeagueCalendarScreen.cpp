/*
 * Builds the league calendar's empty table and side column and hands them to an LCalendar
 * component. The round number is read from the store once, while building, and serves only the two
 * headings, so a round saved later shows there only when the screen is built again. BACK and Play
 * leave through the same OpenScene, whose list is set for this screen.
 */
#include "scenes/LeagueCalendarScreen.h"

#include <string>

#include "career/LCalendar.h"
#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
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
using L = LeagueCalendarLayout;

}  // namespace

void BuildLeagueCalendar(eng::Scene& scene) {
  namespace N = SceneNames;
  eng::Engine& engine = scene.engine();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  TeamExtra* extra = engine.sharedWorld().FindObjectOfType<TeamExtra>();
  const auto round = SaveKeys::ReadInt(engine.store(), SaveKeys::Key(SaveKeys::FixedKey::WeekOfLeague));

  GameObject* frame = MakeScreenFrame(scene, Palette::kBackground);
  GameObject* bar = MakeTopBar(frame, "LEAGUE");

  GameObject* screen = scene.CreateGameObject("LeagueCalendar");
  auto* open = screen->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kLeagueCalendar);
  const eng::Ref<OpenScene> os(open);
  auto* calendar = screen->AddComponent<LCalendar>();
  // Either object may be absent from the shared world; its field is then null and the build goes
  // on.
  calendar->AllT = registry ? registry->gameObject() : nullptr;
  calendar->ExtraTeam = extra ? extra->gameObject() : nullptr;
  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "BACK", [os] {
    if (os) os->OpennS(N::kCalendarSeason);
  }, Palette::kSecondaryButton);

  // The table: column titles, then twenty rows.
  const Columns columns = TableColumns();
  const float rowHeight = 27;
  // The height is 56 for the caption and titles, 20 × 27 = 540 for the rows and 8 below, 604 in
  // all; starting 80 down, the panel ends at 684 of the frame's 720.
  GameObject* table = MakePanel(frame, UiRect::At({0, 1}, {16, -80}, {columns.right() + 8, 56 + L::kTableRows * rowHeight + 8}),
                                Palette::kPanel, "Table")
                          ->gameObject();
  // The stored round is the one to be played, so one fewer is complete: round 5 gives "TABLE AFTER
  // 4 ROUNDS". Zero or less counts as 0 rounds, and 20 or more means the league is over.
  MakeCaption(table, UiRect::At({0, 1}, {12, -4}, {300, 22}),
              round > 19 ? "FINAL TABLE" : "TABLE AFTER " + std::to_string(round > 0 ? round - 1 : 0) + " ROUNDS", 14);
  const UiRect header = Stack{26, 26, 0, 4}.Item(0);
  MakeTableHeader(table, header, columns, {"#", "CLUB", "P", "W", "D", "L", "GF", "GA", "PTS"});
  GameObject* rows = MakeNode(table, Stack{56, L::kTableRows * rowHeight, 0, 4}.Item(0), "Rows")->gameObject();
  // The column titles are children of `table`, not of `rows`, so the node given to LCalendar as
  // `tableChild` is filled with table rows alone, in order from the top.
  for (int b = 0; b < L::kTableRows; ++b) MakeTableRow(rows, b, rowHeight, columns, StripedRow(b));
  calendar->tableChild = rows;

  // Right column: next match with Play, the round, the scorers.
  const CalendarColumnWidgets side = MakeCalendarColumn(
      frame, 16 + columns.right() + 8 + 16, round > 19 ? "THE LEAGUE IS OVER" : "ROUND " + std::to_string(round) + " OF 19",
      L::kFixtureRows, L::kFixtureRows, [os] {
        if (os) os->OpennS(N::kCalendarPreMatch);
      });
  calendar->nextMat = side.next.panel;
  calendar->buttonPlay = side.play->gameObject();
  calendar->fixChild = side.fixtureRows;
  calendar->topGoal = side.scorerRows;
}

}  // namespace scenes
