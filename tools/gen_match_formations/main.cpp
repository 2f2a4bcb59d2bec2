// tool_gen_match_formations: writes the match's formation layouts for every
// formation of the lineup screen (formations.json, written by
// tool_gen_formations):
//   match_formations.json                         per formation its two controllers
//   anim/match_formations/<slug>_with.json        with the ball: states "0" to "24",
//   anim/match_formations/<slug>_without.json       "Corner", "Penalty", "PenaltyF"
//   anim/match_formations/<slug>_with(out).clips.json   one single-pose clip per state
// The clips place the children "0" to "10" of the side's formation object.
// Deterministic: the same input writes the same bytes.
//
//   tool_gen_match_formations [data-folder]     (default: the build's data folder)

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layouts.h"

namespace genmatchformations {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFolder = "anim/match_formations";
// Pitch the layouts are drawn for (half-length, half-width).
constexpr double kGoalLineX = 16.4, kTouchlineZ = 10.6;
// Team-mates' spots stay this far apart: players let go of their run half a
// unit from the spot, so two arrivals still keep clear of each other.
constexpr double kMinApart = 1.0;
// An opponent's spot may be close (marking), never inside a body: twice the
// keeper's capsule (0.07) at the largest scale (1.05), with room to spare.
constexpr double kMinApartOpponents = 0.45;
// A clip's single key; the state shows its pose from its first frame.
constexpr double kClipLength = 0.1;

struct State {
  std::string name;
  Layout layout;
};
struct Controller {
  std::vector<State> states;  // "0", "1".."24", "Corner", "Penalty", "PenaltyF"
};
struct Formation {
  Diagram diagram;
  Shape shape;
  Controller with, without;
};

double Round2(double v) { return std::round(v * 100.0) / 100.0 + 0.0; }

bool Fail(const std::string& what) {
  std::fprintf(stderr, "gen_match_formations: %s\n", what.c_str());
  return false;
}

double Distance(Spot a, Spot b) { return std::hypot(a.x - b.x, a.z - b.z); }

Controller Build(const Shape& s, bool withBall) {
  Controller c;
  c.states.push_back({"0", KickOffLayout(s, withBall)});
  for (int k = 0; k < 24; ++k) c.states.push_back({std::to_string(k + 1), ZoneLayout(s, k, withBall)});
  // The defenders' set pieces are drawn in the attackers' frame.
  auto own = [withBall](const Layout& l) { return withBall ? l : Mirrored(l); };
  c.states.push_back({"Corner", own(CornerLayout(withBall))});
  c.states.push_back({"Penalty", own(PenaltyLayout(withBall))});
  c.states.push_back({"PenaltyF", own(ShootoutLayout(withBall))});
  return c;
}

bool IsZoneState(const std::string& name) { return name != "0" && std::isdigit(static_cast<unsigned char>(name[0])); }

// One side's layout on its own.
bool CheckState(const Formation& f, const State& st, bool withBall) {
  bool ok = true;
  const std::string where = f.diagram.name + (withBall ? " with" : " without") + " the ball, state " + st.name;
  const Layout& l = st.layout;
  for (int i = 0; i < 11; ++i)
    if (std::fabs(l[i].x) > kGoalLineX - 0.2 || std::fabs(l[i].z) > kTouchlineZ - 1.0)
      ok = Fail(where + ": spot " + std::to_string(i) + " is off the pitch");
  for (int i = 0; i < 11; ++i)
    for (int j = i + 1; j < 11; ++j)
      if (Distance(l[i], l[j]) < kMinApart)
        ok = Fail(where + ": spots " + std::to_string(i) + " and " + std::to_string(j) + " are too close");
  const bool penalty = st.name == "Penalty" || st.name == "PenaltyF";
  const Spot keeper = penalty ? kKeeperPenaltySpot : kKeeperSpot;
  if (l[10].x != keeper.x || l[10].z != keeper.z) ok = Fail(where + ": the keeper is off his spot");
  // A left back stays on the left: within each line, a player drawn further
  // left on the lineup screen never stands further right.
  const int lines[3][2] = {{0, 1}, {2, 5}, {6, 9}};
  for (const auto& line : lines)
    for (int i = line[0]; i <= line[1]; ++i)
      for (int j = line[0]; j <= line[1]; ++j)
        if (f.shape.side[i] < f.shape.side[j] - 0.1 && l[i].z < l[j].z)
          ok = Fail(where + ": spot " + std::to_string(i) + " crosses to the right of spot " + std::to_string(j));
  if (st.name == "0") {
    for (int i = 0; i < 11; ++i) {
      const double fromCentre = std::hypot(l[i].x, l[i].z);
      if (withBall && i > 0 && fromCentre < 1.0) ok = Fail(where + ": spot " + std::to_string(i) + " crowds the kicker");
      if (!withBall && (fromCentre < 2.9 || l[i].x > -0.3))
        ok = Fail(where + ": spot " + std::to_string(i) + " is in the centre circle or the other half");
      if (withBall && l[i].x > 0) ok = Fail(where + ": spot " + std::to_string(i) + " is in the other half");
    }
    if (withBall && (l[0].x != -0.12 || l[0].z != 0.0)) ok = Fail(where + ": the kicker is not at the ball");
  }
  if (st.name == "Corner" && withBall)
    for (int i = 0; i < 2; ++i)
      if (l[i].x < 14.0 || l[i].x > 15.5 || std::fabs(l[i].z) < 2.0 || std::fabs(l[i].z) > 3.0)
        ok = Fail(where + ": attacker " + std::to_string(i) + " is not where the corner comes down");
  return ok;
}

// The two sides together on the pitch: the side without the ball is turned to
// the other end.
bool CheckOpponents(const Formation& a, const State& sa, const Formation& b, const State& sb) {
  const Layout other = Mirrored(sb.layout);
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j)
      if (Distance(sa.layout[i], other[j]) < kMinApartOpponents)
        return Fail(a.diagram.name + " with the ball (state " + sa.name + ", spot " + std::to_string(i) + ") meets " +
                    b.diagram.name + " without it (state " + sb.name + ", spot " + std::to_string(j) + ")");
  return true;
}

bool Check(const std::vector<Formation>& all) {
  bool ok = true;
  for (const Formation& f : all) {
    for (const State& s : f.with.states) ok = CheckState(f, s, true) && ok;
    for (const State& s : f.without.states) ok = CheckState(f, s, false) && ok;
  }
  // Any zone layout may meet any other at a restart (throw-ins, goal kicks
  // and free kicks pick shifted zones); the dedicated states meet their
  // namesakes.
  for (const Formation& a : all)
    for (const Formation& b : all)
      for (const State& sa : a.with.states)
        for (const State& sb : b.without.states)
          if (IsZoneState(sa.name) ? IsZoneState(sb.name) : sa.name == sb.name)
            ok = CheckOpponents(a, sa, b, sb) && ok;
  return ok;
}

bool ReadDiagrams(const std::filesystem::path& file, std::vector<Formation>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("cannot read " + file.string());
  try {
    const Json j = Json::parse(in);
    const double halfWidth = j.at("placesSize").at(0).get<double>() / 2;
    for (const Json& f : j.at("formations")) {
      Formation m;
      m.diagram.name = f.at("name").get<std::string>();
      m.diagram.slug = std::filesystem::path(f.at("picture").get<std::string>()).stem().string();
      m.diagram.halfWidth = halfWidth;
      const Json& places = f.at("places");
      if (places.size() != 11) return Fail(m.diagram.name + " does not have eleven places");
      for (int i = 0; i < 11; ++i) m.diagram.places[i] = {places.at(i).at(0).get<double>(), places.at(i).at(1).get<double>()};
      out.push_back(std::move(m));
    }
  } catch (const std::exception& e) {
    return Fail(file.string() + ": " + e.what());
  }
  if (out.empty()) return Fail(file.string() + " lists no formation");
  return true;
}

bool WriteJson(const std::filesystem::path& path, const Json& j) {
  std::ofstream out(path, std::ios::binary);
  out << j.dump(2) << "\n";
  if (!out) return Fail("cannot write " + path.string());
  return true;
}

bool WriteController(const std::filesystem::path& dir, const std::string& stem, const Controller& c) {
  Json clips = Json::array(), states = Json::array();
  for (const State& s : c.states) {
    Json tracks = Json::array();
    for (int i = 0; i < 11; ++i)
      tracks.push_back({{"path", std::to_string(i)},
                        {"position", {{{"t", 0}, {"v", {Round2(s.layout[i].x), 0, Round2(s.layout[i].z)}}}}}});
    clips.push_back({{"name", s.name}, {"length", kClipLength}, {"tracks", tracks}});
    states.push_back({{"name", s.name}, {"clip", s.name}});
  }
  Json controller;
  controller["clipFiles"] = {stem + ".clips.json"};
  // Shown when a controller is assigned and no zone matches: the side's
  // home shape.
  controller["entry"] = "0";
  controller["states"] = states;
  return WriteJson(dir / (stem + ".clips.json"), Json{{"clips", clips}}) && WriteJson(dir / (stem + ".json"), controller);
}

int Run(const std::filesystem::path& data) {
  std::vector<Formation> all;
  if (!ReadDiagrams(data / "formations.json", all)) return 1;
  for (Formation& f : all) {
    f.shape = ShapeOf(f.diagram);
    f.with = Build(f.shape, true);
    f.without = Build(f.shape, false);
  }
  if (!Check(all)) return 1;

  const std::filesystem::path dir = data / kFolder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  Json index = Json::array();
  for (const Formation& f : all) {
    const std::string with = f.diagram.slug + "_with", without = f.diagram.slug + "_without";
    ok = WriteController(dir, with, f.with) && ok;
    ok = WriteController(dir, without, f.without) && ok;
    index.push_back({{"name", f.diagram.name},
                     {"withBall", std::string(kFolder) + "/" + with + ".json"},
                     {"withoutBall", std::string(kFolder) + "/" + without + ".json"}});
  }
  ok = WriteJson(data / "match_formations.json", Json{{"formations", index}}) && ok;
  if (ok) std::printf("gen_match_formations: %zu formations written to %s\n", all.size(), data.string().c_str());
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace genmatchformations

int main(int argc, char** argv) { return genmatchformations::Run(argc > 1 ? argv[1] : FOOTBALL_DATA_DIR); }
