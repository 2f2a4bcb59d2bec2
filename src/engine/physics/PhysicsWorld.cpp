#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

// ---------------------------------------------------------------------------
// Pair rules

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Layers first: most candidate pairs (a body's own parts, parked volumes)
  // end here without looking at the records.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  return w_.PairAllowed(w_.SideOf(o0), w_.SideOf(o1));
}



// ---------------------------------------------------------------------------
// Construction

SimulationSolver::SimulationSolver() {
  // Every player, keeper, official and the ball; a few points on every pair
  // of them touching, and two friction rows a point.
  constexpr int kBodies = 64, kContacts = 512;
  m_tmpSolverBodyPool.reserve(kBodies);
  m_tmpSolverContactConstraintPool.reserve(kContacts);
  m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
  m_orderTmpConstraintPool.reserve(kContacts);
  m_orderFrictionConstraintPool.reserve(2 * kContacts);
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o),
      dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config),
      filter(*this) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // A body's compound has a handful of parts.
  parts0.reserve(16);
  parts1.reserve(16);
  // A fast ball's sweep passes a few volumes, each reported once a part it
  // crosses; more than a match's goalmouth has.
  sweepHits.reserve(256);
  RegisterContactAlgorithms(dispatcher, capsuleBox, boxCapsule, sphereCapsule, capsuleSphere);
  // Players move about 0.05 a step: stretching each moving box ahead of its
  // motion spares the tree a re-insert (and a pair search) on most steps.
  broadphase.setVelocityPrediction(2.0f);
  world.setGravity(bt::To(owner.gravity()));
  // One step per fixed step, taken by our accumulator; Bullet must not
  // interpolate or sub-step on its own.
  world.setLatencyMotionStateInterpolation(false);
  // Most of the pitch never moves: only awake objects get their bounds
  // refreshed each step (a static collider moved by game code is refreshed
  // when its pose is pushed).
  world.setForceUpdateAllAabbs(false);
  // Continuous collision stops a swept body this far past where its sweep
  // sphere first touches. Bullet's default (0.04) is more than the ball's
  // radius (0.035): a fast ball sank its centre to a thin net face and once
  // through it. A thousandth is the least the time-of-impact search resolves.
  world.getDispatchInfo().m_allowedCcdPenetration = 0.001f;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& r : colliders) RemoveObjectFromWorld(r);
  for (auto& o : parked) world.removeCollisionObject(o.get());
  for (auto& b : bodies) RemoveBodyFromWorld(b);
  for (auto& b : bodies)
    if (b.rb) b.rb->body_ = nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
  // Before Bullet's first allocation for this world.
  bulletmemory::Install();
  matrix_.fill(kAllLayers);
  impl_ = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  impl_->world.setGravity(bt::To(g));
  for (auto& b : impl_->bodies)
    if (b.rb) b.mass = -1.0f;  // re-push gravity with the other values
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Warning("physics: SetLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                 ") ignored: layers are 0..31");
    return;
  }
  LayerMask before = matrix_[static_cast<size_t>(a)];
  if (collide) {
    matrix_[static_cast<size_t>(a)] |= 1u << b;
    matrix_[static_cast<size_t>(b)] |= 1u << a;
  } else {
    matrix_[static_cast<size_t>(a)] &= ~(1u << b);
    matrix_[static_cast<size_t>(b)] &= ~(1u << a);
  }
  if (before != matrix_[static_cast<size_t>(a)]) impl_->filterDirty = true;
}

std::uint64_t PhysicsWorld::shapeRebuildCount() const { return impl_->shapeRebuilds; }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}


// ---------------------------------------------------------------------------
// Registration

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.world_) return;
  rb.world_ = this;
  rb.record_ = impl_->AddBody(rb);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb.world_ != this) return;
  impl_->RemoveBody(rb.record_);
  rb.world_ = nullptr;
  rb.record_ = -1;
  rb.body_ = nullptr;
}

void PhysicsWorld::Add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  ++c.serial_;
  c.record_ = impl_->AddCollider(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  impl_->contacts.Forget(c);
  impl_->RemoveCollider(c.record_);
  c.world_ = nullptr;
  c.record_ = -1;
}

void PhysicsWorld::Add(ConstantForce& f) {
  if (f.world_) return;
  f.world_ = this;
  impl_->forces.push_back({&f, nullptr, 0});
}

void PhysicsWorld::Remove(ConstantForce& f) {
  if (f.world_ != this) return;
  auto& v = impl_->forces;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const ForceRecord& r) { return r.cf == &f; }), v.end());
  f.world_ = nullptr;
}

void PhysicsWorld::Add(Cloth& c) {
  if (c.world_) return;
  c.world_ = this;
  impl_->cloths.push_back(&c);
}

void PhysicsWorld::Remove(Cloth& c) {
  if (c.world_ != this) return;
  auto& v = impl_->cloths;
  v.erase(std::remove(v.begin(), v.end(), &c), v.end());
  c.world_ = nullptr;
}

namespace {

// A fresh record in `table`: the lowest free slot first, so slot use depends
// only on the order of events.
template <class Record>
int TakeSlot(std::vector<Record>& table, std::vector<int>& free) {
  if (free.empty()) {
    table.emplace_back();
    return static_cast<int>(table.size()) - 1;
  }
  auto it = std::min_element(free.begin(), free.end());
  int slot = *it;
  free.erase(it);
  table[static_cast<size_t>(slot)] = Record{};
  return slot;
}

}  // namespace

int PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  int slot = TakeSlot(bodies, freeBodies);
  bodies[static_cast<size_t>(slot)].rb = &rb;
  structureDirty = true;
  ++generation;
  return slot;
}

void PhysicsWorld::Impl::RemoveBody(int slot) {
  BodyRecord& b = bodies[static_cast<size_t>(slot)];
  if (b.body && b.rb) {
    // Keep the motion across deactivation, as a body out of the world would.
    if (!b.kinematic) {
      b.rb->velocity_ = bt::From(b.body->getLinearVelocity());
      b.rb->angularVelocity_ = bt::From(b.body->getAngularVelocity());
    }
  }
  RemoveBodyFromWorld(b);
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& r = colliders[i];
    if (r.col && r.body == slot) {
      DetachCollider(r);
      r.place = ColliderRecord::Place::Unresolved;
    }
  }
  b = BodyRecord{};
  freeBodies.push_back(slot);
  structureDirty = true;
  ++generation;
}

int PhysicsWorld::Impl::AddCollider(Collider& c) {
  int slot = TakeSlot(colliders, freeColliders);
  ColliderRecord& r = colliders[static_cast<size_t>(slot)];
  r.col = &c;
  // What the collider kept from its last time in the world (RemoveCollider).
  // A collider here for the first time gets room for its ancestors now: a
  // volume made at set-up and first switched on in play then finds it made.
  r.chain = std::move(c.keptChain_);
  if (r.chain.capacity() == 0) r.chain.reserve(kChainRoom);
  if (triggers.size() < colliders.size()) triggers.resize(colliders.size(), {&kNoTrigger, false});
  triggers[static_cast<size_t>(slot)] = {&c.isTrigger, r.trigger};
  // Unresolved: the next look at the structure places it (and only it).
  collidersChanged = true;
  return slot;
}

void PhysicsWorld::Impl::RemoveCollider(int slot) {
  ColliderRecord& r = colliders[static_cast<size_t>(slot)];
  Collider& c = *r.col;
  DetachCollider(r);
  // Its Bullet object waits among the parked ones; the collider keeps its
  // shape and its ancestor list's room: volumes switched off and on in play
  // come back without allocating.
  if (r.shape) {
    c.keptShape_ = std::move(r.shape);
    c.keptScale_ = r.scale;
    c.keptSizes_ = r.sizes;
  }
  c.keptChain_ = std::move(r.chain);
  c.keptChain_.clear();
  r = ColliderRecord{};
  triggers[static_cast<size_t>(slot)] = {&kNoTrigger, false};
  freeColliders.push_back(slot);
  // Its body's shape is rebuilt at the next look.
  collidersChanged = true;
}


// ---------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
  Impl& w = *impl_;
  w.SyncBeforeStep();
  w.world.stepSimulation(dt, 0, dt);
  ++steps_;
  w.WriteBack();
  w.RefreshAfterStep();
  FramePhases& phases = scene_.engine().phases();
  phases.Lap(FramePhase::Physics);
  w.FindSolidTouches();
  w.FindTriggerTouches();
  w.SweepTriggers();
  w.contacts.Dispatch();
  phases.Lap(FramePhase::Contacts);
  // A net only shows: headless, it hangs at rest.
  if (!scene_.engine().nothingDrawn())
    for (size_t i = 0; i < w.cloths.size(); ++i) w.cloths[i]->Simulate(dt);
}

}  // namespace eng
