// The match's markers (centre spot, touchlines, officials' spots, the
// training keeper's home, corner flags, goal-kick spots) and the rule
// volumes: the out-of-play template the match clones two seconds after the
// start (the touchline volume and one goal-line volume per end, with that
// end's corner flags and goal-kick spot), and the goal volumes, which stay
// for the whole match. The volumes are triggers on the world layer.

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "match/MatchMa.h"
#include "match/checkCorner.h"
#include "match/checkGoal.h"
#include "match/checkThrow.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;
using eng::Vector3;

// A trigger box between two corners, on `holder`.
void Box(eng::GameObject* holder, Vector3 lo, Vector3 hi) {
  auto* c = holder->AddComponent<eng::BoxCollider>();
  c->isTrigger = true;
  c->center = (lo + hi) * 0.5f;
  c->size = hi - lo;
}

}  // namespace

void BuildMarkersAndVolumes(MatchBuild& b) {
  eng::Scene& s = b.scene;
  MatchMa& m = *b.match;
  eng::GameObject* markers = s.CreateGameObject("Markers");
  const float gx = b[MV::GoalLineX], tz = b[MV::TouchlineZ];
  m.cen = Marker(s, markers, "cen", b.Vec(MV::CentreSpot));
  m.zt = Marker(s, markers, "zt", {0, 0, tz});
  m.zd = Marker(s, markers, "zd", {0, 0, -tz});
  m.tt = Marker(s, markers, "tt", b.Vec(MV::RefereeSpot));
  m.ttL = Marker(s, markers, "ttL", b.Vec(MV::LinesmanLeftSpot));
  m.ttR = Marker(s, markers, "ttR", b.Vec(MV::LinesmanRightSpot));
  m.gp = Marker(s, markers, "gp", b.Vec(MV::TrainingKeeperSpot));
  auto flagPole = Plain("FlagPole", {0.95f, 0.95f, 0.95f, 1});
  auto flag = Plain("Flag", {0.95f, 0.55f, 0.10f, 1});
  struct EndMarkers {
    eng::GameObject* coT;
    eng::GameObject* coD;
    eng::GameObject* gkk;
  };
  EndMarkers ends[2] = {};  // 0 the −x end, 1 the +x end
  for (float end : {-1.0f, 1.0f}) {
    EndMarkers& e = ends[end > 0 ? 1 : 0];
    const Vector3 kick = b.Vec(MV::GoalKickSpot);
    e.gkk = Marker(s, markers, "gkk", end > 0 ? kick : PitchFrame::OtherEnd(kick));
    for (float side : {1.0f, -1.0f}) {
      eng::GameObject* corner = Marker(s, markers, side > 0 ? "coT" : "coD", {end * gx, 0, side * tz});
      (side > 0 ? e.coT : e.coD) = corner;
      Visual(s, corner, "Pole", {0, 0.2f, 0}, eng::MeshFactory::Cylinder(0.008f, 0.4f, 6), flagPole);
      Visual(s, corner, "Flag", {0, 0.36f, 0.04f}, eng::MeshFactory::Box({0.004f, 0.06f, 0.08f}), flag);
    }
  }

  // Inner faces lie a margin (two ball radii) beyond the lines, so a volume
  // is entered once the whole ball is over; together the volumes cover the
  // ball's clamp beyond the lines and leave the goal inside to the goal volume.
  const float margin = b[MV::VolumeMargin], outX = b[MV::VolumeOuterX], outZ = b[MV::VolumeOuterZ];
  const float top = b[MV::VolumeTop], bottom = b[MV::VolumeBottom];
  const float mouthZ = b[MV::PostCentreZ] - b[MV::PostRadius];
  const float barUnder = b[MV::BarHeight] - b[MV::PostRadius];
  const float netOuterZ = b[MV::NetSideZ] + b[MV::NetThickness];
  eng::GameObject* outOfPlay = s.CreateGameObject("checkKik");
  outOfPlay->SetActive(false);  // a template: its volumes wake in the clone
  outOfPlay->layer = MatchLayers::kWorld;
  eng::GameObject* touch = s.CreateGameObject("checkThrow", outOfPlay);
  touch->AddComponent<checkThrow>();
  for (float side : {-1.0f, 1.0f}) {
    const float z0 = side * (tz + margin), z1 = side * outZ;
    Box(touch, {-gx, bottom, std::min(z0, z1)}, {gx, top, std::max(z0, z1)});
  }
  for (float end : {-1.0f, 1.0f}) {
    eng::GameObject* goalLine = s.CreateGameObject("checkCorner", outOfPlay);
    auto* rules = goalLine->AddComponent<checkCorner>();
    const EndMarkers& e = ends[end > 0 ? 1 : 0];
    rules->coT = e.coT;
    rules->coD = e.coD;
    rules->gkk = e.gkk;
    rules->BenT = end < 0;
    auto span = [end](float a, float c) { return std::pair{std::min(end * a, end * c), std::max(end * a, end * c)}; };
    const auto [wx0, wx1] = span(gx + margin, outX);
    for (float side : {-1.0f, 1.0f}) {
      const float z0 = side * netOuterZ, z1 = side * outZ;
      Box(goalLine, {wx0, bottom, std::min(z0, z1)}, {wx1, top, std::max(z0, z1)});
    }
    Box(goalLine, {wx0, barUnder + margin, -netOuterZ}, {wx1, top, netOuterZ});
    const auto [bx0, bx1] = span(b[MV::VolumeBehindNetX], outX);
    Box(goalLine, {bx0, bottom, -netOuterZ}, {bx1, barUnder + margin, netOuterZ});

    eng::GameObject* goal = s.CreateGameObject("checkGoal", markers);
    const auto [gx0, gx1] = span(gx + margin, b[MV::NetBackX]);
    Box(goal, {gx0, 0, -mouthZ}, {gx1, barUnder, mouthZ});
    goal->AddComponent<checkGoal>()->BenT = end < 0;
  }
  m.checkKik = outOfPlay;
}

}  // namespace scenes
