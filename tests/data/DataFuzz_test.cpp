// Seeded mutations of the shipped data files, each run through the loader
// the game uses for it: none may crash, and whatever is refused is refused
// in one line that names the file.
//
// The mutations are of two kinds: edits of the text (flipped bytes, cut or
// doubled spans, hostile tokens pasted anywhere), which mostly test the
// parse, and edits of one value in the parsed tree (a number past any range,
// a string where a list was, a path out of the folder), which reach the
// checks behind the parse. The seed is fixed, so a failure repeats; the
// failing mutation is printed with the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScratchDir.h"
#include "clubs/ClubsLoader.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "lettering/BitmapFont.h"
#include "scenes/FormationCatalog.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testfiles::ScratchDir;

// Values no data file should hold, pasted into the text or set in the tree.
const char* const kHostileTokens[] = {
    "1e400", "-1e400", "1e308", "-0", "99999999999999999999", "-9223372036854775809", "NaN", "null", "true",
    "\"\"", "\"../../../../etc/passwd\"", "\"/etc/hostname\"", "\"\\u0000\"", "\"two\\nlines\"", "[]", "{}",
    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "\"\\ud800\"", "\"\xff\xfe\"", "{\"\":",
};

Json HostileValue(std::mt19937& rng) {
  switch (rng() % 9) {
    case 0: return 1e308;
    case 1: return -1e308;
    case 2: return std::numeric_limits<std::int64_t>::min();
    case 3: return std::numeric_limits<std::uint64_t>::max();
    case 4: return std::string(5000, 'W');
    case 5: return "../../outside.png";
    case 6: return Json::array({Json::array({Json::array()})});
    case 7: return Json::object({{"x", 1}});
    default: return std::string("a\0b\nc", 5);
  }
}

// Every value of the tree, by pointer, so one can be picked at random.
void Collect(Json& j, std::vector<Json*>& out) {
  out.push_back(&j);
  if (j.is_structured())
    for (auto& child : j) Collect(child, out);
}

std::string MutateTree(const std::string& text, std::mt19937& rng) {
  Json j = Json::parse(text);
  std::vector<Json*> nodes;
  Collect(j, nodes);
  Json& target = *nodes[rng() % nodes.size()];
  switch (rng() % 4) {
    case 0: target = HostileValue(rng); break;
    case 1:
      if (target.is_array() && !target.empty()) target.erase(target.begin() + static_cast<long>(rng() % target.size()));
      else target = nullptr;
      break;
    case 2:
      if (target.is_array() && !target.empty()) target.push_back(target[0]);
      else target = Json::array();
      break;
    default:
      if (target.is_number()) target = target.get<double>() * 1e6 + 1;
      else target = 7;
  }
  return j.dump();
}

std::string MutateText(std::string text, std::mt19937& rng) {
  const auto at = [&] { return text.empty() ? std::size_t{0} : rng() % text.size(); };
  switch (rng() % 5) {
    case 0:
      for (int k = 0; k < 4 && !text.empty(); ++k) text[at()] = static_cast<char>(rng());
      break;
    case 1: {
      const std::size_t from = at();
      text.erase(from, rng() % 64);
      break;
    }
    case 2: {
      const std::size_t from = at();
      text.insert(from, text.substr(from, rng() % 256));
      break;
    }
    case 3: text.resize(at()); break;
    default:
      text.insert(at(), kHostileTokens[rng() % std::size(kHostileTokens)]);
  }
  return text;
}

// One shipped file, the loader that reads it, and how many mutations it gets.
struct Target {
  std::string file;  // relative to the data folder
  bool json;
  int mutations;
  std::function<void(const fs::path& data, const std::string& file)> load;
};

void LoadClubs(const fs::path& data, const std::string& file) {
  eng::Engine engine;
  const ClubsLoader::Result r = ClubsLoader::Load(engine, (data / file).string());
  // The program prints this one message and exits.
  if (!r.ok) eng::Log::Error(r.error);
}

void LoadFormations(const fs::path& data, const std::string& file) {
  const scenes::FormationCatalog cat = scenes::FormationCatalog::Load((data / file).string());
  // The lineup hands the catalogue's controller to its animator.
  if (!cat.controller.empty()) {
    eng::AnimationLibrary lib(data);
    lib.Controller(cat.controller);
  }
}

void LoadController(const fs::path& data, const std::string&) {
  eng::AnimationLibrary lib(data);
  lib.Controller("anim/lineup_formations.json");
}

void LoadFont(const fs::path& data, const std::string& file) {
  BitmapFont::Load((data / "fonts").string(), fs::path(file).stem().string());
}

void LoadImage(const fs::path& data, const std::string& file) { eng::LoadCheckedPng((data / file).string()); }

TEST(DataFuzz, MutatedShippedFilesAreRefusedInOneLineNamingTheFile) {
  const fs::path shipped = eng::DataFolder();
  const std::vector<Target> targets = {
      {"clubs.json", true, 120, LoadClubs},
      {"formations.json", true, 60, LoadFormations},
      {"anim/lineup_formations.json", true, 30, LoadController},
      {"anim/lineup_formations.clips.json", true, 40, LoadController},
      {"fonts/LetteringBold.json", true, 20, LoadFont},
      {"crests/ENGYAR.png", false, 20, LoadImage},
      {"formations/442.png", false, 20, LoadImage},
  };

  // A copy of what the loaders read (kits and sounds are not read here).
  ScratchDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  for (const char* sub : {"anim", "crests", "fonts", "formations"})
    fs::copy(shipped / sub, data / sub, fs::copy_options::recursive);
  for (const char* file : {"clubs.json", "formations.json"}) fs::copy_file(shipped / file, data / file);

  std::mt19937 rng(20240614);
  int refused = 0, runs = 0;
  for (const Target& t : targets) {
    const std::string original = ScratchDir::Read(shipped / t.file);
    ASSERT_FALSE(original.empty()) << t.file;
    for (int m = 0; m < t.mutations; ++m) {
      const bool tree = t.json && rng() % 2 == 0;
      const std::string mutated = tree ? MutateTree(original, rng) : MutateText(original, rng);
      dir.Write("data/" + t.file, mutated);
      eng::Log::Capture log;
      t.load(data, t.file);
      ++runs;
      for (const std::string& line : log.lines()) {
        ++refused;
        SCOPED_TRACE(t.file + " mutation " + std::to_string(m) + (tree ? " (tree)" : " (text)"));
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The mutated file, a file it names (a crest, a picture) or the file
        // that names it (a controller and its clips), by path or (the
        // animation library's way) by its name in the data folder.
        bool namesAFile = line.find(data.string()) != std::string::npos;
        for (const Target& other : targets) namesAFile = namesAFile || line.find(other.file) != std::string::npos;
        EXPECT_TRUE(namesAFile) << "names no file: " << line.substr(0, 300);
        EXPECT_LT(line.size(), 600u) << line.substr(0, 300);
      }
    }
    dir.Write("data/" + t.file, original);
  }
  EXPECT_EQ(runs, 310);
  // Most mutations must break something, or the test would prove nothing.
  EXPECT_GT(refused, runs / 2);
}

}  // namespace
