// The key scheme: exact key strings, the table's shape, absent reads, range
// handling of stored values and the saved-tactic check.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "clubs/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"

namespace {

using namespace SaveKeys;

// Pins down how store keys are formed, described and read. Key turns an enum value, with an index,
// club code or player where needed, into a StoreKey that holds the key string and a pointer to its
// KeyInfo; the Read functions judge a stored value by it. Values that fail are logged and
// replaced, and reading never writes. The tests store raw values directly, so bad data reaches the
// readers as a damaged save would deliver it. Saved data is found by these exact strings, so a
// changed literal loses what was stored under it.
TEST(SaveKeys, FormsTheExactKeyStrings) {
  struct Case {
    std::string formed, expected;
  };
  // The parts are joined without a separator: an index goes last, a club code goes first, and a
  // player's name and number both precede the literal, as in Oakley + 30 + Leaguegoal.
  const Case cases[] = {
      {Key(FixedKey::TeamToPlay).name, "TeamToPlay"},
      {Key(FixedKey::WeekOfLeague).name, "WeekOfLeague"},
      {Key(FixedKey::MathIsKnockOut).name, "MathIsKnockOut"},
      {Key(FixedKey::Quality_Game).name, "Quality_Game"},
      {Key(FixedKey::lightGame).name, "lightGame"},
      {Key(IndexedKey::ExtraCT, 0).name, "ExtraCT0"},
      {Key(IndexedKey::ExtraCT, 8).name, "ExtraCT8"},
      {Key(IndexedKey::HomeLeague, 9).name, "HomeLeague9"},
      {Key(IndexedKey::AwayLeague, 10).name, "AwayLeague10"},
      {Key("ENGYAR", ClubKey::Tatic).name, "ENGYARTatic"},
      {Key("ENGYAR", ClubKey::CornerKick).name, "ENGYARCornerKick"},
      {Key("ENGYAR", ClubKey::Leaguewin).name, "ENGYARLeaguewin"},
      {Key("ENGYAR", ClubKey::LeagueGoalA).name, "ENGYARLeagueGoalA"},
      {Key("ENGYAR", ClubKey::Leaguepos).name, "ENGYARLeaguepos"},
      {Key("ENGYAR", ClubKey::CupGoalF).name, "ENGYARCupGoalF"},
      {Key("ENGYAR", ClubKey::CupgoalTK).name, "ENGYARCupgoalTK"},
      {Key("ENGYAR", ClubKey::CupgoalCK).name, "ENGYARCupgoalCK"},
      {Key("Oakley", "30", PlayerKey::Leaguegoal).name, "Oakley30Leaguegoal"},
      {Key("Oakley", "30", PlayerKey::Cupred).name, "Oakley30Cupred"},
      {Key("Oakley", "7", PlayerKey::Cupgoal).name, "Oakley7Cupgoal"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.formed, c.expected);
}

TEST(SaveKeys, TableHoldsFortyFiveDistinctLiteralsWithTheirTypes) {
  const auto& table = Table();
  ASSERT_EQ(table.size(), 45u);
  // Distinct within a form only; the same literal under two forms would pass.
  std::set<std::pair<KeyForm, std::string_view>> literals;
  // Indexed by the form's number, so a fifth form needs a larger array.
  int counts[4] = {};
  for (const KeyInfo& s : table) {
    EXPECT_TRUE(literals.insert({s.form, s.literal}).second) << s.literal;
    ++counts[static_cast<int>(s.form)];
  }
  // 18 + 3 + 20 + 4 = 45, so adding a key changes its form's count as well as the total.
  EXPECT_EQ(counts[0], 18);
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[2], 20);
  EXPECT_EQ(counts[3], 4);

  struct TypeCase {
    const KeyInfo& info;
    KeyType type;
  };
  const TypeCase types[] = {
      {Info(FixedKey::Gold), KeyType::Int},           {Info(FixedKey::CameraDis), KeyType::Float},
      {Info(FixedKey::Volume), KeyType::Float},       {Info(IndexedKey::ExtraCT), KeyType::String},
      {Info(IndexedKey::HomeLeague), KeyType::Int},   {Info(ClubKey::Tatic), KeyType::String},
      {Info(ClubKey::Formation), KeyType::Int},       {Info(ClubKey::CupgoalBK), KeyType::Float},
      {Info(ClubKey::CupGoalA), KeyType::Int},        {Info(PlayerKey::Leaguered), KeyType::Int},
  };
  for (const TypeCase& t : types) EXPECT_EQ(t.info.type, t.type) << t.info.literal;
  // indexHigh is inclusive, hence one less than the number of slots.
  EXPECT_EQ(Info(IndexedKey::ExtraCT).indexHigh, kExtraSlots - 1);
}

TEST(SaveKeys, AFreshStoreReadsZerosEverywhere) {
  eng::Store store;
  // Walks the enum by number, so Volume has to stay the last fixed key; one added after it would
  // go unchecked.
  for (int i = 0; i <= static_cast<int>(FixedKey::Volume); ++i) {
    StoreKey k = Key(static_cast<FixedKey>(i));
    // Whatever is not Int is read as a float, so a fixed key of type String would need a branch of
    // its own.
    if (k.info->type == KeyType::Int) {
      EXPECT_EQ(ReadInt(store, k), 0) << k.name;
    } else {
      EXPECT_EQ(ReadFloat(store, k), 0.0f) << k.name;
    }
    // Asked after the read, so a reader that stored its default would be caught here.
    EXPECT_FALSE(Has(store, k));
  }
  EXPECT_EQ(ReadString(store, Key(IndexedKey::ExtraCT, 3)), "");
  EXPECT_EQ(ReadInt(store, Key("ENGYAR", ClubKey::Leaguepos)), 0);
  EXPECT_EQ(ReadFloat(store, Key("ENGYAR", ClubKey::CupgoalTK)), 0.0f);
  EXPECT_EQ(ReadInt(store, Key("Oakley", "30", PlayerKey::Cupgoal)), 0);
  EXPECT_EQ(ReadSavedTactic(store, "ENGYAR"), "");
  EXPECT_EQ(store.size(), 0u) << "reads write nothing";
}

TEST(SaveKeys, StoredValuesOutsideTheirRangeAreLoggedThenClampedOrReadAsAbsent) {
  struct Case {
    StoreKey key;
    std::int64_t stored;
    std::int64_t read;
  };
  // Out-of-range values go one of two ways. A counter or setting moves to the nearest bound, as 25
  // becomes 20. An index does not: a TeamToPlay of 80 reads as 0 and not as 79, because the
  // nearest valid index would name a real but unrelated entry.
  const Case cases[] = {
      {Key(FixedKey::WeekOfLeague), 25, 20},        // a counter clamps: the season stays over
      {Key(FixedKey::WeekOfCup), -4, 0},
      {Key(FixedKey::Quality_Game), 40, 10},
      {Key(FixedKey::TeamToPlay), 80, 0},           // an index past the registry means nothing
      {Key(FixedKey::trophy), 3, 0},
      {Key("ENGYAR", ClubKey::Captain), 11, 0},     // not a slot a captain can hold
      {Key("ENGYAR", ClubKey::Leaguewin), -1, 0},
      {Key("Oakley", "30", PlayerKey::Leaguegoal), -2, 0},
      {Key(FixedKey::Gold), 5'000'000'000LL, 5'000'000'000LL},  // 64-bit, no wrap
      {Key(FixedKey::TeamToPlay), 79, 79},
  };
  for (const Case& c : cases) {
    eng::Store store;
    store.SetInt(c.key.name, c.stored);
    eng::Log::Capture log;
    EXPECT_EQ(ReadInt(store, c.key), c.read) << c.key.name << " = " << c.stored;
    // One line naming the key when the value was replaced, none when it was taken as stored.
    EXPECT_EQ(log.Count(c.key.name), c.read == c.stored ? 0 : 1) << c.key.name;
  }

  eng::Store store;
  store.SetFloat("Volume", 12.5f);
  // NaN compares false with any bound, so a clamp made of comparisons alone would hand it on; it
  // has to read as absent.
  store.SetFloat("ENGYARCupgoalBK", std::nanf(""));
  eng::Log::Capture log;
  EXPECT_EQ(ReadFloat(store, Key(FixedKey::Volume)), 10.0f);
  EXPECT_EQ(ReadFloat(store, Key("ENGYAR", ClubKey::CupgoalBK)), 0.0f);
  EXPECT_EQ(log.lines().size(), 2u);
}

// What the line says must be what the file holds: a double would print
// 9007199254740993 as ...992, and a bad tactic once logged 100,000 bytes
// with NULs in them.
TEST(SaveKeys, LogLinesShowStoredValuesExactlyAndBinaryStringsCutShort) {
  eng::Store store;
  // This is 2^53 + 1, the first positive integer a double cannot hold.
  store.SetInt("TeamToPlay", 9007199254740993LL);
  store.SetInt("WeekOfCup", std::numeric_limits<std::int64_t>::min());
  std::string tactic(100000, 'A');
  // Both control characters sit near the front, after seven As, so they fall in the part of the
  // string that is still shown and have to appear as escapes.
  tactic[7] = '\0';
  tactic[8] = '\n';
  store.SetString("ENGYARTatic", tactic);
  eng::Log::Capture log;
  // The results are dropped because only the log lines matter. The order of the three reads puts
  // the tactic's line at index 2.
  ReadInt(store, Key(FixedKey::TeamToPlay));
  ReadInt(store, Key(FixedKey::WeekOfCup));
  ReadSavedTactic(store, "ENGYAR");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("holds 9007199254740993,")) << log.lines()[0];
  EXPECT_TRUE(log.Contains("holds -9223372036854775808,")) << log.lines()[1];
  const std::string& line = log.lines()[2];
  EXPECT_LT(line.size(), 200u);
  EXPECT_EQ(line.find('\0'), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("\"AAAAAAA\\x00\\nAAA"), std::string::npos) << line;
  // The size given is that of the whole stored string, not of the part shown.
  EXPECT_NE(line.find("(100000 bytes)"), std::string::npos) << line;
}

TEST(SaveKeys, AKeyHoldingTheWrongTypeReadsAsAbsent) {
  eng::Store store;
  store.SetString("WeekOfLeague", "five");
  store.SetString("Quality_Game", "high");
  eng::Log::Capture log;
  EXPECT_EQ(ReadInt(store, Key(FixedKey::WeekOfLeague)), 0);
  EXPECT_EQ(ReadInt(store, Key(FixedKey::Quality_Game)), 0) << "not clamped up from the absent value";
  EXPECT_EQ(log.Count("WeekOfLeague"), 1);
  EXPECT_EQ(log.Count("Quality_Game"), 1);
}

TEST(SaveKeys, OnlyAnOrderOfTheTwentyNineSlotsIsASavedTactic) {
  // A tactic has one character per slot, so a valid one is a reordering of this string.
  const std::string order(kSlotCodes);
  std::string swapped = order;
  std::swap(swapped[3], swapped[15]);
  struct Case {
    std::string stored;
    std::string read;
  };
  // The doubled slot keeps the length at 29, so checking the length alone would let it through.
  // The \xff bytes are negative where char is signed, so a table lookup has to convert them to
  // unsigned first.
  const Case cases[] = {
      {"", ""},
      {order, order},
      {swapped, swapped},
      {order.substr(0, 28), ""},           // one slot short
      {order + "U", ""},                   // one too many
      {"00" + order.substr(2), ""},        // a slot twice, another lost
      {"J" + order.substr(1), ""},         // not a slot code
      {std::string(29, '\xff'), ""},
  };
  for (const Case& c : cases) {
    eng::Store store;
    store.SetString("ENGYARTatic", c.stored);
    eng::Log::Capture log;
    EXPECT_EQ(ReadSavedTactic(store, "ENGYAR"), c.read) << '"' << c.stored << '"';
    // A rejected order reads as empty and leaves one line; an accepted one comes back unchanged
    // and leaves none.
    EXPECT_EQ(log.lines().size(), c.read == c.stored ? 0u : 1u);
  }
}

TEST(SaveKeys, DefaultsAreWrittenOnlyWhereAbsent) {
  eng::Store store;
  store.SetInt("WeekOfCup", 5);
  // The result tells whether a value was written: the absent WeekOfLeague gets its default, while
  // WeekOfCup keeps its 5.
  EXPECT_TRUE(WriteDefaultIfAbsent(store, FixedKey::WeekOfLeague));
  EXPECT_FALSE(WriteDefaultIfAbsent(store, FixedKey::WeekOfCup));
  EXPECT_TRUE(WriteDefaultIfAbsent(store, FixedKey::Quality_Game));
  // Here the caller supplies the default. The later 60.0 finds the key present and changes
  // nothing.
  EXPECT_TRUE(WriteGivenIfAbsent(store, FixedKey::CameraDis, 42.5));
  EXPECT_FALSE(WriteGivenIfAbsent(store, FixedKey::CameraDis, 60.0));
  EXPECT_TRUE(WriteGivenIfAbsent(store, FixedKey::Gold, 5'000'000));
  // At week 1 the club records reset when read, so a fresh store begins with an empty season.
  EXPECT_EQ(store.GetInt("WeekOfLeague"), 1);
  EXPECT_EQ(store.GetInt("WeekOfCup"), 5);
  EXPECT_EQ(store.GetInt("Quality_Game"), 8);
  // 42.5 is exact as a float, so the comparison needs no tolerance.
  EXPECT_EQ(store.GetFloat("CameraDis"), 42.5f);
  EXPECT_EQ(store.GetLong("Gold"), 5'000'000);
}

}  // namespace
