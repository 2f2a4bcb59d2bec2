/*
 * Lays a club chooser over the whole canvas and hands its widgets to one ChoseTeam component,
 * which the buttons then call. Clicks go through Refs that are tested first, so an empty one makes
 * the click do nothing. The component's fields are filled before the panel is hidden and returned,
 * and showing it is left to the caller.
 */
#include "scenes/ClubPickerPanel.h"

#include "career/ChoseTeam.h"
#include "career/OpenScene.h"
#include "scenes/FormationCatalog.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"

namespace scenes {

ChoseTeam* BuildClubPicker(eng::GameObject* frame, OpenScene* menu) {
  namespace N = SceneNames;
  // Over everything the season screen shows, and taking every click: the
  // screen behind has no club to show yet.
  eng::GameObject* panel = MakePanel(frame->parent(), UiRect::Fill(), Palette::kBackground, "ClubPicker")->gameObject();
  // The panel fills the canvas; this node is a fixed 1280×720 centred on it, and the offsets below
  // are measured from its edges.
  eng::GameObject* inner = MakeNode(panel, UiRect::At({0.5f, 0.5f}, {0, 0}, {1280, 720}), "Frame")->gameObject();
  auto* chose = panel->AddComponent<ChoseTeam>();
  const eng::Ref<ChoseTeam> ct(chose);
  const eng::Ref<OpenScene> os(menu);

  eng::GameObject* bar = MakeTopBar(inner, "CHOOSE YOUR CLUB");
  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "MENU", [os] {
    if (os) os->OpennS(N::kSeasonMenu);
  }, Palette::kSecondaryButton);

  const ClubPageWidgets page = MakeClubPage(inner, UiRect::At({0, 1}, {24, -84}, {560, 616}), 2, [ct] {
    if (ct) ct->ChonGiai();
  }, [ct](int i) {
    if (ct) ct->ChonDoi(i);
  });
  chose->heade = page.label->gameObject();
  for (const ClubTileWidgets& t : page.tiles) chose->ListB.emplace_back(t.crest->gameObject());

  const ClubCardWidgets card = MakeClubCard(inner, UiRect::At({1, 1}, {-24, -84}, {648, 536}));
  // Here and for `Kitt` the parent is passed, not the picture, so changing how MakeClubCard nests
  // its crest or kits changes what ChoseTeam receives.
  chose->TenTeam = card.crest->gameObject()->parent();
  chose->chienThuat = card.formation->gameObject();
  chose->DoiHinh = card.eleven->gameObject();
  chose->Dubi = card.bench->gameObject();
  chose->Kitt = card.kits[0]->gameObject()->parent();
  chose->Rating = card.rating.group;
  // Names go in catalogue order; an unreadable file adds none.
  for (const FormationEntry& f : FormationCatalog::Load().formations) chose->tatics.push_back(f.name);
  chose->tenScen = std::string(N::kSeason);

  MakeScreenButton(inner, UiRect::At({1, 0}, {-24, 20}, {648, 60}), "START THE CAREER", [ct] {
    if (ct) ct->OKK();
  }, Palette::kGoButton, 24);
  panel->SetActive(false);
  return chose;
}

}  // namespace scenes
