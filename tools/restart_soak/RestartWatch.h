#pragma once
// Watches one match after every frame for dead balls and how play comes back
// from them, the way the watching user sees it. It changes the match in two
// ways only, both said here:
// - the goal-replay offer is skipped at once, as a watcher presses skip
//   (and a goal still pending after the skip is ended with its kick-off, as
//   the match flow's skip does once it is built);
// - optionally, dead balls the match brings too seldom for a short run.
//   Every 12 s of play, when a player holds the ball, one is made, the kinds
//   in turn (the first by the run's seed): the match's own foul call on him
//   (a free kick at his feet, or a penalty in the area his side attacks);
//   the same call given as a penalty (at the spot); an offside set up (his
//   team-mate nearest the goal they attack put beyond the other side's line,
//   and once that team-mate stands flagged the ball rolled to him from a step
//   short: the offside rule, not this watcher, calls it when he takes it;
//   a team-mate already active keeps his flag as it was, so the pass waits
//   for the flag); the ball taken off him and
//   sent over his own goal line wide of the goal (a corner), or over the
//   line he attacks (a goal kick), or into the goal he attacks (a goal, then
//   its kick-off). A ball sent out is put just inside the line, moving out:
//   the volumes, not this watcher, decide what it is. They are made because
//   the computer's shots are aimed inside the posts, play seldom reaches the
//   areas and forwards seldom stand beyond the line.
//
// It also counts what the rules call: the players' slide tackles, the fouls
// they give (a player hurt that the watcher did not foul) with the
// penalties among them, the cards (bookings and sendings-off), and the
// offsides (a free kick given with nobody hurt), those the watcher set up
// counted apart.
//
// A restart is the rising edge of its pending flag (a kick-off: the skip
// that starts it); it is over when the ball is in play again. Each kind has
// the time the match's own sequences need, with a margin; a restart still
// waiting beyond it is stuck. A ball loose, kinematic and in play for longer
// than a keeper needs to come out to a goal kick is left kinematic.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Scene;
}
class MatchMa;
class PlaA;

enum class Restart { KickOff, ThrowIn, Corner, GoalKick, FreeKick, Penalty, Count };
inline constexpr int kRestartKinds = static_cast<int>(Restart::Count);
const char* RestartName(Restart r);
// Seconds from the dead ball to the ball in play that the match's sequences
// need at most (the set-up, the computer taker's wait and walk, the kick).
double RestartLimit(Restart r);

// What the rules called in play (the watcher's own foul calls left out).
struct FoulLog {
  int tackles = 0;
  int fouls = 0;
  int penalties = 0;  // of those fouls
  int bookings = 0;
  int sendingsOff = 0;
  int offsides = 0;
  int offsidesSetUp = 0;  // of those, set up by the watcher
  FoulLog& operator+=(const FoulLog& o) {
    tackles += o.tackles, fouls += o.fouls, penalties += o.penalties;
    bookings += o.bookings, sendingsOff += o.sendingsOff, offsides += o.offsides;
    offsidesSetUp += o.offsidesSetUp;
    return *this;
  }
};

struct RestartLog {
  std::array<int, kRestartKinds> count{};
  std::array<double, kRestartKinds> longest{};  // seconds to the ball in play
  int made = 0;                                 // dead balls the watcher made
  FoulLog play;                                 // the players' own tackles, fouls, cards, offsides
  std::vector<std::string> faults;              // stuck restarts, kinematic balls
  // The frame of the first dead ball of each kind (a kick-off: of the skip).
  std::array<long, kRestartKinds> firstAt{};
};

class RestartWatch {
 public:
  RestartWatch(std::uint64_t seed, bool inject)
      : inject_(inject), nextKind_(static_cast<int>(seed % kMadeKinds)) {}
  // Call after every frame while the match scene runs.
  void Observe(eng::Scene& scene, long frame);
  // A restart still pending at the end that has run past its limit.
  void Finish(long frame);
  const RestartLog& log() const { return log_; }

 private:
  void Begin(Restart r, long frame);
  // The players' tackles, fouls and cards, and the offsides, since the last frame.
  void CountPlay(eng::Scene& scene, MatchMa& m);
  // The player on the ball, if an outfield player.
  static PlaA* Carrier(MatchMa& m);
  void Make(MatchMa& m, eng::Scene& scene);
  void Foul(eng::Scene& scene, PlaA& carrier, bool penalty);
  void Offside(PlaA& carrier);
  // The pass of a made offside, once the forward stands flagged.
  void PassToForward(MatchMa& m, eng::Scene& scene);
  // The ball off the carrier, at `at`, moving at `velocity`.
  void Send(MatchMa& m, eng::Vector3 at, eng::Vector3 velocity);

  static constexpr double kFrame = 1.0 / 60.0;
  eng::Ref<MatchMa> match_;
  static constexpr int kMadeKinds = 6;
  bool inject_;
  int nextKind_;
  long playFrames_ = 0;
  RestartLog log_;
  bool was_[kRestartKinds] = {};
  bool pending_ = false;
  Restart kind_ = Restart::KickOff;
  long since_ = 0;
  bool reported_ = false;
  long kinematicFrames_ = 0;
  // Each player as the last frame left him, and whether the watcher fouled
  // someone since.
  struct Seen {
    bool tackling = false, hurt = false;
    int card = 0;
  };
  std::map<const PlaA*, Seen> seen_;
  bool madeFoul_ = false;
  bool offsideSetUp_ = false;  // until the next dead ball
  // A made offside waits for the forward to be flagged before the pass.
  eng::Ref<PlaA> forward_, passer_;
  int waitFrames_ = 0;
  bool freeKickWas_ = false, penaltyWas_ = false;
};
