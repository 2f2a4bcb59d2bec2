/*
 * Builds the names of the save keys, and reads and writes their values under the rules of four
 * tables. Key joins a name from its parts and adds a pointer to the table row; ReadInt and
 * ReadFloat take the range and the treatment of bad values from that row. Ranges are applied on
 * reading, while the writers check just the type, by assert. The values live in the eng::Store
 * passed in; what is kept here between calls is constant.
 */
#include "clubs/SaveKeys.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Store.h"

namespace SaveKeys {

namespace {

using T = KeyType;
using F = KeyForm;
using R = OutOfRange;
using A = WhenAbsent;

// Counts of one season (results, goals, cards) have no natural ceiling; this
// one only catches a damaged store.
constexpr double kCountMax = 1e6;
// Money beyond this is not a balance anyone earned; it only guards the range
// check against values near the 64-bit limits.
constexpr double kGoldLimit = 1e18;

// clang-format off
// Columns left out take the defaults of KeyInfo: range 0 to 0, out of range
// read as absent, nothing written when absent, no index range.
const std::array<KeyInfo, 18> kFixed = {{
  // literal           form      type      low  high  out of range  when absent      default
  {"TeamToPlay",     F::Fixed, T::Int,   0,   79},
  {"WeekOfLeague",   F::Fixed, T::Int,   0,   20,   R::Clamp,    A::WriteDefault, 1},
  {"WeekOfCup",      F::Fixed, T::Int,   0,   7,    R::Clamp,    A::WriteDefault, 1},
  {"LeagueOrCup",    F::Fixed, T::Int,   0,   1},
  {"trophy",         F::Fixed, T::Int,   0,   2},
  {"doiACup",        F::Fixed, T::Int,   0,   79},
  {"MathIsKnockOut", F::Fixed, T::Int,   0,   1},
  {"MathIsFinal",    F::Fixed, T::Int,   0,   1},
  {"select1",        F::Fixed, T::Int,   0,   79},
  {"select2",        F::Fixed, T::Int,   0,   79},
  {"isTest",         F::Fixed, T::Int,   0,   1},
  {"Gold",           F::Fixed, T::Int,   -kGoldLimit, kGoldLimit, R::Clamp, A::WriteGiven},
  {"Quality_Game",   F::Fixed, T::Int,   1,   10,   R::Clamp,    A::WriteDefault, 8},
  {"Fps_Game",       F::Fixed, T::Int,   30,  60,   R::Clamp,    A::WriteDefault, 60},
  {"AA_Game",        F::Fixed, T::Int,   0,   1,    R::Clamp,    A::WriteDefault, 1},
  {"CameraDis",      F::Fixed, T::Float, 1,   179,  R::Clamp,    A::WriteGiven},
  {"lightGame",      F::Fixed, T::Float, 0,   100,  R::Clamp,    A::WriteGiven},
  {"Volume",         F::Fixed, T::Float, 0,   10,   R::Clamp,    A::WriteGiven},
}};

// The last two numbers of a row bound its index, so HomeLeague runs from HomeLeague0 to
// HomeLeague9. Key appends the index as given; staying inside the bounds is up to the caller.
const std::array<KeyInfo, 3> kIndexed = {{
  {"ExtraCT",    F::Indexed, T::String, 0, 0,  R::AsAbsent, A::Nothing, 0, 0, 8},
  {"HomeLeague", F::Indexed, T::Int,    0, 19, R::AsAbsent, A::Nothing, 0, 0, 9},
  {"AwayLeague", F::Indexed, T::Int,    0, 19, R::AsAbsent, A::Nothing, 0, 0, 9},
}};

// Info uses the enum value as row number, so the rows must stay in the order of ClubKey; a row
// moved alone would give names and ranges to the wrong keys. The role ranges also limit what the
// lineup editor accepts on loading: up to slot 10 for the captain, up to 9 for the others.
const std::array<KeyInfo, 20> kClub = {{
  {"Tatic",       F::PerClub, T::String},
  {"Formation",   F::PerClub, T::Int,    0, 99},
  {"Captain",     F::PerClub, T::Int,    0, 10},
  {"Penalty",     F::PerClub, T::Int,    0, 9},
  {"FreeKick",    F::PerClub, T::Int,    0, 9},
  {"CornerKick",  F::PerClub, T::Int,    0, 9},
  {"Leaguewin",   F::PerClub, T::Int,    0, kCountMax},
  {"Leaguedraw",  F::PerClub, T::Int,    0, kCountMax},
  {"Leaguelose",  F::PerClub, T::Int,    0, kCountMax},
  {"LeagueGoalF", F::PerClub, T::Int,    0, kCountMax},
  {"LeagueGoalA", F::PerClub, T::Int,    0, kCountMax},
  {"Leaguepos",   F::PerClub, T::Int,    0, 19},
  {"Cupwin",      F::PerClub, T::Int,    0, kCountMax},
  {"Cupdraw",     F::PerClub, T::Int,    0, kCountMax},
  {"Cuplose",     F::PerClub, T::Int,    0, kCountMax},
  {"CupGoalF",    F::PerClub, T::Int,    0, kCountMax},
  {"CupGoalA",    F::PerClub, T::Int,    0, kCountMax},
  {"CupgoalTK",   F::PerClub, T::Float,  0, kCountMax},
  {"CupgoalBK",   F::PerClub, T::Float,  0, kCountMax},
  {"CupgoalCK",   F::PerClub, T::Float,  0, kCountMax},
}};

const std::array<KeyInfo, 4> kPlayer = {{
  {"Leaguegoal", F::PerPlayer, T::Int, 0, kCountMax},
  {"Leaguered",  F::PerPlayer, T::Int, 0, kCountMax},
  {"Cupgoal",    F::PerPlayer, T::Int, 0, kCountMax},
  {"Cupred",     F::PerPlayer, T::Int, 0, kCountMax},
}};
// clang-format on

std::string Concat(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

// Whole bounds as plain digits; anything else as the shortest text that
// reads back as the same value.
template <class F>
std::string Number(F v) {
  // 19.0 prints as 19. The limit of 1e15 keeps the cast well inside 64 bits, so 1e18 takes the
  // other path and prints as 1e+18. NaN, unequal even to itself, goes that way too.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<std::int64_t>(v));
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// `value` as stored: an int is printed digit for digit (a double would round
// 9007199254740993 to ...992), a float in its shortest form.
void LogOutOfRange(const StoreKey& key, const std::string& value) {
  const KeyInfo& s = *key.info;
  eng::Log::Warning("save key \"" + key.name + "\" holds " + value + ", outside " + Number(s.low) + " to " +
                    Number(s.high) + (s.outOfRange == OutOfRange::Clamp ? "; clamped" : "; read as absent"));
}

// Checks the type as well as the presence, so the readers can tell a stored 0 from a value that is
// absent or of another type.
bool Holds(const eng::Store& store, const StoreKey& key, eng::Store::Type type) {
  auto it = store.values().find(key.name);
  return it != store.values().end() && it->second.type == type;
}

}  // namespace

StoreKey Key(FixedKey k) { return {std::string(Info(k).literal), &Info(k)}; }
StoreKey Key(IndexedKey k, int index) { return {Concat(Info(k).literal, std::to_string(index)), &Info(k)}; }
StoreKey Key(std::string_view tenSave, ClubKey k) { return {Concat(tenSave, Info(k).literal), &Info(k)}; }
// The parts are joined without a separator: `ten` "X" and `soAo` "7" give "X7Leaguegoal". Stored
// values are found by this exact spelling, so a change would leave earlier ones unread.
StoreKey Key(std::string_view ten, std::string_view soAo, PlayerKey k) {
  return {Concat(ten, soAo, Info(k).literal), &Info(k)};
}

const KeyInfo& Info(FixedKey k) { return kFixed[static_cast<size_t>(k)]; }
const KeyInfo& Info(IndexedKey k) { return kIndexed[static_cast<size_t>(k)]; }
const KeyInfo& Info(ClubKey k) { return kClub[static_cast<size_t>(k)]; }
const KeyInfo& Info(PlayerKey k) { return kPlayer[static_cast<size_t>(k)]; }

// Joins the four tables once, on first use. The rows are copies, so their addresses differ from
// the `info` pointers in a StoreKey.
const std::vector<KeyInfo>& Table() {
  static const std::vector<KeyInfo> all = [] {
    std::vector<KeyInfo> v(kFixed.begin(), kFixed.end());
    v.insert(v.end(), kIndexed.begin(), kIndexed.end());
    v.insert(v.end(), kClub.begin(), kClub.end());
    v.insert(v.end(), kPlayer.begin(), kPlayer.end());
    return v;
  }();
  return all;
}

std::int64_t ReadInt(const eng::Store& store, const StoreKey& key) {
  assert(key.info->type == KeyType::Int);
  const std::int64_t v = store.GetLong(key.name);  // logs a key of another type
  // Absent reads 0 whatever the range: first-time set-up relies on it.
  if (!Holds(store, key, eng::Store::Type::Int)) return 0;
  // The bounds are held as floating point and converted here, so the comparison is between
  // integers and stays exact for large values. Even 1e18, the limit for Gold, fits into 64 bits.
  const auto low = static_cast<std::int64_t>(key.info->low), high = static_cast<std::int64_t>(key.info->high);
  if (v >= low && v <= high) return v;
  LogOutOfRange(key, std::to_string(v));
  // A bad value either counts as absent or moves to the nearest bound: 85 under select1 reads as
  // 0, while 25 under WeekOfLeague reads as 20.
  if (key.info->outOfRange == OutOfRange::AsAbsent) return 0;
  return v < low ? low : high;
}

float ReadFloat(const eng::Store& store, const StoreKey& key) {
  assert(key.info->type == KeyType::Float);
  const float v = store.GetFloat(key.name);
  if (!Holds(store, key, eng::Store::Type::Float)) return 0.0f;
  if (v >= key.info->low && v <= key.info->high) return v;
  LogOutOfRange(key, Number(v));
  // NaN fails both comparisons of the clamp too; it is never a usable value.
  if (key.info->outOfRange == OutOfRange::AsAbsent || std::isnan(v)) return 0.0f;
  return static_cast<float>(v < key.info->low ? key.info->low : key.info->high);
}

std::string ReadString(const eng::Store& store, const StoreKey& key) {
  assert(key.info->type == KeyType::String);
  return store.GetString(key.name);
}

// Returns the tactic if it is a rearrangement of kSlotCodes, otherwise an empty string, which the
// lineup editor takes as no tactic. Equal length, known characters and no repeats together prove
// that no code is missing: with codes ABC, AAC has the right length but fails on the second A.
// ApplyTactic in the editor relies on this to give two players different slots.
std::string ReadSavedTactic(const eng::Store& store, std::string_view tenSave) {
  StoreKey key = Key(tenSave, ClubKey::Tatic);
  std::string t = ReadString(store, key);
  if (t.empty()) return t;
  bool ok = t.size() == kSlotCodes.size();
  std::array<bool, 128> seen{};
  for (char c : t) {
    // A plain char may be signed, so a byte above 127 could become a negative index. As unsigned
    // it is compared with the size of `seen` before it is used there.
    auto u = static_cast<unsigned char>(c);
    if (!ok || u >= seen.size() || kSlotCodes.find(c) == std::string_view::npos || seen[u]) {
      ok = false;
      break;
    }
    seen[u] = true;
  }
  if (ok) return t;
  eng::Log::Warning("save key \"" + key.name + "\" holds " + eng::Quoted(t) +
                    ", not an order of the 29 lineup slots; no saved tactic");
  return {};
}

void WriteInt(eng::Store& store, const StoreKey& key, std::int64_t value) {
  assert(key.info->type == KeyType::Int);
  store.SetInt(key.name, value);
}

void WriteFloat(eng::Store& store, const StoreKey& key, float value) {
  assert(key.info->type == KeyType::Float);
  store.SetFloat(key.name, value);
}

void WriteString(eng::Store& store, const StoreKey& key, std::string_view value) {
  assert(key.info->type == KeyType::String);
  store.SetString(key.name, value);
}

bool Has(const eng::Store& store, const StoreKey& key) { return store.HasKey(key.name); }

namespace {
bool WriteIfAbsent(eng::Store& store, const StoreKey& key, double value) {
  if (store.HasKey(key.name)) return false;
  if (key.info->type == KeyType::Float)
    store.SetFloat(key.name, static_cast<float>(value));
  else
    store.SetInt(key.name, static_cast<std::int64_t>(value));
  return true;
}
}  // namespace

// The result tells whether the default was written: with Quality_Game absent, 8 is stored and true
// returned; a second call finds the key and returns false.
bool WriteDefaultIfAbsent(eng::Store& store, FixedKey k) {
  assert(Info(k).whenAbsent == WhenAbsent::WriteDefault);
  return WriteIfAbsent(store, Key(k), Info(k).writtenDefault);
}

// Serves keys whose first value the caller has to supply, such as Gold or Volume. The value is
// cast to the key's type, so 2.7 stays a fraction for Volume but would be stored as 2 for Gold.
bool WriteGivenIfAbsent(eng::Store& store, FixedKey k, double value) {
  assert(Info(k).whenAbsent == WhenAbsent::WriteGiven);
  return WriteIfAbsent(store, Key(k), value);
}

}  // namespace SaveKeys
