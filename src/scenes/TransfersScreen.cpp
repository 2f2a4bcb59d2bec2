/*
 * Builds the market in three columns and wires them to one Transferr, which the presses reach by
 * number: a club tile passes its index, a list row its row number, and BUY and SELL pass nothing
 * because they act on the player already chosen. Transferr in turn gets the objects it fills: the
 * page label, the crests, the list title, the rows, the card and the two buttons. Its component is
 * made first, since the handlers capture a Ref to it.
 */
#include "scenes/TransfersScreen.h"

#include "career/OpenScene.h"
#include "career/Transferr.h"
#include "clubs/ALLTem.h"
#include "clubs/Gold.h"
#include "clubs/TeamExtra.h"
#include "engine/core/Engine.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::TextAnchor;

// Used for the rows and for the height of the scrolled content alike, so the last row ends exactly
// at the content's bottom.
constexpr float kRowHeight = 30;

}  // namespace

void BuildTransfers(eng::Scene& scene) {
  namespace N = SceneNames;
  eng::Engine& engine = scene.engine();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  TeamExtra* extra = engine.sharedWorld().FindObjectOfType<TeamExtra>();

  GameObject* frame = MakeScreenFrame(scene, Palette::kBackground);
  GameObject* bar = MakeTopBar(frame, "TRANSFERS");

  GameObject* screen = scene.CreateGameObject("Transfers");
  auto* open = screen->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kTransfers);
  auto* market = screen->AddComponent<Transferr>();
  market->AllT = registry ? registry->gameObject() : nullptr;
  market->Extraa = extra ? extra->gameObject() : nullptr;
  const eng::Ref<Transferr> m(market);
  const eng::Ref<OpenScene> os(open);

  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {24, 0}, {130, 40}), "MENU", [os] {
    if (os) os->OpennS(N::kTransfersMenu);
  }, Palette::kSecondaryButton);
  MakeScreenButton(bar, UiRect::At({0, 0.5f}, {166, 0}, {130, 40}), "SEASON", [os] {
    if (os) os->OpennS(N::kTransfersSeason);
  }, Palette::kSecondaryButton);
  const MoneyWidgets money = MakeMoneyDisplay(bar, UiRect::At({0.5f, 0.5f}, {70, 0}, {300, 44}));
  // The money component goes on the same object as Transferr, which keeps it as Finance.
  market->Finance = AddMoney(screen, money);

  // Left: the clubs of one league page.
  const ClubPageWidgets page = MakeClubPage(frame, UiRect::At({0, 1}, {24, -84}, {392, 616}), 2, [m] {
    if (m) m->ChonGiai();
  }, [m](int i) {
    if (m) m->ShowTransferList(i);
  });
  market->heade = page.label->gameObject();
  // ListB keeps the order of page.tiles, so a position in one is the same position in the other.
  for (const ClubTileWidgets& t : page.tiles) market->ListB.emplace_back(t.crest->gameObject());

  // Middle: the list, its title, the columns and the rows in a scroll view.
  GameObject* middle = MakePanel(frame, UiRect::At({0, 1}, {432, -84}, {488, 616}), Palette::kPanel, "Players")
                           ->gameObject();
  // The title starts empty, as no list has been chosen yet.
  market->TDe = MakeBoldLabel(middle, UiRect::At({0, 1}, {16, -10}, {240, 34}), "", 24, eng::Color::white(),
                              TextAnchor::MiddleLeft, "ListTitle")
                    ->gameObject();
  MakeScreenButton(middle, UiRect::At({1, 1}, {-12, -10}, {190, 34}), "BOUGHT PLAYERS", [m] {
    if (m) m->SapVaoExtraList();
  }, Palette::kSecondaryButton, 15);
  // The header and the scroll view both take their width from these columns, and the captions
  // their places, so a change to the columns moves them together.
  const Columns columns = PlayerColumns();
  GameObject* header = MakeNode(middle, UiRect::At({0, 1}, {12, -52}, {columns.right(), 24}), "Header")->gameObject();
  int c = 0;
  // Each title takes the cell of the same number, so PlayerColumns must give at least five. The
  // title doubles as the object's name.
  for (const char* title : {"  NAME", "  CLUB", "OVR", "POS", "PRICE"}) {
    MakeCaption(header, columns.Rect(c), title, 12, columns.cells[static_cast<size_t>(c)].align, title);
    ++c;
  }
  // The view shows 526 / 30 = 17 whole rows and part of another; the rest is reached by scrolling.
  eng::ScrollView* view = MakeScrollView(middle, UiRect::At({0, 1}, {12, -78}, {columns.right(), 526}),
                                         kRowHeight * Transferr::kRows, "List");
  GameObject* list = view->content->gameObject();
  // All kRows rows are made once, here. Each handler holds its own copy of k and passes on a row
  // number, not a player, so Transferr has to know which player that row shows.
  for (int k = 0; k < Transferr::kRows; ++k)
    MakePlayerRow(list, k, kRowHeight, [m, k] {
      if (m) m->ThongTinCT(k);
    });
  market->listCT = list;

  // Right: the card of the player pressed, with his buttons.
  const PlayerCardWidgets card = MakePlayerCard(frame, UiRect::At({1, 1}, {-24, -84}, {328, 616}));
  market->DetailCT = card.card;
  MakeCaption(card.card, UiRect::At({0.5f, 0}, {0, 110}, {310, 60}),
              "Press a player to see him here.\nBought players are sold back for half.", 13,
              TextAnchor::MiddleCenter, "Hint");
  // BUY and SELL share one rectangle, so only one of them should be active at a time.
  market->buttonBuy = MakeScreenButton(card.card, UiRect::At({0.5f, 0}, {0, 24}, {280, 56}), "BUY", [m] {
    if (m) m->Mua();
  }, Palette::kGoButton, 24)->gameObject();
  market->buttonSell = MakeScreenButton(card.card, UiRect::At({0.5f, 0}, {0, 24}, {280, 56}), "SELL", [m] {
    if (m) m->Ban();
  }, Palette::kDangerButton, 24)->gameObject();
  // Both start hidden, because no player has been pressed yet.
  market->buttonBuy->SetActive(false);
  market->buttonSell->SetActive(false);
}

}  // namespace scenes
