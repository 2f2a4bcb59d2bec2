#pragma once
// The lineups shown before kick-off, while the intro camera circles the
// pitch: first the home club's panel, then the away club's, each with the
// crest, "name : formation" and the eleven as "number. name".
//
// Timeline in scaled seconds from the scene's start (a pause stops it):
//   2   `Hom` filled and shown with `dd1`; `Awa` filled, still hidden
//   10  `Hom` and `dd1` hidden
//   11  `Awa` and `dd2` shown
//   19  both hidden; the intro camera ends about a second later
// A training match ("isTest") shows no lineups: `dd2` alone from 3 s.
//
// The home club is side A when its `TeamLineUp.Home` is set, side B
// otherwise (also when neither is marked). The panels read the match's own
// copies of the clubs, which carry the lineup and formation played.
//
// The intro ends with the camera's `DungLai` (at the orbit's end, or at once
// through `Des`), which destroys the intro's interface: the parent of this
// component's object, with this component and its timed sequences.
//
// Panel layout (`Hom` and `Awa`): child 0 the header (its child 0 the crest
// image, its child 1 the title text); children 1 to 11 the rows, the row's
// child 0 its text; child 11 − i shows lineup slot i (slot 10, the keeper,
// is child 1).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MatchMa;
class LineUpInGame;

class ShowFist : public eng::Component {
 public:
  ENG_COMPONENT(ShowFist)

  eng::Ref<eng::GameObject> Hom;  // the home club's panel
  eng::Ref<eng::GameObject> Awa;  // the away club's panel
  eng::Ref<eng::GameObject> dd1;  // shown and hidden with `Hom`
  eng::Ref<eng::GameObject> dd2;  // shown and hidden with `Awa`; alone in a training match

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Hom, Awa, dd1, dd2);
  }

  void Start() override;

  // Starts the two panels' sequences.
  void ShowDoiHinh();
  // Shows the away panel a second later (bound in the scene).
  void HienD2();
  // Ends the intro now (bound in the scene).
  void Des();

  // "name : formation" of a club object, and "number. name" of a player.
  std::string TitleOf(const eng::GameObject& club) const;
  static std::string RowOf(const eng::GameObject& player);

 private:
  eng::Routine Doi1();
  eng::Routine Doi2();
  eng::Routine ShowD2();
  eng::Routine Hd2();
  // The home club (`home`) or the away club of the match, null before the
  // sides are cloned.
  eng::GameObject* Club(bool home) const;
  void Fill(eng::GameObject* panel, const eng::GameObject* club) const;

  eng::Ref<MatchMa> match;
  eng::Ref<LineUpInGame> lineu;
};
