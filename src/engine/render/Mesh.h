#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates and
// one index list per sub-mesh (sub-mesh i is drawn with material i). The
// renderer uploads it when `version()` changes. Meshes are shared by pointer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<std::vector<std::uint32_t>> submeshes;  // triangles, 3 indices each

  int subMeshCount() const { return static_cast<int>(submeshes.size()); }
  std::size_t triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : submeshes) n += s.size() / 3;
    return n;
  }
  // Smooth normals from the triangles (when a generator does not give them).
  void RecalculateNormals();
  // Axis-aligned bounds of the vertices.
  void Bounds(Vector3& min, Vector3& max) const;
  // A sphere around every vertex (the bounds' centre and half diagonal), for
  // culling; recomputed when `version()` has changed since the last call.
  void BoundingSphere(Vector3& centre, float& radius) const;
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

  mutable std::uint32_t gpuId = 0;  // serial of the GPU copy, owned by the renderer

 private:
  std::uint64_t version_ = 1;
  mutable std::uint64_t sphereVersion_ = 0;
  mutable Vector3 sphereCentre_;
  mutable float sphereRadius_ = 0.0f;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
