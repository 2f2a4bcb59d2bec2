/*
 * Checks the builders that assemble the screens' widgets against the code that later reads those
 * widgets by child index. A builder returns a struct of pointers, and the tests compare each
 * pointer with the object found at the position named in CareerWidgets, so a changed child order
 * fails here and not on a screen. The remaining checks concern geometry: items sit where their
 * numbers put them, keep their order and stay inside their panels. The tests share a fixture that
 * supplies an engine and an empty canvas.
 */
#include "scenes/ScreenKit.h"

#include <gtest/gtest.h>

#include "career/CareerWidgets.h"
#include "clubs/Gold.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"

namespace {

using scenes::UiRect;
namespace W = CareerWidgets;

// A 1280×720 canvas (one unit a pixel) to build on.
class Kit : public ::testing::Test {
 protected:
  // The screen size is set before the canvas is made, and a frame runs before a test reads any
  // rectangle. The null renderer lets this work without a window.
  void SetUp() override {
    engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>()).SetScreenSize(1280, 720);
    root = scenes::MakeCanvas(engine.activeScene())->gameObject();
    engine.RunFrames(1);
  }
  // Rectangles are in canvas units with y pointing up, so y is the bottom edge and yMax() the top
  // one.
  static eng::Rect RectOf(const eng::Component* c) {
    return c->GetComponent<eng::RectTransform>()->canvasRect();
  }
  eng::Engine engine;
  // Belongs to the engine's active scene; the fixture only points to it.
  eng::GameObject* root = nullptr;
};

// The box spans x 100 to 500 and y 100 to 400, and layouts count down from its top edge. The
// expected values are spelled out as sums so that each number of the layout can be followed.
TEST_F(Kit, LayoutsPlaceTheirItemsFromTheirNumbers) {
  eng::GameObject* box = scenes::MakeNode(root, UiRect::At({0, 0}, {100, 100}, {400, 300}))->gameObject();
  // Top margin 20, row height 30, gap 5, side margin 10. Item 0 has its bottom at 400 - 20 - 30 =
  // 350 and is 400 - 2 * 10 = 380 wide; item 3 lies three steps of 35 lower, at 245.
  const scenes::Stack stack{20, 30, 5, 10};
  EXPECT_EQ(scenes::MakeNode(box, stack.Item(0))->canvasRect(), (eng::Rect{110, 100 + 300 - 20 - 30, 380, 30}));
  EXPECT_EQ(scenes::MakeNode(box, stack.Item(3))->canvasRect(), (eng::Rect{110, 400 - 20 - 3 * 35 - 30, 380, 30}));

  // Starts at 8, and the third number of a column is a gap before it. Column 1 therefore begins at
  // 8 + 30 + 20 = 58, column 2 at 158, and the right edge is 198.
  const scenes::Columns cols = scenes::Columns::Lay(8, {{30}, {100, eng::TextAnchor::MiddleLeft, 20}, {40}});
  ASSERT_EQ(cols.cells.size(), 3u);
  EXPECT_FLOAT_EQ(cols.cells[1].x, 8 + 30 + 20);
  EXPECT_FLOAT_EQ(cols.right(), 8 + 30 + 20 + 100 + 40);
  eng::GameObject* row = scenes::MakeNode(box, stack.Item(1))->gameObject();
  // Column positions count from the row, not the box: the row starts at x 110, so column 2 is at
  // 268.
  EXPECT_EQ(scenes::MakeNode(row, cols.Rect(2))->canvasRect(), (eng::Rect{110 + 158, 400 - 20 - 35 - 30, 40, 30}));

  // Origin, cell size, step from cell to cell, and cells per row. Cell 4 is row 4 / 3 = 1, column
  // 4 % 3 = 1, which gives x 170 and y 400 - 20 - 45 - 40 = 295.
  const scenes::Grid grid{{10, 20}, {50, 40}, {60, 45}, 3};
  // Cell 4: second row, second column.
  EXPECT_EQ(scenes::MakeNode(box, grid.Cell(4))->canvasRect(), (eng::Rect{100 + 10 + 60, 400 - 20 - 45 - 40, 50, 40}));
}

// These rows have their text, crests and highlight filled in by child index, so the order of
// creation inside the builders is part of their contract.
TEST_F(Kit, RowBuildersPutTheirChildrenWhereTheCalendarReadsThem) {
  const scenes::TableRowWidgets t = scenes::MakeTableRow(root, 0, 26, scenes::TableColumns(), {});
  ASSERT_EQ(t.row->childCount(), W::TableRow::kCount);
  for (int c = 0; c < W::TableRow::kCount; ++c) EXPECT_EQ(t.row->child(c), t.cells[c]->gameObject()) << "cell " << c;
  // The crest hangs under the name cell, not under the row, so it does not take up an index among
  // the cells.
  EXPECT_EQ(t.row->child(W::TableRow::kName)->child(W::TableRow::kCrestOfName), t.crest->gameObject());
  EXPECT_NE(t.row->GetComponent<eng::Image>(), nullptr) << "the row's own image carries the highlight";
  // The crest stands in front of the name, not over it.
  EXPECT_LE(RectOf(t.crest).xMax(), RectOf(t.cells[W::TableRow::kName]).x);

  const scenes::FixtureRowWidgets f = scenes::MakeFixtureRow(root, 1, 22, {});
  EXPECT_EQ(f.row->child(W::FixtureRow::kHomeCrest), f.homeCrest->gameObject());
  EXPECT_EQ(f.row->child(W::FixtureRow::kNames), f.names->gameObject());
  EXPECT_EQ(f.row->child(W::FixtureRow::kAwayCrest), f.awayCrest->gameObject());
  EXPECT_LT(RectOf(f.homeCrest).x, RectOf(f.awayCrest).x);

  const scenes::ScorerRowWidgets s = scenes::MakeScorerRow(root, 2, 20, {});
  EXPECT_EQ(s.row->child(W::ScorerRow::kName), s.name->gameObject());
  EXPECT_EQ(s.row->child(W::ScorerRow::kCrest), s.crest->gameObject());
  EXPECT_EQ(s.row->child(W::ScorerRow::kGoals), s.goals->gameObject());
}

TEST_F(Kit, PanelBuildersPutTheirChildrenWhereTheScreensReadThem) {
  const scenes::NextMatchWidgets n = scenes::MakeNextMatchPanel(root, UiRect::At({0, 0}, {0, 0}, {500, 110}));
  // Listed in the expected child order, so an array position is also the child index.
  const eng::Component* nextOrder[] = {n.homeCrest, n.homeName, n.versus, n.awayName, n.awayCrest};
  for (int c = 0; c < W::NextMatch::kCount; ++c) EXPECT_EQ(n.panel->child(c), nextOrder[c]->gameObject()) << c;
  EXPECT_LT(RectOf(n.homeCrest).x, RectOf(n.awayCrest).x) << "home on the left";

  const scenes::SeasonPanelWidgets p = scenes::MakeSeasonPanel(root, UiRect::At({0, 0}, {0, 0}, {560, 600}), nullptr);
  const eng::Component* seasonOrder[] = {p.caption, p.button, p.crest, p.name, p.label};
  for (int c = 0; c < W::SeasonPanel::kCount; ++c) EXPECT_EQ(p.panel->child(c), seasonOrder[c]->gameObject()) << c;

  const scenes::RatingBarWidgets r = scenes::MakeRatingBar(root, UiRect::At({0, 0}, {100, 100}, {200, 12}));
  EXPECT_EQ(r.group->child(W::RatingBar::kTrack), r.track->gameObject());
  EXPECT_EQ(r.group->child(W::RatingBar::kBar), r.bar->gameObject());
  // Half a bar keeps its left end: the scale shrinks it toward the track's start.
  const float left = RectOf(r.bar).x;
  // Scaling works from the bar's pivot, which therefore has to be at its left end. The full bar is
  // 4 units narrower than its 200 wide group, so half of it is 98.
  r.bar->transform()->SetLocalScale({0.5f, 1, 1});
  EXPECT_NEAR(RectOf(r.bar).x, left, 1e-3f);
  EXPECT_NEAR(RectOf(r.bar).width, (200 - 4) * 0.5f, 1e-3f);
}

TEST_F(Kit, CupBuildersPutTheirChildrenWhereTheCupCalendarReadsThem) {
  namespace G = W::GroupRow;
  const scenes::GroupPanelWidgets g = scenes::MakeGroupPanel(root, UiRect::At({0, 1}, {16, -76}, {364, 150}), "GROUP A");
  EXPECT_EQ(g.panel->child(0), g.heading);
  for (int r = 0; r < W::GroupPanel::kRows; ++r) {
    const scenes::GroupRowWidgets& row = g.rows[r];
    ASSERT_EQ(g.panel->child(W::GroupPanel::kFirstRow + r), row.row) << "row " << r;
    for (int c = 0; c < G::kCount; ++c) EXPECT_EQ(row.row->child(c), row.cells[c]->gameObject()) << r << " " << c;
    EXPECT_EQ(row.row->child(G::kClub)->child(G::kCrest), row.crest->gameObject());
    EXPECT_EQ(row.row->child(G::kClub)->child(G::kName), row.name->gameObject());
    // The club column has a crest and a name instead of a value, so values leaves it out and cell
    // c finds its text at c - 1.
    for (int c = G::kGoalF; c < G::kCount; ++c)
      EXPECT_EQ(row.row->child(c)->child(G::kValue), row.values[c - 1]->gameObject()) << r << " " << c;
    // Rows stack downwards inside the panel, cells left to right.
    EXPECT_LT(RectOf(row.cells[G::kClub]).xMax(), RectOf(row.cells[G::kGoalF]).x + 1e-3f);
    // Each row's top must not rise above the bottom of the row before it; the small tolerance
    // allows edges that touch.
    if (r > 0) EXPECT_LT(RectOf(row.cells[0]).yMax(), RectOf(g.rows[r - 1].cells[0]).y + 1e-3f);
  }
  // The panel hangs 76 below the canvas top and is 150 high, so its bottom is at 720 - 76 - 150 =
  // 494.
  EXPECT_GE(RectOf(g.rows[3].cells[0]).y, 720 - 76 - 150 - 1e-3f) << "the last row inside the panel";

  const scenes::BracketWidgets b = scenes::MakeBracket(root, UiRect::At({0, 1}, {16, -392}, {736, 312}));
  EXPECT_EQ(b.panel->child(0), b.caption->gameObject());
  EXPECT_EQ(b.panel->child(1), b.finalTitle->gameObject());
  // The halves are found through their constants because the panel's first two children are the
  // caption and the title of the final.
  const int halves[2] = {W::Bracket::kLeftHalf, W::Bracket::kRightHalf};
  for (int h = 0; h < 2; ++h) {
    ASSERT_EQ(b.panel->child(halves[h]), b.halves[h]);
    for (int s = 0; s < W::Bracket::kSlots; ++s) {
      const scenes::BracketSlotWidgets& slot = b.slots[h][s];
      ASSERT_EQ(b.halves[h]->child(s), slot.slot) << h << " " << s;
      EXPECT_EQ(slot.slot->child(W::BracketSlot::kCrest), slot.crest->gameObject());
      EXPECT_EQ(slot.slot->child(W::BracketSlot::kName), slot.name->gameObject());
      EXPECT_EQ(slot.slot->child(W::BracketSlot::kScore), slot.score->gameObject());
    }
  }
  // The left half's road runs rightwards to the middle, the right half's leftwards;
  // the finalists share the middle column, the left one above.
  const auto x = [&](int h, int s) { return RectOf(b.slots[h][s].slot->GetComponent<eng::Image>()).center().x; };
  // Slots 0, 4 and 6 stand for successive stages of one half, with 6 as the finalist. Their
  // centres move towards the middle from both sides.
  EXPECT_LT(x(0, 0), x(0, 4));
  EXPECT_LT(x(0, 4), x(0, 6));
  EXPECT_GT(x(1, 0), x(1, 4));
  EXPECT_GT(x(1, 4), x(1, 6));
  EXPECT_FLOAT_EQ(x(0, 6), x(1, 6));
  // The finalists share a column, so they must be kept apart vertically: the bottom of the left
  // one lies no lower than the top of the right one.
  EXPECT_GT(RectOf(b.slots[0][6].slot->GetComponent<eng::Image>()).y, RectOf(b.slots[1][6].slot->GetComponent<eng::Image>()).yMax() - 1e-3f);
  const eng::Rect panel = RectOf(b.panel->GetComponent<eng::Image>());
  for (int h = 0; h < 2; ++h)
    for (int s = 0; s < W::Bracket::kSlots; ++s) {
      const eng::Rect r = RectOf(b.slots[h][s].slot->GetComponent<eng::Image>());
      // All four edges are checked for every slot of both halves, as a wrong column or row step
      // shows first at the outer slots.
      EXPECT_TRUE(r.x >= panel.x && r.xMax() <= panel.xMax() && r.y >= panel.y && r.yMax() <= panel.yMax()) << h << " " << s;
    }

  // Ten fixture rows are built but eight are meant to fit, so row 7 is the last one that has to
  // stay inside the panel.
  const scenes::CalendarColumnWidgets c = scenes::MakeCalendarColumn(root, 768, "GROUP ROUND 1", 10, 8, nullptr);
  EXPECT_EQ(c.fixtureRows->childCount(), 10);
  EXPECT_EQ(c.scorerRows->childCount(), 10);
  EXPECT_NE(c.fixtureRows->child(7)->child(W::FixtureRow::kNames)->GetComponent<eng::Text>(), nullptr);
  EXPECT_LE(RectOf(c.fixtureRows->child(7)->GetComponent<eng::Image>()).y + 1e-3f,
            RectOf(c.fixtureRows->child(0)->GetComponent<eng::Image>()).y);
  EXPECT_GE(RectOf(c.fixtureRows->child(7)->GetComponent<eng::Image>()).y,
            RectOf(c.fixtures->GetComponent<eng::Image>()).y - 1e-3f)
      << "the shown rows fit their panel";
  // The column's panel must leave a margin of 16 at the right, ending at 1264 or before.
  EXPECT_LE(RectOf(c.next.panel->GetComponent<eng::Image>()).xMax(), 1280 - 16 + 1e-3f);
}

// The club card's constants are resolved by ChildAt, while the match card's are plain child
// indexes. Changing how either card nests its parts means changing the matching constants too.
TEST_F(Kit, CardBuildersPutTheirChildrenWhereTheScreensReadThem) {
  const scenes::ClubCardWidgets c = scenes::MakeClubCard(root, UiRect::At({0, 0}, {0, 0}, {640, 600}));
  EXPECT_EQ(W::ChildAt(c.card, W::ClubCard::kCrest), c.crest->gameObject());
  EXPECT_EQ(W::ChildAt(c.card, W::ClubCard::kName), c.name->gameObject());
  EXPECT_EQ(W::ChildAt(c.card, W::ClubCard::kRating), c.rating.group);
  EXPECT_EQ(W::ChildAt(c.card, W::ClubCard::kFormation), c.formation->gameObject());
  EXPECT_EQ(W::ChildAt(c.card, W::ClubCard::kEleven), c.eleven->gameObject());
  EXPECT_EQ(W::ChildAt(c.card, W::ClubCard::kBench), c.bench->gameObject());
  // The kits begin at child 1 of their group, hence k + 1.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(W::ChildAt(c.card, W::ClubCard::kKits)->child(k + 1), c.kits[k]->gameObject());

  const scenes::MatchCardWidgets m = scenes::MakeMatchCard(root, UiRect::At({0, 1}, {40, -96}, {470, 488}), 20, "Card");
  EXPECT_EQ(m.card->child(W::MatchCard::kCrest), m.crest->gameObject());
  EXPECT_EQ(m.card->child(W::MatchCard::kName), m.name->gameObject());
  EXPECT_EQ(m.card->child(W::MatchCard::kRating), m.rating.group);
  EXPECT_EQ(m.card->child(W::MatchCard::kShirt), m.shirt);
  // The preview shirt: three material slots (the lettering goes on slot 2),
  // drawn only by the card's camera, in the middle of the card's window.
  auto* shirt = m.shirt->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(shirt, nullptr);
  EXPECT_EQ(shirt->mesh->subMeshCount(), 3);
  EXPECT_EQ(shirt->sharedMaterials.size(), 3u);
  // Slot 1 has no triangles but still counts: without the empty submesh the lettering would move
  // from slot 2 to slot 1.
  EXPECT_TRUE(shirt->mesh->submeshes[1].empty());
  EXPECT_FALSE(shirt->mesh->submeshes[2].empty());
  // Layer 20 is the one handed to the builder. A camera that also drew layer 0 would bring other
  // objects into the preview.
  EXPECT_TRUE(m.camera->DrawsLayer(20));
  EXPECT_FALSE(m.camera->DrawsLayer(0));
  const eng::Vector3 at = m.shirt->transform()->position();
  // World and canvas coordinates can be compared directly here because the canvas uses one unit
  // per pixel.
  EXPECT_NEAR(at.x, m.window->canvasRect().center().x, 1e-3f);
  EXPECT_NEAR(at.y, m.window->canvasRect().center().y, 1e-3f);
  // The camera's viewport follows the window.
  engine.RunFrames(1);
  const eng::Rect w = m.window->screenRect();
  // The viewport is a fraction of the screen, so the window's pixels are divided by 1280 across
  // and 720 down. A window 360 high would give 0.5.
  EXPECT_NEAR(m.camera->rect.x, w.x / 1280, 1e-4f);
  EXPECT_NEAR(m.camera->rect.height, w.height / 720, 1e-4f);
}

// Covers the club page, the market's rows and cards, the money display, dialogs and the settings
// rows. Where a part is nested, such as the text inside a rating or a badge, the check follows
// both child indexes.
TEST_F(Kit, PageAndMarketBuildersPutTheirChildrenWhereTheScreensReadThem) {
  int pressed = -1;
  const scenes::ClubPageWidgets page =
      scenes::MakeClubPage(root, UiRect::At({0, 0}, {0, 0}, {400, 600}), 2, nullptr, [&](int i) { pressed = i; });
  for (int i = 0; i < 20; ++i) {
    const scenes::ClubTileWidgets& t = page.tiles[i];
    EXPECT_EQ(t.crest->gameObject()->child(W::ClubButton::kName), t.name->gameObject()) << i;
    EXPECT_EQ(t.crest->gameObject()->parent(), t.button->gameObject()) << "the crest is the tile's";
  }
  // The handler receives the index of the tile, not of its row or column. Starting pressed at -1
  // shows that it really ran.
  page.tiles[13].button->onClick.Invoke();
  EXPECT_EQ(pressed, 13);
  // Two columns filled row by row, none overlapping the page label.
  EXPECT_LT(RectOf(page.tiles[0].button).x, RectOf(page.tiles[1].button).x);
  // Tile 2 opens the second row, so it must lie below tile 0.
  EXPECT_GT(RectOf(page.tiles[0].button).y, RectOf(page.tiles[2].button).y);
  EXPECT_LE(RectOf(page.tiles[0].button).yMax(), RectOf(page.label).y);
  // The page's lower edge is at 0, so the last of the twenty tiles must not go below it.
  EXPECT_GE(RectOf(page.tiles[19].button).y, 0);

  const scenes::PlayerRowWidgets r = scenes::MakePlayerRow(root, 3, 30, [] {});
  namespace R = W::PlayerRow;
  EXPECT_EQ(r.row->child(R::kName), r.name->gameObject());
  EXPECT_EQ(r.row->child(R::kClub), r.club->gameObject());
  EXPECT_EQ(r.row->child(R::kRating)->child(R::kTextOfRating), r.rating->gameObject());
  EXPECT_EQ(r.row->child(R::kBadge), r.badge->gameObject());
  EXPECT_EQ(r.row->child(R::kBadge)->child(R::kTextOfBadge), r.position->gameObject());
  EXPECT_EQ(r.row->child(R::kPrice), r.price->gameObject());
  EXPECT_NE(r.row->GetComponent<eng::Button>(), nullptr) << "a row is pressed to show its player";
  EXPECT_LE(scenes::PlayerColumns().right(), 464) << "the columns fit the market's list";

  const scenes::PlayerCardWidgets c = scenes::MakePlayerCard(root, UiRect::At({0, 0}, {0, 0}, {328, 600}));
  EXPECT_EQ(W::ChildAt(c.card, W::PlayerCard::kName), c.name->gameObject());
  EXPECT_EQ(W::ChildAt(c.card, W::PlayerCard::kInfo), c.info->gameObject());
  EXPECT_EQ(W::ChildAt(c.card, W::PlayerCard::kPrice), c.price->gameObject());

  const scenes::MoneyWidgets m = scenes::MakeMoneyDisplay(root, UiRect::At({0, 0}, {0, 0}, {300, 44}));
  EXPECT_EQ(m.display->child(W::MoneyDisplay::kText), m.text->gameObject());
  Gold* gold = scenes::AddMoney(root, m);
  // The money component has to point at the display just built, or the amount would be written
  // elsewhere.
  EXPECT_EQ(gold->sGold.get(), m.display);
  EXPECT_EQ(gold->DefaultGold, scenes::kStartingGold);

  // A dialog: a hidden shade over the whole canvas, its box at child 0.
  eng::GameObject* frame = scenes::MakeNode(root, UiRect::At({0.5f, 0.5f}, {0, 0}, {1280, 720}))->gameObject();
  // The dialog is handed a frame but becomes its sibling under the canvas, so its shade is not
  // tied to the frame. It starts hidden and must be activated to ask its question.
  eng::GameObject* dialog = scenes::MakeDialog(frame, "Question", "Title", "Text");
  EXPECT_EQ(dialog->parent(), root);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(dialog->child(0)->name, "Box");

  const scenes::SliderRowWidgets s = scenes::MakeSliderRow(root, UiRect::At({0, 0}, {0, 0}, {800, 80}), "A", 1, 10);
  EXPECT_EQ(s.row->child(W::SettingRow::kSlider), s.slider->gameObject());
  EXPECT_EQ(s.row->child(W::SettingRow::kSliderValue), s.value->gameObject());
  const scenes::ToggleRowWidgets t = scenes::MakeToggleRow(root, UiRect::At({0, 0}, {0, 0}, {800, 80}), "B", nullptr);
  EXPECT_EQ(t.row->child(W::SettingRow::kToggleValue), t.value->gameObject());
  // The toggle's button has no named constant here; child 2 is its fixed place after the row's
  // other parts.
  EXPECT_EQ(t.row->child(2), t.button->gameObject());
}

}  // namespace
