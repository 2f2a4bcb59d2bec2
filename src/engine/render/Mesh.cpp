/*
 * Keeps a mesh's derived data in step with its lists: normals, counts, bounds and the culling
 * sphere. version_ ties these together, as MarkChanged raises it and BoundingSphere recomputes
 * when its stored version differs. ReleaseData swaps the lists for a small summary that the count
 * and bounds queries then answer from.
 */
#include "engine/render/Mesh.h"

#include <limits>

namespace eng {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (const auto& sub : submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      std::uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      // The cross product is left unnormalised: its length is twice the triangle's area, so larger
      // triangles pull a shared vertex's normal harder.
      Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (auto& n : normals) n = n.normalized();
  MarkChanged();
}

std::size_t Mesh::indexCount(int i) const {
  if (i < 0 || i >= subMeshCount()) return 0;
  const auto at = static_cast<size_t>(i);
  return released_ ? releasedIndexCounts_[at] : submeshes[at].size();
}

std::size_t Mesh::triangleCount() const {
  std::size_t n = 0;
  for (int i = 0; i < subMeshCount(); ++i) n += indexCount(i) / 3;
  return n;
}

void Mesh::MarkChanged() {
  ++version_;
  // The lists hold the mesh again.
  released_ = false;
  releasedIndexCounts_.clear();
  // Dropping the token expires the weak pointers handed out by ReleaseData, as destroying the mesh
  // does.
  alive_.reset();
}

std::weak_ptr<const void> Mesh::ReleaseData() const {
  if (!releaseAfterUpload) return {};
  if (!released_) {
    Vector3 centre;
    float radius = 0;
    BoundingSphere(centre, radius);  // kept for culling
    // Bounds and index counts must be taken before the swaps below empty the lists.
    BoundsOfVertices(releasedMin_, releasedMax_);
    releasedIndexCounts_.clear();
    for (const auto& sub : submeshes) releasedIndexCounts_.push_back(sub.size());
    // Meshes are made and shared as non-const objects; the renderer sees them
    // through const references, as it does textures.
    Mesh& self = const_cast<Mesh&>(*this);
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<Vector3>().swap(self.vertices);
    std::vector<Vector3>().swap(self.normals);
    std::vector<Vector2>().swap(self.uv);
    std::vector<std::vector<std::uint32_t>>().swap(self.submeshes);
    released_ = true;
    alive_ = std::make_shared<char>(0);
  }
  return alive_;
}

void Mesh::Bounds(Vector3& mn, Vector3& mx) const {
  if (released_) {
    mn = releasedMin_;
    mx = releasedMax_;
    return;
  }
  BoundsOfVertices(mn, mx);
}

void Mesh::BoundsOfVertices(Vector3& mn, Vector3& mx) const {
  if (vertices.empty()) {
    mn = mx = {};
    return;
  }
  float inf = std::numeric_limits<float>::infinity();
  mn = {inf, inf, inf};
  mx = {-inf, -inf, -inf};
  for (const auto& v : vertices) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
}

void Mesh::BoundingSphere(Vector3& centre, float& radius) const {
  // sphereVersion_ starts at 0 and version_ at 1, so the first call computes. Bounds of (-1,-1,-1)
  // to (1,1,1) give centre 0 and radius sqrt(12) / 2, about 1.73.
  if (sphereVersion_ != version_) {
    Vector3 mn, mx;
    Bounds(mn, mx);
    sphereCentre_ = (mn + mx) * 0.5f;
    sphereRadius_ = (mx - mn).magnitude() * 0.5f;
    sphereVersion_ = version_;
  }
  centre = sphereCentre_;
  radius = sphereRadius_;
}

}  // namespace eng
