#pragma once
// Merges the static meshes under one object into a few big ones, because the
// software GL this game often runs on pays per draw call, not per triangle.
//
// `Combine(root)` takes every enabled MeshRenderer in root's active subtree
// (root's own included), groups the sub-meshes by layer and by the material
// they draw with, and adds one child object of root per layer ("Combined
// <layer>", on that layer) whose single mesh has one sub-mesh per material, in
// root's local space. The source renderers are disabled, not destroyed, and
// everything keeps its transform: move root to move the lot, but moving a
// source afterwards no longer shows. The merged meshes are only drawn, so a
// GL renderer frees their CPU data once uploaded (Mesh::releaseAfterUpload).
// Renderers without a mesh, a material or CPU data (a merged mesh already
// uploaded) are left alone. Returns the number of renderers merged.

namespace eng {

class GameObject;

class StaticBatch {
 public:
  static int Combine(GameObject* root);
};

}  // namespace eng
