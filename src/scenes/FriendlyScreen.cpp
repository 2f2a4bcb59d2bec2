/*
 * Builds the friendly set-up and wires it to a ListFriendly component, which holds the two chosen
 * clubs and the step the user is at. Clicks on the league page, the kit buttons and confirm call
 * that component. FriendlySteps reads its state back every frame to keep the hint, the confirm
 * button and the name colours in line. The ways on share one guarded handler that saves before it
 * opens the next scene, while BACK leaves without saving.
 */
#include "scenes/FriendlyScreen.h"

#include <string>

#include "career/CareerWidgets.h"
#include "career/ListFriendly.h"
#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
#include "engine/core/Engine.h"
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

// Tells the user which club the buttons choose now, and puts the confirm
// button away once club 1 is confirmed.
class FriendlySteps : public eng::Component {
 public:
  ENG_COMPONENT(FriendlySteps)
  eng::Ref<ListFriendly> screen;
  eng::Ref<eng::Text> hint;
  eng::Ref<GameObject> confirm;
  eng::Ref<eng::Text> name1, name2;  // a card's name is a hint until its club is chosen
  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(screen, hint, confirm, name1, name2);
  }
  // Polls instead of being told, so whatever changes the choice, the widgets follow at the next
  // update. With `cho` 0 and no `te1` the hint asks for the user's club and confirm is hidden;
  // once `te1` is set the hint asks to confirm and the button appears; with any other `cho` the
  // hint asks for the opponent and the button goes away.
  void Update() override {
    if (!screen) return;
    const char* text = screen->cho == 0 ? (screen->te1 ? "Confirm your club, or choose another"
                                                       : "Choose the club you will play")
                                        : "Choose the opponent";
    if (hint) hint->text = text;
    if (confirm) confirm->SetActive(screen->cho == 0 && screen->te1);
    if (name1) name1->color = screen->te1 ? Color::white() : Palette::kCaption;
    if (name2) name2->color = screen->te2 ? Color::white() : Palette::kCaption;
  }
};

}  // namespace

void BuildFriendly(eng::Scene& scene) {
  namespace N = SceneNames;
  eng::Engine& engine = scene.engine();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();

  GameObject* frame = MakeBackdrop(scene, Palette::kBackground);
  GameObject* bar = MakeTopBar(frame, "FRIENDLY MATCH");
  MakePreviewLight(scene);

  // The lettering component first, on the screen's own object.
  GameObject* screen = scene.CreateGameObject("Friendly");
  ApplyShirtLayout(*screen->AddComponent<themText>(), FOOTBALL_DATA_DIR);
  auto* open = screen->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kFriendly);
  auto* friendly = screen->AddComponent<ListFriendly>();
  // Null when the shared world has no registry; the screen is built all the same.
  friendly->AllT = registry ? registry->gameObject() : nullptr;
  const eng::Ref<ListFriendly> lf(friendly);
  const eng::Ref<OpenScene> os(open);
  // The ways on save the choices first; nothing happens before both clubs are chosen.
  auto leave = [lf, os](int slot, void (ListFriendly::*before)()) {
    // Makes one click handler for each button. `slot` is where it leads and `before` an optional
    // ListFriendly method to run first: LINEUP passes null, WATCH passes `SimulateGame` and PLAY
    // passes `PlayGame`. The handler copies the Refs and both arguments, so it does not depend on
    // this function's locals after the build.
    return [lf, os, slot, before] {
      if (!lf || !os || !lf->te1 || !lf->te2) return;
      // `before` runs ahead of `SaveChi`, and the scene is opened last, so both have finished when
      // the change of scene is asked for.
      if (before) (lf.get()->*before)();
      lf->SaveChi();
      os->OpennS(slot);
    };
  };

  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "BACK", [os] {
    if (os) os->OpennS(N::kFriendlyMenu);
  }, Palette::kSecondaryButton);

  const eng::Vector2 cardSize{340, 520};
  const MatchCardWidgets left =
      MakeMatchCard(frame, UiRect::At({0, 1}, {24, -100}, cardSize), FriendlyLayout::kLeftShirtLayer, "YourCard");
  const MatchCardWidgets right =
      MakeMatchCard(frame, UiRect::At({1, 1}, {-24, -100}, cardSize), FriendlyLayout::kRightShirtLayer, "OpponentCard");
  friendly->tt1 = left.card;
  friendly->tt2 = right.card;
  left.name->text = "Your club";
  right.name->text = "Opponent";
  MakeCaption(frame, UiRect::At({0, 1}, {24, -76}, {200, 20}), "HOME", 15);
  MakeCaption(frame, UiRect::At({1, 1}, {-24, -76}, {200, 20}), "AWAY", 15, TextAnchor::MiddleRight);
  // Centred under the card: the left edge is 24 + 340 / 2 - 100 = 94, so a width of 200 has its
  // middle at 194, the card's own middle. The right button mirrors this.
  MakeScreenButton(frame, UiRect::At({0, 1}, {24 + cardSize.x / 2 - 100, -636}, {200, 42}), "CHANGE KIT", [lf] {
    if (lf) lf->ChangeKit1();
  }, Palette::kSecondaryButton);
  MakeScreenButton(frame, UiRect::At({1, 1}, {-24 - cardSize.x / 2 + 100, -636}, {200, 42}), "CHANGE KIT", [lf] {
    if (lf) lf->ChangeKit2();
  }, Palette::kSecondaryButton);

  // Between the cards: the league page, the step hint, confirm, then the ways on.
  const ClubPageWidgets page = MakeClubPage(frame, UiRect::At({0.5f, 1}, {0, -84}, {536, 470}), 2, [lf] {
    if (lf) lf->ChonGiai();
  }, [lf](int i) {
    // Tiles count from 0 but `ChonDoi` is given a number from 1 here: the first tile passes 1. The
    // club picker's handler passes the plain index to its own `ChonDoi`.
    if (lf) lf->ChonDoi(i + 1);
  });
  friendly->heade = page.label->gameObject();
  // Added in tile order, so entry i of `ListB` is the crest of the tile that passes i + 1.
  for (const ClubTileWidgets& t : page.tiles) friendly->ListB.emplace_back(t.crest->gameObject());

  eng::Text* hint = MakeBoldLabel(frame, UiRect::At({0.5f, 1}, {0, -566}, {536, 28}), "", 18, Color::white(),
                                  TextAnchor::MiddleCenter, "Step");
  eng::Button* confirm = MakeScreenButton(frame, UiRect::At({0.5f, 0}, {0, 34}, {260, 54}), "CONFIRM", [lf] {
    if (lf) lf->Yess();
  }, UiColours::kButton, 22);

  GameObject* next = MakeNode(frame, UiRect::At({0.5f, 0}, {0, 20}, {536, 80}), "Next")->gameObject();
  // Steps of 178 for buttons 166 wide leave gaps of 12; the three span 522 of the node's 536.
  MakeScreenButton(next, UiRect::At({0.5f, 0.5f}, {-178, 0}, {166, 54}), "LINEUP", leave(N::kFriendlyLineUp, nullptr),
                   UiColours::kButton, 20);
  MakeScreenButton(next, UiRect::At({0.5f, 0.5f}, {0, 0}, {166, 54}), "WATCH",
                   leave(N::kFriendlyMatch, &ListFriendly::SimulateGame), UiColours::kButton, 20);
  MakeScreenButton(next, UiRect::At({0.5f, 0.5f}, {178, 0}, {166, 54}), "PLAY",
                   leave(N::kFriendlyMatch, &ListFriendly::PlayGame), Palette::kGoButton, 22);
  // This row lies over the same bottom strip as the confirm button, so it starts hidden;
  // ListFriendly gets it as `NextN`.
  next->SetActive(false);
  friendly->NextN = next;

  // Added last, once the widgets it points at exist. Its Refs are tested one by one in `Update`,
  // so an empty one skips only its own line, except `screen`, without which nothing is done.
  auto* steps = screen->AddComponent<FriendlySteps>();
  steps->screen = friendly;
  steps->hint = hint;
  steps->confirm = confirm->gameObject();
  steps->name1 = left.name;
  steps->name2 = right.name;
}

}  // namespace scenes
