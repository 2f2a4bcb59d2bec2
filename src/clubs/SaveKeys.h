#pragma once
// Every key of the save store, formed in one place.
//
// The whole career lives in the store under 45 literals: 18 fixed keys, 3
// indexed families ("ExtraCT" + i, ...), 20 per-club suffixes (after
// `TeamInfo.tenSave`) and 4 per-player suffixes (after `ChiSo.ten` +
// `ChiSo.soAo`). Keys are plain concatenations, indices in plain decimal. The
// table below gives each literal its type, its valid values and what is
// written when it is absent; readers and writers go through it, so a key is
// always written with the same type and every read is range-checked.
//
// Reads: an absent key reads 0, 0.0 or "" (first-time set-up relies on it),
// whatever the key's range; a key holding another type reads the same. A
// stored value outside the key's range is logged once per read, naming key
// and value, and then either clamped into the range (settings) or read as if
// absent (counts, indices and codes, whose nearest valid value would mean
// something else). Writing a value of the wrong type for a key is a bug in
// our code and asserts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Store;
}

namespace SaveKeys {

enum class KeyType { Int, Float, String };
enum class KeyForm { Fixed, Indexed, PerClub, PerPlayer };
enum class OutOfRange { Clamp, AsAbsent };
// What the game writes when the key is absent (the reading side decides when).
enum class WhenAbsent {
  Nothing,       // never initialised; reads 0, 0.0 or ""
  WriteDefault,  // `writtenDefault` is written
  WriteGiven,    // the writer supplies the value: the money's authored default,
                 // the camera's field of view, the light, the volume
};

struct KeyInfo {
  std::string_view literal;  // fixed word, index stem or suffix
  KeyForm form;
  KeyType type;
  double low = 0, high = 0;  // valid values of int and float keys
  OutOfRange outOfRange = OutOfRange::AsAbsent;
  WhenAbsent whenAbsent = WhenAbsent::Nothing;
  double writtenDefault = 0;        // for WhenAbsent::WriteDefault
  int indexLow = 0, indexHigh = 0;  // indexed keys: the valid indices
};

enum class FixedKey {
  TeamToPlay, WeekOfLeague, WeekOfCup, LeagueOrCup, trophy, doiACup, MathIsKnockOut, MathIsFinal,
  select1, select2, isTest, Gold, Quality_Game, Fps_Game, AA_Game, CameraDis, lightGame, Volume,
};
enum class IndexedKey { ExtraCT, HomeLeague, AwayLeague };
enum class ClubKey {
  Tatic, Formation, Captain, Penalty, FreeKick, CornerKick,
  Leaguewin, Leaguedraw, Leaguelose, LeagueGoalF, LeagueGoalA, Leaguepos,
  Cupwin, Cupdraw, Cuplose, CupGoalF, CupGoalA, CupgoalTK, CupgoalBK, CupgoalCK,
};
enum class PlayerKey { Leaguegoal, Leaguered, Cupgoal, Cupred };

// A formed key: the exact store key and the row of the table it belongs to.
struct StoreKey {
  std::string name;
  const KeyInfo* info;
};

StoreKey Key(FixedKey k);
StoreKey Key(IndexedKey k, int index);
StoreKey Key(std::string_view tenSave, ClubKey k);
StoreKey Key(std::string_view ten, std::string_view soAo, PlayerKey k);

const KeyInfo& Info(FixedKey k);
const KeyInfo& Info(IndexedKey k);
const KeyInfo& Info(ClubKey k);
const KeyInfo& Info(PlayerKey k);
// All 45 rows: fixed, indexed, per-club, per-player, each in enum order.
const std::vector<KeyInfo>& Table();

// The bought-player slots "ExtraCT" + 0 to 8.
inline constexpr int kExtraSlots = 9;
// Slot codes of a saved tactic ("Tatic"): character i names lineup slot i.
inline constexpr std::string_view kSlotCodes = "0123456789ABCDEFGHIKLMNOPQRST";

std::int64_t ReadInt(const eng::Store& store, const StoreKey& key);
float ReadFloat(const eng::Store& store, const StoreKey& key);
std::string ReadString(const eng::Store& store, const StoreKey& key);
// A club's saved tactic: "" for none, or 29 slot codes each used once. Any
// other stored text cannot be applied to a lineup; it is logged and read as "".
std::string ReadSavedTactic(const eng::Store& store, std::string_view tenSave);

void WriteInt(eng::Store& store, const StoreKey& key, std::int64_t value);
void WriteFloat(eng::Store& store, const StoreKey& key, float value);
void WriteString(eng::Store& store, const StoreKey& key, std::string_view value);
bool Has(const eng::Store& store, const StoreKey& key);

// Writes the table's default under a WhenAbsent::WriteDefault key that does
// not exist; returns true when it wrote.
bool WriteDefaultIfAbsent(eng::Store& store, FixedKey k);
// Writes `value` under a WhenAbsent::WriteGiven key that does not exist.
bool WriteGivenIfAbsent(eng::Store& store, FixedKey k, double value);

}  // namespace SaveKeys
