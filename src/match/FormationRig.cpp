/*
 * Builds a side's formation rig as scene objects and wires it to the match components.
 * MatchFormationFiles::Load turns the JSON list into controller file names. BuildFormationRig then
 * creates the spots, zone markers and free-kick anchors under endChild and gives them to a new
 * Format on holder. Controllers go in as pairs, so the order of the JSON list fixes each
 * formation's index.
 */
#include "match/FormationRig.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/Format.h"

namespace {

constexpr int kSpots = 11;     // ten outfield players and the keeper
constexpr int kWallSlots = 3;  // the wall stands three men wide
constexpr int kLineSlots = 7;  // the seven other outfield players

eng::GameObject* Child(eng::GameObject& parent, const std::string& name, eng::Vector3 local = {}) {
  eng::GameObject* g = parent.scene().CreateGameObject(name, &parent);
  g->transform()->SetLocalPosition(local);
  return g;
}

}  // namespace

std::string MatchFormationFiles::DefaultPath() { return std::string(FOOTBALL_DATA_DIR) + "/match_formations.json"; }

MatchFormationFiles MatchFormationFiles::Load(const std::string& path) {
  MatchFormationFiles files;
  std::ifstream in(path);
  // An unreadable file gives an empty list; the rig is still built, with nothing added to
  // formationn.
  if (!in) {
    eng::Log::Error("match formations: cannot read " + path + "; the sides have no layouts");
    return files;
  }
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    // at() and get() throw on a missing key or a wrong type before push_back runs, so a faulty
    // entry is never added in part.
    for (const auto& f : j.at("formations"))
      files.formations.push_back({f.at("name").get<std::string>(), f.at("withBall").get<std::string>(),
                                  f.at("withoutBall").get<std::string>()});
  } catch (const std::exception& e) {
    eng::Log::Error("match formations: " + path + ": " + e.what() + "; formations after the fault are left out");
  }
  return files;
}

FormationRig BuildFormationRig(eng::GameObject& holder, eng::GameObject& endChild, eng::GameObject* side,
                               const MatchFormationFiles& files) {
  eng::Engine& engine = holder.scene().engine();
  const MatchValues& values = MatchValues::Of(engine);
  const PitchFrame pitch(values);
  FormationRig rig;

  rig.forma = Child(endChild, "Forma");
  for (int i = 0; i < kSpots; ++i) Child(*rig.forma, std::to_string(i));
  rig.forma->AddComponent<eng::Animator>();

  rig.zones = Child(endChild, "Zones");
  std::vector<eng::Ref<eng::GameObject>> khu;
  for (int k = 0; k < PitchFrame::kZones; ++k) khu.emplace_back(Child(*rig.zones, std::to_string(k), pitch.ZoneMarkerLocal(k)));

  rig.lineFree = Child(endChild, "LineFree");
  eng::GameObject* wall = Child(*rig.lineFree, "Wall");
  const float wallSpacing = values[MatchValue::WallSlotSpacing];
  // Integer halving centres the slots: (3 - 1) / 2 = 1, so they stand at -1, 0 and 1 spacings. An
  // even count would sit off centre, four slots giving -1 to 2.
  for (int i = 0; i < kWallSlots; ++i)
    Child(*wall, std::to_string(i), {(i - (kWallSlots - 1) / 2) * wallSpacing, 0, 0});
  eng::GameObject* line = Child(*rig.lineFree, "Line", {values[MatchValue::DefenceLineX], 0, 0});
  const float lineSpacing = values[MatchValue::DefenceLineSpacing];
  for (int i = 0; i < kLineSlots; ++i)
    Child(*line, std::to_string(i), {0, 0, (i - (kLineSlots - 1) / 2) * lineSpacing});

  eng::AnimationLibrary& library = eng::AnimationLibrary::Of(engine);
  rig.format = holder.AddComponent<Format>();
  rig.format->Forma = rig.forma;
  rig.format->Teame = side;
  rig.format->LineFree = rig.lineFree;
  rig.format->Khu = std::move(khu);
  for (const MatchFormationFiles::Entry& f : files.formations) {
    // Formation n, counted from 0, takes indices 2n and 2n + 1: the third has its with-ball
    // controller at 4 and the other at 5.
    rig.format->formationn.push_back(library.Controller(f.withBall));
    rig.format->formationn.push_back(library.Controller(f.withoutBall));
  }
  // A null side skips the lookup, and Format keeps a null Teame.
  if (ATeam* team = side ? side->GetComponent<ATeam>() : nullptr) {
    team->Formatt = &holder;
    team->LineFree = rig.lineFree;
  }
  return rig;
}
