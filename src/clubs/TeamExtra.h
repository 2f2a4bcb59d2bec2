#pragma once
// The user's bought players, on one shared object that every club's
// `TeamLineUp.ExtraT` points at. In the store they are up to nine names under
// "ExtraCT" + 0 to 8, kept compact (slots 0 to n - 1 used); in memory they are
// the player objects themselves, still children of the clubs they came from.
// Entry k of `cauthuE` belongs to key "ExtraCT" + k and to lineup slot 20 + k
// of the user's club.
//
// The list is built from the keys once per run (GetExtraTeam, from the season
// screen); purchases and sales then keep list and keys in step themselves.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TeamExtra : public eng::Component {
 public:
  ENG_COMPONENT(TeamExtra)

  static constexpr int kMax = 9;

  std::vector<eng::Ref<eng::GameObject>> cauthuE;  // bought players in key order, at most 9
  std::array<std::string, kMax> tenCT;            // names last read from the keys; "" until built

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(cauthuE, tenCT);
  }

  // Builds `cauthuE` from the keys, finding each name among the default
  // squads of the clubs other than the user's ("TeamToPlay"); names that
  // match nobody are dropped and the keys closed up. Writes every player's
  // `CLB`, and gives each bought player whose number is taken in the user's
  // club (or by a bought player before him) the lowest free number from 1
  // up, in memory only. Does nothing once the list has been built this run.
  void GetExtraTeam(const std::vector<eng::Ref<eng::GameObject>>& Team);
  // Closes the one gap a sale leaves in the keys, keeping their order.
  void BanCauThu();
  // No bought players: all nine keys "", the names and the list emptied.
  void Reset();

  // Whether `player` is one of the bought players. A match works on clones
  // of the club objects, so a clone of a bought player counts too (names are
  // unique across all clubs).
  bool Contains(const eng::GameObject* player) const;
};
