#pragma once
// The pre-match lineup editor of the user's side (the club at "select1"):
// one card per occupied lineup slot, laid out on the formation picture, four
// role cards (captain, penalty, free kick, corner), the formation chooser,
// and in league and cup matches saving and loading the club's tactic.
//
// It edits the shared club object itself: the slots, each player's `pos`,
// `Formm` and the roles it leaves are what the match clones. Every opening
// starts from the club's defaults (SapVo); an earlier arrangement comes back
// only through Load.
//
// What the scene provides (authored fields):
// - `CaT`: 29 cards, card i showing slot i. A card's child 0 is the shirt
//   image with the number text as its child 0; child 1 holds the name text
//   (its child 0); child 2 is the position text, child 3 the rating text; the
//   card carries a DragPlayer. `Role`: four cards with the same children
//   (LineUpCards fills both, for the in-match panel too).
// - `LineU`: the layout, with an Animator whose states are named `DoiHStr`;
//   its child 0's children 0 to 10 are the places of slots 0 to 10.
// - `Forma`: child 0 holds the formation-name text (its child 0) and the
//   formation picture (its child 1). `Clubb`: crest image (child 0), club
//   name text (child 1). `bangTB`: the message panel, text at child 0.
//
// The saved tactic ("Tatic") is 29 slot codes (`DayL`): character i names the
// slot of the freshly built lineup whose player now stands in slot i.
// Stored values that cannot be applied are logged and ignored, leaving the
// lineup as it is: a tactic that is not an order of the 29 codes, one that
// would put a keeper in an outfield place (or anyone into an empty one), a
// formation outside the formation list and a role outside the slots its
// role may name.

#include <string>
#include <string_view>
#include <vector>

#include "clubs/LineUpBoard.h"
#include "clubs/SaveKeys.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"

class TeamLineUp;

class LineUpFriend : public eng::Component, public LineUpBoard {
 public:
  ENG_COMPONENT(LineUpFriend)

  static constexpr int kRoles = 4;
  static constexpr float kArrangeDelaySeconds = 0.3f;  // lets the layout's animation settle first

  eng::Ref<eng::GameObject> Team;         // the club object being edited (set at start)
  eng::Ref<eng::GameObject> Clubb;        // club header
  eng::Ref<eng::GameObject> buttonExtra;  // shows the bought players' cards; league and cup only
  eng::Ref<eng::GameObject> buttonSave;   // league and cup only
  eng::Ref<eng::GameObject> buttonLoad;   // league and cup only
  eng::Ref<eng::GameObject> AllT;         // carries the registry ALLTem
  int DoH = 0;                            // formation index shown
  int tro = 0;                            // the stored match kind "trophy": 0 friendly, 1 league, 2 cup
  eng::Ref<eng::GameObject> LineU;        // the formation layout
  eng::Ref<eng::GameObject> Forma;        // the formation widget
  std::vector<eng::SpritePtr> DoiH;       // formation pictures by index
  std::vector<std::string> DoiHStr;       // formation names by index; the layout's state names
  std::string savee;                      // the saved tactic as read at start or last saved; "" none
  std::string loadd;                      // the current arrangement in slot codes
  std::vector<eng::Ref<eng::GameObject>> CaT;   // the 29 player cards
  std::vector<eng::Ref<eng::GameObject>> Role;  // the four role cards
  eng::Ref<eng::GameObject> bangTB;             // message panel
  std::vector<eng::Ref<eng::GameObject>> Pl;    // scratch for loading a tactic (29 places)

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Clubb, buttonExtra, buttonSave, buttonLoad, AllT, LineU, Forma, DoiH, DoiHStr, CaT, Role, bangTB, Pl);
  }

  void Start() override;

  // Button: the next formation, from the last back to the first.
  void NextDoiHinh();
  // A card dropped on another: swaps the two players' slots unless exactly
  // one of them is a keeper.
  void SwapCauThu(eng::GameObject* CauThu1, eng::GameObject* CauThu2) override;
  // A card dropped on role card `rr`: an outfield player in slots 0-9 takes
  // any role, the keeper in slot 10 (or a keeper below it) only the captaincy.
  void ChoRole(eng::GameObject* CauThu, int rr) override;
  // After slots ro1 and ro2 swapped: the squad's role rule, then the role
  // cards are redrawn when the move crossed between the pitch and the rest.
  void CheckRole(int ro1, int ro2);
  // Buttons: save the arrangement, formation and roles as the club's tactic;
  // load it back (nothing without a saved tactic).
  void SaveeS();
  void LoaddS();
  // Shows `tbao` on the message panel.
  void ThongBao(const std::string& tbao);
  // Position of `X` in `LL`, or -1.
  static int ChaRaSo(char X, std::string_view LL);

  const std::vector<eng::Ref<eng::GameObject>>& PlayerCards() const override { return CaT; }
  const std::vector<eng::Ref<eng::GameObject>>& RoleCards() const override { return Role; }

 private:
  static constexpr std::string_view DayL = SaveKeys::kSlotCodes;

  TeamLineUp* lineup() const;
  void SapVao();   // fills the player cards
  void SapRole();  // fills the role cards
  void ShowFormation(int d);
  eng::Routine XepHang();  // moves the pitch cards onto the layout's places
  bool ApplyTactic(const std::string& tactic);
  void LoadStoredRoles(const std::string& tenSave);
};
