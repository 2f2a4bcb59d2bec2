#pragma once
// A soft net drawn from a mesh: visual only, it never stops or slows a body.
//
// - At Awake (or at the first step after `mesh` is set or replaced) the cloth
//   copies `mesh` (its rest shape, in object space) into a mesh of its own,
//   hands that copy to a MeshRenderer on the same object if there is one, and
//   from then on moves the copy's vertices: each fixed step
//   (after the physics contacts) the enabled `sphereColliders` push vertices
//   out of their spheres, edges keep their lengths, and every vertex springs
//   back to its rest position. `pinned` vertices never move.
// - A mass-spring grid of our own: Bullet's soft body let the ball through or
//   blew up here. It is stable for any sphere speed; a vertex never strays
//   more than `maxDeviation` from rest.
// - While the renderer draws nothing (headless), no cloth moves: it hangs at
//   rest, since nothing could see it.
// - Sphere colliders may be any SphereCollider in the scene (the ball's); null,
//   destroyed or disabled ones are skipped. The cloth object's scale is taken as
//   uniform (its largest axis).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace eng {

class PhysicsWorld;

class Cloth final : public Component {
 public:
  ENG_COMPONENT(Cloth)

  MeshPtr mesh;                                  // rest shape, shared with clones
  std::vector<Ref<SphereCollider>> sphereColliders;
  std::vector<std::uint32_t> pinned;             // vertex indices held at rest
  float stiffness = 150.0f;    // 1/s², pull back to rest per unit of displacement
  float damping = 6.0f;        // 1/s, velocity lost per second (relative)
  float stretch = 0.5f;        // 0..1, how strongly edges keep their rest length
  float thickness = 0.01f;     // kept between a vertex and a sphere's surface
  float maxDeviation = 0.5f;   // object units

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(mesh, sphereColliders, pinned, stiffness, damping, stretch, thickness, maxDeviation);
  }

  // The mesh this cloth moves (null before Awake or without a rest mesh).
  const MeshPtr& simulatedMesh() const { return sim_; }
  // Current vertex positions in object space.
  const std::vector<Vector3>& vertices() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Simulate(float dt);
  void Build();

  // A sphere in the cloth's own space.
  struct Ball {
    Vector3 c;
    float r;
  };

  MeshPtr sim_;
  MeshPtr builtFrom_;  // the rest mesh sim_ was copied from
  std::vector<Vector3> rest_;
  std::vector<Vector3> velocity_;
  std::vector<std::uint8_t> fixed_;
  std::vector<std::uint32_t> edges_;  // pairs of vertex indices
  std::vector<float> edgeLength_;
  Vector3 restMin_{}, restMax_{};  // bounds of the rest shape
  // Working lists of a step, kept for their capacity.
  std::vector<Ball> balls_;
  std::vector<Vector3> start_;
  bool settled_ = true;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
