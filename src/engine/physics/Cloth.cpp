#include "engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {
// Below these the net counts as at rest and stops touching its mesh, so a
// still net costs nothing and is not re-uploaded every frame.
constexpr float kRestDistance = 1e-4f;
constexpr float kRestSpeed = 1e-3f;
constexpr int kEdgeIterations = 2;
}  // namespace

void Cloth::Awake() { Build(); }

void Cloth::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Cloth::OnDisable() {
  if (world_) world_->Remove(*this);
}

const std::vector<Vector3>& Cloth::vertices() const { return sim_ ? sim_->vertices : rest_; }

void Cloth::Build() {
  builtFrom_ = mesh;
  if (!mesh) {
    Log::Warning("cloth on '" + gameObject()->name + "' has no mesh; it stays empty");
    sim_.reset();
    rest_.clear();
    return;
  }
  sim_ = std::make_shared<Mesh>(*mesh);
  sim_->name = mesh->name + " (cloth)";
  sim_->gpuId = 0;
  sim_->MarkChanged();
  rest_ = mesh->vertices;
  mesh->Bounds(restMin_, restMax_);
  const std::size_t n = rest_.size();
  velocity_.assign(n, Vector3{});
  fixed_.assign(n, 0);
  for (std::uint32_t i : pinned) {
    if (i < n)
      fixed_[i] = 1;
    else
      Log::Warning("cloth on '" + gameObject()->name + "': pinned vertex " + std::to_string(i) +
                   " does not exist (" + std::to_string(n) + " vertices); ignored");
  }

  // Every triangle edge once, in a fixed order.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> e;
  for (const auto& sub : mesh->submeshes)
    for (std::size_t k = 0; k + 2 < sub.size(); k += 3)
      for (int s = 0; s < 3; ++s) {
        std::uint32_t a = sub[k + static_cast<std::size_t>(s)], b = sub[k + static_cast<std::size_t>((s + 1) % 3)];
        if (a >= n || b >= n || a == b) continue;
        e.emplace_back(std::min(a, b), std::max(a, b));
      }
  std::sort(e.begin(), e.end());
  e.erase(std::unique(e.begin(), e.end()), e.end());
  edges_.clear();
  edgeLength_.clear();
  for (auto [a, b] : e) {
    edges_.push_back(a);
    edges_.push_back(b);
    edgeLength_.push_back(Vector3::Distance(rest_[a], rest_[b]));
  }
  settled_ = true;

  if (auto* mr = GetComponent<MeshRenderer>()) mr->mesh = sim_;
}

void Cloth::Simulate(float dt) {
  // A mesh given (or replaced) after Awake is picked up here.
  if (mesh != builtFrom_) Build();
  if (!sim_ || dt <= 0.0f) return;
  std::vector<Vector3>& x = sim_->vertices;
  const std::size_t n = x.size();
  if (n != rest_.size()) return;

  // The spheres in the cloth's own space.
  std::vector<Ball>& balls = balls_;
  balls.clear();
  const Transform& t = *transform();
  Vector3 s = t.lossyScale();
  float scale = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
  if (scale < 1e-6f) return;
  Matrix4x4 toLocal = t.worldToLocalMatrix();
  for (const auto& ref : sphereColliders) {
    SphereCollider* sc = ref.get();
    if (!sc || !sc->isActiveAndEnabled()) continue;
    balls.push_back({toLocal.MultiplyPoint3x4(sc->worldCenter()), sc->worldRadius() / scale + thickness});
  }
  if (settled_ && balls.empty()) return;

  // Skip the work while every sphere is far from the net.
  if (settled_) {
    bool near = false;
    const Vector3 &mn = restMin_, &mx = restMax_;
    for (const Ball& b : balls)
      if (b.c.x + b.r >= mn.x && b.c.x - b.r <= mx.x && b.c.y + b.r >= mn.y && b.c.y - b.r <= mx.y &&
          b.c.z + b.r >= mn.z && b.c.z - b.r <= mx.z)
        near = true;
    if (!near) return;
  }

  std::vector<Vector3>& start = start_;
  start.assign(x.begin(), x.end());

  // Spring back to rest, in sub-steps short enough for any stiffness (the
  // explicit spring is stable while ω·h stays below about 1).
  float k = std::max(stiffness, 0.0f);
  int sub = std::clamp(static_cast<int>(std::ceil(std::sqrt(k) * dt / 0.5f)), 1, 32);
  float h = dt / static_cast<float>(sub);
  float keep = std::exp(-std::max(damping, 0.0f) * h);
  for (int step = 0; step < sub; ++step)
    for (std::size_t i = 0; i < n; ++i) {
      if (fixed_[i]) continue;
      velocity_[i] = (velocity_[i] + (rest_[i] - x[i]) * (k * h)) * keep;
      x[i] += velocity_[i] * h;
    }

  // Edges keep their length (position projection: cannot blow up).
  float w = std::clamp(stretch, 0.0f, 1.0f);
  for (int it = 0; it < kEdgeIterations && w > 0.0f; ++it)
    for (std::size_t e = 0; e < edgeLength_.size(); ++e) {
      std::uint32_t a = edges_[2 * e], b = edges_[2 * e + 1];
      float ia = fixed_[a] ? 0.0f : 1.0f, ib = fixed_[b] ? 0.0f : 1.0f;
      if (ia + ib == 0.0f) continue;
      Vector3 d = x[b] - x[a];
      float len = d.magnitude();
      if (len < 1e-9f) continue;
      Vector3 corr = d * ((len - edgeLength_[e]) / len * w / (ia + ib));
      x[a] += corr * ia;
      x[b] -= corr * ib;
    }

  // Spheres push vertices out; the ball always wins over the springs.
  float maxDev = std::max(maxDeviation, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    if (fixed_[i]) {
      x[i] = rest_[i];
      continue;
    }
    for (const Ball& b : balls) {
      Vector3 d = x[i] - b.c;
      float d2 = d.sqrMagnitude();
      if (d2 >= b.r * b.r) continue;
      float len = std::sqrt(d2);
      Vector3 dir = len > 1e-6f ? d / len : (rest_[i] - b.c).normalized();
      if (dir == Vector3{}) dir = Vector3::up();
      x[i] = b.c + dir * b.r;
    }
    Vector3 off = x[i] - rest_[i];
    if (off.sqrMagnitude() > maxDev * maxDev) x[i] = rest_[i] + off.normalized() * maxDev;
    if (!std::isfinite(x[i].x) || !std::isfinite(x[i].y) || !std::isfinite(x[i].z)) {
      x[i] = rest_[i];
      velocity_[i] = {};
    }
  }

  // Velocities follow what the projections did, so pushed vertices swing on.
  bool still = true;
  for (std::size_t i = 0; i < n; ++i) {
    if (fixed_[i]) continue;
    velocity_[i] = (x[i] - start[i]) / dt;
    if ((x[i] - rest_[i]).sqrMagnitude() > kRestDistance * kRestDistance ||
        velocity_[i].sqrMagnitude() > kRestSpeed * kRestSpeed)
      still = false;
  }
  if (still && balls.empty()) {
    x = rest_;
    std::fill(velocity_.begin(), velocity_.end(), Vector3{});
  }
  settled_ = still;
  sim_->RecalculateNormals();
}

}  // namespace eng
