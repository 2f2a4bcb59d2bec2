#pragma once
// Draws a mesh with one material per sub-mesh.
//
// `sharedMaterials` are the authored materials, shared with every clone;
// `materials()` gives this renderer its own instances (copied from the shared
// ones on first call, kept afterwards), so writing a property on them changes
// this renderer only. A clone made by Instantiate shares the mesh and the
// shared materials and makes its own instances when it first asks.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  ENG_COMPONENT(MeshRenderer)
  bool onlyDraws() const override { return true; }

  MeshPtr mesh;
  std::vector<MaterialPtr> sharedMaterials;

  // Per-renderer instances, one per shared material.
  std::vector<MaterialPtr>& materials();
  // The material drawn for sub-mesh i: the instance when made, else the shared one.
  MaterialPtr materialFor(int i) const;
  bool hasInstances() const { return instanced_; }

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(mesh, sharedMaterials);
  }

 private:
  std::vector<MaterialPtr> instances_;
  bool instanced_ = false;
};

}  // namespace eng
