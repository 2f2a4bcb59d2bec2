#pragma once
// Command-line options of the `football` program.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string scene;            // empty: the first scene
  std::optional<long> frames;   // stop after N frames
  std::uint64_t seed = 0;       // used when seedGiven; otherwise see SeedOf
  bool seedGiven = false;
  std::string storePath;        // empty: the user's data folder
  std::string screenshot;       // write the last frame to this PNG
  int width = 1280;             // the window (or offscreen surface), --size WxH
  int height = 720;
  std::string watch;            // "HOME:AWAY": watch a friendly between two clubs
  bool check = false;           // check the match's invariants after every frame (headless)
  std::string events;           // write the match's event log to this file
  bool help = false;
  bool version = false;
};

// Bounds of a --size side, in pixels (the window's own bounds).
inline constexpr int kMinSide = 16;
inline constexpr int kMaxSide = 8192;

struct ParseResult {
  Options options;
  std::string error;  // non-empty: a one-line message, exit code 2
};

// Seed of a headless run without --seed: two plain headless runs are the same run.
inline constexpr std::uint64_t kDefaultHeadlessSeed = 1;

// A whole number that is the whole of `s` (no sign games, no trailing text).
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

ParseResult ParseOptions(const std::vector<std::string>& args);
// The run's seed: --seed when given, else kDefaultHeadlessSeed headless and
// `clockSeed` in a window.
std::uint64_t SeedOf(const Options& o, std::uint64_t clockSeed);
std::string UsageText();

}  // namespace app
