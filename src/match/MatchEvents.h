#pragma once
// The match's event log, kept when a run asks for one (`--events FILE`):
// every kick-off, goal, shot, save, restart, foul, card, substitution,
// period end and shoot-out kick, with the frame it happened in, so two runs
// of one seed can be compared event for event.
//
// The run adds the log to its engine before the match starts; the match
// manager finds it at its set-up (`MatchMa.events`), and the places where
// these things happen each note theirs with one `NoteEvent` call. Without a
// log the call returns at once: a run that keeps none pays nothing. With
// one, the entries are preallocated and fixed-size, so noting an event does
// not allocate until the preallocated room is used up.
//
// The text is one event a line: frame, kind, side ("A", "B" or "-"),
// player ("-" when none) and detail ("-" when none), separated by tabs; the
// last line is "hash " and the 64-bit FNV-1a hash of all the lines before
// it, in hex.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
class GameObject;
class Time;
}  // namespace eng
class ATeam;
class MatchMa;

enum class MatchEventKind : std::uint8_t {
  KickOff, Goal, OwnGoal, Shot, Save, ThrowIn, Corner, GoalKick, FreeKick, Penalty, Offside, Foul, YellowCard,
  RedCard, Substitution, PeriodEnd, ShootOutKick, Count
};

// "kick-off", "own goal", "yellow card", ...
std::string_view MatchEventName(MatchEventKind kind);

class MatchEvents : public eng::EngineService {
 public:
  // Room for a long match with extra time and a shoot-out, several times over.
  static constexpr std::size_t kReserved = 8192;
  // Longer names and details are cut to fit an entry.
  static constexpr std::size_t kTextSize = 48;

  struct Event {
    std::uint64_t frame = 0;
    MatchEventKind kind = MatchEventKind::KickOff;
    char side = '-';
    char player[kTextSize] = {};
    char detail[kTextSize] = {};
  };

  explicit MatchEvents(const eng::Time& time, std::size_t reserved = kReserved);

  // `side` 0 for side A, 1 for side B, anything else for neither.
  void Add(MatchEventKind kind, int side, std::string_view player, std::string_view detail);
  const std::vector<Event>& events() const { return events_; }

  // The lines and the hash line, each ending in a newline.
  std::string Text() const;
  std::uint64_t Hash() const;
  // Writes Text() to `path`; false (and `error` says why) when it cannot.
  bool Write(const std::string& path, std::string& error) const;

 private:
  static std::string Line(const Event& e);

  const eng::Time& time_;
  std::vector<Event> events_;
};

// Side 0 when `side` is the match's side A object, 1 for side B, -1 otherwise.
int MatchSideOf(const MatchMa& m, const eng::GameObject* side);

// One event of the match, nothing when the run keeps no log (or there is no match).
void NoteEvent(const MatchMa* m, MatchEventKind kind, const eng::GameObject* side, std::string_view player = {},
               std::string_view detail = {});
// One event of a side (its ATeam), with no player.
void NoteSideEvent(const MatchMa* m, MatchEventKind kind, const ATeam* side, std::string_view detail = {});
// One event of a player (an outfield player or a keeper): his side and name from his own components.
void NotePlayerEvent(const MatchMa* m, MatchEventKind kind, const eng::GameObject* player,
                     std::string_view detail = {});
