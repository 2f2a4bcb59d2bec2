#include "match/TrongTai.h"

#include "clubs/ChiSo.h"
#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/MeshRenderer.h"

void TrongTai::Awake() {
  const float s = ChiSo::ScaleFor(height);
  transform()->SetLocalScale({s, s, s});
  if (auto* pull = GetComponent<eng::ConstantForce>()) pull->force = {0.0f, ChiSo::kWeightForce * weight, 0.0f};
  speed = stats * 4.8f / 100.0f + 5.0f;
  if (Aoo)
    if (auto* body = Aoo->GetComponent<eng::MeshRenderer>()) {
      const size_t shared = static_cast<size_t>(kKits);
      const size_t own = static_cast<size_t>(kit);
      if (shared < mat.size() && own < shared) body->sharedMaterials = {mat[shared], mat[own]};
    }
  mybody = GetComponent<eng::Rigidbody>();
  myanim = PlaCon ? PlaCon->GetComponent<eng::Animator>() : nullptr;
  if (co) co->SetActive(trongtaiBien);
}

void TrongTai::Update() {
  if (!Bong) Bong = scene().FindWithTag(MatchTags::kBall);
}
