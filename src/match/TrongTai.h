#pragma once
// A match official: the referee, or a linesman (`trongtaiBien`). The match
// set-up spawns all three from their templates with one kit drawn for the
// match, none in a training match.
//
// When the official is created: scale from `height`, the downward pull of
// his `weight`, his speed from `stats`, the kit on his body mesh ([shared,
// kit] on the shirt's two slots) and the linesman's flag.
//
// Each frame: the animation parameters; the referee turns to the ball (in
// play or not); then, only while the ball is in play, a linesman runs along
// his touchline (the z of his marker) level with his side's offside marker
// and faces across the pitch once there, and the referee keeps 3 to 5 from
// the ball, his target held within x ±9. Out of play nobody sets a velocity:
// they coast. The officials decide nothing; the rules are the players' and
// the volumes'.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptLook.h"
#include "match/ATeam.h"
#include "match/AnimNames.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"


class TrongTai : public eng::Component {
 public:
  ENG_COMPONENT(TrongTai)

  static constexpr int kKits = 4;

  float stats = 0;    // fitness rating: gives the speed
  float height = 0;   // centimetres above one metre: scale (height + 100) / 200
  float weight = 0;   // kilograms: extra downward pull 0.275 × weight
  float speed = 0;    // stats × 4.8 / 100 + 5
  eng::Ref<MatchMa> match;
  eng::Ref<eng::GameObject> PlaCon;  // the model child (Animator)
  eng::Ref<eng::GameObject> Bong;    // the ball
  eng::Ref<eng::GameObject> vit;     // spawn marker; a linesman runs along its z
  eng::Ref<eng::GameObject> Aoo;     // body mesh wearing the kit (two material slots)
  std::vector<eng::MaterialPtr> mat;  // kits 0 to 3, then the material all kits share
  int kit = 0;                        // this match's kit, the same for all three
  bool trongtaiBien = false;          // a linesman
  eng::Ref<ATeam> team;               // the side whose offside line a linesman follows
  eng::Ref<eng::GameObject> co;       // the linesman's flag

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(stats, height, weight, speed, match, PlaCon, Bong, vit, Aoo, mat, kit, trongtaiBien, team, co);
  }

  void Awake() override;
  void Update() override;

 private:
  void Animm();
  // The referee's distance keeping from `diToi`.
  void Movee();
  void RunToward(eng::Vector3 p);
  void Face(eng::Vector3 p);

  eng::Ref<eng::Rigidbody> mybody;
  eng::Ref<eng::Animator> myanim;
  // Set every frame, each looked up once.
  eng::AnimatorParameterId speedParam_{AnimNames::kSpeed}, gocVParam_{AnimNames::kGocV};
  eng::Vector3 diToi{};  // the point he runs to
  eng::KeptLook modelLook_;  // PlaCon's turns
};
