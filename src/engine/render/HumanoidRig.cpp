#include "engine/render/HumanoidRig.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {


// Scale-1 joint heights and offsets (world y with the feet on 0).
constexpr float kHipY = 0.42f;
constexpr float kWaistY = 0.44f;
constexpr float kNeckY = 0.684f;
constexpr float kShoulderY = 0.66f;
constexpr float kShoulderX = 0.09f;
constexpr float kHipX = 0.045f;
constexpr float kKneeY = 0.22f;
constexpr float kAnkleY = 0.035f;
constexpr float kHeadCentreY = 0.74f;
constexpr float kHeadRadius = 0.055f;
constexpr float kUpperArm = 0.155f;
constexpr float kLowerArm = 0.135f;
// Rest pose: arms turned out a little so the hands clear the hips.
constexpr float kArmRestDegrees = 10.0f;

// One cross-section of a tube: an ellipse at `along` with half-axes a (x) and
// b (z before any axis swap), shifted by `shift` on b.
struct Ring {
  float along, a, b, shift = 0.0f;
};

using Place = std::function<Vector3(float x, float along, float z)>;

Vector3 Upright(float x, float along, float z) { return {x, along, z}; }

// A closed tube through `rings` (each band i between ring i and i+1 goes to
// sub-mesh bandSub[i], or 0), `segments` round, optional flat caps. The ring
// vertices are shared round the seam so the smooth normals have no crease.
void AddTube(Mesh& m, const std::vector<Ring>& rings, int segments, const std::vector<int>& bandSub, bool capFirst,
             bool capLast, const Place& place = Upright) {
  auto first = static_cast<std::uint32_t>(m.vertices.size());
  auto segs = static_cast<std::uint32_t>(segments);
  for (const Ring& r : rings)
    for (int s = 0; s < segments; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(segments) * Mathf::TwoPI;
      m.vertices.push_back(place(std::sin(t) * r.a, r.along, std::cos(t) * r.b + r.shift));
      m.normals.push_back({});
      m.uv.push_back({static_cast<float>(s) / static_cast<float>(segments), 0});
    }
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    int sub = i < bandSub.size() ? bandSub[i] : 0;
    for (std::uint32_t s = 0; s < segs; ++s) {
      std::uint32_t a = first + static_cast<std::uint32_t>(i) * segs + s;
      std::uint32_t b = first + static_cast<std::uint32_t>(i) * segs + (s + 1) % segs;
      std::uint32_t c = b + segs, d = a + segs;
      auto& list = m.submeshes[static_cast<size_t>(sub)];
      list.insert(list.end(), {a, b, c, a, c, d});
    }
  }
  auto cap = [&](const Ring& r, int sub) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back(place(0, r.along, r.shift));
    m.normals.push_back({});
    m.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(segments) * Mathf::TwoPI;
      m.vertices.push_back(place(std::sin(t) * r.a, r.along, std::cos(t) * r.b + r.shift));
      m.normals.push_back({});
      m.uv.push_back({0.5f, 0.5f});
    }
    auto& list = m.submeshes[static_cast<size_t>(sub)];
    for (std::uint32_t s = 0; s < segs; ++s) list.insert(list.end(), {centre, centre + 1 + s, centre + 1 + (s + 1) % segs});
  };
  if (capFirst) cap(rings.front(), bandSub.empty() ? 0 : bandSub.front());
  if (capLast) cap(rings.back(), bandSub.empty() ? 0 : bandSub.back());
}

// Normals for meshes whose triangles were added in arbitrary winding: smooth
// normals from the geometry, pointed away from `inside`, then the windings
// made to agree with them.
void FinishPart(Mesh& m, const std::function<Vector3(Vector3)>& inside) {
  m.RecalculateNormals();
  for (size_t i = 0; i < m.vertices.size(); ++i)
    if (Vector3::Dot(m.normals[i], m.vertices[i] - inside(m.vertices[i])) < 0.0f) m.normals[i] = -m.normals[i];
  MeshFactory::OrientToNormals(m);
  m.MarkChanged();
}

// Inside point of an upright tube: its axis at the same height.
std::function<Vector3(Vector3)> AxisY(float x = 0, float z = 0) {
  return [=](Vector3 p) { return Vector3{x, p.y, z}; };
}

MeshPtr NewMesh(const char* name, int submeshes) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  m->submeshes.resize(static_cast<size_t>(submeshes));
  return m;
}

// Adds the vertices and the first sub-mesh of `src` to those of `dst`.
void Append(Mesh& dst, const Mesh& src) {
  auto base = static_cast<std::uint32_t>(dst.vertices.size());
  dst.vertices.insert(dst.vertices.end(), src.vertices.begin(), src.vertices.end());
  dst.normals.insert(dst.normals.end(), src.normals.begin(), src.normals.end());
  dst.uv.insert(dst.uv.end(), src.uv.begin(), src.uv.end());
  for (std::uint32_t i : src.submeshes[0]) dst.submeshes[0].push_back(base + i);
}

// Head and neck, origin at the neck base.
MeshPtr HeadMesh() {
  MeshPtr sphere = MeshFactory::Sphere(kHeadRadius, 12, 9);
  MeshPtr m = NewMesh("Head", 1);
  float centre = kHeadCentreY - kNeckY;
  for (Vector3& v : sphere->vertices) v = v + Vector3{0, centre, 0};
  Append(*m, *sphere);
  Mesh neck;
  neck.submeshes.resize(1);
  AddTube(neck, {{-0.01f, 0.024f, 0.024f}, {centre - kHeadRadius * 0.6f, 0.024f, 0.024f}}, 10, {}, false, false);
  FinishPart(neck, AxisY());
  Append(*m, neck);
  m->MarkChanged();
  return m;
}

MeshPtr PelvisMesh() {
  MeshPtr m = NewMesh("Pelvis", 1);
  // The top rings tuck inside the shirt's hem so the two never fight for the
  // same pixels.
  AddTube(*m,
          {{kWaistY - kHipY + 0.02f, 0.056f, 0.038f},
           {kWaistY - kHipY, 0.060f, 0.041f},
           {0.0f, 0.068f, 0.047f},
           {-0.045f, 0.062f, 0.043f}},
          16, {}, true, true);
  FinishPart(*m, AxisY());
  return m;
}

// Limb hanging down from its joint: rings given as (depth below the joint, radius).
MeshPtr LimbMesh(const char* name, const std::vector<std::pair<float, float>>& profile, int segments,
                 const std::vector<int>& bandSub, int submeshes) {
  MeshPtr m = NewMesh(name, submeshes);
  std::vector<Ring> rings;
  for (auto [depth, r] : profile) rings.push_back({-depth, r, r});
  AddTube(*m, rings, segments, bandSub, true, true);
  FinishPart(*m, AxisY());
  return m;
}

MeshPtr HandMesh() {
  MeshPtr s = MeshFactory::Sphere(0.02f, 6, 4);
  for (auto& v : s->vertices) v = Vector3{v.x * 0.8f, v.y * 1.3f - 0.024f, v.z};
  s->name = "Hand";
  FinishPart(*s, [](Vector3) { return Vector3{0, -0.024f, 0}; });
  return s;
}

// A boot lying along +z under the ankle: heel at z -0.03, toe at +0.08.
MeshPtr FootMesh() {
  MeshPtr m = NewMesh("Foot", 1);
  // Cross-sections in x (width) and y (height above the sole, stored in b).
  std::vector<Ring> rings = {{-0.03f, 0.020f, 0.018f, 0.0f},
                             {0.0f, 0.024f, 0.020f, 0.0f},
                             {0.05f, 0.026f, 0.014f, -0.004f},
                             {0.08f, 0.016f, 0.008f, -0.008f}};
  constexpr float kSoleMid = -kAnkleY + 0.017f;
  auto place = [](float x, float along, float yOff) { return Vector3{x, kSoleMid + yOff, along}; };
  AddTube(*m, rings, 8, {}, true, true, place);
  FinishPart(*m, [](Vector3 p) { return Vector3{0, kSoleMid - 0.004f, p.z}; });
  return m;
}

// The shirt: a torso tube cut into panels, plus sleeve caps over the
// shoulders. Origin at the waist.
class ShirtBuilder {
 public:
  explicit ShirtBuilder(const ShirtUvLayout& layout) : layout_(layout) {}

  MeshPtr Build() {
    MeshPtr m = NewMesh("Shirt", 2);
    AddTorso(*m);
    AddSleeve(*m, -1.0f);
    AddSleeve(*m, 1.0f);
    m->MarkChanged();
    return m;
  }

 private:
  static constexpr int kSegments = 20;                     // 18° each
  static constexpr float kPanelHalfAngle = 54.0f;          // 3 segments either side of the centre line
  static constexpr float kPanelTop = kShoulderY - 0.01f - kWaistY;  // the panels end on the shoulder line

  // Texture coordinates of a point of the shirt (torso space): the panel
  // mapping inside the panels, the nearest panel edge elsewhere.
  Vector2 UvAt(Vector3 p) const {
    float s = std::sin(kPanelHalfAngle * Mathf::Deg2Rad);
    float theta = std::atan2(p.x, p.z);
    float v = Mathf::Clamp01(p.y / kPanelTop);
    bool front = std::cos(theta) >= 0.0f;
    float sinT = std::sin(theta);
    // Seen from the front, the viewer's left is the body's right (+x); seen
    // from behind it is -x.
    float u = front ? (s - sinT) / (2 * s) : (sinT + s) / (2 * s);
    u = Mathf::Clamp01(u);
    const ShirtUvLayout::Rect& r = front ? layout_.front : layout_.back;
    if (!front && layout_.mirrorBackU) u = 1.0f - u;
    return {r.u + u * r.width, r.v + v * r.height};
  }

  void AddTorso(Mesh& m) {
    // Waist to neck; ring 4 is the shoulder line where the panels stop.
    std::vector<Ring> rings = {{0.00f, 0.064f, 0.044f}, {0.06f, 0.066f, 0.046f}, {0.12f, 0.072f, 0.050f},
                               {0.17f, 0.080f, 0.050f}, {kPanelTop, 0.086f, 0.047f}, {0.232f, 0.062f, 0.040f},
                               {kNeckY - kWaistY, 0.030f, 0.028f}};
    Mesh tube;
    tube.submeshes.resize(1);
    AddTube(tube, rings, kSegments, {}, false, false);
    FinishPart(tube, AxisY());
    // Re-emit every quad with its own vertices so the panels can carry their
    // own texture coordinates; the smooth normals come from the shared tube.
    auto at = [&](size_t ring, int seg) { return ring * kSegments + static_cast<size_t>((seg + kSegments) % kSegments); };
    for (size_t r = 0; r + 1 < rings.size(); ++r)
      for (int s = 0; s < kSegments; ++s) {
        // Segment s spans the angles s·18° to (s+1)·18° from the front centre line.
        float mid = (static_cast<float>(s) + 0.5f) * 360.0f / kSegments;
        float fromFront = std::fabs(Mathf::DeltaAngle(0.0f, mid));
        bool panelRow = r + 1 < 5;
        bool panel = panelRow && (fromFront < kPanelHalfAngle || fromFront > 180.0f - kPanelHalfAngle);
        size_t idx[4] = {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)};
        Emit(m, panel ? 1 : 0, tube, idx);
      }
    AddCap(m, rings.front(), true);
    AddCap(m, rings.back(), false);
  }

  void Emit(Mesh& m, int sub, const Mesh& src, const size_t (&idx)[4]) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (size_t i : idx) {
      m.vertices.push_back(src.vertices[i]);
      m.normals.push_back(src.normals[i]);
      m.uv.push_back(UvAt(src.vertices[i]));
    }
    AddOriented(m, sub, base, base + 1, base + 2);
    AddOriented(m, sub, base, base + 2, base + 3);
  }

  static void AddOriented(Mesh& m, int sub, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vector3 g = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (Vector3::Dot(g, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) std::swap(b, c);
    m.submeshes[static_cast<size_t>(sub)].insert(m.submeshes[static_cast<size_t>(sub)].end(), {a, b, c});
  }

  void AddCap(Mesh& m, const Ring& r, bool bottom) {
    Vector3 n = bottom ? Vector3::down() : Vector3::up();
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    Vector3 c{0, r.along, 0};
    m.vertices.push_back(c);
    m.normals.push_back(n);
    m.uv.push_back(UvAt(c + Vector3{0, 0, 0.01f}));
    for (int s = 0; s < kSegments; ++s) {
      float t = static_cast<float>(s) / kSegments * Mathf::TwoPI;
      Vector3 p{std::sin(t) * r.a, r.along, std::cos(t) * r.b};
      m.vertices.push_back(p);
      m.normals.push_back(n);
      m.uv.push_back(UvAt(p));
    }
    for (std::uint32_t s = 0; s < kSegments; ++s)
      AddOriented(m, 0, centre, centre + 1 + s, centre + 1 + (s + 1) % kSegments);
  }

  // A short sleeve round the shoulder joint on side `side` (-1 left), closed
  // over the top by a dome so the joint never shows.
  void AddSleeve(Mesh& m, float side) {
    constexpr int kSegs = 10;
    constexpr float kRadius = 0.036f;
    const float jointY = kShoulderY - kWaistY;
    const Vector3 joint{side * kShoulderX, jointY, 0};
    Mesh part;
    part.submeshes.resize(1);
    std::vector<Ring> rings = {{jointY - 0.065f, kRadius * 0.94f, kRadius * 0.94f}, {jointY - 0.03f, kRadius, kRadius},
                               {jointY, kRadius, kRadius}};
    AddTube(part, rings, kSegs, {}, false, false,
            [&](float x, float along, float z) { return Vector3{joint.x + x, along, z}; });
    FinishPart(part, AxisY(joint.x));
    MeshPtr dome = MeshFactory::Sphere(kRadius, kSegs, 6);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (size_t i = 0; i < part.vertices.size(); ++i) {
      m.vertices.push_back(part.vertices[i]);
      m.normals.push_back(part.normals[i]);
      m.uv.push_back(UvAt(part.vertices[i]));
    }
    for (size_t i = 0; i + 2 < part.submeshes[0].size(); i += 3)
      AddOriented(m, 0, base + part.submeshes[0][i], base + part.submeshes[0][i + 1], base + part.submeshes[0][i + 2]);
    // Upper half of the dome only.
    base = static_cast<std::uint32_t>(m.vertices.size());
    for (size_t i = 0; i < dome->vertices.size(); ++i) {
      Vector3 p = dome->vertices[i] + joint;
      m.vertices.push_back(p);
      m.normals.push_back(dome->normals[i]);
      m.uv.push_back(UvAt(p));
    }
    const auto& tri = dome->submeshes[0];
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
      float lowest = std::min({dome->vertices[tri[i]].y, dome->vertices[tri[i + 1]].y, dome->vertices[tri[i + 2]].y});
      if (lowest < -1e-5f) continue;
      AddOriented(m, 0, base + tri[i], base + tri[i + 1], base + tri[i + 2]);
    }
  }

  ShirtUvLayout layout_;
};

GameObject* Part(Scene& scene, GameObject* parent, const char* name, Vector3 localPos, const MeshPtr& mesh,
                 std::vector<MaterialPtr> materials) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(localPos);
  if (mesh) {
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = mesh;
    mr->sharedMaterials = std::move(materials);
  }
  return go;
}

MaterialPtr Plain(const char* name, Color c) {
  auto m = std::make_shared<Material>("Lit");
  m->name = name;
  m->SetColor(c);
  return m;
}

const char* LeafName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

std::shared_ptr<const HumanoidMeshes> HumanoidMeshes::Create(const ShirtUvLayout& layout) {
  auto h = std::make_shared<HumanoidMeshes>();
  h->layout = layout;
  h->shirt = ShirtBuilder(layout).Build();
  h->pelvis = PelvisMesh();
  h->head = HeadMesh();
  h->upperArm = LimbMesh("UpperArm", {{0.0f, 0.022f}, {0.07f, 0.021f}, {kUpperArm, 0.018f}}, 8, {}, 1);
  h->lowerArm = LimbMesh("LowerArm", {{0.0f, 0.018f}, {0.06f, 0.018f}, {kLowerArm, 0.014f}}, 8, {}, 1);
  h->hand = HandMesh();
  // Upper leg: the shorts' leg (sub-mesh 0) over the thigh (sub-mesh 1).
  h->upperLeg = LimbMesh("UpperLeg", {{0.0f, 0.036f}, {0.075f, 0.035f}, {0.08f, 0.029f}, {kHipY - kKneeY, 0.024f}},
                         10, {0, 1, 1}, 2);
  h->lowerLeg = LimbMesh("LowerLeg", {{0.0f, 0.025f}, {0.07f, 0.028f}, {kKneeY - kAnkleY, 0.018f}}, 10, {}, 1);
  h->foot = FootMesh();
  return h;
}

GameObject* HumanoidRig::Build(Scene& scene, GameObject* parent, const HumanoidLook& look,
                               std::shared_ptr<const HumanoidMeshes> meshes) {
  if (!meshes) meshes = HumanoidMeshes::Create();
  const HumanoidMeshes& mm = *meshes;
  MaterialPtr skin = look.skin ? look.skin : Plain("Skin", {0.87f, 0.70f, 0.56f, 1});
  MaterialPtr shorts = look.shorts ? look.shorts : Plain("Shorts", {0.95f, 0.95f, 0.95f, 1});
  MaterialPtr socks = look.socks ? look.socks : Plain("Socks", {0.95f, 0.95f, 0.95f, 1});
  MaterialPtr boots = look.boots ? look.boots : Plain("Boots", {0.08f, 0.08f, 0.08f, 1});
  MaterialPtr shirtPanels = look.shirtPanels;
  if (!shirtPanels) {
    shirtPanels = std::make_shared<Material>("Shirt");
    shirtPanels->name = "Shirt";
  }
  MaterialPtr shirtSides = look.shirtSides ? look.shirtSides : shirtPanels;

  namespace B = HumanoidBones;
  scene.BeginBatch();
  GameObject* root = scene.CreateGameObject(B::kRoot, parent);
  GameObject* pelvis = Part(scene, root, B::kPelvis, {0, kHipY, 0}, mm.pelvis, {shorts});
  GameObject* torso = Part(scene, pelvis, LeafName(B::kTorso), {0, kWaistY - kHipY, 0}, nullptr, {});
  Part(scene, torso, LeafName(B::kShirt), {}, mm.shirt, {shirtSides, shirtPanels});
  Part(scene, torso, LeafName(B::kHead), {0, kNeckY - kWaistY, 0}, mm.head, {skin});
  for (float side : {-1.0f, 1.0f}) {
    bool left = side < 0;
    GameObject* upper = Part(scene, torso, LeafName(left ? B::kUpperArmL : B::kUpperArmR),
                             {side * kShoulderX, kShoulderY - kWaistY, 0}, mm.upperArm, {skin});
    upper->transform()->SetLocalRotation(Quaternion::AngleAxis(side * kArmRestDegrees, Vector3::forward()));
    GameObject* lower = Part(scene, upper, LeafName(left ? B::kLowerArmL : B::kLowerArmR), {0, -kUpperArm, 0},
                             mm.lowerArm, {skin});
    Part(scene, lower, LeafName(left ? B::kHandL : B::kHandR), {0, -kLowerArm, 0}, mm.hand, {skin});
    GameObject* thigh = Part(scene, pelvis, LeafName(left ? B::kUpperLegL : B::kUpperLegR), {side * kHipX, 0, 0},
                             mm.upperLeg, {shorts, skin});
    GameObject* shin = Part(scene, thigh, LeafName(left ? B::kLowerLegL : B::kLowerLegR), {0, kKneeY - kHipY, 0},
                            mm.lowerLeg, {socks});
    Part(scene, shin, LeafName(left ? B::kFootL : B::kFootR), {0, kAnkleY - kKneeY, 0}, mm.foot, {boots});
  }
  scene.EndBatch();
  return root;
}

}  // namespace eng
