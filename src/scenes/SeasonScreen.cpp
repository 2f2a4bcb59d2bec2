#include "scenes/SeasonScreen.h"

#include <functional>

#include "career/CareerWidgets.h"
#include "career/ChoseTeam.h"
#include "career/OpenScene.h"
#include "career/SeasonM.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamExtra.h"
#include "engine/core/Engine.h"
#include "scenes/FormationCatalog.h"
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
  season->AllT = registry ? registry->gameObject() : nullptr;
  season->ExtraTT = extra ? extra->gameObject() : nullptr;
  const eng::Ref<SeasonM> hubRef(season);
  const eng::Ref<OpenScene> os(open);

  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "MENU", [os] {
    if (os) os->OpennS(N::kSeasonMenu);
  }, Palette::kSecondaryButton);

  // The next-match panel, its children where SeasonM reads them.
  const SeasonPanelWidgets panel = MakeSeasonPanel(frame, UiRect::At({0, 1}, {24, -88}, {560, 608}), [hubRef] {
    if (hubRef) hubRef->Calend();
  });
  GameObject* calen = panel.panel;
  season->Calen = calen;

  // The squad card of the user's club, filled once the club is known.
  const ClubCardWidgets card = MakeClubCard(frame, UiRect::At({1, 1}, {-24, -88}, {648, 608}));
  auto* filler = scene.CreateGameObject("SquadCard")->AddComponent<OnStart>();
  filler->call = [hubRef, c = eng::Ref<GameObject>(card.card)] {
    if (hubRef && c) hubRef->Detaill(c.get());
  };

  // The club picker (it only carries the formation names for now).
  GameObject* picker = scene.CreateGameObject("ClubPicker");
  auto* chose = picker->AddComponent<ChoseTeam>();
  chose->AllT = season->AllT;
  for (const FormationEntry& f : FormationCatalog::Load().formations) chose->tatics.push_back(f.name);
  picker->SetActive(false);
  season->chose = chose;

  // Shown by the button once the league is over.
  GameObject* over = MakePanel(frame, UiRect::At({0.5f, 0.5f}, {0, 0}, {560, 220}), Palette::kDialog, "NextSeason")
                         ->gameObject();
  MakeBoldLabel(over, UiRect::At({0.5f, 1}, {0, -30}, {520, 40}), "The league is over", 28, Color::white(),
                TextAnchor::MiddleCenter, "Title");
  MakeCaption(over, UiRect::At({0.5f, 1}, {0, -80}, {520, 30}), "The final table stands in the league calendar.", 16,
              TextAnchor::MiddleCenter, "Text");
  MakeScreenButton(over, UiRect::At({0.5f, 0}, {0, 24}, {170, 48}), "CLOSE", [o = eng::Ref<GameObject>(over)] {
    if (o) o->SetActive(false);
  }, Palette::kSecondaryButton);
  over->SetActive(false);
  season->resetSeason = over;
}

}  // namespace scenes
