/*
 * Turns a scene, as seen by one camera, into flat lists for drawing: instanced opaque batches,
 * single transparent draws and text batches. Build first gathers visible meshes and texts,
 * counting instances per group, then lays the groups out side by side in one instance array.
 * Transparent instances are appended after the opaque ones, farthest first, and text is turned
 * into world-space quads per atlas. The gathered items hold plain pointers to meshes, materials
 * and matrices, so these must stay alive and in place while the queue is being built.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace eng {

namespace {

// A point (x, y, z) is on the inner side when a*x + b*y + c*z + d is at least 0. The normal (a, b,
// c) need not have unit length.
struct Plane {
  float a, b, c, d;
};

// The six clip planes of a view-projection matrix (Gribb and Hartmann), with
// normals pointing inwards.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
  // The matrix is stored column first, so a row is picked out across the four columns.
  auto row = [&](int r) { return Plane{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Plane p, Plane q, float s) { return Plane{p.a + s * q.a, p.b + s * q.b, p.c + s * q.c, p.d + s * q.d}; };
  // A clip-space point is inside when -w <= x <= w, so row 3 plus or minus row 0 gives the two x
  // planes; y and z follow in the same way.
  out[0] = add(r3, r0, 1);
  out[1] = add(r3, r0, -1);
  out[2] = add(r3, r1, 1);
  out[3] = add(r3, r1, -1);
  out[4] = add(r3, r2, 1);
  out[5] = add(r3, r2, -1);
}

bool SphereOutside(const Plane planes[6], Vector3 c, float r) {
  for (int i = 0; i < 6; ++i) {
    const Plane& p = planes[i];
    // Scaling the radius by the normal's length saves normalising the plane: with length 2 and
    // radius 3, the sphere is outside below -6. A sphere near a corner of the view may pass though
    // it is not visible, which costs a draw but loses nothing.
    float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r * len) return true;
  }
  return false;
}

// The longest of the three transformed axes. Under a scale of (1, 3, 2) a sphere of radius 1 is
// tested with radius 3, so uneven scaling does not cull a mesh too early.
float MaxScale(const Matrix4x4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c)
    best = std::max(best, std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]));
  return best;
}

void Fill(InstanceData& d, const float* model, const Material& mat) {
  std::memcpy(d.model, model, sizeof d.model);
  Color c = mat.GetColor("_Color"), c2 = mat.GetColor("_Color2");
  d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
  d.color2[0] = c2.r, d.color2[1] = c2.g, d.color2[2] = c2.b, d.color2[3] = c2.a;
}

}  // namespace

std::size_t RenderQueue::GroupKeyHash::operator()(const GroupKey& k) const {
  std::size_t h = std::hash<const void*>()(k.mesh);
  // Mixing in sequence makes the result depend on field order. The hash must use only fields that
  // equality compares, or equal keys could land in different groups.
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.submesh));
  mix(static_cast<std::size_t>(k.shader));
  mix(std::hash<const void*>()(k.mainTex));
  mix(std::hash<const void*>()(k.decalTex));
  mix(std::hash<float>()(k.offset.x) ^ (std::hash<float>()(k.offset.y) << 1));
  mix(std::hash<float>()(k.scale.x) ^ (std::hash<float>()(k.scale.y) << 1));
  mix(k.doubleSided ? 1u : 0u);
  return h;
}

// Resets what the last Build left. unknownShaders_ is not touched, so a bad shader name is logged
// once and not on each build.
void RenderQueue::Clear() {
  instances.clear();
  opaque.clear();
  transparent.clear();
  textVertices.clear();
  texts.clear();
  items_.clear();
  pendingTexts_.clear();
  groupOf_.clear();
  groupCount_.clear();
  transparentItems_.clear();
  atlasOrder_.clear();
  culled = 0;
}

ShaderKind RenderQueue::ShaderOf(const Material& m) {
  if (m.shader == "Lit") return ShaderKind::Lit;
  if (m.shader == "Shirt") return ShaderKind::Shirt;
  if (m.shader == "Unlit") return ShaderKind::Unlit;
  if (m.shader == "Text") return ShaderKind::Text;
  if (unknownShaders_.insert(m.shader).second)
    Log::Warning("render: unknown shader '" + m.shader + "' (material '" + m.name + "'); drawn as Lit");
  return ShaderKind::Lit;
}

void RenderQueue::Build(const Scene& scene, const Camera& camera, float aspect, const FontPtr& defaultFont) {
  Clear();
  // The view matrix applies first, then the projection. As the product takes world positions to
  // clip space, the planes drawn from it are in world space, like the sphere centres tested
  // against them.
  viewProj = camera.ProjectionMatrix(aspect) * camera.worldToCameraMatrix();
  Plane planes[6];
  FrustumPlanes(viewProj, planes);
  const Vector3 camPos = camera.transform()->position();
  const Vector3 camFwd = camera.transform()->forward();

  // Through the scene's type index: the scene's other components cost nothing.
  scene.ForEachComponentOfType<MeshRenderer>([&](MeshRenderer* mr) {
    if (!mr->mesh || !mr->isActiveAndEnabled() || !camera.DrawsLayer(mr->gameObject()->layer)) return;
    const Mesh& mesh = *mr->mesh;
    const Matrix4x4& model = mr->transform()->localToWorldMatrix();
    Vector3 centre;
    float radius;
    mesh.BoundingSphere(centre, radius);
    Vector3 worldCentre = model.MultiplyPoint3x4(centre);
    if (SphereOutside(planes, worldCentre, radius * MaxScale(model))) {
      ++culled;
      return;
    }
    // Depth along the view direction, not straight-line distance; one value serves the mesh's
    // sub-meshes.
    float distance = Vector3::Dot(worldCentre - camPos, camFwd);
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
      MaterialPtr mat = mr->materialFor(i);
      if (!mat || mesh.indexCount(i) == 0) continue;
      ShaderKind shader = ShaderOf(*mat);
      bool doubleSided = mat->GetFloat("_DoubleSided") != 0.0f;
      Item item{&mesh, i, mat.get(), shader, doubleSided, model.data(), distance, 0};
      if (mat->transparent || shader == ShaderKind::Text) {
        // SIZE_MAX marks an item that belongs to no opaque group and is sorted by depth later.
        item.group = SIZE_MAX;
      } else {
        // Colours are left out of the key because Fill writes them per instance: two shirts that
        // differ only in "_Color" share a batch. The decal counts only for Shirt, so a stray one
        // does not split other groups.
        GroupKey key{&mesh,
                     i,
                     shader,
                     mat->GetTexture("_MainTex").get(),
                     shader == ShaderKind::Shirt ? mat->GetTexture("_DecalTex").get() : nullptr,
                     mat->mainTextureOffset,
                     mat->mainTextureScale,
                     doubleSided};
        // A new key takes the next free index, the current number of groups; a known key keeps its
        // own, and groupCount_ grows only for new ones.
        auto [it, fresh] = groupOf_.try_emplace(key, groupCount_.size());
        if (fresh) groupCount_.push_back(0);
        ++groupCount_[it->second];
        item.group = it->second;
      }
      items_.push_back(item);
    }
  });
  scene.ForEachComponentOfType<TextMesh>([&](TextMesh* tm) {
    if (tm->text.empty() || !tm->isActiveAndEnabled() || !camera.DrawsLayer(tm->gameObject()->layer)) return;
    Font* font = tm->font ? tm->font.get() : defaultFont.get();
    if (!font) return;
    const TextMesh::Layout& layout = tm->BuildLayout(*font);
    if (layout.quads.empty() || !layout.atlas) return;
    Color c = tm->color * (tm->material ? tm->material->color() : Color::white());
    float distance = Vector3::Dot(tm->transform()->position() - camPos, camFwd);
    pendingTexts_.push_back({distance, layout.atlas.get(), tm, &layout, c.ToColor32()});
  });

  // Opaque: each group's instances side by side, groups in order of first use.
  groupNext_.resize(groupCount_.size());
  std::uint32_t total = 0;
  opaque.resize(groupCount_.size());
  for (size_t g = 0; g < groupCount_.size(); ++g) {
    // Running totals give each group its slice: counts 3, 1, 2 start at 0, 3, 4 and total 6.
    // groupNext_ then moves through the slice as instances are written, while firstInstance stays
    // put.
    groupNext_[g] = total;
    opaque[g].firstInstance = total;
    opaque[g].instanceCount = groupCount_[g];
    total += groupCount_[g];
  }
  instances.resize(total);
  for (const Item& it : items_) {
    if (it.group == SIZE_MAX) {
      // Pointers into items_ are kept from here on, so nothing may be added to items_ after this
      // point.
      transparentItems_.push_back(&it);
      continue;
    }
    MeshBatch& b = opaque[it.group];
    // The group's first item supplies the batch's material; the others match it in the fields of
    // the key.
    if (b.mesh == nullptr) {
      b.mesh = it.mesh;
      b.submesh = it.submesh;
      b.material = it.material;
      b.shader = it.shader;
      b.doubleSided = it.doubleSided;
    }
    Fill(instances[groupNext_[it.group]++], it.model, *it.material);
  }

  // Blending needs the far surfaces drawn first. The stable sort keeps items at equal depth in
  // gathering order, so they do not swap places between builds.
  std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                   [](const Item* a, const Item* b) { return a->distance > b->distance; });
  for (const Item* it : transparentItems_) {
    MeshBatch b;
    b.mesh = it->mesh;
    b.submesh = it->submesh;
    b.material = it->material;
    b.shader = it->shader;
    b.doubleSided = it->doubleSided;
    // Taken before emplace_back, so it is the index of the instance about to be added.
    b.firstInstance = static_cast<std::uint32_t>(instances.size());
    b.instanceCount = 1;
    instances.emplace_back();
    Fill(instances.back(), it->model, *it->material);
    transparent.push_back(b);
  }

  // Text: one batch per atlas (first met far away first), far to near inside it.
  std::stable_sort(pendingTexts_.begin(), pendingTexts_.end(),
                   [](const PendingText& a, const PendingText& b) { return a.distance > b.distance; });
  for (const PendingText& p : pendingTexts_)
    if (std::find(atlasOrder_.begin(), atlasOrder_.end(), p.atlas) == atlasOrder_.end()) atlasOrder_.push_back(p.atlas);
  for (const Texture2D* atlas : atlasOrder_) {
    TextBatch batch;
    // Four vertices make a quad, so 40 vertices already written put this batch's first quad at 10.
    batch.firstQuad = static_cast<std::uint32_t>(textVertices.size() / 4);
    for (const PendingText& p : pendingTexts_) {
      if (p.atlas != atlas) continue;
      if (!batch.atlas) batch.atlas = p.layout->atlas;
      const Matrix4x4& model = p.text->transform()->localToWorldMatrix();
      for (const TextMesh::Quad& q : p.layout->quads) {
        const Vector2 corners[4] = {{q.p0.x, q.p0.y}, {q.p1.x, q.p0.y}, {q.p1.x, q.p1.y}, {q.p0.x, q.p1.y}};
        const Vector2 uvs[4] = {{q.uv0.x, q.uv0.y}, {q.uv1.x, q.uv0.y}, {q.uv1.x, q.uv1.y}, {q.uv0.x, q.uv1.y}};
        for (int k = 0; k < 4; ++k) {
          // Corners are moved to world space here, which lets texts with different transforms
          // share one batch.
          Vector3 w = model.MultiplyPoint3x4({corners[k].x, corners[k].y, 0});
          textVertices.push_back({w.x, w.y, w.z, uvs[k].x, uvs[k].y, p.color});
        }
        ++batch.quadCount;
      }
    }
    texts.push_back(batch);
  }
}

}  // namespace eng
