// Our dispatcher's walk over a step's pairs leaves the world exactly as
// Bullet's own walk does: two worlds are built alike, one with our
// dispatcher and one with Bullet's (dropping pairs with no contact response
// as ours does), stepped side by side with our contact algorithms in both.
// After every step the dispatcher's manifolds are compared in order (which
// objects, how many points, every field of every point by its bits) and so
// is every object's pose and velocity, which the solver's islands and their
// order decide.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/ContactAlgorithms.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "SideBySide.h"

namespace {

// Bullet's own walk, with the same rule for pairs that never respond.
class BulletDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  // A refused pair gets no contact algorithm and so no manifold. Bullet's own rule does not look
  // at the contact response here, so without this line volumes would get manifolds in this world
  // and the counts would differ.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

enum class Shape { Ball, Player, Keeper, Crate, Volume };

// Two of these, alike but for the dispatcher, make one comparison. The order of the members
// matters: they are destroyed from the last to the first, so the objects go before the shapes they
// point to, and the world goes before the solver, broadphase and dispatcher it was given.
struct Rig {
  btDefaultCollisionConfiguration config;
  eng::CapsuleBoxCreateFunc capsuleBox, boxCapsule;
  eng::SphereCapsuleCreateFunc sphereCapsule, capsuleSphere;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<eng::SimulationWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit Rig(bool ours) {
    if (ours)
      dispatcher = std::make_unique<eng::SimulationDispatcher>(&config);
    else
      dispatcher = std::make_unique<BulletDispatcher>(&config);
    // Both rigs get the same contact algorithms and the same world class, so a difference between
    // them comes from the dispatcher's walk.
    eng::RegisterContactAlgorithms(*dispatcher, capsuleBox, boxCapsule, sphereCapsule, capsuleSphere);
    world = std::make_unique<eng::SimulationWorld>(dispatcher.get(), &broadphase, &solver, &config);
    sidebyside::SetUpAsTheMatch(*world, broadphase);
  }
  ~Rig() {
    // This runs before any member is destroyed, while the world can still drop each object's pairs
    // and its broadphase proxy. Otherwise the world would be left with pointers to freed objects.
    for (auto& o : objects) world->removeCollisionObject(o.get());
  }

  // The rig owns the shape and the caller gets a plain pointer. The pointer stays good as the list
  // grows, since the list moves the owners and not the shapes. A compound does not own its
  // children, so they go into the list too.
  btCollisionShape* Make(Shape s) {
    std::unique_ptr<btCollisionShape> shape;
    switch (s) {
      case Shape::Ball: shape = std::make_unique<btSphereShape>(0.11f); break;
      // Bullet's capsule height leaves out the round ends: half of 1.2 plus the radius 0.3 is 0.9,
      // so a player centred at y = 0.9 just touches the ground at y = 0.
      case Shape::Player: shape = std::make_unique<btCapsuleShape>(0.3f, 1.2f); break;
      case Shape::Crate: shape = std::make_unique<btBoxShape>(btVector3(0.4f, 0.2f, 0.3f)); break;
      case Shape::Volume: shape = std::make_unique<btBoxShape>(btVector3(2.0f, 1.0f, 2.0f)); break;
      case Shape::Keeper: {
        // A keeper: his capsule and, reaching out low, his arms' box.
        auto compound = std::make_unique<btCompoundShape>();
        shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.2f));
        compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.8f, 0.1f, 0.2f)));
        // The box's underside is 0.55 below the keeper's centre and the capsule's foot 0.9 below.
        // An upright keeper therefore stands on his capsule, and the box meets the ground once he
        // tips over.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.45f, 0.4f)),
                                shapes.back().get());
        shape = std::move(compound);
        break;
      }
    }
    shapes.push_back(std::move(shape));
    return shapes.back().get();
  }

  void Ground(bool asleep) { sidebyside::AddGround(*world, shapes, objects, asleep); }

  // A volume others pass through: no contact response, so no manifold.
  btCollisionObject* Volume(btVector3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(Make(Shape::Volume));
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world->addCollisionObject(o.get());
    o->forceActivationState(DISABLE_DEACTIVATION);
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  // `mass` 0 makes a kinematic body, moved between steps by the case.
  btRigidBody* Body(Shape s, btTransform pose, btVector3 velocity, btScalar mass = 70, bool frozen = true,
                    int activation = DISABLE_DEACTIVATION) {
    btCollisionShape* shape = Make(s);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    // Set while the body is not yet marked kinematic: Bullet then moves the interpolation pose
    // along with it, where a kinematic body would keep its old one.
    b->setCenterOfMassTransform(pose);
    if (mass == 0) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (frozen) b->setAngularFactor(btVector3(0, 0, 0));
    b->setLinearVelocity(velocity);
    if (s == Shape::Ball) {
      b->setRestitution(0.6f);
      // Bullet sweeps a body that moves further than this in one step. At 1/60 s a ball at 30
      // covers 0.5 and is swept; one at 6 covers 0.1 and is not.
      b->setCcdMotionThreshold(0.11f);
      b->setCcdSweptSphereRadius(0.1f);
    }
    // Adding a dynamic body gives it the world's gravity, so a case that wants none has to clear
    // it on the body returned from here.
    world->addRigidBody(b.get());
    // This has to follow the adding, because Bullet puts a body of zero mass to sleep as it joins
    // the world.
    b->forceActivationState(activation);
    btRigidBody* out = b.get();
    objects.push_back(std::move(b));
    return out;
  }
};

btTransform At(btScalar x, btScalar y, btScalar z, btScalar yaw = 0) {
  return btTransform(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(x, y, z));
}

using sidebyside::Bits;

// The two worlds hold different objects at different addresses, so an object is known by its place
// in its world's list. That works because both rigs add theirs in the same order.
int IndexOf(const Rig& r, const btCollisionObject* o) {
  const auto& all = r.world->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i)
    if (all[i] == o) return i;
  return -1;
}

bool Same(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

// What a step left, as far as it can differ: the first difference, or "".
// What was seen is counted: points, full manifolds, empty ones.
struct Seen {
  int points = 0, full = 0, empty = 0;
};
// Counts are compared before the items they index. The totals in `seen` add up over all the steps
// of a case, and a manifold is counted once it has matched.
std::string Difference(const Rig& ours, const Rig& bullet, Seen& seen) {
  const int n = ours.dispatcher->getNumManifolds();
  if (n != bullet.dispatcher->getNumManifolds()) return "manifold count";
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* p = ours.dispatcher->getManifoldByIndexInternal(i);
    const btPersistentManifold* q = bullet.dispatcher->getManifoldByIndexInternal(i);
    const std::string at = "manifold " + std::to_string(i) + ": ";
    if (IndexOf(ours, p->getBody0()) != IndexOf(bullet, q->getBody0()) ||
        IndexOf(ours, p->getBody1()) != IndexOf(bullet, q->getBody1()))
      return at + "objects";
    if (p->getNumContacts() != q->getNumContacts()) return at + "point count";
    // The getters return values, so copies are needed to have bytes to compare.
    const btScalar tp = p->getContactBreakingThreshold(), tq = q->getContactBreakingThreshold();
    if (!Same(&tp, &tq, sizeof tp)) return at + "breaking threshold";
    if (p->m_companionIdA != q->m_companionIdA || p->m_companionIdB != q->m_companionIdB) return at + "companions";
    for (int k = 0; k < p->getNumContacts(); ++k)
      if (Bits(p->getContactPoint(k)) != Bits(q->getContactPoint(k))) return at + "point " + std::to_string(k);
    seen.points += p->getNumContacts();
    // Four points is all a Bullet manifold holds; a further one has to replace one of them.
    if (p->getNumContacts() == 4) ++seen.full;
    if (p->getNumContacts() == 0) ++seen.empty;
  }
  if (ours.world->getPairCache()->getNumOverlappingPairs() != bullet.world->getPairCache()->getNumOverlappingPairs())
    return "pair count";
  const auto& a = ours.world->getCollisionObjectArray();
  const auto& b = bullet.world->getCollisionObjectArray();
  for (int i = 0; i < a.size(); ++i) {
    const std::string at = "object " + std::to_string(i) + ": ";
    if (!Same(&a[i]->getWorldTransform(), &b[i]->getWorldTransform(), sizeof(btTransform))) return at + "pose";
    if (a[i]->getActivationState() != b[i]->getActivationState()) return at + "activation";
    // The tag comes from joining touching bodies into islands, so it shows a difference in the
    // contacts even where the motion still agrees.
    if (a[i]->getIslandTag() != b[i]->getIslandTag()) return at + "island";
    const btRigidBody* rp = btRigidBody::upcast(a[i]);
    const btRigidBody* rq = btRigidBody::upcast(b[i]);
    // The ground and the volumes are plain collision objects, with no velocity to compare.
    if (!rp) continue;
    if (!Same(&rp->getLinearVelocity(), &rq->getLinearVelocity(), sizeof(btVector3))) return at + "velocity";
    if (!Same(&rp->getAngularVelocity(), &rq->getAngularVelocity(), sizeof(btVector3))) return at + "spin";
  }
  return "";
}

struct DispatchCase {
  const char* name;
  // Runs once for each rig, so it must build the same thing both times and keep nothing between
  // the calls.
  std::function<void(Rig&)> build;
  // Between steps, the same in both worlds: moves kinematic bodies and volumes.
  std::function<void(Rig&, int)> between = nullptr;
  int count = 180;
  // What the case is there to show: a manifold filled up, or one left empty.
  bool full = false, empty = false;
};

// Sets the pose directly and gives no velocity; the next step finds the object in its new place.
void Shift(btCollisionObject* o, btVector3 by) {
  btTransform t = o->getWorldTransform();
  t.setOrigin(t.getOrigin() + by);
  o->setWorldTransform(t);
}

// The ground is object 0 and the players are 1 to 8, so whatever a case adds next is object 9. The
// speeds along x fall from 4 at the left to -3 at the right, which drives the row together.
void Squad(Rig& r) {
  r.Ground(true);
  for (int i = 0; i < 8; ++i)
    r.Body(Shape::Player, At(-4.0f + 1.0f * static_cast<btScalar>(i), 0.9f, 0.4f * static_cast<btScalar>(i % 3)),
           btVector3(4.0f - static_cast<btScalar>(i), 0, 1.0f - 0.3f * static_cast<btScalar>(i)));
}

}  // namespace

TEST(WorldDispatch, EveryStepLeavesBulletsOwnManifoldsAndMotion) {
  const std::vector<DispatchCase> cases = {
      {"players running into each other on the ground", Squad},
      {"a ball dropped onto the ground and a player, swept fast",
       [](Rig& r) {
         Squad(r);
         r.Body(Shape::Ball, At(-2.5f, 3.0f, 0.2f), btVector3(2.0f, -30.0f, 0.1f), 0.43f, false);
         r.Body(Shape::Ball, At(1.0f, 0.5f, 3.0f), btVector3(-0.5f, 0, -6.0f), 0.43f, false);
       }},
      {"a keeper diving: capsule and arms box, the box's contact coming and going",
       [](Rig& r) {
         r.Ground(true);
         r.Body(Shape::Keeper, At(0, 1.0f, 0), btVector3(1.5f, 2.0f, 0), 80, false);
         r.Body(Shape::Keeper, At(3, 0.95f, 0, 0.7f), btVector3(0, 0, 0.5f), 80, true);
         r.Body(Shape::Player, At(1.4f, 0.9f, 0.4f), btVector3(0, 0, 0));
       },
       nullptr, 240},
      {"crates tumbling to rest: full manifolds, replaced and dropped points",
       [](Rig& r) {
         r.Ground(false);
         // Crates are 0.2 in half height, so this one starts with its underside 0.3 up, and the
         // next one comes down over it. Neither has its rotation frozen.
         r.Body(Shape::Crate, At(0, 0.5f, 0, 0.3f), btVector3(0.5f, 0, 0), 5, false);
         r.Body(Shape::Crate, At(0.2f, 1.2f, 0.1f, 1.1f), btVector3(0, 0, 0.2f), 5, false);
         r.Body(Shape::Player, At(-1.0f, 0.9f, 0), btVector3(1.5f, 0, 0));
       },
       nullptr, 240, true},
      {"players crossing volumes, which make pairs but no manifolds",
       [](Rig& r) {
         Squad(r);
         r.Volume(btVector3(0, 1, 0));
         r.Volume(btVector3(-3, 0.5f, 1));
       },
       [](Rig& r, int step) {
         // Object 9 is the first volume, after the ground and eight players. It goes 20 steps of
         // 0.05 one way, a distance of 1, and 20 back.
         Shift(r.objects[9].get(), btVector3(step % 40 < 20 ? 0.05f : -0.05f, 0, 0));
       }},
      {"a kinematic player walked away and back: its pairs leave and come again",
       [](Rig& r) {
         Squad(r);
         r.Body(Shape::Player, At(0, 0.9f, 2.0f), btVector3(0, 0, 0), 0);
       },
       [](Rig& r, int step) {
         // The first 30 steps carry it 12, from z = 2 through the squad to z = -10, and the next
         // 30 bring it back. It was added last, so it is the last object in the list.
         Shift(r.objects.back().get(), btVector3(0, 0, (step / 30) % 2 ? 0.4f : -0.4f));
       }},
      {"bodies falling asleep on sleeping ground, woken by a runner",
       [](Rig& r) {
         r.Ground(true);
         for (int i = 0; i < 4; ++i)
           r.Body(Shape::Crate, At(2.0f * static_cast<btScalar>(i), 0.21f, 0), btVector3(0, 0, 0), 5, false,
                  ACTIVE_TAG);
         r.Body(Shape::Player, At(-6.0f, 0.9f, 0), btVector3(0, 0, 0), 0);
       },
       [](Rig& r, int step) {
         // Waits two seconds, the time Bullet asks of a body at rest before it sleeps. The runner
         // then covers 0.1 a step and reaches the first crate, 5.3 away between their surfaces,
         // some 53 steps later.
         if (step > 120) Shift(r.objects.back().get(), btVector3(0.1f, 0, 0));
       },
       360},
      {"a player hovering within the pair's reach but past the breaking threshold: an empty manifold",
       [](Rig& r) {
         r.Ground(true);
         // Its bounds reach the ground's; its gap (0.03) is past the threshold.
         r.Body(Shape::Player, At(0, 0.93f, 0), btVector3(0, 0, 0))->setGravity(btVector3(0, 0, 0));
         // Stands on the ground and supplies contact points; the hovering player has none, and the
         // check for points at the end would fail.
         r.Body(Shape::Player, At(3, 0.9f, 0), btVector3(0, 0, 0));
       },
       nullptr, 60, false, true},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig ours(true), bullet(false);
    c.build(ours);
    c.build(bullet);
    Seen seen;
    for (int step = 0; step < c.count; ++step) {
      if (c.between) {
        c.between(ours, step);
        c.between(bullet, step);
      }
      // With 0 substeps Bullet takes the whole length as one step and carries no remainder over to
      // the next call.
      ours.world->stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
      bullet.world->stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
      const std::string d = Difference(ours, bullet, seen);
      // Stops at the first difference, since what follows it would differ as a consequence.
      ASSERT_EQ(d, "") << "step " << step;
    }
    // Two worlds without contacts would agree and show nothing, so each case has to have had
    // points, and a full or empty manifold where it promises one.
    EXPECT_GT(seen.points, 0);
    if (c.full) {
      EXPECT_GT(seen.full, 0);
    }
    if (c.empty) {
      EXPECT_GT(seen.empty, 0);
    }
  }
}
