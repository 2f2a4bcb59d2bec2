// The pitch with its lines, the two goals (posts and bar, the static net
// boxes that stop the ball, the cloth net the ball pushes) and the ball
// template.

#include <cmath>
#include <vector>

#include "match/Bongg.h"
#include "match/LuoiBall.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "match/MatchMa.h"
#include "matchflow/Recorder.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;
using eng::Vector3;

constexpr eng::Color kGrassLight{0.27f, 0.55f, 0.22f, 1};
constexpr eng::Color kGrassDark{0.23f, 0.49f, 0.19f, 1};
constexpr eng::Color kVerge{0.20f, 0.42f, 0.17f, 1};
constexpr eng::Color kLine{0.95f, 0.95f, 0.92f, 1};
// Stripes across the pitch, as mowing leaves them.
constexpr int kStripes = 12;
// Segments of a full circle of the markings.
constexpr int kCircleSegments = 48;
// The painted lines sit a hair above the grass so the two never fight.
constexpr float kLineLift = 0.003f;

// A flat strip of line from a to b (ground points), `width` wide.
void Strip(eng::Scene& s, eng::GameObject* parent, Vector3 a, Vector3 b, float width, const eng::MaterialPtr& m) {
  const Vector3 d = b - a;
  const float length = d.magnitude();
  if (length < 1e-5f) return;
  eng::GameObject* go = Visual(s, parent, "Line", (a + b) * 0.5f + Vector3{0, kLineLift, 0},
                               eng::MeshFactory::Plane(width, length), m);
  go->transform()->SetRotation(eng::Quaternion::LookRotation({d.x, 0, d.z}));
}

// An arc of a circle on the ground from angle a0 to a1 (degrees, 0 along +x,
// turning towards +z).
void Arc(eng::Scene& s, eng::GameObject* parent, Vector3 centre, float radius, float a0, float a1, float width,
         const eng::MaterialPtr& m) {
  const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) / 360.0f * kCircleSegments)));
  auto at = [&](float deg) {
    const float r = deg * eng::Mathf::Deg2Rad;
    return centre + Vector3{std::cos(r) * radius, 0, std::sin(r) * radius};
  };
  for (int i = 0; i < n; ++i) {
    const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
    const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(n);
    Strip(s, parent, at(t0), at(t1), width, m);
  }
}

void Rectangle(eng::Scene& s, eng::GameObject* parent, float x0, float x1, float z0, float z1, float w,
               const eng::MaterialPtr& m) {
  Strip(s, parent, {x0, 0, z0}, {x1, 0, z0}, w, m);
  Strip(s, parent, {x1, 0, z0}, {x1, 0, z1}, w, m);
  Strip(s, parent, {x1, 0, z1}, {x0, 0, z1}, w, m);
  Strip(s, parent, {x0, 0, z1}, {x0, 0, z0}, w, m);
}

void Markings(MatchBuild& b, eng::GameObject* parent) {
  eng::Scene& s = b.scene;
  const float gx = b[MV::GoalLineX], tz = b[MV::TouchlineZ], w = b[MV::LineWidth];
  auto line = Plain("PitchLine", kLine, "Unlit");
  Rectangle(s, parent, -gx, gx, -tz, tz, w, line);
  Strip(s, parent, {0, 0, -tz}, {0, 0, tz}, w, line);
  Arc(s, parent, {}, b[MV::CentreCircleRadius], 0, 360, w, line);
  Arc(s, parent, {}, 2.5f * w, 0, 360, 2 * w, line);  // centre spot
  for (float end : {-1.0f, 1.0f}) {
    const float area = b[MV::PenaltyAreaX], goalArea = b[MV::GoalAreaX];
    Rectangle(s, parent, end * area, end * gx, -b[MV::PenaltyAreaHalfWidth], b[MV::PenaltyAreaHalfWidth], w, line);
    Rectangle(s, parent, end * goalArea, end * gx, -b[MV::GoalAreaHalfWidth], b[MV::GoalAreaHalfWidth], w, line);
    const Vector3 spot{end * b[MV::PenaltySpotX], 0, 0};
    Arc(s, parent, spot, 2.5f * w, 0, 360, 2 * w, line);
    // The arc outside the area: the part of the circle round the spot beyond its line.
    const float r = b[MV::PenaltyArcRadius];
    const float dx = std::fabs(b[MV::PenaltySpotX] - area);
    if (r > dx) {
      const float half = std::acos(dx / r) * eng::Mathf::Rad2Deg;
      const float facing = end > 0 ? 180.0f : 0.0f;
      Arc(s, parent, spot, r, facing - half, facing + half, w, line);
    }
    for (float side : {-1.0f, 1.0f}) {
      const float start = end > 0 ? (side > 0 ? 180.0f : 90.0f) : (side > 0 ? 270.0f : 0.0f);
      Arc(s, parent, {end * gx, 0, side * tz}, b[MV::CornerArcRadius], start, start + 90, w, line);
    }
  }
}

// One goal at the end `end` (+1 or −1): frame, net boxes and cloth net.
void Goal(MatchBuild& b, eng::GameObject* parent, float end) {
  eng::Scene& s = b.scene;
  eng::GameObject* goal = s.CreateGameObject(end > 0 ? "GoalRight" : "GoalLeft", parent);
  const float r = b[MV::PostRadius], px = end * b[MV::PostCentreX], pz = b[MV::PostCentreZ];
  const float h = b[MV::PostHeight], bar = b[MV::BarHeight];
  const eng::PhysicsMaterial frame{b[MV::PostBounce], b[MV::PostFriction]};
  auto white = Plain("GoalFrame", {0.97f, 0.97f, 0.97f, 1});
  for (float side : {-1.0f, 1.0f}) {
    eng::GameObject* post = Visual(s, goal, "Post", {px, h / 2, side * pz}, eng::MeshFactory::Cylinder(r, h, 10), white);
    auto* c = post->AddComponent<eng::CapsuleCollider>();
    c->radius = r;
    c->height = h;
    c->material = frame;
  }
  const float span = 2 * pz + 2 * r;
  eng::GameObject* crossbar = Visual(s, goal, "Crossbar", {px, bar, 0}, eng::MeshFactory::Cylinder(r, span, 10), white);
  crossbar->transform()->SetLocalEulerAngles({90, 0, 0});
  auto* cb = crossbar->AddComponent<eng::CapsuleCollider>();
  cb->radius = r;
  cb->height = span;
  cb->material = frame;

  // The boxes that stop the ball: inner faces at the back, the sides and the
  // roof, so a ball inside stays where the goal clamp keeps it.
  const float t = b[MV::NetThickness], back = b[MV::NetBackX], side = b[MV::NetSideZ], roof = b[MV::NetRoofY];
  const float line = b[MV::GoalLineX];
  const eng::PhysicsMaterial net{b[MV::NetBounce], b[MV::NetFriction]};
  auto box = [&](const char* name, Vector3 centre, Vector3 size) {
    eng::GameObject* go = s.CreateGameObject(name, goal);
    go->transform()->SetPosition(centre);
    auto* c = go->AddComponent<eng::BoxCollider>();
    c->size = size;
    c->material = net;
  };
  const float depth = back - line;
  box("NetBack", {end * (back + t / 2), roof / 2, 0}, {t, roof, 2 * side + 2 * t});
  for (float sd : {-1.0f, 1.0f})
    box("NetSide", {end * (line + depth / 2), roof / 2, sd * (side + t / 2)}, {depth, roof, t});
  box("NetRoof", {end * (line + depth / 2), roof + t / 2, 0}, {depth, t, 2 * side + 2 * t});

  // What the eye sees of the net: a soft back panel the ball pushes, the
  // sides and roof drawn still.
  auto netLook = std::make_shared<eng::Material>("Unlit");
  netLook->name = "Net";
  netLook->transparent = true;
  netLook->SetColor({1, 1, 1, 0.35f});
  eng::GameObject* backNet = s.CreateGameObject("Net", goal);
  backNet->transform()->SetPosition({end * back, roof / 2, 0});
  backNet->transform()->SetRotation(eng::Quaternion::Euler(0, 0, end > 0 ? 90.0f : -90.0f));
  eng::MeshPtr grid = eng::MeshFactory::Plane(roof, 2 * side, 8);
  auto* nr = backNet->AddComponent<eng::MeshRenderer>();
  nr->mesh = grid;
  nr->sharedMaterials = {netLook};
  auto* cloth = backNet->AddComponent<eng::Cloth>();
  cloth->mesh = grid;
  for (std::uint32_t i = 0; i < grid->vertices.size(); ++i) {
    const Vector3 v = grid->vertices[i];
    if (std::fabs(std::fabs(v.x) - roof / 2) < 1e-4f || std::fabs(std::fabs(v.z) - side) < 1e-4f)
      cloth->pinned.push_back(i);
  }
  cloth->maxDeviation = 0.5f * depth;
  backNet->AddComponent<LuoiBall>();
  for (float sd : {-1.0f, 1.0f}) {
    eng::GameObject* sideNet = Visual(s, goal, "NetSideLook", {end * (line + depth / 2), roof / 2, sd * side},
                                      eng::MeshFactory::Plane(depth, roof), netLook);
    sideNet->transform()->SetRotation(eng::Quaternion::Euler(90, 0, 0));
  }
  Visual(s, goal, "NetRoofLook", {end * (line + depth / 2), roof, 0}, eng::MeshFactory::Plane(depth, 2 * side), netLook);
}

}  // namespace

void BuildPitchAndGoals(MatchBuild& b) {
  eng::Scene& s = b.scene;
  eng::GameObject* pitch = s.CreateGameObject("Pitch");
  // The ground stops everything; its surface gives the ball its bounce and
  // roll (the ball itself carries 1 and 1).
  eng::GameObject* ground = s.CreateGameObject("Ground", pitch);
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->layer = MatchLayers::kGround;
  auto* g = ground->AddComponent<eng::BoxCollider>();
  g->size = {200, 1, 200};
  g->material = {b[MV::GroundBounce], b[MV::GroundFriction]};

  const float gx = b[MV::GoalLineX], tz = b[MV::TouchlineZ];
  // Grass to the stands, then the mown stripes inside the lines.
  const float vergeX = b[MV::StandEndX], vergeZ = b[MV::StandSideZ];
  Visual(s, pitch, "Verge", {0, -0.002f, 0}, eng::MeshFactory::Plane(2 * vergeX, 2 * vergeZ), Plain("Verge", kVerge));
  auto light = Plain("GrassLight", kGrassLight), dark = Plain("GrassDark", kGrassDark);
  const float stripe = 2 * gx / kStripes;
  for (int i = 0; i < kStripes; ++i)
    Visual(s, pitch, "Stripe", {-gx + stripe * (static_cast<float>(i) + 0.5f), 0, 0},
           eng::MeshFactory::Plane(stripe, 2 * tz + 1.0f), i % 2 ? dark : light);
  Markings(b, pitch);
  for (float end : {-1.0f, 1.0f}) Goal(b, pitch, end);
  // Lines, grass and frames in a few draws; the soft nets stay apart (their
  // vertices move) and so do the transparent ones.
  eng::GameObject* still = s.CreateGameObject("StillParts", pitch);
  for (eng::GameObject* c : std::vector<eng::GameObject*>(pitch->children()))
    if (c != still && !c->GetComponent<eng::BoxCollider>()) c->SetParent(still);
  for (eng::GameObject* goal : std::vector<eng::GameObject*>(still->children()))
    if (goal->name.rfind("Goal", 0) == 0)
      if (eng::GameObject* net = goal->FindChild("Net")) net->SetParent(pitch);
  eng::StaticBatch::Combine(still);
}

void BuildBall(MatchBuild& b) {
  eng::Scene& s = b.scene;
  eng::GameObject* ball = s.CreateGameObject("Ball");
  ball->tag = std::string(MatchTags::kBall);
  ball->layer = MatchLayers::kWorld;
  auto* rb = ball->AddComponent<eng::Rigidbody>();
  rb->mass = b[MV::BallMass];
  rb->drag = b[MV::BallDrag];
  rb->angularDrag = b[MV::BallAngularDrag];
  rb->continuousCollision = true;
  auto* sphere = ball->AddComponent<eng::SphereCollider>();
  sphere->radius = b[MV::BallRadius];
  sphere->material = {1.0f, 1.0f};
  ball->AddComponent<eng::ConstantForce>()->force = {0, b[MV::BallLift], 0};
  auto* kick = ball->AddComponent<eng::AudioSource>();
  if (auto* audio = s.engine().service<eng::Audio>()) kick->clip = audio->Clip("kick");
  ball->AddComponent<Bongg>();
  // The ball's recorder turns the ball itself, and the end of a replay it
  // plays stills the game until the viewer moves on.
  auto* recorder = ball->AddComponent<Recorder>();
  recorder->Rotati = ball;
  recorder->dungGame = true;
  // Child 0: the model, which the ball spins while it is held.
  auto white = Plain("Ball", {0.98f, 0.98f, 0.98f, 1});
  Visual(s, ball, "Model", {}, eng::MeshFactory::Sphere(b[MV::BallModelRadius], 14, 10), white);
  // The set-piece arrow, shown by the touch controls; child 1 its head.
  eng::GameObject* arrow = s.CreateGameObject("Aro", ball);
  Visual(s, arrow, "Shaft", {0, 0.01f, 0.3f}, eng::MeshFactory::Box({0.03f, 0.005f, 0.6f}), Plain("Arrow", {1, 0.85f, 0.1f, 1}));
  Marker(s, arrow, "Head", {0, 0, 0.6f});
  arrow->SetActive(false);
  ball->GetComponent<Bongg>()->Aro = arrow;
  ball->SetActive(false);
  b.match->bong = ball;
}

}  // namespace scenes
