#pragma once
// The player record, on every player object: physique, rating, name,
// position, shirt number and price (authored), plus the values that change
// during a match.
//
// When a player object is created in a scene (the match spawning a player, a
// keeper or a substitute), Awake dresses the model: scale from height, the
// name and number texts, the captain's armband, the small name's kit material,
// the extra downward pull of his weight, full stamina. The armband and the
// material need the player's side, which only the match knows
// (ClubSceneHooks); without it those two steps are skipped. Missing text,
// armband or force components skip their step. The shared world runs no
// callbacks, so the templates there are never dressed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ChiSo : public eng::Component {
 public:
  ENG_COMPONENT(ChiSo)

  float stats = 0;     // overall rating
  float height = 0;    // centimetres above one metre; gives the model's scale
  float weight = 0;    // kilograms; gives an extra downward force
  std::string ten;     // name: text meshes, per-player save keys, bought-player keys
  std::string vitri;   // position code; only "GK" is ever tested
  std::string soAo;    // shirt number as text; renumbered in memory for some bought players
  // His authored number, which his per-player save keys use whatever shirt he
  // wears: a bought player is renumbered afresh in each run (by the numbers
  // free in the user's club then), and keys under the worn number would
  // leave his season's goals behind under the old one.
  std::string authoredNumber;
  int value = 0;       // price in millions
  int pos = 0;         // the lineup slot he holds now
  eng::Ref<eng::GameObject> SoAoo;  // large number text above the player, kept hidden
  eng::Ref<eng::GameObject> Aoo;    // shirt mesh carrying the kit and the lettering
  eng::Ref<eng::GameObject> Tenn;   // name text above the player
  eng::Ref<eng::GameObject> Tenn2;  // small name text, kept hidden; its material follows the kit
  eng::Ref<eng::GameObject> Capp;   // captain's armband
  std::string CLB;     // name of the club he belongs to in the data (a bought player's former club)
  std::string soAo2;   // not used

  // Match values: every object the match creates starts them afresh, so they
  // are not copied from the template.
  int theVang = 0;      // cards this match: 0 none, 1 booked, 2 sent off
  int goal = 0;         // goals this match
  float stamin = 100;   // stamina, 0 to 100

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(stats, height, weight, ten, vitri, soAo, authoredNumber, value, pos, SoAoo, Aoo, Tenn, Tenn2, Capp, CLB, soAo2);
  }

  void Awake() override;

  // The number of his per-player save keys: the authored one (his shirt's
  // when none was recorded, as for a player made in code).
  const std::string& KeyNumber() const { return authoredNumber.empty() ? soAo : authoredNumber; }

  // The model's uniform scale for a height: 1 at 100 cm above one metre.
  static float ScaleFor(float heightCm) { return (heightCm + 100.0f) / 200.0f; }
  // The extra downward pull, in newtons per kilogram of weight.
  static constexpr float kWeightForce = -0.275f;
};
