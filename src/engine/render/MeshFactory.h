#pragma once
// Procedural meshes, built on the CPU (so headless code can make them). Every
// mesh is centred on its local origin unless said otherwise, has outward
// normals, and winds its triangles clockwise as seen from outside (the
// renderer's front faces). Texture coordinates run 0..1, (0, 0) bottom-left
// as seen from outside. Each call makes a new mesh; share the result to let
// the renderer instance it.

#include "engine/render/Mesh.h"

namespace eng {

class MeshFactory {
 public:
  // A box of the given full size; each face maps the whole texture, upright
  // on the four sides.
  static MeshPtr Box(Vector3 size);
  // A UV sphere; `segments` around (at least 3), `rings` from pole to pole
  // (at least 2).
  static MeshPtr Sphere(float radius, int segments = 16, int rings = 12);
  // Upright (y) cylinder with flat caps, `height` in total.
  static MeshPtr Cylinder(float radius, float height, int segments = 16);
  // Upright (y) capsule: `height` from tip to tip (at least 2 × radius).
  static MeshPtr Capsule(float radius, float height, int segments = 16, int capRings = 4);
  // A flat rectangle in x-z facing up (+y), `subdivisions` cells a side; u
  // runs along +x and v along +z.
  static MeshPtr Plane(float width, float depth, int subdivisions = 1);

  // Flips every triangle whose winding disagrees with its vertex normals, so
  // that generators (and tests) need only get the normals right.
  static void OrientToNormals(Mesh& mesh);
};

}  // namespace eng
