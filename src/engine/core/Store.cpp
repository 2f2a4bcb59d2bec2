/*
 * Keeps values in memory and gathers the edits since the last successful commit beside them.
 * Setters go through Put, which updates both maps, so getters see a write at once. Typed getters
 * go through Find, which turns an absent key or a wrong type into null, and so into the caller's
 * default. Commit hands the gathered edits to Persist.
 */
#include "engine/core/Store.h"

#include <limits>

#include "engine/core/Log.h"

namespace eng {

namespace {
const char* TypeName(Store::Type t) {
  switch (t) {
    case Store::Type::Int: return "int";
    case Store::Type::Float: return "float";
    case Store::Type::String: return "string";
  }
  return "?";
}
}  // namespace

const Store::Value* Store::Find(std::string_view key, Type want) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (it->second.type != want) {
    Log::Warning("store: key \"" + std::string(key) + "\" holds a " + TypeName(it->second.type) +
                 ", read as " + TypeName(want) + "; using the absent default");
    return nullptr;
  }
  return &it->second;
}

int Store::GetInt(std::string_view key, int absent) const {
  const Value* v = Find(key, Type::Int);
  if (!v) return absent;
  // The check runs on the 64-bit value before the cast: a stored 3000000000 is returned as
  // 2147483647, and -3000000000 as -2147483648.
  if (v->i > std::numeric_limits<int>::max() || v->i < std::numeric_limits<int>::min()) {
    Log::Warning("store: key \"" + std::string(key) + "\" = " + std::to_string(v->i) +
                 " is outside the int range; saturated");
    return v->i > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  return static_cast<int>(v->i);
}

std::int64_t Store::GetLong(std::string_view key, std::int64_t absent) const {
  const Value* v = Find(key, Type::Int);
  return v ? v->i : absent;
}

float Store::GetFloat(std::string_view key, float absent) const {
  const Value* v = Find(key, Type::Float);
  return v ? v->f : absent;
}

std::string Store::GetString(std::string_view key, std::string_view absent) const {
  const Value* v = Find(key, Type::String);
  return v ? v->s : std::string(absent);
}

void Store::Put(std::string_view key, Value v) {
  std::string k(key);
  // Copy first, move second: filling values_ before this would leave k and v moved-from for the
  // pending entry. An earlier change of the same key is replaced.
  pending_[k] = Change{false, v};
  values_[std::move(k)] = std::move(v);
}

void Store::SetInt(std::string_view key, std::int64_t v) {
  Value val;
  val.type = Type::Int;
  val.i = v;
  Put(key, std::move(val));
}

void Store::SetFloat(std::string_view key, float v) {
  Value val;
  val.type = Type::Float;
  val.f = v;
  Put(key, std::move(val));
}

void Store::SetString(std::string_view key, std::string_view v) {
  Value val;
  val.type = Type::String;
  val.s = std::string(v);
  Put(key, std::move(val));
}

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::DeleteKey(std::string_view key) {
  std::string k(key);
  // Memory mirrors the file plus pending changes, so a key absent here is
  // either gone already or has its deletion pending.
  if (values_.erase(k) == 0) return;
  pending_[k] = Change{true, {}};
}

void Store::DeleteAll() {
  values_.clear();
  // Earlier edits are moot once everything is wiped; later ones gather anew and are persisted
  // after the wipe.
  pending_.clear();
  deleteAll_ = true;
}

bool Store::Commit() {
  if (!dirty()) return true;
  // On failure the edits and the wipe flag both stay, so the next Commit tries them again.
  if (!Persist(deleteAll_, pending_)) return false;
  pending_.clear();
  deleteAll_ = false;
  return true;
}

}  // namespace eng
