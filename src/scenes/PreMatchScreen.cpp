/*
 * Builds the screen between a calendar and its match. The store decides whether it is dressed as a
 * league or a cup match, ListLeague is put on the screen object and given the club registry and
 * both cards, and OpenScene gets the list of scenes it can switch to. The kit buttons call
 * ListLeague directly; the other buttons go through the shared leave helper, which ends in
 * OpenScene::OpennS.
 */
#include "scenes/PreMatchScreen.h"

#include <string>

#include "career/ListLeague.h"
#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
#include "clubs/CupWeeks.h"
#include "clubs/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "lettering/ShirtLayout.h"
#include "lettering/themText.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::TextAnchor;

constexpr Color kPlay = Palette::kGoButton;
constexpr Color kGold = Palette::kHighlight;

}  // namespace

void BuildPreMatch(eng::Scene& scene) {
  namespace N = SceneNames;
  eng::Engine& engine = scene.engine();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  // Only the value 1 means league; any other stored value gives the cup title, the cup week and
  // the way back to the cup calendar.
  const bool league = SaveKeys::ReadInt(engine.store(), SaveKeys::Key(SaveKeys::FixedKey::LeagueOrCup)) == 1;

  GameObject* frame = MakeBackdrop(scene, Palette::kBackground);
  GameObject* bar = MakeTopBar(frame, league ? "LEAGUE MATCH" : "CUP MATCH");

  MakePreviewLight(scene);

  // The lettering component first, on the screen's own object.
  GameObject* screen = scene.CreateGameObject("PreMatch");
  ApplyShirtLayout(*screen->AddComponent<themText>(), FOOTBALL_DATA_DIR);
  auto* open = screen->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kPreMatch);
  auto* pre = screen->AddComponent<ListLeague>();
  // A world without a registry still gets a screen, with AllT left null.
  pre->AllT = registry ? registry->gameObject() : nullptr;
  // The handlers outlive this function, so they hold Refs and test them on each press instead of
  // keeping the raw component pointers.
  const eng::Ref<ListLeague> lc(pre);
  const eng::Ref<OpenScene> os(open);
  // Every way out saves the choices first.
  auto leave = [lc, os](int slot, void (ListLeague::*before)()) {
    // before is a ListLeague method or null: WATCH passes SimulateGame, PLAY passes PlayGame, BACK
    // and LINEUP pass nullptr. It runs ahead of SaveChi, and the scene switch comes last, after
    // the choices are stored.
    return [lc, os, slot, before] {
      if (!lc || !os) return;
      if (before) (lc.get()->*before)();
      lc->SaveChi();
      os->OpennS(slot);
    };
  };

  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "BACK",
                   leave(league ? N::kPreMatchLeagueCalendar : N::kPreMatchCupCalendar, nullptr),
                   Palette::kSecondaryButton);

  const eng::Vector2 cardSize{470, 488};
  const MatchCardWidgets left =
      MakeMatchCard(frame, UiRect::At({0, 1}, {40, -96}, cardSize), PreMatchLayout::kLeftShirtLayer, "HomeCard");
  const MatchCardWidgets right =
      MakeMatchCard(frame, UiRect::At({1, 1}, {-40, -96}, cardSize), PreMatchLayout::kRightShirtLayer, "AwayCard");
  pre->tt1 = left.card;
  pre->tt2 = right.card;
  MakeCaption(frame, UiRect::At({0, 1}, {40, -72}, {200, 20}), "HOME", 15);
  MakeCaption(frame, UiRect::At({1, 1}, {-40, -72}, {200, 20}), "AWAY", 15, TextAnchor::MiddleRight);
  MakeBoldLabel(frame, UiRect::At({0.5f, 1}, {0, -300}, {200, 80}), "VS", 64, kGold, TextAnchor::MiddleCenter, "Versus");
  const auto week = SaveKeys::ReadInt(engine.store(), SaveKeys::Key(league ? SaveKeys::FixedKey::WeekOfLeague
                                                                             : SaveKeys::FixedKey::WeekOfCup));
  MakeCaption(frame, UiRect::At({0.5f, 1}, {0, -380}, {220, 24}),
              league ? "ROUND " + std::to_string(week) : CupWeeks::WeekName(static_cast<int>(week)), 16,
              TextAnchor::MiddleCenter, "Week");

  // Centres the 220-wide button under its card: 40 + 235 - 110 = 165 from the left. The cards end
  // at 96 + 488 = 584, so -594 leaves 10 between them.
  MakeScreenButton(frame, UiRect::At({0, 1}, {40 + cardSize.x / 2 - 110, -594}, {220, 42}), "CHANGE KIT", [lc] {
    if (lc) lc->ChangeKit1();
  }, Palette::kSecondaryButton);
  MakeScreenButton(frame, UiRect::At({1, 1}, {-40 - cardSize.x / 2 + 110, -594}, {220, 42}), "CHANGE KIT", [lc] {
    if (lc) lc->ChangeKit2();
  }, Palette::kSecondaryButton);

  const float y = 20;
  MakeScreenButton(frame, UiRect::At({0.5f, 0}, {-230, y}, {200, 54}), "LINEUP", leave(N::kPreMatchLineUp, nullptr),
                   UiColours::kButton, 20);
  MakeScreenButton(frame, UiRect::At({0.5f, 0}, {0, y}, {200, 54}), "WATCH",
                   leave(N::kPreMatchMatch, &ListLeague::SimulateGame), UiColours::kButton, 20);
  MakeScreenButton(frame, UiRect::At({0.5f, 0}, {230, y}, {200, 54}), "PLAY",
                   leave(N::kPreMatchMatch, &ListLeague::PlayGame), kPlay, 22);
}

}  // namespace scenes
