#pragma once
// The stored selection a match scene is set up from, read once, each key
// through the save-key table (so a damaged value is logged and read as
// absent there): the two clubs' positions, the knock-out and final flags,
// training and the competition kind.

namespace eng {
class Store;
}

struct MatchRequest {
  int select1 = 0;         // side A's position in the list the match uses
  int select2 = 0;         // side B's
  int MathIsKnockOut = 0;  // nonzero: extra time and a shoot-out when level
  int MathIsFinal = 0;     // nonzero: trophy ceremony
  int isTest = 0;          // nonzero: training, side A alone
  int trophy = 0;          // 0 friendly, 1 league, 2 cup

  static MatchRequest Read(const eng::Store& store);
};
