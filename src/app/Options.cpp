/*
 * Turns the command line into an Options value and supplies the help text and the rule for the
 * run's seed. ParseOptions reads left to right and stops at the first error; the options read so
 * far stay in the result, so a caller must look at error first. Whether a scene exists or two
 * options go together is left to app::Run. SeedOf needs the finished options, since --headless may
 * follow --seed.
 */
#include "app/Options.h"

#include <charconv>
#include <string>

namespace app {

// A new option needs a line here as well as a branch in ParseOptions.
std::string UsageText() {
  return "usage: football [options]\n"
         "  --headless          no window, no sound; fixed 1/60 s frames, as fast as possible\n"
         "  --scene NAME        start on scene NAME\n"
         "  --frames N          stop after N frames\n"
         "  --seed S            seed of the game's random numbers (headless default: " +
         std::to_string(kDefaultHeadlessSeed) +
         ")\n"
         "  --store PATH        save store file (default: the user's data folder)\n"
         "  --screenshot FILE   render and write the last frame to FILE (PNG)\n"
         "  --size WxH          open the window (or the offscreen surface) at W by H pixels\n"
         "  --watch HOME:AWAY   watch a friendly, the computer playing both sides; each club\n"
         "                      by its short name or its index 0 to 79\n"
         "  --check             check the match's invariants after every frame (headless); the\n"
         "                      first broken one stops the run with one line and exit code 3\n"
         "  --events FILE       write the match's events to FILE, one a line, its hash last\n"
         "  --help              this text\n"
         "  --version           the program's version\n";
}

// Tests seedGiven rather than the value, so --seed 0 is honoured.
std::uint64_t SeedOf(const Options& o, std::uint64_t clockSeed) {
  if (o.seedGiven) return o.seed;
  return o.headless ? kDefaultHeadlessSeed : clockSeed;
}

// A repeated option overwrites the earlier one. --help does not end the parsing, so a bad option
// after it is still an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word and advances i past it. A word starting with "--" counts as a missing
    // value, so "--scene --headless" is refused.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--scene") {
      if (!value(v)) return r;
      o.scene = v;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      long n = 0;
      // The sign check is needed because "-5" parses as a long; 0 is allowed.
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "bad value for --frames: '" + v + "' (a whole number >= 0)";
        return r;
      }
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint64_t s = 0;
      // An unsigned parse already refuses a minus sign and overflow.
      if (!ParseNumber(v, s)) {
        r.error = "bad value for --seed: '" + v + "' (a whole number >= 0)";
        return r;
      }
      o.seed = s;
      o.seedGiven = true;
    } else if (a == "--store") {
      if (!value(v)) return r;
      o.storePath = v;
    } else if (a == "--size") {
      if (!value(v)) return r;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      // The npos test must come first. "1280x720x2" fails because "720x2" has trailing text.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
        r.error = "bad value for --size: '" + v + "' (WIDTHxHEIGHT, each " + std::to_string(kMinSide) + " to " +
                  std::to_string(kMaxSide) + ", e.g. 1280x720)";
        return r;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      o.screenshot = v;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--events") {
      if (!value(v)) return r;
      o.events = v;
    } else if (a == "--watch") {
      if (!value(v)) return r;
      o.watch = v;
    } else {
      r.error = "unknown option '" + a + "' (try --help)";
      return r;
    }
  }
  return r;
}

}  // namespace app
