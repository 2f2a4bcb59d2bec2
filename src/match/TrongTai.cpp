#include "match/TrongTai.h"

#include <cmath>

#include "clubs/ChiSo.h"
#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/MeshRenderer.h"
#include "match/AnimNames.h"
#include "match/PlaA.h"

namespace {

// Officials run at 0.3 of their speed (2.5 to 2.8 u/s).
constexpr float kPace = 0.3f;
// The referee keeps between 3 and 5 from his target, which stays within
// x ±9 so that he never follows the play into an area.
constexpr float kRefereeNearest = 3.0f, kRefereeFarthest = 5.0f;
constexpr float kRefereeMaxX = 9.0f;
// Within this of his point a linesman stands, and the referee of his retreat point.
constexpr float kStandWithin = 0.3f;
// Nearer the ball than this the backpedal angle is measured; farther, he runs sideways.
constexpr float kWatchTheBallWithin = 3.0f;
constexpr float kSideways = 90.0f;

}  // namespace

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
  if (!Bong) return;
  Animm();
  const eng::Vector3 ball = Bong->transform()->position();
  if (!trongtaiBien) Face(ball);
  if (!match || !match->isPlay) return;
  const eng::Vector3 at = transform()->position();
  if (trongtaiBien) {
    if (!team || !team->OffS || !vit) return;
    diToi = {team->OffS->transform()->position().x, at.y, vit->transform()->position().z};
    if (eng::Vector3::Distance(at, diToi) > kStandWithin)
      RunToward(diToi);
    else
      Face({at.x, at.y, 0.0f});
    return;
  }
  diToi = std::fabs(ball.x) <= kRefereeMaxX ? ball : eng::Vector3{ball.x > 0 ? kRefereeMaxX : -kRefereeMaxX, ball.y, ball.z};
  Movee();
}

void TrongTai::Animm() {
  if (!myanim || !myanim->controller()) return;
  const eng::Vector3 v = mybody ? mybody->velocity() : eng::Vector3{};
  myanim->SetFloat(speedParam_, std::fabs(v.x) + std::fabs(v.z));
  const bool near = eng::Vector3::Distance(transform()->position(), Bong->transform()->position()) < kWatchTheBallWithin;
  myanim->SetFloat(gocVParam_, near ? PlaA::CornerGocV(gameObject(), Bong.get(), v) : kSideways);
}

void TrongTai::Movee() {
  const eng::Vector3 at = transform()->position();
  const float d = eng::Vector3::Distance(at, diToi);
  if (d > kRefereeFarthest) {
    RunToward(diToi);
  } else if (d < kRefereeNearest) {
    const eng::Vector3 n = (diToi - at).normalized();
    const eng::Vector3 back{at.x - n.x, at.y, at.z - n.z};
    if (eng::Vector3::Distance(at, back) > kStandWithin) RunToward(back);
  }
}

void TrongTai::RunToward(eng::Vector3 p) {
  if (!mybody) return;
  const eng::Vector3 u = (p - transform()->position()).normalized();
  const eng::Vector3 v = mybody->velocity();
  mybody->SetVelocity({u.x * speed * kPace, v.y, u.z * speed * kPace});
}

void TrongTai::Face(eng::Vector3 p) {
  if (!PlaCon) return;
  eng::Transform* model = PlaCon->transform();
  const eng::Vector3 at = model->position();
  // Straight above or below him there is no direction to face: keep the last.
  if (std::fabs(p.x - at.x) < 1e-4f && std::fabs(p.z - at.z) < 1e-4f) return;
  modelLook_.LookAt(*model, {p.x, at.y, p.z});
}
