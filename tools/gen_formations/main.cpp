// tool_gen_formations: writes the lineup screen's formation data from the
// designers' table (Formations.cpp):
//   formations.json                      names, pictures and card places
//   anim/lineup_formations.json          the layout's controller, one state per formation name
//   anim/lineup_formations.clips.json    one clip per formation placing "Places/0" to "Places/10"
//   formations/pitch.png, formations/<slug>.png
// Deterministic: the same build writes the same bytes.
//
//   tool_gen_formations [data-folder]     (default: the build's data folder)

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "Formations.h"
#include "PitchPainter.h"

namespace genformations {
namespace {

using Json = nlohmann::ordered_json;

// The pitch picture in canvas units of the 1280×720 screen; places are
// relative to its centre.
constexpr int kPitchWidth = 600, kPitchHeight = 620;
constexpr int kPictureWidth = 120, kPictureHeight = 150;
// The lineup card (LineUpScreen) the places are checked against.
constexpr double kCardWidth = 150, kCardHeight = 54;
// A drop lands on another card within 40 units of its place. Clicking
// anywhere on a card must never come that close to a neighbour's place, or a
// tap would swap two players; 4 more units keep a finger's wobble safe.
constexpr double kClearance = 44;

double Round1(double v) { return std::round(v * 10.0) / 10.0; }

struct Place {
  double x, y;
};

Place PlaceOf(const Spot& s) { return {Round1((s.x - 0.5) * kPitchWidth), Round1((s.y - 0.5) * kPitchHeight)}; }

// Distance from point `p` to the card centred on `c`.
double DistanceToCard(Place p, Place c) {
  const double dx = std::fmax(0.0, std::fabs(p.x - c.x) - kCardWidth / 2);
  const double dy = std::fmax(0.0, std::fabs(p.y - c.y) - kCardHeight / 2);
  return std::sqrt(dx * dx + dy * dy);
}

bool Check(const Formation& f) {
  bool ok = true;
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "gen_formations: %s: %s\n", f.name.c_str(), what.c_str());
    ok = false;
  };
  for (size_t i = 0; i < f.spots.size(); ++i) {
    const Place a = PlaceOf(f.spots[i]);
    if (std::fabs(a.x) + kCardWidth / 2 > kPitchWidth / 2.0 || std::fabs(a.y) + kCardHeight / 2 > kPitchHeight / 2.0)
      fail("the card of spot " + std::to_string(i) + " leaves the pitch");
    for (size_t j = 0; j < f.spots.size(); ++j)
      if (i != j && DistanceToCard(PlaceOf(f.spots[j]), a) < kClearance)
        fail("spots " + std::to_string(i) + " and " + std::to_string(j) + " are too close for a tap");
  }
  // Lines from the back: keeper, defenders (6-9), midfielders (2-5), attackers (0-1).
  auto lowest = [&](size_t from, size_t to) {
    double y = 1e9;
    for (size_t i = from; i <= to; ++i) y = std::fmin(y, f.spots[i].y);
    return y;
  };
  auto highest = [&](size_t from, size_t to) {
    double y = -1e9;
    for (size_t i = from; i <= to; ++i) y = std::fmax(y, f.spots[i].y);
    return y;
  };
  if (!(f.spots[10].y < lowest(6, 9) && highest(6, 9) < lowest(2, 5) && lowest(0, 1) > highest(6, 9)))
    fail("the lines are not in slot order (keeper, defence, midfield, attack)");
  return ok;
}

bool WriteJson(const std::filesystem::path& path, const Json& j) {
  std::ofstream out(path, std::ios::binary);
  out << j.dump(2) << "\n";
  if (!out) std::fprintf(stderr, "gen_formations: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}

bool SavePicture(const eng::TexturePtr& tex, const std::filesystem::path& path) {
  if (tex->SavePNG(path.string())) return true;
  std::fprintf(stderr, "gen_formations: cannot write %s\n", path.string().c_str());
  return false;
}

int Run(const std::filesystem::path& dir) {
  const auto& all = AllFormations();
  bool ok = true;
  for (const Formation& f : all) ok = Check(f) && ok;
  if (!ok) return 1;

  std::error_code ec;
  std::filesystem::create_directories(dir / "anim", ec);
  std::filesystem::create_directories(dir / "formations", ec);

  Json index;
  index["placesSize"] = {kPitchWidth, kPitchHeight};
  index["pitch"] = "formations/pitch.png";
  index["controller"] = "anim/lineup_formations.json";
  Json list = Json::array();
  Json clips = Json::array();
  Json states = Json::array();
  for (const Formation& f : all) {
    Json places = Json::array();
    Json tracks = Json::array();
    for (size_t i = 0; i < f.spots.size(); ++i) {
      const Place p = PlaceOf(f.spots[i]);
      places.push_back({p.x, p.y});
      tracks.push_back({{"path", "Places/" + std::to_string(i)}, {"position", {{{"t", 0}, {"v", {p.x, p.y, 0}}}}}});
    }
    list.push_back({{"name", f.name}, {"picture", "formations/" + f.slug + ".png"}, {"places", places}});
    clips.push_back({{"name", f.slug}, {"length", 1}, {"tracks", tracks}});
    states.push_back({{"name", f.name}, {"clip", f.slug}});
    ok = SavePicture(PaintFormation(f, kPictureWidth, kPictureHeight), dir / "formations" / (f.slug + ".png")) && ok;
  }
  index["formations"] = list;
  Json controller;
  controller["clipFiles"] = {"lineup_formations.clips.json"};
  controller["entry"] = all.front().name;
  controller["states"] = states;

  ok = WriteJson(dir / "formations.json", index) && ok;
  ok = WriteJson(dir / "anim" / "lineup_formations.clips.json", Json{{"clips", clips}}) && ok;
  ok = WriteJson(dir / "anim" / "lineup_formations.json", controller) && ok;
  ok = SavePicture(PaintPitch(kPitchWidth, kPitchHeight), dir / "formations" / "pitch.png") && ok;
  if (ok) std::printf("gen_formations: %zu formations written to %s\n", all.size(), dir.string().c_str());
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace genformations

int main(int argc, char** argv) { return genformations::Run(argc > 1 ? argv[1] : eng::DataFolder()); }
