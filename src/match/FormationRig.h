#pragma once
// A side's formation rig, built in code for the match scene: the spots that
// the side's players run to, the zone markers and the free-kick wall anchors,
// with the `Format` component that drives them.
//
// Under `endChild` (one of the side object's two re-faced children, so that
// everything turns with the ends):
//   "Forma"     spots "0" to "10" (10 the keeper's) and the Animator that the
//               formation controllers move; the spots start at the side's
//               origin and take their layout at the first played state
//   "Zones"     the 24 `Khu` markers "0" to "23" on the zone grid
//   "LineFree"  child 0 "Wall" with 3 slots across its facing, child 1
//               "Line" at the defence line's x with 7 slots along z
// `Format` is added to `holder` (the object the side's `ATeam.Formatt`
// names) with `Forma`, `Teame` = `side`, `LineFree`, `Khu` and, for every
// formation in the lineup screen's order, its with-ball and without-ball
// controllers. When `side` carries an `ATeam`, its `Formatt` and `LineFree`
// are pointed at the rig too.
//
// Sizes come from the match values (zone spacing, wall slot spacing, the
// defence line); the controller files from data/match_formations.json
// (written by tool_gen_match_formations). A controller that fails to load is
// logged by the animation library and leaves its slot null (the spots then
// hold their last pose).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class Format;

// data/match_formations.json: per formation, in the lineup screen's order,
// its two controller files (relative to the data folder).
struct MatchFormationFiles {
  struct Entry {
    std::string name;         // as the lineup screen shows it
    std::string withBall;     // controller file
    std::string withoutBall;  // controller file
  };
  std::vector<Entry> formations;

  static std::string DefaultPath();  // FOOTBALL_DATA_DIR "/match_formations.json"
  // A missing or malformed file is logged once; the list then holds the
  // entries read before the fault (possibly none).
  static MatchFormationFiles Load(const std::string& path = DefaultPath());
};

struct FormationRig {
  Format* format = nullptr;
  eng::GameObject* forma = nullptr;     // the spots
  eng::GameObject* zones = nullptr;     // parent of the 24 zone markers
  eng::GameObject* lineFree = nullptr;  // the wall anchors
};

FormationRig BuildFormationRig(eng::GameObject& holder, eng::GameObject& endChild, eng::GameObject* side,
                               const MatchFormationFiles& files = MatchFormationFiles::Load());
