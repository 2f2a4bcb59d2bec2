/*
 * Builds simple solids and a grid by appending vertices and index triples to a fresh mesh. The
 * helpers write position, normal and texture coordinate together, so the three lists stay the same
 * length, and they index from the vertex count at their start, so several can be chained into one
 * mesh. They pay no heed to winding: each shape ends with OrientToNormals, which settles it from
 * the normals. That call must come last, after the final triangle is added.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {


// Returns the new vertex's index, which callers use to build triangles.
std::uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(Mesh& m, int sub, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  auto& list = m.submeshes[static_cast<size_t>(sub)];
  list.push_back(a);
  list.push_back(b);
  list.push_back(c);
}

// Quad of four existing vertices in order round its edge (either direction).
void AddQuad(Mesh& m, int sub, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(m, sub, a, b, c);
  AddTriangle(m, sub, a, c, d);
}

// One sub-mesh is made up front because AddTriangle indexes into submeshes without growing it; the
// shapes here put their triangles in sub-mesh 0.
MeshPtr NewMesh(const char* name) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  m->submeshes.resize(1);
  return m;
}

// Latitude-longitude patch of a sphere of `radius` centred at `centre`,
// latitudes from `lat0` to `lat1` (radians, -pi/2 at the bottom pole), with
// `vBase`, `vSpan` the texture rows it covers.
void AddSphereBand(Mesh& m, Vector3 centre, float radius, float lat0, float lat1, int segments, int rings,
                   float vBase, float vSpan) {
  // The band may be added to a mesh that already has vertices, as the capsule's second cap is, so
  // its indices start from here.
  auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    float lat = lat0 + (lat1 - lat0) * t;
    // The loop runs to segments inclusive: the last column repeats the first one's position but
    // has u = 1, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float lon = u * Mathf::TwoPI;
      Vector3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      AddVertex(m, centre + n * radius, n, {u, vBase + vSpan * t});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Corners go round the cell: a and b on the lower row, c and d above. With 4 segments a row
      // holds 5 vertices, so r = 1, s = 2 gives offsets a = 7, b = 8, c = 13, d = 12.
      std::uint32_t a = first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      std::uint32_t b = a + 1, c = a + row + 1, d = a + row;
      // Skip the zero-area halves at the poles.
      if (r > 0 || lat0 > -Mathf::PI * 0.5f + 1e-4f) AddTriangle(m, 0, a, b, c);
      // At the top pole c and d coincide, as a and b do at the bottom one. A band that ends at the
      // equator, like a capsule's lower half, keeps both triangles there.
      if (r < rings - 1 || lat1 < Mathf::PI * 0.5f - 1e-4f) AddTriangle(m, 0, a, c, d);
    }
}

// The open side of an upright cylinder from y0 to y1, its texture rows v0 to v1.
void AddWall(Mesh& m, float radius, float y0, float y1, float v0, float v1, int segments) {
  // Vertices are stored in pairs, the bottom one at an even offset and the top one right after it,
  // so column s starts at first + 2 * s.
  auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / static_cast<float>(segments);
    float a = u * Mathf::TwoPI;
    Vector3 n{std::sin(a), 0, std::cos(a)};
    AddVertex(m, {n.x * radius, y0, n.z * radius}, n, {u, v0});
    AddVertex(m, {n.x * radius, y1, n.z * radius}, n, {u, v1});
  }
  for (int s = 0; s < segments; ++s) {
    std::uint32_t a = first + 2 * static_cast<std::uint32_t>(s);
    AddQuad(m, 0, a, a + 2, a + 3, a + 1);
  }
}

void AddDisc(Mesh& m, float y, float radius, int segments, bool up) {
  Vector3 n = up ? Vector3::up() : Vector3::down();
  // The disc has its own rim vertices rather than sharing the wall's, because its normals point
  // along y and the edge must shade sharply.
  std::uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / static_cast<float>(segments) * Mathf::TwoPI;
    AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  // Rim vertex s sits at centre + 1 + s. The last triangle uses the repeated closing vertex, so no
  // index has to wrap round.
  for (int s = 0; s < segments; ++s)
    AddTriangle(m, 0, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
}

}  // namespace

void MeshFactory::OrientToNormals(Mesh& mesh) {
  // Without one normal per vertex there is nothing to compare with, so the mesh is left as it is.
  if (mesh.normals.size() != mesh.vertices.size()) return;
  for (auto& sub : mesh.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      std::uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
      if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
      Vector3 g = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
      // A negative dot product means the triangle's geometric normal opposes the sum of its vertex
      // normals; swapping two indices reverses it. Zero, as for a triangle without area, changes
      // nothing.
      if (Vector3::Dot(g, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0.0f) std::swap(sub[i + 1], sub[i + 2]);
    }
}

MeshPtr MeshFactory::Box(Vector3 size) {
  MeshPtr m = NewMesh("Box");
  Vector3 h = size * 0.5f;
  struct Face {
    Vector3 n, right, up;
  };
  // Right and up as seen by someone looking at the face from outside.
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  // Each face gets four vertices of its own, 24 in total, so normals and texture corners are not
  // shared across edges. For size (2, 4, 6) the +x face has c = (1, 0, 0), r = (0, 0, 3), u = (0,
  // 2, 0), and its first corner is (1, -2, -3).
  for (const Face& f : faces) {
    Vector3 c = Vector3::Scale(f.n, h);
    Vector3 r = Vector3::Scale(f.right, h), u = Vector3::Scale(f.up, h);
    std::uint32_t a = AddVertex(*m, c - r - u, f.n, {0, 0});
    std::uint32_t b = AddVertex(*m, c + r - u, f.n, {1, 0});
    std::uint32_t cc = AddVertex(*m, c + r + u, f.n, {1, 1});
    std::uint32_t d = AddVertex(*m, c - r + u, f.n, {0, 1});
    AddQuad(*m, 0, a, b, cc, d);
  }
  OrientToNormals(*m);
  return m;
}

MeshPtr MeshFactory::Sphere(float radius, int segments, int rings) {
  MeshPtr m = NewMesh("Sphere");
  AddSphereBand(*m, {}, radius, -Mathf::PI * 0.5f, Mathf::PI * 0.5f, std::max(3, segments), std::max(2, rings), 0, 1);
  OrientToNormals(*m);
  return m;
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  MeshPtr m = NewMesh("Cylinder");
  float h = height * 0.5f;
  AddWall(*m, radius, -h, h, 0, 1, segments);
  AddDisc(*m, h, radius, segments, true);
  AddDisc(*m, -h, radius, segments, false);
  OrientToNormals(*m);
  return m;
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // A capsule shorter than its two caps becomes a sphere, which keeps half from going negative.
  height = std::max(height, 2.0f * radius);
  MeshPtr m = NewMesh("Capsule");
  float half = height * 0.5f - radius;  // centre of each hemisphere
  // Texture rows are shared out by height. Radius 0.5 and height 2 give half = 0.5 and vCap =
  // 0.25, so the wall covers v from 0.25 to 0.75.
  float vCap = radius / height;
  AddSphereBand(*m, {0, -half, 0}, radius, -Mathf::PI * 0.5f, 0, segments, capRings, 0, vCap);
  AddSphereBand(*m, {0, half, 0}, radius, 0, Mathf::PI * 0.5f, segments, capRings, 1 - vCap, vCap);
  // With half at 0 the caps meet at the equator and a wall would have no area.
  if (half > 0) AddWall(*m, radius, -half, half, vCap, 1 - vCap, segments);
  OrientToNormals(*m);
  return m;
}

MeshPtr MeshFactory::Plane(float width, float depth, int subdivisions) {
  int n = std::max(1, subdivisions);
  MeshPtr m = NewMesh("Plane");
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
      AddVertex(*m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
    }
  // There are n + 1 vertices to a row for n cells, so the vertex above a is a + row.
  auto row = static_cast<std::uint32_t>(n + 1);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      AddQuad(*m, 0, a, a + 1, a + row + 1, a + row);
    }
  OrientToNormals(*m);
  return m;
}

}  // namespace eng
