#pragma once
// A goalkeeper in a match: each side's keeper at index 10 of `ATeam.CauThu`,
// and the lone keeper of a training match (no side; the set-up gives him
// "GKB" on layer 9 and the goal at +x).
//
// The side writes `spot` and `team1` on the template before cloning and
// `AI`, `BenT` on the clone; the set-up at Start reads them: speed from the
// rating, the forward point `TT` half a unit towards the field, and the
// side's tag and layer (a keeper without a side keeps what the match gave
// him). Today he stands where he was spawned; positioning, saves, dives and
// distribution are the keepers' issue, which fills in `Update` and the
// operations declared here.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "match/ATeam.h"
#include "engine/physics/Rigidbody.h"


class GKA : public eng::Component {
 public:
  ENG_COMPONENT(GKA)

  float speed = 0;       // running speed; 0 for 0.4 s after a dive starts
  float jump = 0;        // dive strength
  float tlSpeed = 0;     // chase factor from stamina
  bool AI = false;       // belongs to side B, the computer's
  bool BenT = false;     // guards the goal at negative x
  eng::Ref<eng::GameObject> PlaCon;  // the model child (Animator); turned to face the ball
  eng::Ref<eng::GameObject> tenDo;   // marker of side A's keeper
  eng::Ref<eng::GameObject> bong;    // the ball
  eng::Ref<eng::GameObject> ArowBB;  // the user keeper's penalty-save arrow
  eng::Ref<eng::GameObject> TT;      // forward point, half a unit towards the field
  eng::Ref<eng::GameObject> checkB;  // ball-sensing trigger volume
  eng::Ref<eng::GameObject> spot;    // home spot: the side's formation spot 10
  bool Follow = false;   // coming out to the ball
  bool HaveBall = false; // holds the ball
  bool HetNem = false;   // busy: diving, saving, throwing or kicking
  eng::Ref<eng::GameObject> NhanBall;  // pick-up volume (getBall)
  bool PreF = false;     // the user charges a goal kick
  float force = 0;       // power of the next throw or kick
  float forceMax = 0;    // maximum power
  eng::Ref<eng::GameObject> Shot;  // kicking volume ("pass", GkShoot)
  eng::Ref<ATeam> team1;           // his side; none for the training keeper
  eng::Ref<eng::GameObject> poin;  // marker shown while he holds the ball
  std::string team;      // his side's outfield tag
  float gocPen = 0;      // the user's penalty dive heading, degrees

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(speed, jump, tlSpeed, AI, BenT, PlaCon, tenDo, bong, ArowBB, TT, checkB, spot, Follow, HaveBall, HetNem,
      NhanBall, PreF, force, forceMax, Shot, team1, poin, team, gocPen);
  }

  void Start() override;
  void Update() override;

  // Tag "GKA", layer 8 on the root and PlaCon; team "TeamA".
  void TagLayer();
  // Tag "GKB", layer 9; team "TeamB".
  void ChangeTagLayer();
  // TT at (+0.5, 0, 0) when BenT, else (−0.5, 0, 0).
  void CheckBenTrai();

  static float BaseSpeed(float stats) { return stats * 5.0f / 100.0f + 5.0f; }

 private:
  void SetIdentity(bool sideB);

  eng::Ref<eng::Rigidbody> mybody;
  eng::Ref<eng::Animator> myanim;
  eng::Ref<MatchMa> match;
  float spd = 0;          // the speed a dive returns to
  bool XoayLook = false;  // turning towards TT after a throw or kick
};
