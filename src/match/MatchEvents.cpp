/*
 * Keeps match events as fixed-size entries in the order they are noted and turns them into text, a
 * hash and a file. The free functions at the end are the way in from match code: they return early
 * when no log is kept, work out the side and name, and end in `Add`. `Line` is the single source
 * of the format, so the written text and the hash cannot drift apart.
 */
#include "match/MatchEvents.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "clubs/ChiSo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "match/ATeam.h"
#include "match/GKA.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"

namespace {

// Indexed by the kind's numeric value, so the order must follow `MatchEventKind`; the assertion
// below compares only the counts.
constexpr std::string_view kNames[] = {
    "kick-off", "goal",      "own goal", "shot",        "save",     "throw-in",     "corner",     "goal kick",
    "free kick", "penalty",  "offside",  "foul",        "yellow card", "red card",  "substitution", "period end",
    "shoot-out kick"};
static_assert(std::size(kNames) == static_cast<std::size_t>(MatchEventKind::Count), "a name for every kind");

// Copies `text` into a fixed entry, cut to fit; tabs and line ends would
// break the line format, so they become spaces.
void CopyText(char (&out)[MatchEvents::kTextSize], std::string_view text) {
  // One byte is held back for the terminator: a 60-byte text keeps its first 47.
  const std::size_t n = std::min(text.size(), MatchEvents::kTextSize - 1);
  for (std::size_t i = 0; i < n; ++i) out[i] = text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
  out[n] = '\0';
}

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Fnv(std::uint64_t h, std::string_view s) {
  // The unsigned loop variable keeps bytes above 127 from being sign-extended, which would change
  // the hash between platforms.
  for (unsigned char c : s) h = (h ^ c) * kFnvPrime;
  return h;
}

}  // namespace

std::string_view MatchEventName(MatchEventKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < std::size(kNames) ? kNames[i] : "?";
}

MatchEvents::MatchEvents(const eng::Time& time, std::size_t reserved) : time_(time) { events_.reserve(reserved); }

void MatchEvents::Add(MatchEventKind kind, int side, std::string_view player, std::string_view detail) {
  Event& e = events_.emplace_back();
  e.frame = time_.frameCount();
  e.kind = kind;
  e.side = side == 0 ? 'A' : side == 1 ? 'B' : '-';
  CopyText(e.player, player);
  CopyText(e.detail, detail);
}

std::string MatchEvents::Line(const Event& e) {
  std::string line = std::to_string(e.frame);
  line += '\t';
  line += MatchEventName(e.kind);
  line += '\t';
  line += e.side;
  line += '\t';
  // An empty field is written as "-", so a line has its five columns even without player or
  // detail.
  line += e.player[0] ? e.player : "-";
  line += '\t';
  line += e.detail[0] ? e.detail : "-";
  line += '\n';
  return line;
}

std::uint64_t MatchEvents::Hash() const {
  std::uint64_t h = kFnvOffset;
  // Feeding each line into the running value gives the same hash as one pass over the joined text.
  for (const Event& e : events_) h = Fnv(h, Line(e));
  return h;
}

std::string MatchEvents::Text() const {
  std::string text;
  for (const Event& e : events_) text += Line(e);
  char hash[32];
  std::snprintf(hash, sizeof hash, "hash %016llx\n", static_cast<unsigned long long>(Hash()));
  return text + hash;
}

bool MatchEvents::Write(const std::string& path, std::string& error) const {
  // Binary mode stops newline translation, so the file holds the very bytes that were hashed.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string text = Text();
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a failure that shows only then is still caught by the test
  // below.
  if (out) out.close();
  if (!out) {
    error = "cannot write the event log '" + path + "'";
    return false;
  }
  return true;
}

int MatchSideOf(const MatchMa& m, const eng::GameObject* side) {
  if (!side) return -1;
  // Compares object identity, so `side` must be the object that `team1` or `team2` holds now.
  if (side == m.team1.get()) return 0;
  if (side == m.team2.get()) return 1;
  return -1;
}

void NoteEvent(const MatchMa* m, MatchEventKind kind, const eng::GameObject* side, std::string_view player,
               std::string_view detail) {
  if (!m || !m->events) return;
  m->events->Add(kind, MatchSideOf(*m, side), player, detail);
}

void NoteSideEvent(const MatchMa* m, MatchEventKind kind, const ATeam* side, std::string_view detail) {
  NoteEvent(m, kind, side ? side->gameObject() : nullptr, {}, detail);
}

void NotePlayerEvent(const MatchMa* m, MatchEventKind kind, const eng::GameObject* player, std::string_view detail) {
  if (!m || !m->events || !player) return;
  const eng::GameObject* side = nullptr;
  // An outfield player is tried first, then a keeper; with neither link the side stays null and is
  // logged as "-".
  if (const PlaA* p = player->GetComponent<PlaA>(); p && p->teamTA)
    side = p->teamTA->gameObject();
  else if (const GKA* k = player->GetComponent<GKA>(); k && k->team1)
    side = k->team1->gameObject();
  const ChiSo* record = player->GetComponent<ChiSo>();
  m->events->Add(kind, MatchSideOf(*m, side), record ? std::string_view(record->ten) : std::string_view(),
                 detail);
}
