#pragma once
// Where the career screens find their widgets, written down once.
//
// The calendar, season and pre-match components fill rows and panels by child
// position; the screen builders (src/scenes/ScreenKit) create the children in
// exactly this order, and a test per builder checks it. A position past the
// end, or a widget of the wrong kind there, is skipped by the setters below
// (a missing widget is never an error on these screens).

#include <initializer_list>
#include <string>
#include <vector>

#include "common/ChildAt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

class ALLTem;

namespace CareerWidgets {

// A league-table row: texts, the club's crest under the name.
namespace TableRow {
enum : int { kRank, kName, kPlayed, kWin, kDraw, kLose, kGoalF, kGoalA, kPoints, kCount };
inline constexpr int kCrestOfName = 0;  // child of kName
}  // namespace TableRow

// A fixture row: home crest, "HOM   -   AWY", away crest.
namespace FixtureRow {
enum : int { kHomeCrest, kNames, kAwayCrest, kCount };
}

// A scorer row: "  " + name, the crest shown beside him, his goals.
namespace ScorerRow {
enum : int { kName, kCrest, kGoals, kCount };
}

// The calendar's next-match panel: home crest and name, a "v" left alone,
// away name and crest.
namespace NextMatch {
enum : int { kHomeCrest, kHomeName, kVersus, kAwayName, kAwayCrest, kCount };
}

// A cup group panel: child 0 its heading (never written), then one row per
// rank, children 1 to 4. A row's cells: the club (an image whose children are
// the crest and the name), then goals for, goals against and points (each an
// image whose child 0 is the text).
namespace GroupPanel {
inline constexpr int kFirstRow = 1, kRows = 4;
}
namespace GroupRow {
enum : int { kClub, kGoalF, kGoalA, kPoints, kCount };
enum : int { kCrest, kName };  // children of the club cell
inline constexpr int kValue = 0;  // child of the other cells
}  // namespace GroupRow

// The knock-out bracket: children 2 and 3 are its two halves (0 and 1 are
// never written), each with seven slots: 0-1 and 2-3 its quarter-finals, 4-5
// its semi-final, 6 its finalist. A slot shows crest, short name, score.
namespace Bracket {
inline constexpr int kLeftHalf = 2, kRightHalf = 3;
inline constexpr int kSlots = 7, kFinalist = 6;
}
namespace BracketSlot {
enum : int { kCrest, kName, kScore, kCount };
}

// The user's row in a table: full red at half opacity. Red is given as 255 on
// the 0-to-1 scale, as it always has been; drawing clamps it to 1.
inline constexpr eng::Color kUserRow{255.0f, 0.0f, 0.0f, 0.5f};

// A rating group: its track, then the bar scaled along x. The season,
// pre-match and friendly screens draw a rating from 65 (empty) to 87 (full);
// the club picker from 70, so the strongest clubs stand apart there.
namespace RatingBar {
enum : int { kTrack, kBar, kCount };
inline constexpr int kLow = 65, kSpan = 22;
inline constexpr int kPickerLow = 70, kPickerSpan = 17;
}  // namespace RatingBar

// A pre-match card: crest, name, rating group, preview shirt.
namespace MatchCard {
enum : int { kCrest, kName, kRating, kShirt, kCount };
}

// The season screen's next-match panel: caption, the button, the user's crest,
// his club's name, the next-match label.
namespace SeasonPanel {
enum : int { kCaption, kButton, kCrest, kName, kLabel, kCount };
}

// The squad card (season screen, club picker): paths from the card panel.
namespace ClubCard {
inline constexpr std::initializer_list<int> kCrest = {0, 0, 0};
inline constexpr std::initializer_list<int> kName = {0, 0, 1};
inline constexpr std::initializer_list<int> kRating = {0, 1, 0, 0};  // a rating group
inline constexpr std::initializer_list<int> kFormation = {0, 1, 0, 2};
inline constexpr std::initializer_list<int> kEleven = {0, 1, 1};
inline constexpr std::initializer_list<int> kBench = {0, 1, 2};
inline constexpr std::initializer_list<int> kKits = {0, 2};  // kit icons at children 1, 2, 3
}  // namespace ClubCard

// A club button of a league page (picker, market, friendly): the crest
// image, with the club's name as its child 0.
namespace ClubButton {
inline constexpr int kName = 0;
}

// A player row of the market's lists: name, club, the rating (a text under a
// holder), the position badge (an image with the position as its text) and
// the price.
namespace PlayerRow {
enum : int { kName, kClub, kRating, kBadge, kPrice, kCount };
inline constexpr int kTextOfRating = 0;  // child of kRating
inline constexpr int kTextOfBadge = 0;   // child of kBadge
}  // namespace PlayerRow

// The market's player card: paths from the card panel.
namespace PlayerCard {
inline constexpr std::initializer_list<int> kName = {0, 0};
inline constexpr std::initializer_list<int> kInfo = {1, 1};
inline constexpr std::initializer_list<int> kPrice = {1, 2};
}  // namespace PlayerCard

// A money display: the balance text is its child 0.
namespace MoneyDisplay {
inline constexpr int kText = 0;
}

// The graphics panel's rows: the resolution row holds its slider at child 1
// and its value at child 2; the two toggle rows their value at child 1.
namespace SettingRow {
inline constexpr int kSlider = 1;
inline constexpr int kSliderValue = 2;
inline constexpr int kToggleValue = 1;
}  // namespace SettingRow

using ::ChildAt;

// Text, picture and colour of the widget at child `index` of `parent` (or at
// `parent` itself for the overloads without an index).
void SetText(eng::GameObject* go, const std::string& text);
void SetText(eng::GameObject* parent, int index, const std::string& text);
void SetSprite(eng::GameObject* go, const eng::SpritePtr& sprite);
void SetSprite(eng::GameObject* parent, int index, const eng::SpritePtr& sprite);
void SetColour(eng::GameObject* go, eng::Color colour);
void SetTextColour(eng::GameObject* go, eng::Color colour);

// A league page of club buttons: `label` shows the page's name ("ENG",
// "SPA", "ITA", "ROE") and button i the crest and name of the club at
// registry position 20 x page + i. Buttons past the clubs are left alone.
void ShowLeaguePage(const ALLTem* registry, int page, eng::GameObject* label,
                    const std::vector<eng::Ref<eng::GameObject>>& buttons);
// The page after `page`, from the last back to the first; a page outside
// 0 to 3 stays as it is.
int NextLeaguePage(int page);

// A rating bar: child 1 of `group` scaled along x to (power - low) / span, in
// floating point after an integer subtraction. Not clamped: below `low` the
// bar flips, above low + span it runs past its track.
void ScaleRatingBar(eng::GameObject* group, int power, int low, int span);

}  // namespace CareerWidgets
