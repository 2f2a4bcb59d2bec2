/*
 * Puts the season screen together and wires its buttons. One hub object holds the OpenScene and
 * the SeasonM, and the panels and dialogs are handed to SeasonM as fields once they exist. The
 * handlers run after the build, so they hold Refs and test them first: with an empty Ref a press
 * does nothing. The hub comes before the widgets because their handlers capture it, and the club
 * picker comes after SeasonM's fields because it copies two of them.
 */
#include "scenes/SeasonScreen.h"

#include <functional>

#include "career/CareerWidgets.h"
#include "career/ChoseTeam.h"
#include "career/OpenScene.h"
#include "career/SeasonM.h"
#include "clubs/ALLTem.h"
#include "clubs/Gold.h"
#include "clubs/TeamExtra.h"
#include "engine/core/Engine.h"
#include "scenes/ClubPickerPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::TextAnchor;

}  // namespace

void BuildSeason(eng::Scene& scene) {
  namespace N = SceneNames;
  eng::Engine& engine = scene.engine();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  TeamExtra* extra = engine.sharedWorld().FindObjectOfType<TeamExtra>();

  GameObject* frame = MakeScreenFrame(scene, Palette::kBackground);
  GameObject* bar = MakeTopBar(frame, "SEASON");

  GameObject* hub = scene.CreateGameObject("Season");
  auto* open = hub->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kSeason);
  auto* season = hub->AddComponent<SeasonM>();
  // Both objects are looked up in the shared world, not in this scene; when one is not found,
  // SeasonM gets null in its place.
  season->AllT = registry ? registry->gameObject() : nullptr;
  season->ExtraTT = extra ? extra->gameObject() : nullptr;
  const eng::Ref<SeasonM> hubRef(season);
  const eng::Ref<OpenScene> os(open);

  // Each bar button starts 12 units past the end of the one before: 24 + 130 + 12 = 166, then 166
  // + 130 + 12 = 308 for NEW CAREER.
  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "MENU", [os] {
    if (os) os->OpennS(N::kSeasonMenu);
  }, Palette::kSecondaryButton);
  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {166, 0}, {130, 40}), "TRANSFERS", [os] {
    if (os) os->OpennS(N::kSeasonTransfers);
  }, Palette::kSecondaryButton);
  AddMoney(hub, MakeMoneyDisplay(bar, UiRect::At({0.5f, 0.5f}, {150, 0}, {300, 44})));

  // The next-match panel, its children where SeasonM reads them.
  const SeasonPanelWidgets panel = MakeSeasonPanel(frame, UiRect::At({0, 1}, {24, -88}, {560, 608}), [hubRef] {
    if (hubRef) hubRef->Calend();
  });
  // In the 1280-wide frame this panel ends at 24 + 560 = 584 and the squad card starts at 1280 -
  // 24 - 648 = 608, which leaves 24 units between them.
  GameObject* calen = panel.panel;
  season->Calen = calen;

  // The squad card of the user's club, filled once the club is known.
  const ClubCardWidgets card = MakeClubCard(frame, UiRect::At({1, 1}, {-24, -88}, {648, 608}));
  // Put off to an OnStart because SeasonM has neither its dialog nor its club picker at this point
  // of the build.
  auto* filler = scene.CreateGameObject("SquadCard")->AddComponent<OnStart>();
  filler->call = [hubRef, c = eng::Ref<GameObject>(card.card)] {
    if (hubRef && c) hubRef->Detaill(c.get());
  };

  // Shown by the button once the league is over.
  GameObject* over = MakeDialog(frame, "NextSeason", "The league is over",
                                "The final table stands in the league calendar. The next season starts\n"
                                "at round 1; your players, gold and tactics stay with you.");
  // The buttons go on the dialog's child 0, so the box must stay its first child.
  MakeScreenButton(over->child(0), UiRect::At({0.5f, 0}, {-100, 24}, {180, 48}), "NEXT SEASON", [hubRef] {
    if (hubRef) hubRef->NextS();
  }, Palette::kGoButton);
  MakeScreenButton(over->child(0), UiRect::At({0.5f, 0}, {100, 24}, {180, 48}), "CLOSE", [o = eng::Ref<GameObject>(over)] {
    if (o) o->SetActive(false);
  }, Palette::kSecondaryButton);
  season->resetSeason = over;
  season->tenScen = std::string(N::kSeason);

  // A new career, asked first: it cannot be undone.
  GameObject* fresh = MakeDialog(frame, "NewCareer", "Start a new career?",
                                 "Bought players and saved tactics go, and you choose a club again.\n"
                                 "Keep your gold, or start again with the gold of a new career.");
  const eng::Ref<GameObject> freshRef(fresh);

  // The club picker, over everything while no club is chosen.
  ChoseTeam* chose = BuildClubPicker(frame, open);
  // Copied from SeasonM so that both work on the same objects. The two then refer to each other,
  // through Tien and chose.
  chose->AllT = season->AllT;
  chose->ExtraaTT = season->ExtraTT;
  chose->Tien = hub;
  season->chose = chose;
  const eng::Ref<ChoseTeam> ct(chose);

  GameObject* box = fresh->child(0);
  MakeScreenButton(box, UiRect::At({0.5f, 0}, {-196, 24}, {180, 48}), "KEEP GOLD", [ct] {
    if (ct) ct->ReSelect(1);
  }, UiColours::kButton);
  MakeScreenButton(box, UiRect::At({0.5f, 0}, {0, 24}, {180, 48}), "NEW GOLD", [ct] {
    if (ct) ct->ReSelect(0);
  }, Palette::kDangerButton);
  MakeScreenButton(box, UiRect::At({0.5f, 0}, {196, 24}, {180, 48}), "CANCEL", [freshRef] {
    if (freshRef) freshRef->SetActive(false);
  }, Palette::kSecondaryButton);
  // Made last, though it sits in the top bar, because its handler needs the dialog. It only shows
  // that dialog; a career is reset by the ReSelect buttons.
  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {308, 0}, {170, 40}), "NEW CAREER", [freshRef] {
    if (freshRef) freshRef->SetActive(true);
  }, Palette::kSecondaryButton);
}

}  // namespace scenes
