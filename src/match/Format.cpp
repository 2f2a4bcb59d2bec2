#include "match/Format.h"

#include <array>
#include <cmath>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"

namespace {

// State names, built once: the layout is re-chosen every frame for each side.
const std::array<std::string, 25> kStateNames = [] {
  std::array<std::string, 25> names;
  for (int i = 0; i < 25; ++i) names[i] = std::to_string(i);
  return names;
}();

// Markers under a side turned by 180° come out of the rotation a few
// millionths off their authored values; this keeps a point exactly on a
// window's edge inside it, as the bounds-included rule wants.
constexpr float kEdgeSlack = 1e-4f;

// Goal kicks reuse the zone beside the side's own goal (row 2, column 0)
// with the ball and the one beside the attacked goal (row 1, column 5)
// without it.
constexpr int kGoalKickZoneWithBall = PitchFrame::Zone(2, 0);
constexpr int kGoalKickZoneWithoutBall = PitchFrame::Zone(1, 5);

// The defensive line behind the wall steps half a unit across, towards +z
// when the kick is taken beyond z = 1 and towards −z below it.
constexpr float kLineShift = 0.5f;
constexpr float kLineShiftThresholdZ = 1.0f;

}  // namespace

void Format::Awake() {
  if (eng::GameObject* ball = scene().FindWithTag(MatchTags::kBall)) Bong = ball;
  if (MatchMa* m = scene().FindObjectOfType<MatchMa>()) match = m;
  window_ = 0.5f * MatchValues::Of(engine())[MatchValue::ZoneSpacing];
}

// --- controller and state ---------------------------------------------------

eng::Animator* Format::Assign(bool withBall) {
  eng::Animator* animator = animator_.Of(Forma.get());
  if (!animator) return nullptr;
  int f = Forrm;
  if (f < 0 || 2 * static_cast<std::size_t>(f) + 1 >= formationn.size()) {
    if (warnedForrm_ != f) {
      warnedForrm_ = f;
      eng::Log::Warning("match: formation " + std::to_string(f) + " has no layouts (" +
                        std::to_string(formationn.size() / 2) + " formations); formation 0 is used");
    }
    f = 0;
  }
  const std::size_t index = 2 * static_cast<std::size_t>(f) + (withBall ? 0 : 1);
  if (index < formationn.size()) animator->SetController(formationn[index]);
  return animator;
}

void Format::Play(const char* state) {
  if (eng::Animator* animator = animator_.Of(Forma.get())) animator->Play(state);
}

void Format::PlayZone(int zone) {
  if (zone >= 0 && zone + 1 < static_cast<int>(kStateNames.size())) Play(kStateNames[zone + 1].c_str());
}

// --- zones ------------------------------------------------------------------

int Format::Search(int first, int last, float x, float z, bool withZ) const {
  const float reach = window_ + kEdgeSlack;
  for (int k = first; k <= last && k < static_cast<int>(Khu.size()); ++k) {
    const eng::GameObject* marker = Khu[k].get();
    if (!marker) continue;
    const eng::Vector3 m = marker->transform()->position();
    if (std::fabs(x - m.x) <= reach && (!withZ || std::fabs(z - m.z) <= reach)) return k;
  }
  return -1;
}

int Format::ZoneOf(eng::Vector3 point) const {
  return Search(0, static_cast<int>(Khu.size()) - 1, point.x, point.z, true);
}

// --- operations ---------------------------------------------------------------

void Format::KickOFFCoBall() {
  Assign(true);
  Play(kStateNames[0].c_str());
}

void Format::KickOFFKoBall() {
  Assign(false);
  Play(kStateNames[0].c_str());
}

void Format::SetAttack() {
  Assign(true);
  if (Bong) PlayZone(ZoneOf(Bong->transform()->position()));
}

void Format::SetDefend() {
  Assign(false);
  if (Bong) PlayZone(ZoneOf(Bong->transform()->position()));
}

namespace {

// The touchline row on the ball's side: row 0 runs along the left touchline
// of the side, which is at z > 0 for a side attacking +x. A ball exactly on
// the long axis counts as z ≤ 0.
bool BallOnRowZero(bool benTrai, float ballZ) { return (ballZ > 0.0f) == benTrai; }

}  // namespace

void Format::SetThrowAttack(float xB) { ThrowIn(true, xB); }

void Format::SetThrowDefend(float xB) { ThrowIn(false, xB); }

void Format::ThrowIn(bool withBall, float xB) {
  Assign(withBall);
  const ATeam* side = Teame ? Teame->GetComponent<ATeam>() : nullptr;
  if (!side || !Bong) return;
  // Only the touchline row on the ball's side, and only along x.
  const int n = static_cast<int>(Khu.size());
  const bool rowZero = BallOnRowZero(side->BenTrai, Bong->transform()->position().z);
  PlayZone(rowZero ? Search(0, n / 4 - 1, xB, 0, false) : Search(18, n - 1, xB, 0, false));
}

void Format::SetFreeKickAttack(eng::Vector3 BB) {
  Assign(true);
  const int k = ZoneOf(BB);
  if (k < 0) return;
  // The taking side plays as if the ball were already further up its row:
  // two columns from the back third, one from the next two, its own zone
  // from the last column.
  const int column = PitchFrame::ZoneColumn(k);
  const int ahead = column <= 2 ? 2 : column <= 4 ? 1 : 0;
  PlayZone(k + ahead);
}

void Format::SetFreeKickDefend(eng::Vector3 BB, eng::Vector3 Goall) {
  Assign(false);
  const int k = ZoneOf(BB);
  if (k < 0) return;
  if (PitchFrame::ZoneColumn(k) >= 2) {
    // Two columns nearer the own goal than the ball, same row.
    PlayZone(k - 2);
    return;
  }
  PlaceWall(BB, Goall);
}

void Format::PlaceWall(eng::Vector3 BB, eng::Vector3 Goall) {
  if (!LineFree) return;
  if (eng::GameObject* wall = LineFree->child(0)) {
    wall->transform()->SetPosition(BB - (BB - Goall) / 3.0f);
    wall->transform()->LookAt(BB);
  }
  if (eng::GameObject* line = LineFree->child(1)) {
    eng::Vector3 p = line->transform()->localPosition();
    p.z = BB.z > kLineShiftThresholdZ ? kLineShift : BB.z < kLineShiftThresholdZ ? -kLineShift : 0.0f;
    line->transform()->SetLocalPosition(p);
  }
}

int Format::FreeKickDefend(eng::Vector3 BB) {
  Assign(false);
  return ZoneOf(BB);
}

void Format::SetCorner() { Play("Corner"); }

void Format::SetPen() { Play(match && match->SutLuanLuu ? "PenaltyF" : "Penalty"); }

void Format::GoalKA() {
  Assign(true);
  PlayZone(kGoalKickZoneWithBall);
}

void Format::GoalKD() {
  Assign(false);
  PlayZone(kGoalKickZoneWithoutBall);
}
