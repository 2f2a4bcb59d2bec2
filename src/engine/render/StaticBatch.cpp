/*
 * Bakes many renderers' geometry into shared meshes by moving each vertex into the root's space
 * once. Combine makes two passes: the first walks the source renderers and appends to one
 * LayerBatch per layer, the second gives each LayerBatch a child object and a renderer. The
 * children are created only after the walk, so the sources never include the ones being made.
 * Within a layer all vertices share one array, and the material decides which index list a
 * triangle joins.
 */
#include "engine/render/StaticBatch.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {

struct LayerBatch {
  MeshPtr mesh;
  std::vector<MaterialPtr> materials;
  // Slot of each material in `materials` and equally in the mesh's submeshes, so the two lists
  // must grow together.
  std::map<const Material*, size_t> submeshOf;
};

Matrix4x4 NormalMatrix(const Matrix4x4& m) {
  // Inverse transpose of the linear part: keeps normals perpendicular under
  // non-uniform scale.
  Matrix4x4 lin = m;
  lin.m[3][0] = lin.m[3][1] = lin.m[3][2] = 0.0f;
  return lin.Inverse().Transposed();
}

}  // namespace

int StaticBatch::Combine(GameObject* root) {
  if (!root) return 0;
  std::vector<MeshRenderer*> sources = root->GetComponentsInChildren<MeshRenderer>();
  const Matrix4x4 rootInverse = root->transform()->worldToLocalMatrix();
  std::map<int, LayerBatch> layers;
  int merged = 0;
  for (MeshRenderer* mr : sources) {
    // A merged mesh already uploaded lives only on the GPU: nothing to copy.
    if (!mr->enabled() || !mr->mesh || mr->mesh->dataReleased() || mr->gameObject()->destroyPending()) continue;
    const Mesh& src = *mr->mesh;
    bool anyMaterial = false;
    for (int i = 0; i < src.subMeshCount(); ++i) anyMaterial |= mr->materialFor(i) != nullptr;
    if (!anyMaterial) continue;
    LayerBatch& lb = layers[mr->gameObject()->layer];
    if (!lb.mesh) {
      lb.mesh = std::make_shared<Mesh>();
      lb.mesh->name = "Combined";
    }
    Mesh& dst = *lb.mesh;
    const Matrix4x4 toRoot = rootInverse * mr->transform()->localToWorldMatrix();
    const Matrix4x4 normalToRoot = NormalMatrix(toRoot);
    // Source indices count from the source's own first vertex, so they are shifted by what dst
    // already holds: with 24 vertices there, index 3 becomes 27.
    auto base = static_cast<std::uint32_t>(dst.vertices.size());
    bool hasNormals = src.normals.size() == src.vertices.size();
    bool hasUv = src.uv.size() == src.vertices.size();
    for (size_t v = 0; v < src.vertices.size(); ++v) {
      dst.vertices.push_back(toRoot.MultiplyPoint3x4(src.vertices[v]));
      dst.normals.push_back(hasNormals ? normalToRoot.MultiplyVector(src.normals[v]).normalized() : Vector3::up());
      dst.uv.push_back(hasUv ? src.uv[v] : Vector2{});
    }
    // A mirroring transform (negative scale count odd) flips the winding.
    Vector3 s = mr->transform()->lossyScale();
    bool mirrored = s.x * s.y * s.z < 0.0f;
    for (int i = 0; i < src.subMeshCount(); ++i) {
      MaterialPtr mat = mr->materialFor(i);
      if (!mat) continue;
      // The next free slot is taken only if the material is new to this layer; a known one keeps
      // its slot.
      auto [it, fresh] = lb.submeshOf.try_emplace(mat.get(), lb.materials.size());
      if (fresh) {
        lb.materials.push_back(mat);
        dst.submeshes.emplace_back();
      }
      auto& out = dst.submeshes[it->second];
      const auto& in = src.submeshes[static_cast<size_t>(i)];
      // A tail of one or two indices is dropped, and a triangle pointing past the source's
      // vertices is skipped whole.
      for (size_t k = 0; k + 2 < in.size(); k += 3) {
        if (in[k] >= src.vertices.size() || in[k + 1] >= src.vertices.size() || in[k + 2] >= src.vertices.size()) continue;
        out.push_back(base + in[k]);
        // Scale (-1, 1, 1) has product -1, so triangle 0, 1, 2 is written 0, 2, 1.
        out.push_back(base + (mirrored ? in[k + 2] : in[k + 1]));
        out.push_back(base + (mirrored ? in[k + 1] : in[k + 2]));
      }
    }
    // Left enabled, the source would be drawn twice, and a second Combine would merge it again.
    mr->SetEnabled(false);
    ++merged;
  }
  for (auto& [layer, lb] : layers) {
    GameObject* go = root->scene().CreateGameObject("Combined " + std::to_string(layer), root);
    go->layer = layer;
    lb.mesh->MarkChanged();
    // Nothing reads a merged mesh back: a GL renderer frees it once uploaded.
    lb.mesh->releaseAfterUpload = true;
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = lb.mesh;
    mr->sharedMaterials = lb.materials;
  }
  if (merged > 0)
    Log::Info("static batch: " + std::to_string(merged) + " renderers under '" + root->name + "' merged into " +
              std::to_string(layers.size()) + " mesh(es)");
  return merged;
}

}  // namespace eng
