// Our world's step leaves every object exactly as Bullet's own step would:
// two worlds are built alike, one a SimulationWorld and one a plain Bullet
// world, stepped side by side, and after every step each object's poses,
// velocities, inertia, hit fraction, activation, update counter and
// broadphase bounds are compared by their bits (== would let a zero's sign
// pass). A build that fused multiply-adds, or a Bullet whose step did
// something else, would show here.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorldImpl.h"
#include "SideBySide.h"

namespace {

// Bullet's world as our world starts from: its continuous collision keeps
// the time of impact but adds no speculative contact.
class BulletWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // Bullet's version looks ahead for fast bodies and adds contacts before they touch. This one
  // just releases what is held, so no such contact reaches the solver.
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

enum class Shape { Sphere, Capsule, ThinCapsule, CapsuleZ, Box, Compound, BigSphere };

// The defaults describe a player: an upright capsule of mass 70 that cannot turn and never sleeps.
// A case changes the fields it is about. For a trigger only the shape, pose and activation count.
struct BodySpec {
  Shape shape = Shape::Capsule;
  btTransform pose = btTransform::getIdentity();
  btVector3 velocity{0, 0, 0};
  btVector3 spin{0, 0, 0};
  btScalar mass = 70;  // 0: kinematic
  bool frozen = true;  // every rotation frozen, as a player's
  btScalar linearDamping = 0, angularDamping = 0;
  int activation = DISABLE_DEACTIVATION;
  bool ccd = false;
  bool trigger = false;
  bool motionState = false;
};

// The two rigs differ in the class of the world alone; dispatcher, broadphase and solver are
// Bullet's in both. Members are destroyed from the last to the first, so the objects go before
// their shapes and the world before the parts it was built on.
struct Rig {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> kinematic;  // moved between steps
  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;

  explicit Rig(bool ours) {
    if (ours)
      world = std::make_unique<eng::SimulationWorld>(&dispatcher, &broadphase, &solver, &config);
    else
      world = std::make_unique<BulletWorld>(&dispatcher, &broadphase, &solver, &config);
    sidebyside::SetUpAsTheMatch(*world, broadphase);
  }
  ~Rig() {
    // Done while the world and broadphase still exist, so that each object's proxy and pairs are
    // given back before the object is freed.
    for (auto& o : objects) world->removeCollisionObject(o.get());
  }

  // The rig keeps the shape and hands out a plain pointer. A compound's children are kept in the
  // same list, because the compound only points to them.
  btCollisionShape* Make(Shape s) {
    std::unique_ptr<btCollisionShape> shape;
    switch (s) {
      case Shape::Sphere: shape = std::make_unique<btSphereShape>(0.11f); break;
      case Shape::Capsule: shape = std::make_unique<btCapsuleShape>(0.3f, 1.2f); break;
      // With no radius the capsule is a bare segment, 0.5 either way from its centre, so its
      // bounds have no thickness but for any margin.
      case Shape::ThinCapsule: shape = std::make_unique<btCapsuleShape>(0.0f, 1.0f); break;
      // Lies along z, where the other capsules stand along y: it reaches 0.4 + 0.25 = 0.65 along z
      // and 0.25 along x and y.
      case Shape::CapsuleZ: shape = std::make_unique<btCapsuleShapeZ>(0.25f, 0.8f); break;
      case Shape::Box: shape = std::make_unique<btBoxShape>(btVector3(0.4f, 0.2f, 0.3f)); break;
      case Shape::BigSphere: shape = std::make_unique<btSphereShape>(6e5f); break;
      case Shape::Compound: {
        auto compound = std::make_unique<btCompoundShape>();
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.2f, 0.2f, 0.2f)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), shapes.back().get());
        shapes.push_back(std::make_unique<btSphereShape>(0.15f));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0, 0)), shapes.back().get());
        shape = std::move(compound);
        break;
      }
    }
    shapes.push_back(std::move(shape));
    return shapes.back().get();
  }

  void Ground(bool asleep) { sidebyside::AddGround(*world, shapes, objects, asleep); }

  // Builds one of two things: a plain collision object for a trigger, or a rigid body for the
  // rest. The order of the calls on the body matters, since Bullet changes some of its settings
  // when it is added.
  void Add(const BodySpec& s) {
    btCollisionShape* shape = Make(s.shape);
    if (s.trigger) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setWorldTransform(s.pose);
      o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world->addCollisionObject(o.get());
      o->forceActivationState(s.activation);
      // Listed for MoveKinematic in the order of adding, which decides there whether an object
      // moves.
      kinematic.push_back(o.get());
      objects.push_back(std::move(o));
      return;
    }
    btVector3 inertia(0, 0, 0);
    // A kinematic body keeps zero inertia, as Bullet expects of zero mass.
    if (s.mass > 0) shape->calculateLocalInertia(s.mass, inertia);
    btMotionState* state = nullptr;
    if (s.motionState) {
      // The body keeps just a pointer, so the rig holds the state. It starts at the body's pose
      // because Bullet's constructor reads the first pose from it.
      motionStates.push_back(std::make_unique<btDefaultMotionState>(s.pose));
      state = motionStates.back().get();
    }
    btRigidBody::btRigidBodyConstructionInfo info(s.mass, state, shape, inertia);
    auto b = std::make_unique<btRigidBody>(info);
    // Has to be set before the body is added, or the world would give it its own gravity then.
    // Dynamic bodies get theirs from this method further down.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Comes before the kinematic flag on purpose. Bullet gives an ordinary body the new
    // interpolation pose as well, but leaves a kinematic one its old pose, here the origin, and
    // the first step would read the jump as speed.
    b->setCenterOfMassTransform(s.pose);
    if (s.mass == 0) {
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      kinematic.push_back(b.get());
    }
    b->setDamping(s.linearDamping, s.angularDamping);
    if (s.frozen) b->setAngularFactor(btVector3(0, 0, 0));
    b->setLinearVelocity(s.velocity);
    b->setAngularVelocity(s.spin);
    if (s.ccd) {
      b->setCcdMotionThreshold(0.11f);
      // The swept sphere has a radius of 0.1045, a little inside the ball's 0.11.
      b->setCcdSweptSphereRadius(0.11f * 0.95f);
    }
    world->addRigidBody(b.get());
    // Must follow the adding: Bullet puts a body of zero mass to sleep at that point, which would
    // undo an earlier setting.
    b->forceActivationState(s.activation);
    if (s.mass > 0) b->setGravity(btVector3(0, -9.81f, 0));
    b->updateInertiaTensor();
    objects.push_back(std::move(b));
  }
};

btTransform At(btScalar x, btScalar y, btScalar z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); }
// A yaw makes the basis something other than the identity, which matters for bodies that cannot
// turn: they keep this basis throughout.
btTransform Turned(btScalar x, btScalar y, btScalar z, btScalar yaw) {
  return btTransform(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(x, y, z));
}

// Compares raw bytes, so 0 and -0 differ. For a btVector3 that takes in its unused fourth number
// as well.
bool Same(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

// The first difference between the two worlds, or "".
std::string Difference(const Rig& ours, const Rig& bullet) {
  const auto& a = ours.world->getCollisionObjectArray();
  const auto& b = bullet.world->getCollisionObjectArray();
  // Checked first, because the loop below uses one index for both lists.
  if (a.size() != b.size()) return "object count";
  if (ours.world->getPairCache()->getNumOverlappingPairs() != bullet.world->getPairCache()->getNumOverlappingPairs())
    return "pair count";
  for (int i = 0; i < a.size(); ++i) {
    const btCollisionObject& p = *a[i];
    const btCollisionObject& q = *b[i];
    const std::string at = "object " + std::to_string(i) + ": ";
    if (!Same(&p.getWorldTransform(), &q.getWorldTransform(), sizeof(btTransform))) return at + "pose";
    // Kept apart from the world pose: Bullet predicts motion from it and works out a kinematic
    // body's speed from it, so an error here would reach the poses a step later.
    if (!Same(&p.getInterpolationWorldTransform(), &q.getInterpolationWorldTransform(), sizeof(btTransform)))
      return at + "interpolation pose";
    if (!Same(&p.getInterpolationLinearVelocity(), &q.getInterpolationLinearVelocity(), sizeof(btVector3)))
      return at + "interpolation velocity";
    if (!Same(&p.getInterpolationAngularVelocity(), &q.getInterpolationAngularVelocity(), sizeof(btVector3)))
      return at + "interpolation spin";
    // The getters return values, so both are copied to have an address to compare.
    const btScalar hp = p.getHitFraction(), hq = q.getHitFraction();
    if (!Same(&hp, &hq, sizeof hp)) return at + "hit fraction";
    if (p.getActivationState() != q.getActivationState()) return at + "activation";
    const btScalar dp = p.getDeactivationTime(), dq = q.getDeactivationTime();
    if (!Same(&dp, &dq, sizeof dp)) return at + "deactivation time";
    // Bullet raises this counter whenever a pose is set. A step that wrote the same pose once more
    // or once less would match in the bits of the pose and still be caught here.
    if (p.getUpdateRevisionInternal() != q.getUpdateRevisionInternal()) return at + "update revision";
    // These are the bounds the broadphase finds pairs with, so a stale or a needlessly refreshed
    // box shows even before it changes a pair.
    const btBroadphaseProxy* pp = p.getBroadphaseHandle();
    const btBroadphaseProxy* pq = q.getBroadphaseHandle();
    if (!Same(&pp->m_aabbMin, &pq->m_aabbMin, sizeof(btVector3)) || !Same(&pp->m_aabbMax, &pq->m_aabbMax, sizeof(btVector3)))
      return at + "broadphase bounds";
    const btRigidBody* rp = btRigidBody::upcast(&p);
    const btRigidBody* rq = btRigidBody::upcast(&q);
    // Ground and triggers are no rigid bodies and give null on both sides; their comparison ends
    // with the bounds.
    if ((rp == nullptr) != (rq == nullptr)) return at + "kind";
    if (!rp) continue;
    if (!Same(&rp->getLinearVelocity(), &rq->getLinearVelocity(), sizeof(btVector3))) return at + "velocity";
    if (!Same(&rp->getAngularVelocity(), &rq->getAngularVelocity(), sizeof(btVector3))) return at + "spin";
    if (!Same(&rp->getInvInertiaTensorWorld(), &rq->getInvInertiaTensorWorld(), sizeof(btMatrix3x3)))
      return at + "world inverse inertia";
    if (!Same(&rp->getTotalForce(), &rq->getTotalForce(), sizeof(btVector3))) return at + "force";
  }
  // Motion states are written in a separate pass at the end of a step, so they can be wrong while
  // the body's own pose is right.
  for (std::size_t i = 0; i < ours.motionStates.size(); ++i)
    if (!Same(&ours.motionStates[i]->m_graphicsWorldTrans, &bullet.motionStates[i]->m_graphicsWorldTrans,
              sizeof(btTransform)))
      return "motion state " + std::to_string(i);
  return "";
}

struct StepCase {
  const char* name;
  std::function<void(Rig&)> build;
  // Between steps, the same in both worlds (moving kinematic bodies).
  std::function<void(Rig&, int)> between = nullptr;
  std::vector<btScalar> steps = {1.0f / 60.0f};  // step lengths, taken in turn
  int count = 150;
};

// Moves objects by setting their pose, as play does, without a velocity. The shift along z goes 0,
// -0.007, -0.014 and round again, so the speed it implies changes from step to step.
void MoveKinematic(Rig& r, int step) {
  for (std::size_t k = 0; k < r.kinematic.size(); ++k) {
    // In the case that uses this, a body is added and then its volume, so the bodies have the even
    // places and move while the volumes stay.
    if (k % 2 == 1) continue;  // every other one stands still
    btTransform t = r.kinematic[k]->getWorldTransform();
    t.setOrigin(t.getOrigin() + btVector3(0.013f, 0, -0.007f * static_cast<btScalar>(step % 3)));
    r.kinematic[k]->setWorldTransform(t);
  }
}

// The ground is object 0 and the players are 1 to 6; cases that pick objects by number rely on
// that. Speeds along x fall from 3 to -2 from left to right, so the players close on each other.
void Players(Rig& r) {
  r.Ground(true);
  for (int i = 0; i < 6; ++i) {
    BodySpec p;
    p.pose = At(-3.0f + 1.1f * static_cast<btScalar>(i), 0.9f, 0.5f * static_cast<btScalar>(i % 2));
    p.velocity = btVector3(3.0f - static_cast<btScalar>(i), 0, 1.5f);
    r.Add(p);
  }
}

}  // namespace

TEST(WorldStep, EveryObjectEndsEachStepWithBulletsOwnBits) {
  const btVector3 spinZeros(-0.0f, 0.0f, -0.0f);
  const std::vector<StepCase> cases = {
      {"players running and bumping on the ground, no damping", Players},
      {"frozen bodies with ten dampings, a zero spin signed both ways",
       [&](Rig& r) {
         r.Ground(true);
         for (int i = 0; i < 10; ++i) {
           BodySpec p;
           p.pose = At(-5.0f + 1.1f * static_cast<btScalar>(i), 0.9f, 0);
           p.velocity = btVector3(1.0f, 0, -2.0f + 0.3f * static_cast<btScalar>(i));
           // Odd bodies have -0 in x and z, even ones in y. A shortcut for frozen bodies that
           // wrote plain zeros would pass == and fail the comparison of bits.
           p.spin = i % 2 ? spinZeros : btVector3(0, -0.0f, 0);
           // Runs from 0 for the first body to 0.27 for the last, so both the undamped path and
           // nine different factors are taken.
           p.linearDamping = 0.03f * static_cast<btScalar>(i);
           p.angularDamping = 0.05f * static_cast<btScalar>(i + 1);
           r.Add(p);
         }
       }},
      {"turned, spinning and barely spinning bodies",
       [](Rig& r) {
         r.Ground(true);
         BodySpec turned;
         // Its rotation is frozen, but at half a radian, so its inertia and bounds cannot be taken
         // as those of an unturned body.
         turned.pose = Turned(0, 0.9f, 0, 0.5f);
         turned.velocity = btVector3(2, 0, 0);
         r.Add(turned);
         BodySpec spinning;
         spinning.frozen = false;
         spinning.pose = At(2, 0.9f, 0);
         spinning.spin = btVector3(0, 2.0f, 0);
         spinning.angularDamping = 0.1f;
         r.Add(spinning);
         BodySpec barely = spinning;
         barely.pose = At(-2, 0.9f, 0);
         // The square of 1e-20 is 1e-40, below the smallest normal float of about 1.2e-38. A test
         // on the squared length sees next to nothing, although the spin itself is not zero.
         barely.spin = btVector3(1e-20f, 0, 0);
         r.Add(barely);
         BodySpec signedZero;  // a basis with a -0 in it is not the identity
         signedZero.shape = Shape::Box;
         signedZero.pose = At(0, 0.2f, 3);
         // The matrix equals the identity under == but not in its bits.
         signedZero.pose.setBasis(btMatrix3x3(1, -0.0f, 0, 0, 1, 0, 0, 0, 1));
         signedZero.velocity = btVector3(0, 0, 1);
         r.Add(signedZero);
         BodySpec tumbling;
         tumbling.shape = Shape::Box;
         tumbling.frozen = false;
         tumbling.pose = Turned(3, 2, 3, 0.3f);
         tumbling.spin = btVector3(1, 0.5f, -2);
         r.Add(tumbling);
       }},
      {"a fast ball swept into a wall past a player, and a slow one",
       [](Rig& r) {
         r.Ground(true);
         BodySpec player;
         player.pose = At(1.5f, 0.9f, 0);
         r.Add(player);
         BodySpec ball;
         ball.shape = Shape::Sphere;
         ball.mass = 0.43f;
         ball.frozen = false;
         ball.ccd = true;
         ball.pose = At(0, 0.5f, 0);
         // About 40 a second is 0.67 in a step of 1/60 s, well over the 0.11 at which Bullet
         // starts to sweep. The slow ball below covers 0.008 and is left alone.
         ball.velocity = btVector3(40, -5, 2);
         ball.linearDamping = 0.02f;
         ball.angularDamping = 0.2f;
         r.Add(ball);
         BodySpec slow = ball;
         slow.pose = At(-2, 0.11f, 1);
         slow.velocity = btVector3(0.5f, 0, 0);
         r.Add(slow);
         BodySpec wall;
         wall.shape = Shape::Box;
         wall.mass = 0;
         wall.pose = At(4, 0.2f, 0);
         r.Add(wall);
       },
       // A hit fraction left short (as a stopped sweep leaves it) is put back.
       [](Rig& r, int step) {
         // Object 1 is the player, added right after the ground. He is never swept himself, so
         // nothing but the step's own reset can restore the value.
         if (step == 20) r.objects[1]->setHitFraction(0.25f);
       }},
      {"kinematic bodies and volumes, moved and still", Players,
       [](Rig& r, int step) {
         // The bodies are added here, before the first step, so the players keep the numbers they
         // have in the other cases.
         if (step == 0) {
           for (int i = 0; i < 4; ++i) {
             BodySpec k;
             k.mass = 0;
             k.shape = i == 3 ? Shape::Sphere : Shape::Capsule;
             k.pose = i == 2 ? Turned(0, 1, -3, 0.7f) : At(static_cast<btScalar>(i), 1, -3);
             r.Add(k);
             // Takes the shape of the body just added, so each shape is seen both as a rigid body
             // and as a volume.
             BodySpec v = k;
             v.trigger = true;
             v.pose = At(static_cast<btScalar>(i), 1, 3);
             r.Add(v);
           }
         }
         // Runs on step 0 too, so the new bodies have already moved once when the first step sees
         // them.
         MoveKinematic(r, step);
       }},
      {"compound, box and Z capsule bodies falling and tumbling",
       [](Rig& r) {
         r.Ground(true);
         BodySpec c;
         c.shape = Shape::Compound;
         c.frozen = false;
         c.mass = 5;
         c.pose = Turned(0, 2, 0, 0.2f);
         c.activation = ACTIVE_TAG;
         r.Add(c);
         // The same compound without a turn or the freedom to turn, beside one that has both.
         BodySpec unturned = c;
         unturned.frozen = true;
         unturned.pose = At(2, 1, 0);
         r.Add(unturned);
         BodySpec box;
         box.shape = Shape::Box;
         box.mass = 3;
         box.pose = At(-2, 1.5f, 0);
         box.velocity = btVector3(0, 0, 1);
         r.Add(box);
         BodySpec z;
         z.shape = Shape::CapsuleZ;
         z.pose = At(0, 1, 2);
         z.velocity = btVector3(1, 0, 0);
         r.Add(z);
       }},
      {"bodies falling asleep on awake ground, and one kept awake",
       [](Rig& r) {
         r.Ground(false);
         for (int i = 0; i < 3; ++i) {
           BodySpec b;
           b.shape = i == 2 ? Shape::Sphere : Shape::Box;
           b.mass = 2;
           b.pose = At(static_cast<btScalar>(i), 0.3f, 0);
           b.velocity = btVector3(0.05f, 0, 0);
           // The middle box may never sleep, while the box and the sphere beside it may. The case
           // runs 200 steps, 3.3 seconds, which is longer than the two seconds of rest Bullet asks
           // for.
           b.activation = i == 1 ? DISABLE_DEACTIVATION : ACTIVE_TAG;
           r.Add(b);
         }
       },
       nullptr, {1.0f / 60.0f}, 200},
      {"a body whose bounds pass Bullet's size limit, beside a player",
       [](Rig& r) {
         Players(r);
         BodySpec big;
         // A radius of 6e5 makes bounds 1.2e6 wide, with a squared diagonal of 4.3e12. Bullet
         // refuses bounds from 1e12 up and stops simulating the body, and our step has to do the
         // same.
         big.shape = Shape::BigSphere;
         big.mass = 1;
         // The lowest point is still 4e5 above the ground, so the sphere touches none of the
         // players.
         big.pose = At(0, 1e6f, 0);
         r.Add(big);
       },
       nullptr, {1.0f / 60.0f}, 20},
      {"every bound refreshed, the asleep ground moved under the players",
       [](Rig& r) {
         // Overrides the rig's usual setting, under which a sleeping object keeps its old bounds.
         // With it on, the moved ground must get new ones at each step.
         r.world->setForceUpdateAllAabbs(true);
         Players(r);
       },
       [](Rig& r, int step) {
         btTransform t = r.objects[0]->getWorldTransform();
         // Down 0.001 on even steps and up 0.002 on odd ones, so the ground rises by 0.001 every
         // two steps.
         t.setOrigin(t.getOrigin() + btVector3(0, step % 2 ? 0.002f : -0.001f, 0));
         r.objects[0]->setWorldTransform(t);
       },
       {1.0f / 60.0f}, 40},
      {"masses changed between steps, the world inertia left to the step", Players,
       [](Rig& r, int step) {
         // Acts on steps 10, 35, 60, 85, 110 and 135. Step / 25 gives 0 to 5 there, so each of the
         // six players changes once, to masses from 70 up to 195.
         if (step % 25 != 10) return;
         auto* b = btRigidBody::upcast(r.objects[1 + static_cast<std::size_t>(step / 25) % 6].get());
         btVector3 inertia;
         b->getCollisionShape()->calculateLocalInertia(60.0f + static_cast<btScalar>(step), inertia);
         // Changes the mass and the local inertia but not the inertia in world space, which stays
         // old until the step works it out again.
         b->setMassProps(60.0f + static_cast<btScalar>(step), inertia);
       }},
      {"step lengths changing between steps, with damping",
       [](Rig& r) {
         r.Ground(true);
         for (int i = 0; i < 3; ++i) {
           BodySpec p;
           p.pose = At(2.0f * static_cast<btScalar>(i), 0.9f, 0);
           p.velocity = btVector3(2, 0, 1);
           // The loss of speed depends on the damping and on the length of the step together, so a
           // factor kept from one step is wrong for the next when the length changes.
           p.linearDamping = 0.1f * static_cast<btScalar>(i + 1);
           r.Add(p);
         }
       },
       nullptr, {1.0f / 60.0f, 1.0f / 120.0f, 1.0f / 30.0f, 0.0f}},
      {"bodies with motion states, one thin capsule, one asleep",
       [](Rig& r) {
         r.Ground(true);
         for (int i = 0; i < 4; ++i) {
           BodySpec b;
           b.shape = i == 3 ? Shape::ThinCapsule : Shape::Capsule;
           // The second body has no motion state, so the rig holds three for four bodies and their
           // numbers do not match the bodies'.
           b.motionState = i != 1;
           b.frozen = i != 2;
           b.pose = At(1.5f * static_cast<btScalar>(i), 0.9f, 0);
           b.velocity = btVector3(0.5f, 0, 0.25f * static_cast<btScalar>(i));
           b.spin = btVector3(0, i == 2 ? 1.0f : 0.0f, 0);
           // The first body is the one allowed to sleep. Bullet stops writing the motion state of
           // a sleeping body unless told otherwise, and ours must stop at the same step.
           b.activation = i == 0 ? ACTIVE_TAG : DISABLE_DEACTIVATION;
           r.Add(b);
         }
       },
       nullptr, {1.0f / 60.0f}, 200},
      {"every motion state handed over, awake or not",
       [](Rig& r) {
         // Makes Bullet write the motion states of sleeping bodies as well, which it skips by
         // default.
         r.world->setSynchronizeAllMotionStates(true);
         r.Ground(true);
         BodySpec b;
         b.motionState = true;
         b.activation = ACTIVE_TAG;
         b.pose = At(0, 0.9f, 0);
         r.Add(b);
       },
       nullptr, {1.0f / 60.0f}, 200},
      {"continuous collision switched off",
       [](Rig& r) {
         // The ball below is set up for sweeping and covers 0.34 a step, three times its
         // threshold, so this switch alone keeps it from being swept.
         r.world->getDispatchInfo().m_useContinuous = false;
         r.Ground(true);
         BodySpec ball;
         ball.shape = Shape::Sphere;
         ball.mass = 0.43f;
         ball.ccd = true;
         ball.pose = At(0, 1, 0);
         ball.velocity = btVector3(20, 3, 0);
         r.Add(ball);
         BodySpec player;
         player.pose = At(3, 0.9f, 0);
         r.Add(player);
       }},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh worlds for each case: contacts, sleep timers and the solver's state would otherwise
    // carry over from the one before.
    Rig ours(true), bullet(false);
    c.build(ours);
    c.build(bullet);
    for (int step = 0; step < c.count; ++step) {
      if (c.between) {
        c.between(ours, step);
        c.between(bullet, step);
      }
      // Step 0 takes the first length, step 1 the second, and so on round the list. For a length
      // of 0 Bullet advances nothing, and the two worlds must still agree.
      const btScalar dt = c.steps[static_cast<std::size_t>(step) % c.steps.size()];
      // With 0 substeps the length is taken whole as a single step, so one call is one step in
      // either world.
      ours.world->stepSimulation(dt, 0, dt);
      bullet.world->stepSimulation(dt, 0, dt);
      const std::string d = Difference(ours, bullet);
      // Ends the test at the first difference, as later steps build on it.
      ASSERT_EQ(d, "") << "after step " << step;
    }
  }
}

// The shortcuts are only the same bits while the compiler keeps every
// product and sum apart, in the written order. A fused multiply-add rounds
// once where two operations round twice.
TEST(WorldStep, BuildKeepsProductsAndSumsApart) {
  // a * b is 1 + 2^-11 + 2^-24, which rounds to 1 + 2^-11 on its own.
  volatile float a = 1.0f + 0x1p-12f, b = 1.0f + 0x1p-12f, c = -(1.0f + 0x1p-11f);
  // Works with the exact product, so the 2^-24 that rounding would drop is what remains. The
  // volatile reads keep the compiler from working the values out in advance.
  const float fused = std::fma(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
  // The exact product lies halfway between two floats and goes to the even one, 1 + 2^-11, which c
  // cancels to exactly 0. If the compiler fused this line, it would give 2^-24 and both checks
  // would fail.
  const float apart = a * b + c;
  EXPECT_NE(fused, apart);
  EXPECT_EQ(apart, 0.0f);
}
