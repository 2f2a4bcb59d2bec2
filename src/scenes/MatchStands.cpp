// The stands template the match clones (visual only), and the advertising
// boards (MatchBoards.cpp).

#include <cmath>
#include <random>

#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/StaticBatch.h"
#include "match/MatchMa.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;
using eng::Vector3;

// The crowd: a few shirt colours, and the concrete they sit on.
constexpr eng::Color kCrowd[] = {{0.78f, 0.18f, 0.16f, 1}, {0.15f, 0.25f, 0.62f, 1}, {0.88f, 0.86f, 0.80f, 1},
                                 {0.20f, 0.20f, 0.22f, 1}, {0.85f, 0.70f, 0.20f, 1}};
constexpr eng::Color kConcrete{0.45f, 0.45f, 0.47f, 1};
constexpr float kRowDepth = 0.6f;   // one step of the stand
constexpr float kSeatPitch = 0.35f; // one spectator's width

// One stand: rows rising at the rake from the base height, `length` long,
// its front at `front` (distance from the centre line), on the side `dir`
// points to.
void Stand(MatchBuild& b, eng::GameObject* parent, Vector3 dir, float front, float length, std::mt19937& crowdDraw,
           const eng::MaterialPtr& concrete, const std::vector<eng::MaterialPtr>& crowd) {
  eng::Scene& s = b.scene;
  const float rake = std::tan(b[MV::StandRakeDegrees] * eng::Mathf::Deg2Rad);
  const int rows = std::max(1, static_cast<int>(b[MV::StandDepth] / kRowDepth));
  const Vector3 across{dir.z, 0, -dir.x};  // along the stand
  const int seats = static_cast<int>(length / kSeatPitch);
  std::uniform_int_distribution<size_t> colour(0, crowd.size() - 1);
  std::uniform_int_distribution<int> empty(0, 9);
  for (int r = 0; r < rows; ++r) {
    const float out = front + kRowDepth * (static_cast<float>(r) + 0.5f);
    const float top = b[MV::StandBaseHeight] + rake * kRowDepth * static_cast<float>(r + 1);
    const Vector3 centre = dir * out + Vector3{0, top / 2, 0};
    const Vector3 size = std::fabs(dir.x) > 0.5f ? Vector3{kRowDepth, top, length} : Vector3{length, top, kRowDepth};
    Visual(s, parent, "Step", centre, eng::MeshFactory::Box(size), concrete);
    for (int i = 0; i < seats; ++i) {
      if (empty(crowdDraw) == 0) continue;  // an empty seat now and then
      const float along = -length / 2 + kSeatPitch * (static_cast<float>(i) + 0.5f);
      const Vector3 at = dir * out + across * along + Vector3{0, top + 0.16f, 0};
      Visual(s, parent, "Fan", at, eng::MeshFactory::Box({0.22f, 0.32f, 0.22f}), crowd[colour(crowdDraw)]);
    }
  }
}

}  // namespace

void BuildStandsAndBoards(MatchBuild& b) {
  eng::Scene& s = b.scene;
  BuildBoards(b);

  // The stands: a template the match clones where it stands. The crowd's
  // colours come from a generator of their own, so the match's draws stay
  // the same with or without stands.
  // Thousands of steps and fans are merged into a few meshes; only the
  // merged meshes go into the template, so a clone copies a handful of
  // objects, not the sources.
  eng::GameObject* parts = s.CreateGameObject("StandParts");
  std::mt19937 crowdDraw(20240611u);
  auto concrete = Plain("Concrete", kConcrete);
  std::vector<eng::MaterialPtr> crowd;
  for (const eng::Color& c : kCrowd) crowd.push_back(Plain("Crowd", c));
  const float sz = b[MV::StandSideZ], ex = b[MV::StandEndX];
  for (float side : {-1.0f, 1.0f}) {
    Stand(b, parts, {0, 0, side}, sz, 2 * ex, crowdDraw, concrete, crowd);
    Stand(b, parts, {side, 0, 0}, ex, 2 * sz, crowdDraw, concrete, crowd);
  }
  eng::StaticBatch::Combine(parts);
  eng::GameObject* stands = s.CreateGameObject("Stands");
  for (eng::GameObject* c : std::vector<eng::GameObject*>(parts->children()))
    if (c->name.rfind("Combined", 0) == 0) c->SetParent(stands);
  s.Destroy(parts);
  stands->SetActive(false);
  b.match->KD = stands;
}

}  // namespace scenes
