/*
 * Holds the clip tables of the three rigs and turns their rows into clips and body volumes. Each
 * table is joined from shared and own rows on first use and then kept, so references to it stay
 * good. Find picks a row by clip name, and Moves or Cycle combines that row with poses to make a
 * clip. Windows and volume rows are tied together by using the same volume path, while Place reads
 * the actual positions from the match values.
 */
#include "Timings.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "match/AnimNames.h"

namespace genanim {

namespace {

std::string S(std::string_view s) { return std::string(s); }
const std::string kShot = S(AnimNames::kShotVolume);

// Shared by every body: the gaits (one run cycle 0.5 s at 3 u/s) and the
// reactions to a result.
const std::vector<Timing> kGaits = {{"idle", 2.0f, true, {}}, {"jog", 0.7f, true, {}}, {"run", 0.5f, true, {}}};
// Only the cup lift loops; the other results play once.
const std::vector<Timing> kResults = {{"liftCup", 2.0f, true, {}}, {"win1", 2.0f, false, {}}, {"win2", 2.0f, false, {}},
                                      {"win3", 2.0f, false, {}},   {"sad1", 2.0f, false, {}}, {"sad2", 2.0f, false, {}},
                                      {"sad3", 2.0f, false, {}}};

// Rows are copied in the order given and duplicates are not checked. Find returns the first match,
// so a repeated name in a later part would never be reached.
std::vector<Timing> Join(std::initializer_list<std::vector<Timing>> parts) {
  std::vector<Timing> all;
  for (const std::vector<Timing>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

// Windows are where the contact must happen: after the computer's turn has
// closed (rate 10, or 20 before a shot) and before the 0.5 s recovery gives
// the kicker his speed back; the header's covers the 0.2 s jump, the
// tackle's the 0.5 s slide.
const std::vector<Timing>& PlayerTimings() {
  // Window bounds are fractions of the clip, not seconds: passP's 0.33 to 0.45 has its middle at
  // 0.39, which in a 0.6 s clip is 0.234 s. Changing a length therefore moves the contact in real
  // time, even with the window untouched.
  static const std::vector<Timing> kTable =
      Join({kGaits,
            {
                {"back", 0.6f, true, {}},
                {"celeRun", 1.0f, true, {}},
                {"idleThrow", 2.0f, true, {}},
                {"hurt", 1.6f, true, {}},
                {"passP", 0.6f, false, {{kShot, 0.33f, 0.45f}}},
                {"passT", 0.6f, false, {{kShot, 0.33f, 0.45f}}},
                {"passLP", 0.7f, false, {{kShot, 0.33f, 0.43f}}},
                {"passLT", 0.7f, false, {{kShot, 0.33f, 0.43f}}},
                {"shootP", 0.8f, false, {{kShot, 0.35f, 0.44f}}},
                {"shootT", 0.8f, false, {{kShot, 0.35f, 0.44f}}},
                {"throwIn", 0.9f, false, {{kShot, 0.40f, 0.50f}}},
                {"header", 0.6f, false, {{S(AnimNames::kHeadVolume), 0.0f, 0.75f}}},
                {"tackle", 0.6f, false, {{S(AnimNames::kTackleVolume), 0.05f, 0.80f}}},
                {"cele", 2.5f, false, {}},
                {"cele1", 2.5f, false, {}},
                {"cele2", 2.5f, false, {}},
                {"cele3", 2.5f, false, {}},
                {"cele4", 2.5f, false, {}},
                {"cele5", 2.5f, false, {}},
                {"cele6", 2.5f, false, {}},
            },
            kResults});
  return kTable;
}

// The keeper throws or kicks 1.4 to 1.5 s after a catch, well inside the 4 s
// of his distribution; his goal kicks land inside its 1 s.
const std::vector<Timing>& KeeperTimings() {
  // Each window here names the shot volume, throws included, so KeeperVolumes needs just that one
  // row.
  static const std::vector<Timing> kTable = Join({kGaits,
                                                  {
                                                      {"ready", 1.2f, true, {}},
                                                      {"holdBall", 2.0f, true, {}},
                                                      {"nhatBong", 0.8f, false, {}},
                                                      {"BatGiua", 0.6f, false, {}},
                                                      {"BatP", 1.0f, false, {}},
                                                      {"BatT", 1.0f, false, {}},
                                                      {"nemLen", 0.9f, false, {{kShot, 0.40f, 0.50f}}},
                                                      {"phatBong", 1.0f, false, {{kShot, 0.40f, 0.50f}}},
                                                      {"pass", 0.8f, false, {{kShot, 0.35f, 0.45f}}},
                                                      {"passL", 0.8f, false, {{kShot, 0.35f, 0.45f}}},
                                                      {"shoot", 0.8f, false, {{kShot, 0.35f, 0.45f}}},
                                                  },
                                                  kResults});
  return kTable;
}

const std::vector<Timing>& OfficialTimings() {
  // No clip here has a strike window, so contact() must not be called on these rows.
  static const std::vector<Timing> kTable = Join({kGaits, {{"back", 0.6f, true, {}}, {"side", 0.5f, true, {}}}});
  return kTable;
}

const std::vector<VolumeRow>& PlayerVolumes() {
  // These paths must match the ones in the table's windows, since a window names its volume by
  // path.
  static const std::vector<VolumeRow> kRows = {{kShot, MatchValue::PlayerShotStrike},
                                               {S(AnimNames::kHeadVolume), MatchValue::PlayerHeadingActive},
                                               {S(AnimNames::kTackleVolume), MatchValue::PlayerTackleActive}};
  return kRows;
}

const std::vector<VolumeRow>& KeeperVolumes() {
  static const std::vector<VolumeRow> kRows = {{kShot, MatchValue::KeeperShotStrike}};
  return kRows;
}

// The volumes come out in row order. Each has its own strike value, but all share one parked
// value.
std::vector<Volume> Place(const std::vector<VolumeRow>& rows, const MatchValues& values) {
  std::vector<Volume> out;
  for (const VolumeRow& r : rows) out.push_back({r.path, values.Vec(r.strike), values.Vec(kParkValue)});
  return out;
}

// The result points into the table passed in, so that table must outlive it; the tables above last
// for the whole run. A missing name ends the program with status 1, so callers need no check.
const Timing& Find(const std::vector<Timing>& table, std::string_view clip) {
  for (const Timing& t : table)
    if (t.clip == clip) return t;
  // A string_view need not end in a null character, so its length is passed along with the
  // pointer.
  std::fprintf(stderr, "gen_match_anim: no timing for clip %.*s\n", static_cast<int>(clip.size()), clip.data());
  std::exit(1);
}

// The keys are taken by value and scaled in place: a key at 0.3 of a 0.8 s clip lands at 0.24 s.
// The windows are handed on as fractions, unscaled.
AuthoredClip Moves(const Timing& t, std::vector<Key> normalised) {
  for (Key& k : normalised) k.t *= t.length;
  AuthoredClip c{t.clip, t.length, t.loop, std::move(normalised), t.windows};
  c.smooth = true;
  return c;
}

AuthoredClip Cycle(const Timing& t, int samples, const std::function<Pose(float)>& at) {
  // This is the overload taking a name and a length, which knows nothing of the table's loop flag,
  // so the flag is copied over afterwards. The row's windows are not passed on.
  AuthoredClip c = genanim::Cycle(t.clip, t.length, samples, at);
  c.loop = t.loop;
  return c;
}

}  // namespace genanim
