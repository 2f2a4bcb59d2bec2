/*
 * Chooses between a renderer's shared materials and its own copies, made on demand.
 */
#include "engine/render/MeshRenderer.h"

namespace eng {

std::vector<MaterialPtr>& MeshRenderer::materials() {
  // A changed number of shared materials also leads here; copies already made are kept, and a null
  // shared entry gets a default material.
  if (!instanced_ || instances_.size() != sharedMaterials.size()) {
    instances_.resize(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i)
      if (!instances_[i]) instances_[i] = sharedMaterials[i] ? sharedMaterials[i]->Clone() : std::make_shared<Material>();
    instanced_ = true;
  }
  return instances_;
}

MaterialPtr MeshRenderer::materialFor(int i) const {
  if (i < 0) return nullptr;
  size_t k = static_cast<size_t>(i);
  if (instanced_ && k < instances_.size()) return instances_[k];
  return k < sharedMaterials.size() ? sharedMaterials[k] : nullptr;
}

}  // namespace eng
