#pragma once
// A goalkeeper in a match: each side's keeper at index 10 of `ATeam.CauThu`,
// and the lone keeper of a training match (no side; the set-up gives him
// "GKB" on layer 9 and the goal at +x).
//
// The side writes `spot` and `team1` on the template before cloning and
// `AI`, `BenT` on the clone; the set-up at Start reads them: speed from the
// rating, the forward point `TT` half a unit towards the field, and the
// side's tag and layer (a keeper without a side keeps what the match gave
// him).
//
// Each frame (GKASaves.cpp) he stands on his spot shifted towards the ball's
// side, comes out for slow balls in his zone (|x| > 12, |z| <= 5 at his own
// end) or when he is his side's active player, collects the ball through
// `NhanBall`, and dives at fast balls that come at his goal through the
// contacts of his sensing volume `checkB`. Once he holds the ball, and at
// goal kicks, back-passes and penalties, the timed sequences of
// GKADistribution.cpp arm his kicking volume (`GkShoot`) and play the throw
// or kick; the volume launches the ball when the clip brings it to the ball.
//
// `HetNem` (busy) is the one guard between the frame step, the contacts and
// the sequences: while it is set he neither positions himself nor chases,
// senses the ball or starts another dive. The distribution sequences start
// without looking at it, and several `Phat` run at once while he holds the
// ball (one is started each frame); each clears `HetNem` at its own end.
// A missing ball is looked up by tag each frame; a keeper without a side
// skips every side test.

#include <string>
#include <string_view>

#include "clubs/ChiSo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptLook.h"
#include "match/ATeam.h"
#include "match/AnimNames.h"
#include "match/CachedComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

class Bongg;
class GkShoot;
class MatchValues;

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

  // Positioning, saves and dives
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnCollisionStay(const eng::Collision& c) override;
  // The dive at a fast ball (the argument is not used).
  eng::Routine NhayToi(float tinh);
  void NhayP();     // "BatP", the dive to his right, and the speed freeze
  void NhayT();     // "BatT", to his left
  void NhayGiua();  // "BatGiua"
  // speed 0 for 0.4 s, then back to the base speed.
  eng::Routine TroLaiSpeed();
  // A dive's velocity for an on-target aim point at height h: D the unit
  // vector from the keeper to the aim point, J the dive strength, `near`
  // when the keeper stands within 0.4 of the aim point's z. x is always 0.
  static eng::Vector3 DiveVelocity(float h, eng::Vector3 D, float J, bool near);

  // Distribution and penalty saves
  eng::Routine Phat();     // throw or kick out of the hands, 1 s after a catch
  eng::Routine GoalKik();  // the kick at a goal kick or a back-pass
  eng::Routine BatPenAuto();
  eng::Routine BatPenTheoArrow();
  // The user's goal-kick buttons: 1 pass, 2 long kick, anything else a shot.
  void PrePass(int sh);
  void SPass();
  // One penalty dive: the animation side (−1 `NhayT`, +1 `NhayP`, 0 none)
  // and, when he moves, his velocity.
  struct PenaltyDive {
    int side = 0;
    bool moves = false;
    eng::Vector3 velocity{};
  };
  // The computer's dive for the draw c (0 to 6).
  static PenaltyDive AutoPenaltyDive(int c, bool benT);
  // The user's dive for the arrow heading g, degrees 0 (towards +z) to 180.
  static PenaltyDive ArrowPenaltyDive(float g, bool benT);
  // The goal-kick state for the charged power.
  static std::string_view GoalKickState(float power);

 private:
  void SetIdentity(bool sideB);

  // Positioning, saves and dives
  Bongg* Ball() const;
  bool Holds() const;  // the ball is glued to him
  bool InPlay() const;
  void ComeOutDecision();
  void Aniim();
  void Collect();
  void Position();
  void Chase();
  void FaceBallOrField();
  void BallContact(eng::Collider& other);
  void BodyContact(const eng::Collision& c);
  float GocSut(eng::Vector3 vitriM) const;
  static float Corner(eng::Vector3 b, eng::Vector3 ban1, eng::Vector3 ban2);
  void XoayToii(eng::GameObject* Toi, float toDos);
  void SetVolume(eng::GameObject* volume, bool on);
  void Play(std::string_view state);
  GkShoot* Kicker() const;
  // Room for the sequences he runs at once, made at start.
  void ReserveSequences();

  // Distribution and penalty saves
  void DiveBy(const PenaltyDive& d);
  // A penalty save by the computer's draw (0 to 6) or, for −1, by the arrow.
  eng::Routine PenaltySave(int draw);

  eng::Ref<eng::Rigidbody> mybody;
  eng::Ref<eng::Animator> myanim;
  // The parameters Aniim sets every frame, each looked up once.
  struct AnimParams {
    eng::AnimatorParameterId speed{AnimNames::kSpeed}, isPlay{AnimNames::kIsPlay}, haveBall{AnimNames::kHaveBall},
        coBall{AnimNames::kCoBall};
  } animParams_;
  eng::Ref<MatchMa> match;
  float spd = 0;          // the speed a dive returns to
  bool XoayLook = false;  // turning towards TT after a throw or kick
  eng::Ref<ChiSo> record; // his player record (stamina)
  eng::Ref<eng::GameObject> holdingPoint;   // `BoBall` of `NhanBall`, turned with his model
  eng::Vector3 holdingOffset{};             // its authored place, for a model facing +z
  float metHeight = 0;    // the ball's height at its last contact with his volumes before it was his
  // A dive's reach: his arms go to the height he dives at, and back after
  eng::Ref<eng::BoxCollider> arms;  // the arms box on his root
  float armsHeight = 0;             // its authored centre's height
  float armsLowest = 0;             // the lowest its centre goes in a dive
  void ArmsTo(float height);
  void RestBallInHands();
  eng::Rigidbody* BallBody() const;
  // Looked up each frame, so kept: the ball's parts, the volumes' colliders
  // (checkB, NhanBall) and the match's numbers.
  CachedComponent<Bongg> ballState_;
  CachedComponent<eng::Rigidbody> ballBody_;
  CachedComponent<eng::Collider> volumeColliders_[2];
  const MatchValues* values_ = nullptr;
  eng::KeptLook modelLook_;  // his model's turns to the ball
};
