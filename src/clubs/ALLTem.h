#pragma once
// The registry of the 80 clubs (one, on a shared-world object): all clubs in
// four blocks of 20, the clubs of the competition being shown or played, and
// per block the number of clubs that draw a random final place at the end of
// a season. Values written here last for the whole run; nothing is saved.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ALLTem : public eng::Component {
 public:
  ENG_COMPONENT(ALLTem)

  static constexpr int kClubs = 80;
  static constexpr int kBlockSize = 20;
  static constexpr std::array<std::string_view, 4> kBlockLabels = {"ENG", "SPA", "ITA", "ROE"};

  std::vector<eng::Ref<eng::GameObject>> Team;     // the current competition's clubs by place (20 places)
  std::vector<eng::Ref<eng::GameObject>> AllClub;  // the 80 clubs; block b at 20b to 20b + 19
  int epl = 0;   // clubs of block 0 drawing a random final place
  int liga = 0;  // ... of block 1
  int seri = 0;  // ... of block 2
  int oth = 0;   // ... of block 3

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Team, AllClub, epl, liga, seri, oth);
  }

  // Place i of `Team` takes club 20t + i of `AllClub`, for every place.
  void ChonTeamChoLeague(int t);
  // The same assignment, kept for the cup.
  void ChonTeamChoCup(int t);

  // Block of club index v: 0 up to 19, 1 to 39, 2 to 59, 3 from 60.
  static int BlockOf(int v);
  // Place of club index v within its block.
  static int PlaceInBlock(int v) { return v - kBlockSize * BlockOf(v); }
};
