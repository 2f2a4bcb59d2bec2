#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates and
// one index list per sub-mesh (sub-mesh i is drawn with material i). The
// renderer uploads it when `version()` changes. Meshes are shared by pointer.
//
// A mesh that is only ever drawn (the static batch's merged meshes, megabytes
// of stands) can be marked `releaseAfterUpload`: once a GL renderer has
// uploaded it the CPU data is freed and the GPU copy is the mesh (the renderer
// keeps that copy while the mesh lives). Headless nothing uploads, so the data
// stays. A released mesh keeps its sub-mesh count, index counts, bounds and
// bounding sphere; its lists are empty. Filling them anew and calling
// MarkChanged() makes it an ordinary mesh again, uploaded (and released) anew.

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

  int subMeshCount() const {
    return static_cast<int>(released_ ? releasedIndexCounts_.size() : submeshes.size());
  }
  // The indices of sub-mesh i (0 past the last).
  std::size_t indexCount(int i) const;
  std::size_t triangleCount() const;
  // Smooth normals from the triangles (when a generator does not give them).
  void RecalculateNormals();
  // Axis-aligned bounds of the vertices.
  void Bounds(Vector3& min, Vector3& max) const;
  // A sphere around every vertex (the bounds' centre and half diagonal), for
  // culling; recomputed when `version()` has changed since the last call.
  void BoundingSphere(Vector3& centre, float& radius) const;
  void MarkChanged();
  std::uint64_t version() const { return version_; }

  // Set by the maker of a mesh nothing reads back; see the top of the file.
  bool releaseAfterUpload = false;
  bool dataReleased() const { return released_; }

  mutable std::uint32_t gpuId = 0;  // serial of the GPU copy, owned by the renderer
  // Renderer side: frees the data of a mesh marked releaseAfterUpload once its
  // GPU copy is made, and hands back a token that expires when the mesh is
  // destroyed, so the GPU copy is kept exactly as long as it is the only copy.
  // Null (nothing freed) for a mesh not so marked.
  std::weak_ptr<const void> ReleaseData() const;

 private:
  void BoundsOfVertices(Vector3& min, Vector3& max) const;

  std::uint64_t version_ = 1;
  // What a released mesh still answers, taken from its data at the release.
  mutable bool released_ = false;
  mutable std::vector<std::size_t> releasedIndexCounts_;
  mutable Vector3 releasedMin_, releasedMax_;
  mutable std::shared_ptr<const void> alive_;
  mutable std::uint64_t sphereVersion_ = 0;
  mutable Vector3 sphereCentre_;
  mutable float sphereRadius_ = 0.0f;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
