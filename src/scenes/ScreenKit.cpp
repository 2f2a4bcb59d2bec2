/*
 * Builds the pieces the screens are put together from: backdrop, labels, buttons, table rows,
 * cards, panels and dialogs. The Make functions create objects under a given parent, place them
 * with UiRect values, many of them worked out by Stack, Columns and Grid, and return pointers for
 * the caller to fill; texts that depend on the game start empty. A screen starts with
 * MakeBackdrop, whose 1280 by 720 frame the fixed measures here assume. Two components run
 * afterwards: PreviewCamera keeps a shirt's camera on its card window, and Turntable spins the
 * shirt.
 */
#include "scenes/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "career/CareerWidgets.h"
#include "clubs/Gold.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "lettering/ShirtLayout.h"
#include "scenes/Palette.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::TextAnchor;
using eng::Vector2;

constexpr Color kTrack{0.05f, 0.07f, 0.11f, 1};
// Fill of the rating bar; the strip behind a screen's title uses Palette::kBar, which is another
// colour.
constexpr Color kBar{1.0f, 0.78f, 0.22f, 1};
constexpr Color kCardHeader{0.11f, 0.16f, 0.27f, 0.97f};
// The preview window: the camera clears to it, so it reads as part of the card.
constexpr Color kWindow{0.16f, 0.22f, 0.34f, 1};
constexpr Color kHeaderRow{0.15f, 0.21f, 0.34f, 1};
constexpr Color kGold = Palette::kHighlight;
constexpr Color kGo = Palette::kGoButton;
constexpr Color kTile{0.13f, 0.18f, 0.29f, 1};
constexpr Color kShade{0, 0, 0, 0.6f};  // dims a screen behind a question
constexpr Color kSlot{1, 1, 1, 0.07f};
constexpr Color kLine{0.60f, 0.68f, 0.80f, 0.45f};

// A crest place that shows nothing until a crest is set.
eng::SpritePtr BlankSprite() {
  auto t = std::make_shared<eng::Texture2D>(2, 2);
  t->name = "Blank";
  return eng::Sprite::FromTexture(t);
}

// A rectangle across the parent's top, `height` tall, `top` below its top edge.
UiRect TopStrip(float top, float height, float inset = 0) {
  // The anchors stretch across the parent, so size.x is a correction to its width: an inset of 4
  // gives -8, which the centred pivot splits into 4 at either side.
  UiRect r;
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.position = {0, -top};
  r.size = {-2 * inset, height};
  return r;
}

// The shirt of the humanoid on its own, centred on its origin, with the
// lettered panels moved to slot 2 (what a preview shirt's lettering uses)
// and slot 1 left empty.
eng::MeshPtr PreviewShirtMesh(eng::Vector3& size) {
  const auto meshes = eng::HumanoidMeshes::Create(ShirtLayout::Panels());
  // Works on a copy: moving the vertices of the mesh that HumanoidMeshes hands out would change
  // that mesh as well.
  auto mesh = std::make_shared<eng::Mesh>(*meshes->shirt);
  mesh->name = "PreviewShirt";
  eng::Vector3 lo, hi;
  mesh->Bounds(lo, hi);
  const eng::Vector3 centre = (lo + hi) * 0.5f;
  // Centring puts the turning axis through the middle of the shirt, so Turntable spins it in
  // place. The bounds were read before the shift, and size is a difference, so the move does not
  // affect it.
  for (eng::Vector3& v : mesh->vertices) v = v - centre;
  size = hi - lo;
  // Both index lists are copied out before submeshes is overwritten. A missing submesh becomes an
  // empty list, so the result has three slots whatever the source held, matching the three
  // materials MakeMatchCard reserves.
  const auto sides = mesh->submeshes.size() > 0 ? mesh->submeshes[0] : std::vector<std::uint32_t>{};
  const auto panels = mesh->submeshes.size() > 1 ? mesh->submeshes[1] : std::vector<std::uint32_t>{};
  mesh->submeshes = {sides, {}, panels};
  mesh->MarkChanged();
  return mesh;
}

}  // namespace

// ---- Layout ----

UiRect Stack::Item(int i) const {
  // Items are spaced by height plus gap. With top 32, height 31 and gap 2, item 2 starts at 32 + 2
  // * 33 = 98.
  UiRect r = TopStrip(top + static_cast<float>(i) * (itemHeight + gap), itemHeight, inset);
  return r;
}

// Walks x from left to right, adding each column's gap and then its width. With left 8, a 34-wide
// column followed by one with a gap of 34 puts the second at 8 + 34 + 34 = 76. Widening one column
// therefore moves the ones after it.
Columns Columns::Lay(float left, std::initializer_list<Spec> specs) {
  Columns c;
  float x = left;
  for (const Spec& s : specs) {
    x += s.gapBefore;
    c.cells.push_back({x, s.width, s.align});
    x += s.width;
  }
  return c;
}

// The anchors span the parent's full height, so the zero in size.y means as tall as the row. c is
// not checked and must be a valid index into cells.
UiRect Columns::Rect(int c) const {
  const Cell& cell = cells[static_cast<size_t>(c)];
  UiRect r;
  r.anchorMin = {0, 0};
  r.anchorMax = {0, 1};
  r.pivot = {0, 0.5f};
  r.position = {cell.x, 0};
  r.size = {cell.width, 0};
  return r;
}

// Fills row by row. With 4 columns, item 6 is in column 2 of row 1; y is negated because positions
// grow upwards from the top-left anchor. With columns at zero or less the division is skipped and
// the items form one vertical list.
UiRect Grid::Cell(int i) const {
  const int col = columns > 0 ? i % columns : 0, row = columns > 0 ? i / columns : i;
  return UiRect::At({0, 1}, {topLeft.x + pitch.x * static_cast<float>(col), -topLeft.y - pitch.y * static_cast<float>(row)},
                    cell);
}

// ---- Labels ----

eng::Text* MakeBoldLabel(GameObject* parent, const UiRect& rect, const std::string& text, int fontSize, Color colour,
                         TextAnchor align, const std::string& name) {
  eng::Text* t = MakeLabel(parent, rect, text, fontSize, colour, align, name);
  t->fontPath = eng::Font::DefaultPath(true);
  return t;
}

eng::Text* MakeCaption(GameObject* parent, const UiRect& rect, const std::string& text, int fontSize, TextAnchor align,
                       const std::string& name) {
  return MakeBoldLabel(parent, rect, text, fontSize, Palette::kCaption, align, name);
}

eng::Button* MakeScreenButton(GameObject* parent, const UiRect& rect, const std::string& text,
                              std::function<void()> handler, Color colour, int fontSize) {
  eng::Button* b = MakeButton(parent, rect, text, std::move(handler), fontSize, colour, text);
  ButtonLabel(b)->fontPath = eng::Font::DefaultPath(true);
  return b;
}

GameObject* MakeTopBar(GameObject* frame, const std::string& title) {
  GameObject* bar = MakePanel(frame, TopStrip(0, 64), Palette::kBar, "TopBar")->gameObject();
  MakeBoldLabel(bar, UiRect::At({1, 0.5f}, {-24, 0}, {600, 44}), title, 26, Palette::kCaption,
                TextAnchor::MiddleRight, "Title");
  return bar;
}

// ---- Widgets ----

RatingBarWidgets MakeRatingBar(GameObject* parent, const UiRect& rect, const std::string& name) {
  GameObject* group = MakeNode(parent, rect, name)->gameObject();
  eng::Image* track = MakePanel(group, UiRect::Fill(), kTrack, "Track");
  // With the pivot on the left edge, scaling the bar's width keeps its start in place and moves
  // only its right end. Pivot and position are changed together: x now measures that left edge, so
  // 2 matches the margin given to Fill.
  UiRect full = UiRect::Fill(2);
  full.pivot = {0, 0.5f};
  full.position = {2, 0};  // the pivot on the left edge, inside the track's border
  eng::Image* bar = MakePanel(group, full, kBar, "Bar");
  return {group, track, bar};
}

// The 34 of gap before the name column is where MakeTableRow hangs the crest. A row of height h
// needs h units there, so rows taller than 34 would push the crest into the column before.
Columns TableColumns() {
  using A = TextAnchor;
  return Columns::Lay(8, {{34, A::MiddleCenter},
                          {330, A::MiddleLeft, 34},
                          {40},
                          {40},
                          {40},
                          {40},
                          {44},
                          {44},
                          {52}});
}

// Cells follow the indices of CareerWidgets::TableRow, so columns must hold at least kCount
// entries. Name and points are set in bold, the rest in the plain face.
TableRowWidgets MakeTableRow(GameObject* list, int index, float height, const Columns& columns, Color background) {
  namespace R = CareerWidgets::TableRow;
  TableRowWidgets w{};
  w.row = MakeListRow(list, index, height, nullptr, background);
  const int fontSize = static_cast<int>(std::lround(height * 0.56f));
  for (int c = 0; c < R::kCount; ++c) {
    const bool strong = c == R::kName || c == R::kPoints;
    w.cells[c] = strong ? MakeBoldLabel(w.row, columns.Rect(c), "", fontSize, Color::white(),
                                        columns.cells[static_cast<size_t>(c)].align, "Cell" + std::to_string(c))
                        : MakeLabel(w.row, columns.Rect(c), "", fontSize, Color::white(),
                                    columns.cells[static_cast<size_t>(c)].align, "Cell" + std::to_string(c));
  }
  const float crest = height - 6;
  w.crest = MakeImage(w.cells[R::kName]->gameObject(), UiRect::At({0, 0.5f}, {-crest - 6, 0}, {crest, crest}), nullptr,
                      Color::white(), "Crest");
  return w;
}

// Titles are matched to columns by order. Surplus titles are dropped once the columns run out, and
// with too few the last columns stay without a heading. Passing the Columns used for the rows
// keeps headings above their cells.
GameObject* MakeTableHeader(GameObject* parent, const UiRect& rect, const Columns& columns,
                            std::initializer_list<const char*> titles) {
  GameObject* header = MakePanel(parent, rect, kHeaderRow, "Header")->gameObject();
  int c = 0;
  for (const char* t : titles) {
    if (c >= static_cast<int>(columns.cells.size())) break;
    MakeCaption(header, columns.Rect(c), t, 13, columns.cells[static_cast<size_t>(c)].align, t);
    ++c;
  }
  return header;
}

// Laid out from the middle: the names take 95 to either side and the crests are centred 110 out.
// At height 21 a crest is 17 wide, so it starts 101.5 from the centre, clear of the names.
FixtureRowWidgets MakeFixtureRow(GameObject* list, int index, float height, Color background) {
  FixtureRowWidgets w{};
  w.row = MakeListRow(list, index, height, nullptr, background);
  const float crest = height - 4;
  w.homeCrest = MakeImage(w.row, UiRect::At({0.5f, 0.5f}, {-110, 0}, {crest, crest}), nullptr, Color::white(), "HomeCrest");
  w.names = MakeBoldLabel(w.row, UiRect::At({0.5f, 0.5f}, {0, 0}, {190, height}), "", static_cast<int>(height * 0.6f),
                          Color::white(), TextAnchor::MiddleCenter, "Names");
  w.awayCrest = MakeImage(w.row, UiRect::At({0.5f, 0.5f}, {110, 0}, {crest, crest}), nullptr, Color::white(), "AwayCrest");
  return w;
}

ScorerRowWidgets MakeScorerRow(GameObject* list, int index, float height, Color background) {
  ScorerRowWidgets w{};
  w.row = MakeListRow(list, index, height, nullptr, background);
  const int fontSize = static_cast<int>(std::lround(height * 0.62f));
  w.name = MakeLabel(w.row, UiRect::At({0, 0.5f}, {height + 8, 0}, {360, height}), "", fontSize, Color::white(),
                     TextAnchor::MiddleLeft, "Name");
  const float crest = height - 4;
  w.crest = MakeImage(w.row, UiRect::At({0, 0.5f}, {8, 0}, {crest, crest}), nullptr, Color::white(), "Crest");
  w.goals = MakeBoldLabel(w.row, UiRect::At({1, 0.5f}, {-12, 0}, {60, height}), "", fontSize, kGold,
                          TextAnchor::MiddleRight, "Goals");
  return w;
}

NextMatchWidgets MakeNextMatchPanel(GameObject* parent, const UiRect& rect) {
  NextMatchWidgets w{};
  w.panel = MakePanel(parent, rect, kCardHeader, "NextMatch")->gameObject();
  // Keeps the crest inside a low panel and caps it in a tall one: a height of 104 gives 68, and
  // from 108 upwards it stays 72. The height has to exceed 36 for a crest to show.
  const float crest = std::min(rect.size.y - 36, 72.0f);
  w.homeCrest = MakeImage(w.panel, UiRect::At({0, 0.5f}, {18, -4}, {crest, crest}), nullptr, Color::white(), "HomeCrest");
  w.homeName = MakeBoldLabel(w.panel, UiRect::At({0, 0.5f}, {26 + crest, -4}, {150, rect.size.y - 20}), "", 17,
                             Color::white(), TextAnchor::MiddleLeft, "HomeName");
  w.homeName->horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  w.versus = MakeBoldLabel(w.panel, UiRect::At({0.5f, 0.5f}, {0, -4}, {60, 40}), "VS", 22, kGold,
                           TextAnchor::MiddleCenter, "Versus");
  w.awayName = MakeBoldLabel(w.panel, UiRect::At({1, 0.5f}, {-26 - crest, -4}, {150, rect.size.y - 20}), "", 17,
                             Color::white(), TextAnchor::MiddleRight, "AwayName");
  w.awayCrest = MakeImage(w.panel, UiRect::At({1, 0.5f}, {-18, -4}, {crest, crest}), nullptr, Color::white(), "AwayCrest");
  MakeCaption(w.panel, UiRect::At({0.5f, 1}, {0, -6}, {300, 18}), "NEXT MATCH", 13, TextAnchor::MiddleCenter);
  return w;
}

Color StripedRow(int index) {
  constexpr Color kEven{1, 1, 1, 0.05f}, kOdd{1, 1, 1, 0.10f};
  return index % 2 == 0 ? kEven : kOdd;
}

// Fills the frame's right side from left to 16 short of its 1280 edge, with the scorers standing
// at the bottom. Their panel is 212 high and starts at 720 - 16 - 212 = 492, so ten shown
// fixtures, ending at 244 + 242 = 486, are the most that fit above it.
CalendarColumnWidgets MakeCalendarColumn(GameObject* frame, float left, const std::string& fixtureCaption,
                                         int fixtureRows, int shownFixtures, std::function<void()> onPlay) {
  constexpr float kFixtureHeight = 21, kScorerHeight = 18;
  constexpr int kScorers = 10;
  const float width = 1280 - left - 16;
  CalendarColumnWidgets w{};
  w.next = MakeNextMatchPanel(frame, UiRect::At({0, 1}, {left, -80}, {width, 104}));
  w.play = MakeScreenButton(frame, UiRect::At({0, 1}, {left + width - 200, -192}, {200, 44}), "PLAY",
                            std::move(onPlay), kGo, 22);

  w.fixtures = MakePanel(frame, UiRect::At({0, 1}, {left, -244}, {width, 26 + shownFixtures * kFixtureHeight + 6}),
                         Palette::kPanel, "Fixtures")
                   ->gameObject();
  MakeCaption(w.fixtures, UiRect::At({0, 1}, {12, -4}, {width - 24, 20}), fixtureCaption, 14);
  w.fixtureRows =
      MakeNode(w.fixtures, Stack{26, fixtureRows * kFixtureHeight, 0, 4}.Item(0), "Rows")->gameObject();
  for (int r = 0; r < fixtureRows; ++r) MakeFixtureRow(w.fixtureRows, r, kFixtureHeight, StripedRow(r));

  GameObject* scorers = MakePanel(frame, UiRect::At({0, 0}, {left, 16}, {width, 26 + kScorers * kScorerHeight + 6}),
                                  Palette::kPanel, "Scorers")
                            ->gameObject();
  MakeCaption(scorers, UiRect::At({0, 1}, {12, -4}, {300, 20}), "TOP SCORERS", 14);
  w.scorerRows = MakeNode(scorers, Stack{26, kScorers * kScorerHeight, 0, 4}.Item(0), "Rows")->gameObject();
  for (int r = 0; r < kScorers; ++r) MakeScorerRow(w.scorerRows, r, kScorerHeight, StripedRow(r));
  return w;
}

GroupPanelWidgets MakeGroupPanel(GameObject* parent, const UiRect& rect, const std::string& title) {
  namespace G = CareerWidgets::GroupRow;
  using A = TextAnchor;
  constexpr float kHeading = 26, kInset = 6;
  GroupPanelWidgets w{};
  w.panel = MakePanel(parent, rect, Palette::kPanel, title)->gameObject();
  const float rowHeight = std::floor((rect.size.y - kHeading - 2 * kInset) / 4);
  const float inner = rect.size.x - 2 * kInset;
  // Narrow number cells leave the name cell room for the longest club names.
  const float value = 34, points = 40, gap = 2;
  // The name cell takes what the numbers leave. For a panel 300 wide, inner is 288 and the name
  // gets 288 - 68 - 40 - 6 = 174, so the four cells and three gaps fill the width exactly.
  const Columns cells = Columns::Lay(0, {{inner - 2 * value - points - 3 * gap, A::MiddleLeft},
                                         {value, A::MiddleCenter, gap},
                                         {value, A::MiddleCenter, gap},
                                         {points, A::MiddleCenter, gap}});

  w.heading = MakeNode(w.panel, Stack{0, kHeading, 0, kInset}.Item(0), "Heading")->gameObject();
  MakeCaption(w.heading, UiRect::At({0, 0.5f}, {6, 0}, {200, kHeading}), title, 14);
  const char* titles[] = {"GF", "GA", "PTS"};
  // The heading reuses the rows' cells, so titles stand over their numbers. The c - 1 here and for
  // values below skips the club cell, which has no title; it needs the number cells to be 1, 2 and
  // 3.
  for (int c = G::kGoalF; c < G::kCount; ++c) MakeCaption(w.heading, cells.Rect(c), titles[c - 1], 12, A::MiddleCenter, titles[c - 1]);

  for (int r = 0; r < 4; ++r) {
    GroupRowWidgets& row = w.rows[r];
    row.row = MakeNode(w.panel, Stack{kHeading + kInset, rowHeight - gap, gap, kInset}.Item(r), "Row" + std::to_string(r + 1))
                  ->gameObject();
    const int fontSize = static_cast<int>(std::lround(rowHeight * 0.5f));
    for (int c = 0; c < G::kCount; ++c) row.cells[c] = MakePanel(row.row, cells.Rect(c), StripedRow(r), "Cell" + std::to_string(c));
    GameObject* club = row.cells[G::kClub]->gameObject();
    const float crest = rowHeight - 8;
    row.crest = MakeImage(club, UiRect::At({0, 0.5f}, {6, 0}, {crest, crest}), nullptr, Color::white(), "Crest");
    row.name = MakeBoldLabel(club, UiRect::At({0, 0.5f}, {14 + crest, 0}, {cells.cells[0].width - crest - 20, rowHeight}),
                             "", fontSize, Color::white(), A::MiddleLeft, "Name");
    for (int c = G::kGoalF; c < G::kCount; ++c) {
      const bool strong = c == G::kPoints;
      eng::GameObject* cell = row.cells[c]->gameObject();
      row.values[c - 1] = strong ? MakeBoldLabel(cell, UiRect::Fill(), "", fontSize, kGold, A::MiddleCenter, "Value")
                                 : MakeLabel(cell, UiRect::Fill(), "", fontSize, Color::white(), A::MiddleCenter, "Value");
    }
  }
  return w;
}

BracketSlotWidgets MakeBracketSlot(GameObject* parent, const UiRect& rect, const std::string& name) {
  BracketSlotWidgets w{};
  w.slot = MakePanel(parent, rect, kSlot, name)->gameObject();
  const float h = rect.size.y, crest = h - 6;
  w.crest = MakeImage(w.slot, UiRect::At({0, 0.5f}, {4, 0}, {crest, crest}), BlankSprite(), Color::white(), "Crest");
  const int fontSize = static_cast<int>(std::lround(h * 0.56f));
  w.name = MakeBoldLabel(w.slot, UiRect::At({0, 0.5f}, {crest + 10, 0}, {rect.size.x - crest - 56, h}), "", fontSize,
                         Color::white(), TextAnchor::MiddleLeft, "Name");
  w.score = MakeBoldLabel(w.slot, UiRect::At({1, 0.5f}, {-6, 0}, {46, h}), "", fontSize, kGold, TextAnchor::MiddleRight,
                          "Score");
  return w;
}

// Draws both halves in one coordinate system: the half nodes fill the panel and only group what
// belongs to a side. The right half is the left mirrored, except that the two finalists share the
// middle column, left above right.
BracketWidgets MakeBracket(GameObject* parent, const UiRect& rect) {
  namespace B = CareerWidgets::Bracket;
  BracketWidgets w{};
  w.panel = MakePanel(parent, rect, Palette::kPanel, "KnockOut")->gameObject();
  w.caption = MakeCaption(w.panel, UiRect::At({0, 1}, {12, -4}, {300, 22}), "KNOCK-OUT", 14);

  // Five columns: left quarter-finals, left semi-final, the final, right
  // semi-final, right quarter-finals; rows by the ties' centres.
  const float W = rect.size.x, H = rect.size.y;
  const float margin = 12, top = 40, bottom = 12;
  // Taking 20 off each fifth keeps room for the connecting lines. At W 800 the cap of 128 applies
  // and gap is (776 - 640) / 4 = 34; at W 600 slots are 95.2 wide and gap is 25, the least this
  // sum gives.
  const float slotW = std::min(128.0f, (W - 2 * margin) / 5 - 20), slotH = 26, tieGap = 2;
  const float gap = (W - 2 * margin - 5 * slotW) / 4;
  auto column = [&](int c) { return margin + static_cast<float>(c) * (slotW + gap); };
  const float span = H - top - bottom;
  const float upper = top + span * 0.25f, middle = top + span * 0.5f, lower = top + span * 0.75f;
  auto at = [&](float x, float y) { return UiRect::At({0, 1}, {x, -y}, {slotW, slotH}); };
  // The upper slot of a tie centred on y, and the lower.
  auto upperOf = [&](float y) { return y - slotH - tieGap / 2; };
  auto lowerOf = [&](float y) { return y + tieGap / 2; };

  w.finalTitle = MakeBoldLabel(w.panel, UiRect::At({0, 1}, {column(2), -(upperOf(middle) - 30)}, {slotW, 24}), "FINAL",
                               16, kGold, TextAnchor::MiddleCenter, "FinalTitle");
  for (int h = 0; h < 2; ++h) {
    GameObject* half = MakeNode(w.panel, UiRect::Fill(), h == 0 ? "LeftHalf" : "RightHalf")->gameObject();
    w.halves[h] = half;
    const float qf = column(h == 0 ? 0 : 4), sf = column(h == 0 ? 1 : 3);
    // Rows in the order of the slot indices: 0 to 3 are the two quarter-final ties, 4 and 5 the
    // semi-final, 6 this half's finalist. Filling w.slots depends on this order.
    const float slotY[B::kSlots][2] = {{qf, upperOf(upper)}, {qf, lowerOf(upper)},   {qf, upperOf(lower)},
                                       {qf, lowerOf(lower)}, {sf, upperOf(middle)}, {sf, lowerOf(middle)},
                                       {column(2), h == 0 ? upperOf(middle) : lowerOf(middle)}};
    for (int s = 0; s < B::kSlots; ++s)
      w.slots[h][s] = MakeBracketSlot(half, at(slotY[s][0], slotY[s][1]), "Slot" + std::to_string(s));

    // The lines, drawn from each tie towards the middle.
    const bool left = h == 0;
    auto line = [&](float x0, float x1, float y0, float y1) {
      const float x = std::min(x0, x1), y = std::min(y0, y1);
      MakePanel(half, UiRect::At({0, 1}, {x, -y}, {std::max(std::fabs(x1 - x0), 2.0f), std::max(std::fabs(y1 - y0), 2.0f)}),
                kLine, "Line");
    };
    const float qfEdge = left ? qf + slotW : qf, sfEdge = left ? sf : sf + slotW;
    // The vertical stroke stands halfway between the facing edges: with W 800 the left ones are
    // 140 and 174, so bend is 157. Both ties run into it, and one line leads on at the
    // semi-final's centre.
    const float bend = (qfEdge + sfEdge) / 2;
    line(qfEdge, bend, upper - 1, upper - 1);
    line(qfEdge, bend, lower - 1, lower - 1);
    line(bend - 1, bend + 1, upper - 1, lower + 1);
    line(bend, sfEdge, middle - 1, middle - 1);
    const float sfOut = left ? sf + slotW : sf, finalEdge = left ? column(2) : column(2) + slotW;
    // Centre of the finalist's slot, not of the final: with middle at 240 it is 226 on the left
    // and 254 on the right, so the line out of the semi-final steps 14 up or down.
    const float finalist = (left ? upperOf(middle) : lowerOf(middle)) + slotH / 2;
    const float bend2 = (sfOut + finalEdge) / 2;
    line(sfOut, bend2, middle - 1, middle - 1);
    line(bend2 - 1, bend2 + 1, std::min(middle, finalist) - 1, std::max(middle, finalist) + 1);
    line(bend2, finalEdge, finalist - 1, finalist - 1);
  }
  return w;
}

SeasonPanelWidgets MakeSeasonPanel(GameObject* parent, const UiRect& rect, std::function<void()> onContinue) {
  SeasonPanelWidgets w{};
  w.panel = MakePanel(parent, rect, Palette::kPanel, "NextMatch")->gameObject();
  w.caption = MakeCaption(w.panel, UiRect::At({0.5f, 1}, {0, -20}, {400, 24}), "NEXT MATCH", 16,
                          TextAnchor::MiddleCenter);
  w.button = MakeScreenButton(w.panel, UiRect::At({0.5f, 0}, {0, 36}, {340, 68}), "CONTINUE", std::move(onContinue),
                              kGo, 26);
  // Name and label are placed from the crest's size, so they move up with a smaller one. At height
  // 500 the crest is 180 and ends at 244, the name starts at 264 and the label at 330.
  const float crest = std::min(220.0f, rect.size.y * 0.36f);
  w.crest = MakeImage(w.panel, UiRect::At({0.5f, 1}, {0, -64}, {crest, crest}), nullptr, Color::white(), "Crest");
  w.name = MakeBoldLabel(w.panel, UiRect::At({0.5f, 1}, {0, -84 - crest}, {rect.size.x - 40, 56}), "", 34,
                         Color::white(), TextAnchor::MiddleCenter, "Club");
  w.label = MakeBoldLabel(w.panel, UiRect::At({0.5f, 1}, {0, -150 - crest}, {rect.size.x - 40, 44}), "", 28, kGold,
                          TextAnchor::MiddleCenter, "Label");
  return w;
}

ClubCardWidgets MakeClubCard(GameObject* parent, const UiRect& rect) {
  ClubCardWidgets w{};
  w.card = MakePanel(parent, rect, Palette::kPanel, "ClubCard")->gameObject();
  GameObject* content = MakeNode(w.card, UiRect::Fill(16), "Content")->gameObject();

  GameObject* header = MakeNode(content, TopStrip(0, 64), "Header")->gameObject();
  w.crest = MakeImage(header, UiRect::At({0, 0.5f}, {0, 0}, {64, 64}), nullptr, Color::white(), "Crest");
  w.name = MakeBoldLabel(header, UiRect::At({0, 0.5f}, {78, 8}, {420, 40}), "", 26, Color::white(),
                         TextAnchor::MiddleLeft, "Name");

  GameObject* body = MakeNode(content, UiRect::Fill(), "Body")->gameObject();
  GameObject* info = MakeNode(body, UiRect::At({0, 1}, {78, -44}, {460, 20}), "Info")->gameObject();
  // The bar is not clamped: the best clubs run it past its track, into the
  // room left before the formation.
  constexpr float kTrack = 150;
  // kTrack is the local width of 150 here and hides the colour of that name; MakeRatingBar still
  // paints its track with the colour.
  w.rating = MakeRatingBar(info, UiRect::At({0, 0.5f}, {0, 0}, {kTrack, 10}));
  const float formationAt = kTrack * kRatingBarRoom + 12;
  MakeCaption(info, UiRect::At({0, 0.5f}, {formationAt, 0}, {90, 20}), "FORMATION", 12);
  w.formation = MakeBoldLabel(info, UiRect::At({0, 0.5f}, {formationAt + 86, 0}, {160, 20}), "", 15, kGold,
                              TextAnchor::MiddleLeft, "Formation");
  const float listTop = 104, listHeight = rect.size.y - 32 - listTop - 64;
  const float column = (rect.size.x - 32) * 0.5f;
  w.eleven = MakeLabel(body, UiRect::At({0, 1}, {0, -listTop}, {column, listHeight}), "", 19, Color::white(),
                       TextAnchor::UpperLeft, "Eleven");
  w.bench = MakeLabel(body, UiRect::At({0, 1}, {column, -listTop}, {column, listHeight}), "", 19, Palette::kCaption,
                      TextAnchor::UpperLeft, "Bench");
  MakeCaption(body, UiRect::At({0, 1}, {0, -listTop + 24}, {column, 18}), "STARTING ELEVEN", 13);
  MakeCaption(body, UiRect::At({0, 1}, {column, -listTop + 24}, {column, 18}), "BENCH", 13);

  UiRect kitsRect;
  kitsRect.anchorMin = {0, 0};
  kitsRect.anchorMax = {1, 0};
  kitsRect.pivot = {0.5f, 0};
  kitsRect.size = {0, 52};
  GameObject* kits = MakeNode(content, kitsRect, "Kits")->gameObject();
  MakeCaption(kits, UiRect::At({0, 0.5f}, {0, 0}, {60, 20}), "KITS", 13);
  for (int k = 0; k < 3; ++k)
    w.kits[k] = MakeImage(kits, UiRect::At({0, 0.5f}, {60.0f + 60.0f * static_cast<float>(k), 0}, {48, 48}), nullptr,
                          Color::white(), "Kit" + std::to_string(k));
  return w;
}

MatchCardWidgets MakeMatchCard(GameObject* parent, const UiRect& rect, int layer, const std::string& name) {
  constexpr float kHeader = 150;
  MatchCardWidgets w{};
  // The card's background covers the header only; below it the shirt's
  // camera paints the window in the card's colour.
  UiRect back = rect;
  // Moves the background's top to the card's top edge whatever the card's pivot: with pivot y 1
  // nothing is added, with 0.5 and a height of 488 it rises by 244. Made before the card, it lies
  // behind it.
  back.position = rect.position + Vector2{0, rect.size.y * (1 - rect.pivot.y)};
  back.pivot = {rect.pivot.x, 1};
  back.size = {rect.size.x, kHeader};
  MakePanel(parent, back, kCardHeader, name + "Back");

  // Crest, name, rating and shirt are created in this order and become children 0 to 3, positions
  // the screen reads; a new child has to go after them.
  w.card = MakeNode(parent, rect, name)->gameObject();
  w.crest = MakeImage(w.card, UiRect::At({0, 1}, {20, -20}, {96, 96}), nullptr, Color::white(), "Crest");
  // A narrow card (the friendly screen's) takes a long name on two lines.
  const int nameSize = rect.size.x < 400 ? 21 : 26;
  w.name = MakeBoldLabel(w.card, UiRect::At({0, 1}, {132, -24}, {rect.size.x - 150, 58}), "", nameSize, Color::white(),
                         TextAnchor::MiddleLeft, "Name");
  // The track is shortened by kRatingBarRoom so that a bar running past it by that factor ends at
  // the text's right limit: a card 470 wide leaves 320 for both.
  w.rating = MakeRatingBar(w.card, UiRect::At({0, 1}, {132, -104}, {(rect.size.x - 150) / kRatingBarRoom, 12}));

  // Child 3, the shirt: a 3D object in the window's middle (canvas units are
  // world units), on a layer only its own camera draws.
  w.shirt = parent->scene().CreateGameObject("Shirt", w.card);
  w.shirt->layer = layer;
  eng::Vector3 size;
  auto* renderer = w.shirt->AddComponent<eng::MeshRenderer>();
  renderer->mesh = PreviewShirtMesh(size);
  renderer->sharedMaterials.resize(3);
  // The window's centre measured from the card's pivot. For a 470 by 488 card pivoted at its top
  // left that is x 235 and y -488 + 169 = -319; pivoted at the top right, x is -235.
  const float windowX = (0.5f - rect.pivot.x) * rect.size.x;
  const float windowY = -rect.pivot.y * rect.size.y + (rect.size.y - kHeader) * 0.5f;
  w.shirt->transform()->SetLocalPosition({windowX, windowY, 0});
  w.shirt->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 150, 0));
  w.shirt->AddComponent<Turntable>();
  w.window = MakeNode(w.card, UiRect::At({0.5f, 0}, {0, 0}, {rect.size.x, rect.size.y - kHeader}), "Window");
  // Decoration, after the positions the screen reads.
  MakeCaption(w.card, UiRect::At({0, 1}, {132, -84}, {120, 16}), "RATING", 12);

  GameObject* camObject = parent->scene().CreateGameObject(name + "Camera");
  w.camera = camObject->AddComponent<eng::Camera>();
  w.camera->fieldOfView = 30;
  w.camera->nearClipPlane = 0.05f;
  w.camera->farClipPlane = 10;
  w.camera->depth = 1;
  w.camera->backgroundColor = kWindow;
  // The camera sees this one layer, so layer must be from 0 to 31, and two cards on one screen
  // need different layers to keep their shirts apart.
  w.camera->cullingMask = 1u << static_cast<unsigned>(layer);
  auto* follow = camObject->AddComponent<PreviewCamera>();
  follow->target = w.shirt;
  follow->window = w.window;
  // Far enough that the shirt's larger side fills about four fifths of the
  // window's height (the window is wider than tall).
  const float extent = std::max(size.x, size.y);
  // Half the extent over 0.8 is half the view's height; dividing by the tangent of 15 degrees,
  // half the field of view, turns it into a distance, about 2.33 for an extent of 1. Changing
  // fieldOfView needs the angle changed here, and the distance has to stay within the clip planes.
  follow->distance = extent * 0.5f / 0.8f / std::tan(15.0f * 3.14159265f / 180.0f);
  return w;
}

// ---- League pages, the market's lists, money, settings ----

ClubTileWidgets MakeClubTile(GameObject* parent, const UiRect& rect, std::function<void()> onClick) {
  ClubTileWidgets w{};
  w.button = MakeButton(parent, rect, "", std::move(onClick), 14, kTile, "ClubTile");
  // The label MakeButton gives is not wanted: the name goes by the crest.
  w.button->gameObject()->child(0)->SetActive(false);
  const float crest = std::min(rect.size.y - 10, 44.0f);
  w.crest = MakeImage(w.button->gameObject(), UiRect::At({0, 0.5f}, {6, 0}, {crest, crest}), nullptr, Color::white(),
                      "Crest");
  w.crest->raycastTarget = false;
  // The name's rectangle starts right of the crest and fills the rest of the tile.
  w.name = MakeBoldLabel(w.crest->gameObject(), UiRect::At({0, 0.5f}, {crest + 8, 0}, {rect.size.x - crest - 20, rect.size.y}),
                         "", 14, Color::white(), TextAnchor::MiddleLeft, "Name");
  w.name->horizontalOverflow = eng::HorizontalWrapMode::Wrap;
  return w;
}

// A page has 20 tiles, and a click reports the tile's index, not a club. columns has to be at
// least 1, since it divides below.
ClubPageWidgets MakeClubPage(GameObject* parent, const UiRect& rect, int columns, std::function<void()> onNext,
                             const std::function<void(int)>& onClub) {
  ClubPageWidgets w{};
  w.page = MakePanel(parent, rect, Palette::kPanel, "LeaguePage")->gameObject();
  constexpr float kHead = 52, kPad = 10, kGap = 6;
  MakeCaption(w.page, UiRect::At({0, 1}, {kPad + 4, -8}, {120, 16}), "LEAGUE", 12);
  w.label = MakeBoldLabel(w.page, UiRect::At({0, 1}, {kPad + 4, -20}, {160, 30}), "", 26, kGold, TextAnchor::MiddleLeft,
                          "PageLabel");
  w.next = MakeScreenButton(w.page, UiRect::At({1, 1}, {-kPad, -10}, {170, 34}), "NEXT LEAGUE", std::move(onNext),
                            Palette::kSecondaryButton, 15);
  // Rounds up, so a part-filled last row still gets its height: 3 columns give 22 / 3 = 7 rows.
  const int rows = (20 + columns - 1) / columns;
  const float tileW = (rect.size.x - 2 * kPad - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const float tileH = (rect.size.y - kHead - kPad - kGap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
  const Grid grid{{kPad, kHead}, {tileW, tileH}, {tileW + kGap, tileH + kGap}, columns};
  // Each handler keeps its own copy of onClub and its index, because the reference may be gone by
  // the time of a click. An empty onClub makes the tiles do nothing.
  for (int i = 0; i < 20; ++i)
    w.tiles[i] = MakeClubTile(w.page, grid.Cell(i), [onClub, i] {
      if (onClub) onClub(i);
    });
  return w;
}

Columns PlayerColumns() {
  using A = TextAnchor;
  // The club column is the wide one: the longest club names run to 21
  // letters, the players' to 10.
  return Columns::Lay(0, {{116, A::MiddleLeft}, {166, A::MiddleLeft}, {44}, {52, A::MiddleCenter, 6}, {70, A::MiddleRight, 4}});
}

PlayerRowWidgets MakePlayerRow(GameObject* list, int index, float height, std::function<void()> onClick) {
  namespace R = CareerWidgets::PlayerRow;
  PlayerRowWidgets w{};
  const Color background = index % 2 == 0 ? Color{1, 1, 1, 0.06f} : Color{1, 1, 1, 0.02f};
  w.row = MakeListRow(list, index, height, std::move(onClick), background);
  const Columns c = PlayerColumns();
  const int fontSize = static_cast<int>(std::lround(height * 0.5f));
  w.name = MakeBoldLabel(w.row, c.Rect(R::kName), "", fontSize, Color::white(), TextAnchor::MiddleLeft, "Name");
  w.club = MakeLabel(w.row, c.Rect(R::kClub), "", fontSize - 2, Palette::kCaption, TextAnchor::MiddleLeft, "Club");
  GameObject* rating = MakeNode(w.row, c.Rect(R::kRating), "Rating")->gameObject();
  w.rating = MakeBoldLabel(rating, UiRect::Fill(), "", fontSize, kGold, TextAnchor::MiddleCenter, "Value");
  UiRect badge = c.Rect(R::kBadge);
  // The column's rectangle stretches with the row, where size.y would be added to the row's
  // height. Pinning both anchors to the middle makes it an absolute height: 26 in a row of 34.
  badge.anchorMin.y = badge.anchorMax.y = 0.5f;
  badge.size.y = height - 8;
  w.badge = MakePanel(w.row, badge, Palette::kSecondaryButton, "Badge");
  w.position = MakeBoldLabel(w.badge->gameObject(), UiRect::Fill(), "", fontSize - 2, Color::white(),
                             TextAnchor::MiddleCenter, "Position");
  w.price = MakeBoldLabel(w.row, c.Rect(R::kPrice), "", fontSize, Color::white(), TextAnchor::MiddleRight, "Price");
  for (eng::Text* t : {w.name, w.club, w.rating, w.position, w.price}) t->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  return w;
}

PlayerCardWidgets MakePlayerCard(GameObject* parent, const UiRect& rect) {
  PlayerCardWidgets w{};
  w.card = MakePanel(parent, rect, Palette::kPanel, "PlayerCard")->gameObject();
  GameObject* header = MakePanel(w.card, TopStrip(0, 64), kCardHeader, "Header")->gameObject();
  w.name = MakeBoldLabel(header, UiRect::Fill(16), "", 26, Color::white(), TextAnchor::MiddleLeft, "Name");
  GameObject* body = MakeNode(w.card, UiRect::Fill(), "Body")->gameObject();
  MakeCaption(body, UiRect::At({0, 1}, {18, -76}, {200, 16}), "PLAYER", 12);
  w.info = MakeLabel(body, UiRect::At({0, 1}, {18, -98}, {rect.size.x - 36, 190}), "", 19, Color::white(),
                     TextAnchor::UpperLeft, "Info");
  w.price = MakeBoldLabel(body, UiRect::At({0, 1}, {18, -302}, {rect.size.x - 36, 44}), "", 30, kGold,
                          TextAnchor::MiddleLeft, "Price");
  MakeCaption(body, UiRect::At({0, 1}, {18, -288}, {200, 16}), "PRICE", 12);
  return w;
}

MoneyWidgets MakeMoneyDisplay(GameObject* parent, const UiRect& rect) {
  MoneyWidgets w{};
  w.display = MakePanel(parent, rect, {0, 0, 0, 0.25f}, "Money")->gameObject();
  w.text = MakeBoldLabel(w.display, UiRect::Fill(8), "", static_cast<int>(std::lround(rect.size.y * 0.52f)), kGold,
                         TextAnchor::MiddleRight, "Balance");
  MakeCaption(w.display, UiRect::At({0, 0.5f}, {10, 0}, {60, 16}), "GOLD", 12);
  return w;
}

// Joins a Gold component on host to a display made beforehand with MakeMoneyDisplay. Gold gets the
// display's panel object, not its text, so the balance label has to stay beneath that panel.
Gold* AddMoney(GameObject* host, const MoneyWidgets& display) {
  auto* gold = host->AddComponent<Gold>();
  gold->DefaultGold = kStartingGold;
  gold->sGold = display.display;
  return gold;
}

SliderRowWidgets MakeSliderRow(GameObject* parent, const UiRect& rect, const std::string& caption, float low, float high) {
  SliderRowWidgets w{};
  w.row = MakePanel(parent, rect, kCardHeader, caption)->gameObject();
  MakeBoldLabel(w.row, UiRect::At({0, 0.5f}, {24, 0}, {260, 40}), caption, 20, Color::white(), TextAnchor::MiddleLeft,
                "Caption");
  // From 300 in to 150 short of the right edge, whatever the row's width.
  UiRect track;
  track.anchorMin = {0, 0.5f};
  track.anchorMax = {1, 0.5f};
  track.pivot = {0, 0.5f};
  track.position = {300, 0};
  // Taken from the row's width: a row of 900 gives a track of 450, from 300 to 750. Rows need to
  // be wider than 450 for it to have any length.
  track.size = {-450, 28};
  w.slider = MakeSlider(w.row, track, low, high, true, high, "Slider");
  w.value = MakeBoldLabel(w.row, UiRect::At({1, 0.5f}, {-70, 0}, {60, 40}), "", 24, kGold, TextAnchor::MiddleRight,
                          "Value");
  return w;
}

// The row keeps no on or off state: value starts empty, and onToggle has to change the setting and
// write the new text.
ToggleRowWidgets MakeToggleRow(GameObject* parent, const UiRect& rect, const std::string& caption,
                               std::function<void()> onToggle) {
  ToggleRowWidgets w{};
  w.row = MakePanel(parent, rect, kCardHeader, caption)->gameObject();
  MakeBoldLabel(w.row, UiRect::At({0, 0.5f}, {24, 0}, {260, 40}), caption, 20, Color::white(), TextAnchor::MiddleLeft,
                "Caption");
  w.value = MakeBoldLabel(w.row, UiRect::At({0, 0.5f}, {300, 0}, {200, 40}), "", 24, kGold, TextAnchor::MiddleLeft,
                          "Value");
  w.button = MakeScreenButton(w.row, UiRect::At({1, 0.5f}, {-20, 0}, {150, 40}), "CHANGE", std::move(onToggle),
                              Palette::kSecondaryButton, 16);
  return w;
}

// Hangs the shade on the frame's parent, so it dims the canvas beyond the frame too; frame must
// therefore have a parent, as the one from MakeBackdrop does. The dialog starts hidden and the
// caller activates the returned shade. Its text ends 154 down the 240-high box, leaving the rest
// for buttons.
GameObject* MakeDialog(GameObject* frame, const std::string& name, const std::string& title, const std::string& text) {
  GameObject* shade = MakePanel(frame->parent(), UiRect::Fill(), kShade, name)->gameObject();
  GameObject* box = MakePanel(shade, UiRect::At({0.5f, 0.5f}, {0, 0}, {660, 240}), Palette::kDialog, "Box")->gameObject();
  MakeBoldLabel(box, UiRect::At({0.5f, 1}, {0, -26}, {620, 40}), title, 28, Color::white(), TextAnchor::MiddleCenter,
                "Title");
  MakeLabel(box, UiRect::At({0.5f, 1}, {0, -94}, {620, 60}), text, 17, Palette::kCaption, TextAnchor::MiddleCenter,
            "Text");
  shade->SetActive(false);
  return shade;
}

// Lights the preview shirts from roughly the side the cameras look from, since PreviewCamera keeps
// an unturned rotation and the light is turned by only 20 degrees on two axes. The grey ambient
// keeps faces turned away from going black.
void MakePreviewLight(eng::Scene& scene) {
  auto* sun = scene.CreateGameObject("Light")->AddComponent<eng::Light>();
  sun->transform()->SetRotation(eng::Quaternion::Euler(20, 20, 0));
  sun->ambient = {0.5f, 0.5f, 0.5f, 1};
  sun->intensity = 0.65f;
}

GameObject* MakeBackdrop(eng::Scene& scene, Color background) {
  auto* cam = scene.CreateGameObject("Backdrop")->AddComponent<eng::Camera>();
  // The depth of -10 puts this camera before the card cameras, whose depth is 1, so its clear does
  // not wipe their windows.
  cam->depth = -10;
  cam->backgroundColor = background;
  cam->cullingMask = 0;  // a clear colour and nothing else
  GameObject* root = MakeCanvas(scene)->gameObject();
  return MakeNode(root, UiRect::At({0.5f, 0.5f}, {0, 0}, {1280, 720}), "Frame")->gameObject();
}

// Maps the window's screen rectangle to fractions of the screen, so the camera paints over the
// card's window and follows it when the screen size changes: 470 of 1280 pixels gives a width of
// 0.367. The camera is set distance back along z, unturned, which keeps the target in the middle
// of the view. A missing target, window or camera leaves things as they are.
void PreviewCamera::Follow() {
  if (!target || !window) return;
  auto* cam = GetComponent<eng::Camera>();
  if (!cam) return;
  int sw = 0, sh = 0;
  cam->ScreenSize(sw, sh);
  const eng::Rect r = window->screenRect();
  cam->rect = {r.x / static_cast<float>(sw), r.y / static_cast<float>(sh), r.width / static_cast<float>(sw),
               r.height / static_cast<float>(sh)};
  transform()->SetPositionAndRotation(target->transform()->position() + eng::Vector3{0, 0, -distance},
                                      eng::Quaternion::identity());
}

// Turning by speed times the frame's time makes the spin independent of the frame rate: 60 degrees
// per second over 0.02 seconds adds 1.2 degrees. The step multiplies on the right, so it turns
// about the shirt's own vertical axis.
void Turntable::Update() {
  transform()->SetLocalRotation(transform()->localRotation() *
                                eng::Quaternion::Euler(0, degreesPerSecond * time().deltaTime(), 0));
}

}  // namespace scenes
