#include "engine/render/Mesh.h"

#include <limits>

namespace eng {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (const auto& sub : submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      std::uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (auto& n : normals) n = n.normalized();
  MarkChanged();
}

void Mesh::Bounds(Vector3& mn, Vector3& mx) const {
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
