// The minimap in the top right corner, left of the pause button: a 144 × 96
// radar showing |x| ≤ 18 and |z| ≤ 12 of the pitch at 4 minimap units a
// pitch unit, +z up, with the pitch's outline, halfway line and goals, a
// dot for each player (coloured by the minimap at the start) and the ball's
// white dot on top. Hidden until the match runs.

#include <string>

#include "engine/ui/Image.h"
#include "matchflow/Minimap.h"
#include "scenes/MatchSceneParts.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using MV = MatchValue;

constexpr float kScale = 4.0f;  // minimap units per pitch unit
constexpr eng::Vector2 kPanel{144, 96};
constexpr Color kBack{0.03f, 0.05f, 0.09f, 0.72f};
constexpr Color kGrass{0.13f, 0.42f, 0.20f, 0.85f};
constexpr Color kLine{1, 1, 1, 0.75f};
constexpr float kLineWidth = 1.0f;
constexpr float kPlayerDot = 7, kBallDot = 6;

void Line(GameObject* pitch, eng::Vector2 at, eng::Vector2 size) {
  MakePanel(pitch, UiRect::At({0.5f, 0.5f}, at, size), kLine, "Line")->raycastTarget = false;
}

GameObject* DotGroup(GameObject* panel, const char* name, const eng::SpritePtr& dot, float size) {
  GameObject* group = MakeNode(panel, UiRect::At({0.5f, 0.5f}, {0, 0}, {0, 0}), name)->gameObject();
  for (int i = 0; i < 11; ++i)
    MakeImage(group, UiRect::At({0.5f, 0.5f}, {0, 0}, {size, size}), dot, Color::white(), "Dot" + std::to_string(i))
        ->raycastTarget = false;
  return group;
}

}  // namespace

void BuildMinimap(MatchBuild& b) {
  eng::Scene& s = b.scene;
  GameObject* root = MakeCanvas(s, "MinimapUi", 8)->gameObject();
  auto* map = root->AddComponent<Minimap>();
  map->scalee = kScale;
  GameObject* frame = MakeNode(root, UiRect::Fill(), "Frame")->gameObject();
  GameObject* panel = MakePanel(frame, UiRect::At({1, 1}, {-100, -16}, kPanel), kBack, "Minimap")->gameObject();

  // The pitch, from the authored touchlines and goal lines.
  const float halfX = b[MV::GoalLineX] * kScale, halfZ = b[MV::TouchlineZ] * kScale;
  GameObject* pitch = MakePanel(panel, UiRect::At({0.5f, 0.5f}, {0, 0}, {2 * halfX, 2 * halfZ}), kGrass, "Pitch")->gameObject();
  Line(pitch, {0, halfZ}, {2 * halfX, kLineWidth});
  Line(pitch, {0, -halfZ}, {2 * halfX, kLineWidth});
  Line(pitch, {-halfX, 0}, {kLineWidth, 2 * halfZ});
  Line(pitch, {halfX, 0}, {kLineWidth, 2 * halfZ});
  Line(pitch, {0, 0}, {kLineWidth, 2 * halfZ});
  const float goal = b[MV::PostCentreZ] * 2 * kScale;
  Line(pitch, {-halfX - 1.5f, 0}, {3, goal});
  Line(pitch, {halfX + 1.5f, 0}, {3, goal});

  // A dark rim, so a white kit and the ball stand out on the grass.
  const eng::SpritePtr dot = MakeRoundSprite("minimapDot", 16, {.rimWidth = 2.5f, .rimShade = 0.15f});
  map->t1 = DotGroup(panel, "SideA", dot, kPlayerDot);
  map->t2 = DotGroup(panel, "SideB", dot, kPlayerDot);
  // The minimap places every dot by its local position, which a UI object
  // measures from its parent's pivot: the panel's is its top-right corner
  // (it hangs from the screen's), so the ball's dot, like the players',
  // hangs from a node at the pitch's centre.
  GameObject* ballLayer = MakeNode(panel, UiRect::At({0.5f, 0.5f}, {0, 0}, {0, 0}), "BallLayer")->gameObject();
  GameObject* ball =
      MakeImage(ballLayer, UiRect::At({0.5f, 0.5f}, {0, 0}, {kBallDot, kBallDot}), dot, Color::white(), "Ball")
          ->gameObject();
  map->Bmini = ball;
  map->Plmini = panel;
  panel->SetActive(false);
}

}  // namespace scenes
