#pragma once
// The club record: names, save-key prefix, shirt sponsors and their layout,
// crest, strength and default squad. Every field is authored (loaded from the
// club data); only the squad-data checker rewrites the sponsor layout. The
// component does nothing when its object is created.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

class TeamInfo : public eng::Component {
 public:
  ENG_COMPONENT(TeamInfo)

  // The sponsor layout every club wears (what the squad-data checker writes).
  static constexpr float kHouseSponsorSize = 0.25f;
  static constexpr int kHouseX1 = 215, kHouseY1 = 145, kHouseX2 = 210, kHouseY2 = 120;

  std::string ten;            // club name shown on every screen
  std::string tenShort;       // short name: shirts, fixture lists, score display
  std::string tenSave;        // prefix of every per-club save key; unique per club
  std::string tenNhaTaiTro;   // first sponsor line on the shirts
  std::string tenNhaTaiTro2;  // second sponsor line
  float taiTroSize1 = kHouseSponsorSize;  // sponsor line 1 size, fraction of the font cell
  float taiTroSize2 = kHouseSponsorSize;  // sponsor line 2 size
  int kcX1 = kHouseX1;  // sponsor line 1 start on the lettering texture, pixels from the left
  int kcY1 = kHouseY1;  // ... and from the bottom
  int kcX2 = kHouseX2;  // sponsor line 2 start
  int kcY2 = kHouseY2;
  eng::SpritePtr logo;  // club crest
  int power = 0;        // club strength, 65 to 90: simulated results, strength bars
  eng::MaterialPtr buc;  // podium material of the trophy ceremony
  std::vector<eng::Ref<eng::GameObject>> CauThu;  // default eleven by slot; 10 the keeper
  std::vector<eng::Ref<eng::GameObject>> DuBi;    // bench, at most 9; entry j is slot 11 + j; may hold empties

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(ten, tenShort, tenSave, tenNhaTaiTro, tenNhaTaiTro2, taiTroSize1, taiTroSize2, kcX1, kcY1, kcX2, kcY2, logo,
      power, buc, CauThu, DuBi);
  }

  // Forgets the club's saved tactic: "" under tenSave + "Tatic".
  void XoaSaveTatic();
};
