#pragma once
// The save store: a key-value store of 64-bit integers, floats and strings.
//
// - Reads of an absent key give 0, 0.0f or "" (or the default passed).
// - A key holds one value of one type; writing another type replaces it.
//   Reading a key with another type than it holds gives the absent default and
//   writes one log line naming the key.
// - Writes take effect in memory at once. `Commit()` makes the pending changes
//   durable in one transaction (the engine calls it at the end of every frame
//   that changed something, and at exit); it returns false, with a log line,
//   when that failed, and keeps the changes pending.
// - This base class keeps everything in memory only (the null store for tests
//   and headless runs without a file); SqliteStore persists to a file.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Store {
 public:

  enum class Type : int { Int = 0, Float = 1, String = 2 };
  struct Value {
    Type type = Type::Int;
    std::int64_t i = 0;
    float f = 0.0f;
    std::string s;
  };
  // Keys are looked up by string_view without building a string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  Store() = default;
  virtual ~Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // GetInt narrows to int, saturating (with a log line) outside its range;
  // GetLong reads the full 64 bits.
  int GetInt(std::string_view key, int absent = 0) const;
  std::int64_t GetLong(std::string_view key, std::int64_t absent = 0) const;
  float GetFloat(std::string_view key, float absent = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view absent = "") const;
  void SetInt(std::string_view key, std::int64_t v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  bool dirty() const { return deleteAll_ || !pending_.empty(); }
  virtual bool Commit();
  std::size_t size() const { return values_.size(); }
  // Every key and value, for tools and tests.
  const ValueMap& values() const { return values_; }

 protected:
  // One pending change: the value written, or a deletion.
  struct Change {
    bool erased = false;
    Value value;
  };
  // Subclasses persist `changes` (after a DeleteAll when `deleteAll`); false
  // leaves them pending.
  virtual bool Persist(bool /*deleteAll*/, const std::map<std::string, Change>& /*changes*/) { return true; }
  // For loading at open: sets a value without marking it pending.
  void LoadValue(std::string key, Value v) { values_[std::move(key)] = std::move(v); }
  void ClearLoaded() { values_.clear(); }

 private:
  const Value* Find(std::string_view key, Type want) const;
  void Put(std::string_view key, Value v);

  ValueMap values_;
  std::map<std::string, Change> pending_;  // ordered: deterministic commit order
  bool deleteAll_ = false;
};

}  // namespace eng
