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
constexpr Color kBar{1.0f, 0.78f, 0.22f, 1};
constexpr Color kCardHeader{0.11f, 0.16f, 0.27f, 0.97f};
// The preview window: the camera clears to it, so it reads as part of the card.
constexpr Color kWindow{0.16f, 0.22f, 0.34f, 1};
constexpr Color kHeaderRow{0.15f, 0.21f, 0.34f, 1};
constexpr Color kGold = Palette::kHighlight;
constexpr Color kGo = Palette::kGoButton;
constexpr Color kTile{0.13f, 0.18f, 0.29f, 1};

// A rectangle across the parent's top, `height` tall, `top` below its top edge.
UiRect TopStrip(float top, float height, float inset = 0) {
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
  auto mesh = std::make_shared<eng::Mesh>(*meshes->shirt);
  mesh->name = "PreviewShirt";
  eng::Vector3 lo, hi;
  mesh->Bounds(lo, hi);
  const eng::Vector3 centre = (lo + hi) * 0.5f;
  for (eng::Vector3& v : mesh->vertices) v = v - centre;
  size = hi - lo;
  const auto sides = mesh->submeshes.size() > 0 ? mesh->submeshes[0] : std::vector<std::uint32_t>{};
  const auto panels = mesh->submeshes.size() > 1 ? mesh->submeshes[1] : std::vector<std::uint32_t>{};
  mesh->submeshes = {sides, {}, panels};
  mesh->MarkChanged();
  return mesh;
}

}  // namespace

// ---- Layout ----

UiRect Stack::Item(int i) const {
  UiRect r = TopStrip(top + static_cast<float>(i) * (itemHeight + gap), itemHeight, inset);
  return r;
}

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
  UiRect full = UiRect::Fill(2);
  full.pivot = {0, 0.5f};
  full.position = {2, 0};  // the pivot on the left edge, inside the track's border
  eng::Image* bar = MakePanel(group, full, kBar, "Bar");
  return {group, track, bar};
}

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

SeasonPanelWidgets MakeSeasonPanel(GameObject* parent, const UiRect& rect, std::function<void()> onContinue) {
  SeasonPanelWidgets w{};
  w.panel = MakePanel(parent, rect, Palette::kPanel, "NextMatch")->gameObject();
  w.caption = MakeCaption(w.panel, UiRect::At({0.5f, 1}, {0, -20}, {400, 24}), "NEXT MATCH", 16,
                          TextAnchor::MiddleCenter);
  w.button = MakeScreenButton(w.panel, UiRect::At({0.5f, 0}, {0, 36}, {340, 68}), "CONTINUE", std::move(onContinue),
                              kGo, 26);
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
  GameObject* info = MakeNode(body, UiRect::At({0, 1}, {78, -44}, {420, 20}), "Info")->gameObject();
  w.rating = MakeRatingBar(info, UiRect::At({0, 0.5f}, {0, 0}, {150, 10}));
  MakeCaption(info, UiRect::At({0, 0.5f}, {166, 0}, {90, 20}), "FORMATION", 12);
  w.formation = MakeBoldLabel(info, UiRect::At({0, 0.5f}, {252, 0}, {160, 20}), "", 15, kGold,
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
  back.position = rect.position + Vector2{0, rect.size.y * (1 - rect.pivot.y)};
  back.pivot = {rect.pivot.x, 1};
  back.size = {rect.size.x, kHeader};
  MakePanel(parent, back, kCardHeader, name + "Back");

  w.card = MakeNode(parent, rect, name)->gameObject();
  w.crest = MakeImage(w.card, UiRect::At({0, 1}, {20, -20}, {96, 96}), nullptr, Color::white(), "Crest");
  // A narrow card (the friendly screen's) takes a long name on two lines.
  const int nameSize = rect.size.x < 400 ? 21 : 26;
  w.name = MakeBoldLabel(w.card, UiRect::At({0, 1}, {132, -24}, {rect.size.x - 150, 58}), "", nameSize, Color::white(),
                         TextAnchor::MiddleLeft, "Name");
  w.rating = MakeRatingBar(w.card, UiRect::At({0, 1}, {132, -104}, {rect.size.x - 170, 12}));

  // Child 3, the shirt: a 3D object in the window's middle (canvas units are
  // world units), on a layer only its own camera draws.
  w.shirt = parent->scene().CreateGameObject("Shirt", w.card);
  w.shirt->layer = layer;
  eng::Vector3 size;
  auto* renderer = w.shirt->AddComponent<eng::MeshRenderer>();
  renderer->mesh = PreviewShirtMesh(size);
  renderer->sharedMaterials.resize(3);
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
  w.camera->cullingMask = 1u << static_cast<unsigned>(layer);
  auto* follow = camObject->AddComponent<PreviewCamera>();
  follow->target = w.shirt;
  follow->window = w.window;
  // Far enough that the shirt's larger side fills about four fifths of the
  // window's height (the window is wider than tall).
  const float extent = std::max(size.x, size.y);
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
  const int rows = (20 + columns - 1) / columns;
  const float tileW = (rect.size.x - 2 * kPad - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const float tileH = (rect.size.y - kHead - kPad - kGap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
  const Grid grid{{kPad, kHead}, {tileW, tileH}, {tileW + kGap, tileH + kGap}, columns};
  for (int i = 0; i < 20; ++i)
    w.tiles[i] = MakeClubTile(w.page, grid.Cell(i), [onClub, i] {
      if (onClub) onClub(i);
    });
  return w;
}

Columns PlayerColumns() {
  using A = TextAnchor;
  return Columns::Lay(0, {{140, A::MiddleLeft}, {140, A::MiddleLeft}, {46}, {52, A::MiddleCenter, 6}, {70, A::MiddleRight, 4}});
}

PlayerRowWidgets MakePlayerRow(GameObject* list, int index, float height, std::function<void()> onClick) {
  namespace R = CareerWidgets::PlayerRow;
  PlayerRowWidgets w{};
  const Color background = index % 2 == 0 ? Color{1, 1, 1, 0.06f} : Color{1, 1, 1, 0.02f};
  w.row = MakeListRow(list, index, height, std::move(onClick), background);
  const Columns c = PlayerColumns();
  const int fontSize = static_cast<int>(std::lround(height * 0.5f));
  w.name = MakeBoldLabel(w.row, c.Rect(R::kName), "", fontSize, Color::white(), TextAnchor::MiddleLeft, "Name");
  w.club = MakeLabel(w.row, c.Rect(R::kClub), "", fontSize - 1, Palette::kCaption, TextAnchor::MiddleLeft, "Club");
  GameObject* rating = MakeNode(w.row, c.Rect(R::kRating), "Rating")->gameObject();
  w.rating = MakeBoldLabel(rating, UiRect::Fill(), "", fontSize, kGold, TextAnchor::MiddleCenter, "Value");
  UiRect badge = c.Rect(R::kBadge);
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
  w.slider = MakeSlider(w.row, UiRect::At({0, 0.5f}, {300, 0}, {rect.size.x - 300 - 150, 28}), low, high, true, high,
                        "Slider");
  w.value = MakeBoldLabel(w.row, UiRect::At({1, 0.5f}, {-70, 0}, {60, 40}), "", 24, kGold, TextAnchor::MiddleRight,
                          "Value");
  return w;
}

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

void MakePreviewLight(eng::Scene& scene) {
  auto* sun = scene.CreateGameObject("Light")->AddComponent<eng::Light>();
  sun->transform()->SetRotation(eng::Quaternion::Euler(20, 20, 0));
  sun->ambient = {0.5f, 0.5f, 0.5f, 1};
  sun->intensity = 0.65f;
}

GameObject* MakeBackdrop(eng::Scene& scene, Color background) {
  auto* cam = scene.CreateGameObject("Backdrop")->AddComponent<eng::Camera>();
  cam->depth = -10;
  cam->backgroundColor = background;
  cam->cullingMask = 0;  // a clear colour and nothing else
  GameObject* root = MakeCanvas(scene)->gameObject();
  return MakeNode(root, UiRect::At({0.5f, 0.5f}, {0, 0}, {1280, 720}), "Frame")->gameObject();
}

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

void Turntable::Update() {
  transform()->SetLocalRotation(transform()->localRotation() *
                                eng::Quaternion::Euler(0, degreesPerSecond * time().deltaTime(), 0));
}

}  // namespace scenes
