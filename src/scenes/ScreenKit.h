#pragma once
// The career screens' kit: layouts computed from a few numbers, and one
// builder per widget those screens repeat.
//
// Each builder creates its children in the order the career components read
// them (CareerWidgets.h holds those positions) and hands back typed pointers
// to them, so a screen builder never counts children itself. Decorations a
// builder adds (captions, tracks) come after the positions that are read.
//
// Layouts:
//   Stack   item i of a column of equal items, from the top of the parent
//   Columns the cells of a table row, left to right, from a list of widths
//   Grid    cell i of a grid filled row by row from the top left
//
// A card with a preview shirt (MakeMatchCard) shows a 3D shirt through a
// camera of its own: the UI draws over everything 3D, so such a screen is
// built on a backdrop (MakeBackdrop) whose background is a camera's clear
// colour, not a panel, and leaves the shirt's window unpainted.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"

class Gold;

namespace scenes {

// ---- Layout ----

struct Stack {
  float top = 0;         // from the parent's top edge down to the first item
  float itemHeight = 24;
  float gap = 0;         // between items
  float inset = 0;       // left and right
  // Full width of the parent less the insets.
  UiRect Item(int i) const;
};

struct Columns {
  struct Cell {
    float x = 0, width = 0;  // from the row's left edge
    eng::TextAnchor align = eng::TextAnchor::MiddleCenter;
  };
  std::vector<Cell> cells;

  struct Spec {
    float width;
    eng::TextAnchor align = eng::TextAnchor::MiddleCenter;
    float gapBefore = 0;  // extra room in front of the cell (a crest's place)
  };
  // Cells side by side from `left`.
  static Columns Lay(float left, std::initializer_list<Spec> specs);
  // Cell c over the row's whole height.
  UiRect Rect(int c) const;
  float right() const { return cells.empty() ? 0 : cells.back().x + cells.back().width; }
};

struct Grid {
  eng::Vector2 topLeft;  // of the first cell, from the parent's top-left corner (y down)
  eng::Vector2 cell{100, 100};
  eng::Vector2 pitch{110, 110};
  int columns = 1;
  UiRect Cell(int i) const;
};

// ---- Labels ----

// Bold text (the screens' headings, names and numbers).
eng::Text* MakeBoldLabel(eng::GameObject* parent, const UiRect& rect, const std::string& text, int fontSize,
                         eng::Color colour, eng::TextAnchor align, const std::string& name);
// A small caption in the screens' caption colour.
eng::Text* MakeCaption(eng::GameObject* parent, const UiRect& rect, const std::string& text, int fontSize = 14,
                       eng::TextAnchor align = eng::TextAnchor::MiddleLeft, const std::string& name = "Caption");
// A bold button in the screens' style.
eng::Button* MakeScreenButton(eng::GameObject* parent, const UiRect& rect, const std::string& text,
                              std::function<void()> handler, eng::Color colour = UiColours::kButton,
                              int fontSize = 18);
// The bar across the top of a screen (64 high) with a title on the right;
// returned for its buttons.
eng::GameObject* MakeTopBar(eng::GameObject* frame, const std::string& title);

// ---- Widgets ----

struct RatingBarWidgets {
  eng::GameObject* group;
  eng::Image* track;
  eng::Image* bar;  // anchored at the track's left, so a scale shrinks it toward there
};
RatingBarWidgets MakeRatingBar(eng::GameObject* parent, const UiRect& rect, const std::string& name = "Rating");
// The room a card leaves beside a rating bar, as a multiple of its track:
// the bar is not clamped, and the best authored clubs fill it to about 1.2
// (90 on the picker's 70-to-87 scale).
inline constexpr float kRatingBarRoom = 1.25f;

// The league table's columns: rank, name (the crest in front), played, won,
// drawn, lost, goals for and against, points.
Columns TableColumns();
struct TableRowWidgets {
  eng::GameObject* row;  // its own image carries the highlight
  eng::Text* cells[9];   // by CareerWidgets::TableRow position
  eng::Image* crest;     // child of the name
};
TableRowWidgets MakeTableRow(eng::GameObject* list, int index, float height, const Columns& columns,
                             eng::Color background);
// The column titles over a table, on the same columns.
eng::GameObject* MakeTableHeader(eng::GameObject* parent, const UiRect& rect, const Columns& columns,
                                 std::initializer_list<const char*> titles);

struct FixtureRowWidgets {
  eng::GameObject* row;
  eng::Image* homeCrest;
  eng::Text* names;
  eng::Image* awayCrest;
};
FixtureRowWidgets MakeFixtureRow(eng::GameObject* list, int index, float height, eng::Color background);

struct ScorerRowWidgets {
  eng::GameObject* row;
  eng::Text* name;
  eng::Image* crest;
  eng::Text* goals;
};
ScorerRowWidgets MakeScorerRow(eng::GameObject* list, int index, float height, eng::Color background);

// The calendar's next match: two crests and names facing each other.
struct NextMatchWidgets {
  eng::GameObject* panel;
  eng::Image* homeCrest;
  eng::Text* homeName;
  eng::Text* versus;
  eng::Text* awayName;
  eng::Image* awayCrest;
};
NextMatchWidgets MakeNextMatchPanel(eng::GameObject* parent, const UiRect& rect);

// The rows of a list alternate between two faint stripes.
eng::Color StripedRow(int index);

// The right-hand column both calendars share: the next match with the Play
// button under it, the week's fixtures (`fixtureRows` rows, `shownFixtures`
// of them in view) and the ten best scorers, from `left` to the frame's
// right edge.
struct CalendarColumnWidgets {
  NextMatchWidgets next;
  eng::Button* play;
  eng::GameObject* fixtures;  // the fixture panel (its caption is child 0)
  eng::GameObject* fixtureRows;
  eng::GameObject* scorerRows;
};
CalendarColumnWidgets MakeCalendarColumn(eng::GameObject* frame, float left, const std::string& fixtureCaption,
                                         int fixtureRows, int shownFixtures, std::function<void()> onPlay);

// A cup group: its heading (child 0: the title and the column captions),
// then four rows, children 1 to 4, each of four cells (CareerWidgets::
// GroupRow): the club cell with crest and name, goals for, goals against,
// points.
struct GroupRowWidgets {
  eng::GameObject* row;
  eng::Image* cells[4];  // by CareerWidgets::GroupRow position; they carry the highlight
  eng::Image* crest;
  eng::Text* name;
  eng::Text* values[3];  // goals for, against, points
};
struct GroupPanelWidgets {
  eng::GameObject* panel;
  eng::GameObject* heading;
  GroupRowWidgets rows[4];
};
GroupPanelWidgets MakeGroupPanel(eng::GameObject* parent, const UiRect& rect, const std::string& title);

// One club's place in the bracket: crest, short name, score.
struct BracketSlotWidgets {
  eng::GameObject* slot;
  eng::Image* crest;  // transparent until a crest is set
  eng::Text* name;
  eng::Text* score;
};
BracketSlotWidgets MakeBracketSlot(eng::GameObject* parent, const UiRect& rect, const std::string& name);

// The knock-out bracket (CareerWidgets::Bracket): child 0 its caption,
// child 1 the final's title, children 2 and 3 the left and right halves with
// seven slots each. The left half runs from its quarter-finals at the left
// edge inwards, the right half mirrors it, and the two finalists meet in the
// middle, the left half's above. Connecting lines come after the slots.
struct BracketWidgets {
  eng::GameObject* panel;
  eng::Text* caption;
  eng::Text* finalTitle;
  eng::GameObject* halves[2];
  BracketSlotWidgets slots[2][7];  // [half][slot]
};
BracketWidgets MakeBracket(eng::GameObject* parent, const UiRect& rect);

// The season screen's next match: caption, the button that goes on, the
// user's crest, his club's name, the next-match label.
struct SeasonPanelWidgets {
  eng::GameObject* panel;
  eng::Text* caption;
  eng::Button* button;
  eng::Image* crest;
  eng::Text* name;
  eng::Text* label;
};
SeasonPanelWidgets MakeSeasonPanel(eng::GameObject* parent, const UiRect& rect, std::function<void()> onContinue);

// The squad card: crest and name, rating, formation, eleven and bench, kits.
struct ClubCardWidgets {
  eng::GameObject* card;
  eng::Image* crest;
  eng::Text* name;
  RatingBarWidgets rating;
  eng::Text* formation;
  eng::Text* eleven;
  eng::Text* bench;
  eng::Image* kits[3];  // first kit, second kit, keeper
};
ClubCardWidgets MakeClubCard(eng::GameObject* parent, const UiRect& rect);

// A pre-match card: crest, name and rating over a window that shows the
// club's preview shirt turning slowly. The shirt (child 3) is a mesh with
// three material slots: sleeves and sides, nothing, the lettered panels.
struct MatchCardWidgets {
  eng::GameObject* card;
  eng::Image* crest;
  eng::Text* name;
  RatingBarWidgets rating;
  eng::GameObject* shirt;
  eng::RectTransform* window;  // where the shirt shows
  eng::Camera* camera;         // draws the shirt into the window
};
// `layer`: the shirt's layer, seen only by its own camera.
MatchCardWidgets MakeMatchCard(eng::GameObject* parent, const UiRect& rect, int layer, const std::string& name);

// ---- League pages, the market's lists, money, settings ----

// A club button: a tile with the club's crest (the image the screens set)
// and, as the crest's child 0, the club's name beside it.
struct ClubTileWidgets {
  eng::Button* button;
  eng::Image* crest;
  eng::Text* name;
};
ClubTileWidgets MakeClubTile(eng::GameObject* parent, const UiRect& rect, std::function<void()> onClick);

// A league page: the page label with the button that turns to the next page,
// over 20 club tiles in `columns` columns. `onClub(i)` is bound to tile i.
struct ClubPageWidgets {
  eng::GameObject* page;
  eng::Text* label;
  eng::Button* next;
  ClubTileWidgets tiles[20];
};
ClubPageWidgets MakeClubPage(eng::GameObject* parent, const UiRect& rect, int columns, std::function<void()> onNext,
                             const std::function<void(int)>& onClub);

// The market's columns: name, club, rating, position, price.
Columns PlayerColumns();
// A row of the market's lists, a button; its children where the market reads
// them (CareerWidgets::PlayerRow).
struct PlayerRowWidgets {
  eng::GameObject* row;
  eng::Text* name;
  eng::Text* club;
  eng::Text* rating;  // under its holder, child 2
  eng::Image* badge;
  eng::Text* position;  // the badge's text
  eng::Text* price;
};
PlayerRowWidgets MakePlayerRow(eng::GameObject* list, int index, float height, std::function<void()> onClick);

// The market's player card: name; information lines and price.
struct PlayerCardWidgets {
  eng::GameObject* card;
  eng::Text* name;
  eng::Text* info;
  eng::Text* price;
};
PlayerCardWidgets MakePlayerCard(eng::GameObject* parent, const UiRect& rect);

// The balance: its text is child 0 (what `Gold.sGold` points at).
struct MoneyWidgets {
  eng::GameObject* display;
  eng::Text* text;
};
MoneyWidgets MakeMoneyDisplay(eng::GameObject* parent, const UiRect& rect);
// The money component of a screen, on `host`, showing on `display`. A career
// starts with 100 million: a first signing of a good player, with the
// season's match rewards (1.5 to 3.5 million a match) paying for more.
inline constexpr std::int64_t kStartingGold = 100'000'000;
Gold* AddMoney(eng::GameObject* host, const MoneyWidgets& display);

// A settings row: caption at child 0; a slider row has its slider at child 1
// and its value at child 2, a toggle row its value at child 1 and the button
// that changes it at child 2.
struct SliderRowWidgets {
  eng::GameObject* row;
  eng::Slider* slider;
  eng::Text* value;
};
SliderRowWidgets MakeSliderRow(eng::GameObject* parent, const UiRect& rect, const std::string& caption, float low,
                               float high);
struct ToggleRowWidgets {
  eng::GameObject* row;
  eng::Text* value;
  eng::Button* button;
};
ToggleRowWidgets MakeToggleRow(eng::GameObject* parent, const UiRect& rect, const std::string& caption,
                               std::function<void()> onToggle);

// A message or question over the whole screen: a shade over `frame`'s
// canvas that takes every click (returned, hidden) holding the box as its
// child 0, with a title and a text; the caller adds the box's buttons.
eng::GameObject* MakeDialog(eng::GameObject* frame, const std::string& name, const std::string& title,
                            const std::string& text);

// The light the preview shirts are seen in: from above the viewer's
// shoulder, with enough ambient light that the kit colours read true.
void MakePreviewLight(eng::Scene& scene);

// A screen whose background is drawn by a camera (so 3D can show through
// the UI where nothing is painted): a canvas and a 1280×720 frame, returned.
eng::GameObject* MakeBackdrop(eng::Scene& scene, eng::Color background);

// Keeps a camera's viewport on a UI rectangle and the camera in front of
// its target, looking along +z, every frame (the layout can move).
class PreviewCamera : public eng::Component {
 public:
  ENG_COMPONENT(PreviewCamera)

  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::RectTransform> window;
  float distance = 1.0f;  // world units in front of the target

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(target, window, distance);
  }
  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }
  void Follow();
};

// Runs a call when its scene starts, after the components created before it
// (a screen's finishing touches that need its component's start done).
class OnStart : public eng::Component {
 public:
  ENG_COMPONENT(OnStart)
  std::function<void()> call;
  void Start() override {
    if (call) call();
  }
};

// Turns its object about y.
class Turntable : public eng::Component {
 public:
  ENG_COMPONENT(Turntable)

  float degreesPerSecond = 30.0f;

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(degreesPerSecond);
  }
  void Update() override;
};

}  // namespace scenes
