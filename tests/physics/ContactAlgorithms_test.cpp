// Our capsule-box and sphere-capsule algorithms, run through Bullet's
// dispatcher step after step, leave every manifold point exactly as working
// the contact out through full transforms and handing it to Bullet's own
// btManifoldResult::addContactPoint and refreshContactPoints would: the same
// points, in the same slots, bit for bit. Between steps the points are written
// to as the solver writes them, so what a step keeps and what it replaces shows.

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ContactAlgorithms.h"
#include "engine/physics/ShapeContacts.h"
#include "SideBySide.h"

namespace {

// A reference contact in world space. The matching point on the first shape is onSecond + normal *
// distance, so a negative distance means the shapes overlap.
struct Found {
  btVector3 normal, onSecond;  // from the second shape to the first; on the second
  btScalar distance;
};

// What the algorithms worked out before poses were looked at: every point
// carried through the full pose.
void Segment(const btCollisionObject& o, btVector3& a, btVector3& b) {
  const auto* cap = static_cast<const btCapsuleShape*>(o.getCollisionShape());
  // Only the component along the capsule's own axis is set, so the same code serves an upright
  // capsule and one lying along x. The half height leaves out the round caps; callers add the
  // radius themselves.
  btVector3 half(0, 0, 0);
  half[cap->getUpAxis()] = cap->getHalfHeight();
  a = o.getWorldTransform() * -half;
  b = o.getWorldTransform() * half;
}
// The capsule's segment is carried into the box's frame, where the box is aligned with the axes,
// and the contact is carried back. The normal is only rotated while the point takes the whole
// pose, since a direction must not pick up the box's position.
Found CapsuleOnBox(const btCollisionObject& capsule, const btCollisionObject& box) {
  btVector3 a, b;
  Segment(capsule, a, b);
  const btTransform& pose = box.getWorldTransform();
  const auto* shape = static_cast<const btBoxShape*>(box.getCollisionShape());
  const btScalar r = static_cast<const btCapsuleShape*>(capsule.getCollisionShape())->getRadius();
  eng::ShapeContact c = eng::CapsuleBoxContact(eng::bt::From(pose.invXform(a)), eng::bt::From(pose.invXform(b)), r,
                                               eng::bt::From(shape->getHalfExtentsWithMargin()));
  return {pose.getBasis() * eng::bt::To(c.normal), pose * eng::bt::To(c.onSecond), c.distance};
}
// Worked out in world space throughout. Only the ball's centre enters, so its turn cannot change
// the contact itself, only where the point lies in the ball's local frame.
Found SphereOnCapsule(const btCollisionObject& sphere, const btCollisionObject& capsule) {
  btVector3 a, b;
  Segment(capsule, a, b);
  const btScalar rs = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
  const btScalar rc = static_cast<const btCapsuleShape*>(capsule.getCollisionShape())->getRadius();
  eng::ShapeContact c = eng::SphereCapsuleContact(eng::bt::From(sphere.getWorldTransform().getOrigin()), rs,
                                                  eng::bt::From(a), eng::bt::From(b), rc);
  return {eng::bt::To(c.normal), eng::bt::To(c.onSecond), c.distance};
}

using sidebyside::Bits;

// What the solver (and anyone else) may leave in a point between two steps:
// all but its geometry, which only the narrow phase writes.
void AsTheSolverLeavesIt(btPersistentManifold& m, int step) {
  // The values depend on the step and the slot, so points mixed up between slots or left over from
  // another step do not look alike: step 2, slot 1 gives k = 3 and an applied impulse of 3.5. Both
  // manifolds must get the same call, or the next comparison fails for the wrong reason.
  for (int i = 0; i < m.getNumContacts(); ++i) {
    btManifoldPoint& p = m.getContactPoint(i);
    const float k = static_cast<float>(step + i);
    p.m_appliedImpulse = 0.5f + k;
    p.m_appliedImpulseLateral1 = 0.25f * k;
    p.m_appliedImpulseLateral2 = -0.125f;
    p.m_prevRHS = 3.0f;
    p.m_contactPointFlags |= BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
    p.m_lateralFrictionDir1 = btVector3(0.6f, 0, 0.8f);
    p.m_lateralFrictionDir2 = btVector3(0, k, 0);
    p.m_contactMotion1 = 0.1f;
    p.m_contactMotion2 = k;
    p.m_contactCFM = p.m_contactERP = p.m_frictionCFM = 0.01f * k;
    p.m_combinedFriction = p.m_combinedRestitution = p.m_combinedRollingFriction = p.m_combinedSpinningFriction = k;
    // No pair in these tests uses identifier 9, so it shows whether a step wrote the identifiers
    // anew or left them.
    p.m_partId0 = p.m_partId1 = p.m_index0 = p.m_index1 = 9;
  }
}

btTransform Pose(btVector3 at, btQuaternion turn = btQuaternion::getIdentity()) { return btTransform(turn, at); }

// Owns its shape, while the Bullet object holds only a plain pointer to it. Whoever replaces the
// shape must hand the new one to the object as well, and a Body has to outlive any Pair built on
// it, because Pair keeps references.
struct Body {
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  Body(btCollisionShape* s, const btTransform& pose, float friction = 0.5f) : shape(s) {
    object.setCollisionShape(s);
    object.setWorldTransform(pose);
    object.setFriction(friction);
    object.setRestitution(0.3f);
    object.setRollingFriction(0.01f);
    object.setSpinningFriction(0.02f);
  }
};

// One pair met through the dispatcher, and a second manifold for the same two
// objects that Bullet's own point handling fills from the reference contact.
class Pair {
 public:
  // The flag swaps only the order in which the dispatcher sees the two objects; first and second
  // keep their meaning for the reference contact and for theirs_. The algorithm must already have
  // its one manifold when it is created, since ours_ is fetched here before any step has run.
  Pair(Body& first, Body& second, bool secondIsWrappedFirst, std::function<Found()> reference)
      : first_(first), second_(second), reference_(std::move(reference)) {
    // Registration has to come before findAlgorithm: the dispatcher chooses the algorithm from its
    // table at that call, and would otherwise build one of Bullet's own.
    eng::RegisterContactAlgorithms(dispatcher_, capsuleBox_, boxCapsule_, sphereCapsule_, capsuleSphere_);
    w0_ = secondIsWrappedFirst ? &second.object : &first.object;
    w1_ = secondIsWrappedFirst ? &first.object : &second.object;
    Wrappers w(*this);
    algorithm_ = dispatcher_.findAlgorithm(&w.a, &w.b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldArray manifolds;
    algorithm_->getAllContactManifolds(manifolds);
    EXPECT_EQ(manifolds.size(), 1);
    ours_ = manifolds[0];
    theirs_ = dispatcher_.getNewManifold(&first.object, &second.object);
  }
  ~Pair() {
    // Bullet builds an algorithm in memory taken from the dispatcher, so it is destroyed by an
    // explicit destructor call and its memory handed back afterwards, never deleted. theirs_ was
    // requested from the dispatcher directly and is therefore released here too.
    algorithm_->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm_);
    dispatcher_.releaseManifold(theirs_);
  }

  btPersistentManifold& ours() { return *ours_; }
  btPersistentManifold& theirs() { return *theirs_; }
  // Shape identifiers as a compound's part would set them.
  void Identify(int part0, int index0, int part1, int index1) {
    // Identifiers go by wrapper order, not by first and second. With the box wrapped first,
    // Identify(2, 5, -1, 7) gives part 2, index 5 to the box and index 7 to the capsule.
    ids_ = {part0, index0, part1, index1};
  }

  // Advances both manifolds by one step from the poses the objects have now, so a caller moves the
  // objects first. Ours goes through processCollision; theirs gets the reference contact through
  // Bullet's own result class.
  void Step() {
    Wrappers w(*this);
    btManifoldResult out(&w.a, &w.b);
    out.setShapeIdentifiersA(ids_[0], ids_[1]);
    out.setShapeIdentifiersB(ids_[2], ids_[3]);
    btDispatcherInfo info;
    algorithm_->processCollision(&w.a, &w.b, info, &out);

    btManifoldResult bullet(&w.a, &w.b);
    bullet.setShapeIdentifiersA(ids_[0], ids_[1]);
    bullet.setShapeIdentifiersB(ids_[2], ids_[3]);
    // addContactPoint compares its wrappers with the manifold's bodies and swaps the frames when
    // they run opposite ways. The reference contact can therefore be given in the manifold's order
    // whichever object was wrapped first.
    bullet.setPersistentManifold(theirs_);
    const Found f = reference_();
    // A gap equal to the threshold adds nothing, as the comparison is strict; the threshold test
    // depends on this.
    if (f.distance < theirs_->getContactBreakingThreshold()) {
      if (theirs_->getBody0() == &first_.object)
        bullet.addContactPoint(f.normal, f.onSecond, f.distance);
      else
        bullet.addContactPoint(-f.normal, f.onSecond + f.normal * f.distance, f.distance);
    }
    // The refresh runs after the addition and also when nothing was added. That is how points from
    // earlier steps are measured again at the new poses and dropped once the capsule has lifted
    // away.
    if (theirs_->getNumContacts()) bullet.refreshContactPoints();
  }

 private:
  // Built afresh for each use, because a wrapper takes the object's shape pointer when it is made.
  // A shape exchanged between two steps is thus seen at the next one.
  struct Wrappers {
    btCollisionObjectWrapper a, b;
    explicit Wrappers(const Pair& p)
        : a(nullptr, p.w0_->getCollisionShape(), p.w0_, p.w0_->getWorldTransform(), -1, -1),
          b(nullptr, p.w1_->getCollisionShape(), p.w1_, p.w1_->getWorldTransform(), -1, -1) {}
  };

  // Order matters here: the dispatcher is constructed from the configuration and is given the
  // create functions, so they are declared before it and destroyed after it.
  btDefaultCollisionConfiguration config_;
  eng::CapsuleBoxCreateFunc capsuleBox_, boxCapsule_;
  eng::SphereCapsuleCreateFunc sphereCapsule_, capsuleSphere_;
  btCollisionDispatcher dispatcher_{&config_};
  Body& first_;
  Body& second_;
  std::function<Found()> reference_;
  const btCollisionObject* w0_ = nullptr;
  const btCollisionObject* w1_ = nullptr;
  btCollisionAlgorithm* algorithm_ = nullptr;
  btPersistentManifold* ours_ = nullptr;
  btPersistentManifold* theirs_ = nullptr;
  std::vector<int> ids_{-1, -1, -1, -1};
};

void ExpectSame(btPersistentManifold& ours, btPersistentManifold& theirs, const std::string& where) {
  SCOPED_TRACE(where);
  // A differing count ends this helper before slots that only one manifold fills are read. It
  // leaves only the helper, so the calling test goes on with its next step.
  ASSERT_EQ(ours.getNumContacts(), theirs.getNumContacts());
  for (int i = 0; i < ours.getNumContacts(); ++i) {
    const std::vector<std::uint32_t> a = Bits(ours.getContactPoint(i)), b = Bits(theirs.getContactPoint(i));
    for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], b[k]) << "point " << i << ", field word " << k;
  }
}

// The pitch's ground box: top face at y = 0.
constexpr float kGroundTop = 0.0f;
const btVector3 kGroundHalf(30, 0.5f, 20);
// The half height is that of the inner segment, without caps, so the capsule reaches 0.39 from its
// centre and Standing(0) is 0.39. Bullet's capsule takes the full segment length, hence 2 *
// kHalfHeight wherever one is built.
constexpr float kRadius = 0.055f, kHalfHeight = 0.335f;  // a player's capsule
// A standing capsule's centre height with its lowest point `gap` above the ground.
float Standing(float gap) { return kGroundTop + gap + kRadius + kHalfHeight; }

// The centre height whose gap, as the reference works it out, is the last one
// below the breaking threshold (`below`) or the first at or past it.
float AtThreshold(Body& capsule, Body& ground, float threshold, bool below) {
  // Standing gives the height up to rounding; the loops then move one float at a time until y is
  // the last height whose gap is below the threshold. Going by the reference's own arithmetic
  // matters, since a height worked out on paper could land on the wrong side by a rounding error.
  float y = Standing(threshold);
  // Measuring moves the capsule and does not put it back, so the caller must set the height again
  // before stepping.
  auto gap = [&](float at) {
    capsule.object.getWorldTransform().getOrigin().setY(at);
    return CapsuleOnBox(capsule.object, ground.object).distance;
  };
  while (gap(y) >= threshold) y = std::nextafter(y, -1.0f);
  while (gap(std::nextafter(y, 2.0f)) < threshold) y = std::nextafter(y, 2.0f);
  return below ? y : std::nextafter(y, 2.0f);
}

// The list of positions must not be empty: its first entry also places the capsule before the pair
// is built.
struct Walk {
  const char* what;
  btQuaternion boxTurn;
  btQuaternion capsuleTurn;
  bool boxWrappedFirst;    // the dispatcher hands the box first (our swapped create function)
  bool anchored;           // the box asks for friction anchors, which Bullet alone handles
  bool compoundIds;        // the result carries a compound part's identifiers
  std::vector<btVector3> at;  // the capsule's centre, step by step
};

TEST(ContactAlgorithms, ACapsuleOnABoxLeavesBulletsOwnPointsStepAfterStep) {
  const btQuaternion square = btQuaternion::getIdentity();
  const btQuaternion turned(btVector3(0, 1, 0), 0.5f);
  // Leaning by 0.3 radians lifts the segment's lower end by 0.335 * (1 - cos 0.3), about 0.015.
  // The tilted walk stands 0.015 lower to make up for it and stays about 0.004 deep.
  const btQuaternion tilted(btVector3(0, 0, 1), 0.3f);
  const float s = Standing(-0.004f);  // resting, sunk a little as the solver leaves it
  // Repeated positions test a contact met again unchanged, and a nudge of 1e-6, some thirty floats
  // at height 0.386, must still show in the point. Standing(-kRadius) puts the segment's lower end
  // exactly on the top face, where the distance from end to box is zero and gives no direction for
  // a normal. Standing(-0.2f) puts that end 0.145 inside the box. At x = 30.05 the capsule
  // overlaps the side face at x = 30 by 0.005.
  const std::vector<Walk> walks = {
      {"standing still", square, square, false, false, false,
       {{1, s, 2}, {1, s, 2}, {1, s, 2}, {1, s + 1e-6f, 2}, {1, s + 1e-6f, 2}}},
      {"standing still, the box handed first", square, square, true, false, false,
       {{1, s, 2}, {1, s, 2}, {1, s - 1e-6f, 2}}},
      {"running across the ground", square, square, true, false, false,
       {{0, s, 0}, {0.05f, s, 0.01f}, {0.1f, s + 2e-4f, 0.02f}, {0.15f, s - 3e-4f, 0.03f}, {0.4f, s, 0.03f}}},
      {"lifting off and landing", square, square, false, false, false,
       {{2, s, 2}, {2, Standing(0.005f), 2}, {2, Standing(0.03f), 2}, {2, Standing(0.2f), 2}, {2, s, 2}}},
      {"end exactly on the top face", square, square, false, false, false,
       {{3, Standing(-kRadius), 3}, {3, Standing(-kRadius), 3}, {3, Standing(-kRadius - 0.01f), 3}}},
      {"sunk into the box", square, square, true, false, false,
       {{3, Standing(-0.2f), 3}, {3, Standing(-0.25f), 3}, {3, s, 3}}},
      {"at the side face", square, square, false, false, false,
       {{30.05f, -0.1f, 0}, {30.05f, -0.1f, 0}, {30.04f, -0.1f, 0}}},
      {"over the edge", square, square, true, false, false,
       {{30.02f, Standing(0.001f), 0}, {30.03f, Standing(0.001f), 0}, {30.04f, Standing(0.0f), 0}}},
      {"a turned box", turned, square, false, false, false, {{1, s, 2}, {1, s, 2}, {1.05f, s, 2}}},
      {"a tilted capsule", square, tilted, true, false, false, {{1, s - 0.015f, 2}, {1, s - 0.015f, 2}, {1, s - 0.013f, 2}}},
      {"a friction-anchored box", square, square, false, true, false, {{1, s, 2}, {1, s, 2}, {1.001f, s, 2}}},
      {"a compound part's identifiers", square, square, true, false, true, {{1, s, 2}, {1, s, 2}, {1, s, 2}}},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.what);
    // The centre lies half the box's height below kGroundTop, at y = -0.5, which brings the top
    // face to 0. Turning the box about y leaves that face level.
    Body ground(new btBoxShape(kGroundHalf), Pose({0, kGroundTop - kGroundHalf.y(), 0}, walk.boxTurn), 0.8f);
    Body capsule(new btCapsuleShape(kRadius, 2 * kHalfHeight), Pose(walk.at[0], walk.capsuleTurn));
    // Bullet looks for this flag on either object when it adds a point, so setting it on the box
    // alone is enough.
    if (walk.anchored) ground.object.setCollisionFlags(ground.object.getCollisionFlags() |
                                                       btCollisionObject::CF_HAS_FRICTION_ANCHOR);
    Pair pair(capsule, ground, walk.boxWrappedFirst, [&] { return CapsuleOnBox(capsule.object, ground.object); });
    if (walk.compoundIds) pair.Identify(2, 5, -1, 7);
    int points = 0;
    for (size_t step = 0; step < walk.at.size(); ++step) {
      capsule.object.getWorldTransform().setOrigin(walk.at[step]);
      pair.Step();
      ExpectSame(pair.ours(), pair.theirs(), "step " + std::to_string(step));
      points += pair.theirs().getNumContacts();
      // Written only after the comparison: the same values go into both manifolds and would cover
      // up any difference the step had left in these fields.
      AsTheSolverLeavesIt(pair.ours(), static_cast<int>(step));
      AsTheSolverLeavesIt(pair.theirs(), static_cast<int>(step));
    }
    // Two manifolds that stay empty also compare equal, so the walk must have produced points for
    // the comparison to mean anything.
    EXPECT_GT(points, 0);  // the walk met the box
  }
}

TEST(ContactAlgorithms, APointCombinesTheTwoMaterialsAsBulletDoes) {
  struct Material {
    float friction, restitution, rolling, spinning;
  };
  struct Case {
    const char* what;
    Material capsule, ground;
  };
  // Bullet multiplies the two frictions and limits the result to ten either way: 4 * 3.5 = 14
  // becomes 10, and -5 * 3 = -15 becomes -10. Rolling friction is crossed with the other body's
  // friction, so the second case gives 3 * 3.5 - 6 * 4 = -13.5, limited to -10. The zeros are
  // there because the comparison is by bits, where 0 and -0 differ.
  const std::vector<Case> cases = {
      {"each its own values", {0.5f, 0.3f, 0.01f, 0.02f}, {0.8f, 0.1f, 0.07f, 0.003f}},
      {"frictions past ten both ways", {4.0f, 2.0f, 3.0f, -5.0f}, {3.5f, 0.7f, -6.0f, 2.5f}},
      {"negative friction past minus ten", {-5.0f, -1.0f, 0.5f, 0.25f}, {3.0f, 0.5f, 0.0f, -0.0f}},
      {"zeros of both signs", {-0.0f, 0.0f, -0.0f, 0.0f}, {0.0f, -0.0f, 0.0f, -0.0f}},
  };
  const float s = Standing(-0.004f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Body ground(new btBoxShape(kGroundHalf), Pose({0, kGroundTop - kGroundHalf.y(), 0}));
    Body capsule(new btCapsuleShape(kRadius, 2 * kHalfHeight), Pose({1, s, 2}));
    for (auto [body, m] : {std::pair{&capsule, c.capsule}, std::pair{&ground, c.ground}}) {
      body->object.setFriction(m.friction);
      body->object.setRestitution(m.restitution);
      body->object.setRollingFriction(m.rolling);
      body->object.setSpinningFriction(m.spinning);
    }
    // Both orders share the same two bodies. The loop sets x from the step number instead of
    // adding to it, so the second pair also starts at x = 1.
    for (bool boxFirst : {false, true}) {
      Pair pair(capsule, ground, boxFirst, [&] { return CapsuleOnBox(capsule.object, ground.object); });
      for (int step = 0; step < 3; ++step) {
        // Sliding from 1.00 to 1.02 makes each step meet the ground at a new place instead of
        // repeating the last contact.
        capsule.object.getWorldTransform().getOrigin().setX(1.0f + 0.01f * static_cast<float>(step));
        pair.Step();
        ExpectSame(pair.ours(), pair.theirs(), "step " + std::to_string(step));
        ASSERT_GT(pair.theirs().getNumContacts(), 0);
        AsTheSolverLeavesIt(pair.ours(), step);
        AsTheSolverLeavesIt(pair.theirs(), step);
      }
    }
  }
}

TEST(ContactAlgorithms, ASizeOrABoxChangedUnderAStillCapsuleIsMetAfresh) {
  // A capsule standing still meets the same contact step after step; anything
  // else the contact depends on changing under it must show in the next point.
  struct Change {
    const char* what;
    std::function<void(Body& capsule, Body& box)> apply;
  };
  // Each change is made straight on the shape or the object, and the algorithm is told nothing.
  // They are small but move the contact: scaling the box's height by 1.02 raises its top face by
  // 0.5 * 0.02 = 0.01, and moving the box raises it by 0.002.
  const Change changes[] = {
      {"the capsule grows", [](Body& c, Body&) { c.shape->setLocalScaling(btVector3(1.1f, 1.1f, 1.1f)); }},
      {"the box grows", [](Body&, Body& b) { b.shape->setLocalScaling(btVector3(1, 1.02f, 1)); }},
      {"the box moves", [](Body&, Body& b) { b.object.getWorldTransform().getOrigin() += btVector3(0, 0.002f, 0); }},
      {"the box turns", [](Body&, Body& b) { b.object.getWorldTransform().setRotation(btQuaternion(btVector3(1, 0, 0), 0.01f)); }},
      {"the capsule lies along x",
       [](Body& c, Body&) {
         // The reset deletes the old shape while the object still points to it, so the next line
         // must follow at once. Lying down at height 0.387, the capsule clears the ground by
         // 0.332, so no new point is added and the refresh alone decides about the old one.
         c.shape.reset(new btCapsuleShapeX(kRadius, 2 * kHalfHeight));
         c.object.setCollisionShape(c.shape.get());
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Body ground(new btBoxShape(kGroundHalf), Pose({0, kGroundTop - kGroundHalf.y(), 0}));
    Body capsule(new btCapsuleShape(kRadius, 2 * kHalfHeight), Pose({1, Standing(-0.003f), 1}));
    Pair pair(capsule, ground, false, [&] { return CapsuleOnBox(capsule.object, ground.object); });
    for (int step = 0; step < 4; ++step) {
      // Steps 0 and 1 meet the same contact twice before the change; step 3 then repeats the
      // changed contact.
      if (step == 2) change.apply(capsule, ground);
      pair.Step();
      ExpectSame(pair.ours(), pair.theirs(), "step " + std::to_string(step));
      AsTheSolverLeavesIt(pair.ours(), step);
      AsTheSolverLeavesIt(pair.theirs(), step);
    }
  }
}

TEST(ContactAlgorithms, AGapAtTheBreakingThresholdIsKeptOrDroppedAsBulletWould) {
  Body ground(new btBoxShape(kGroundHalf), Pose({0, kGroundTop - kGroundHalf.y(), 0}));
  Body capsule(new btCapsuleShape(kRadius, 2 * kHalfHeight), Pose({1, Standing(0), 1}));
  Pair pair(capsule, ground, false, [&] { return CapsuleOnBox(capsule.object, ground.object); });
  // Read from the manifold because Bullet derives the threshold from the two shapes; a fixed
  // number here would go wrong if their sizes changed.
  const float threshold = pair.ours().getContactBreakingThreshold();
  const float below = AtThreshold(capsule, ground, threshold, true);
  // The very next float above the height in `below`, so the two steps differ by the smallest move
  // that can change the outcome.
  const float at = AtThreshold(capsule, ground, threshold, false);
  // From resting, up to just under the threshold (kept), to at it (not added;
  // the kept point is refreshed and dropped), and back.
  const float heights[] = {Standing(-0.002f), below, below, at, at, below, Standing(0.0f)};
  int kept = 0;
  for (size_t step = 0; step < std::size(heights); ++step) {
    capsule.object.getWorldTransform().getOrigin().setY(heights[step]);
    pair.Step();
    ExpectSame(pair.ours(), pair.theirs(), "step " + std::to_string(step));
    kept += pair.ours().getNumContacts();
    AsTheSolverLeavesIt(pair.ours(), static_cast<int>(step));
    AsTheSolverLeavesIt(pair.theirs(), static_cast<int>(step));
  }
  EXPECT_GT(kept, 0);
}

TEST(ContactAlgorithms, AFullManifoldChoosesTheSamePointToReplaceAndDrops) {
  // Points left by earlier steps (Bullet keeps up to four): the new point
  // replaces its nearest, or takes a slot by Bullet's area rule, and the
  // refresh drops those that moved too far, in Bullet's order.
  Body ground(new btBoxShape(kGroundHalf), Pose({0, kGroundTop - kGroundHalf.y(), 0}));
  Body capsule(new btCapsuleShape(kRadius, 2 * kHalfHeight), Pose({1, Standing(-0.003f), 1}));
  // One pair serves every seed. The manifolds are cleared for each, but the capsule keeps the
  // distance it has moved, 0.012 a seed, which is why the seeds are given relative to its centre.
  Pair pair(capsule, ground, true, [&] { return CapsuleOnBox(capsule.object, ground.object); });
  const btVector3 up(0, 1, 0);
  struct Seed {
    const char* what;
    std::vector<btVector3> onCapsule;  // local points on the capsule (its lowest point is (0, -0.39, 0))
  };
  const Seed seeds[] = {
      {"one near point", {{0.001f, -0.39f, 0}}},
      {"two points, one far", {{0.001f, -0.39f, 0}, {0.05f, -0.39f, 0.05f}}},
      {"four far points", {{0.04f, -0.39f, 0}, {-0.04f, -0.39f, 0}, {0, -0.39f, 0.04f}, {0, -0.39f, -0.04f}}},
      {"four points, one near", {{0.04f, -0.39f, 0}, {0.0005f, -0.39f, 0}, {0, -0.39f, 0.04f}, {0, -0.39f, -0.04f}}},
  };
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.what);
    for (btPersistentManifold* m : {&pair.ours(), &pair.theirs()}) {
      m->clearManifold();
      const btVector3& c = capsule.object.getWorldTransform().getOrigin();
      for (const btVector3& local : seed.onCapsule) {
        const btVector3 world = local + c;
        // The ground is not turned, so subtracting its origin is enough to reach its local frame.
        // Its point is set 0.001 above the capsule's, which agrees with the distance of -0.001
        // along the upward normal.
        btManifoldPoint p(local, world - ground.object.getWorldTransform().getOrigin() + btVector3(0, 0.001f, 0), up,
                          -0.001f);
        // In Bullet a point that replaces another takes over its age, while one in a free slot
        // starts at zero. Seeding an age of 4 keeps the two apart.
        p.m_lifeTime = 4;
        m->addManifoldPoint(p);
      }
    }
    for (int step = 0; step < 3; ++step) {
      // The capsule's half of a seeded point moves along while the ground's half stays, so the two
      // are 0.004, 0.008 and 0.012 apart sideways over the three steps. The refresh weighs that
      // drift against the breaking threshold.
      capsule.object.getWorldTransform().getOrigin() += btVector3(0.004f, 0, 0);
      pair.Step();
      ExpectSame(pair.ours(), pair.theirs(), "step " + std::to_string(step));
      AsTheSolverLeavesIt(pair.ours(), step);
      AsTheSolverLeavesIt(pair.theirs(), step);
    }
  }
}

TEST(ContactAlgorithms, ABallOnAPlayerLeavesBulletsOwnPoints) {
  struct Case {
    const char* what;
    btQuaternion ballTurn;
    bool capsuleWrappedFirst;
    std::vector<btVector3> at;  // the ball's centre; the capsule stands at the origin
  };
  const btQuaternion spun(btVector3(1, 2, 3).normalized(), 0.7f);
  // The radii add up to 0.035 + 0.055 = 0.09, so a ball beside the shin touches at 0.09 and is
  // 0.001 deep at 0.089. On the head, touching is at 0.39 + 0.035 = 0.425, so 0.424 is again 0.001
  // deep.
  const Case cases[] = {
      {"against the shin", btQuaternion::getIdentity(), false, {{0.09f, -0.2f, 0}, {0.089f, -0.2f, 0}, {0.089f, -0.2f, 0}}},
      {"against the shin, capsule first", btQuaternion::getIdentity(), true, {{0, -0.2f, 0.09f}, {0, -0.2f, 0.0895f}}},
      {"a spinning ball", spun, false, {{0.09f, 0.1f, 0}, {0.0899f, 0.1f, 0}}},
      {"on the head", btQuaternion::getIdentity(), true, {{0, 0.424f, 0}, {0, 0.4235f, 0}, {0.01f, 0.4235f, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Body ball(new btSphereShape(0.035f), Pose(k.at[0], k.ballTurn));
    Body capsule(new btCapsuleShape(kRadius, 2 * kHalfHeight), Pose({0, 0, 0}));
    Pair pair(ball, capsule, k.capsuleWrappedFirst, [&] { return SphereOnCapsule(ball.object, capsule.object); });
    for (size_t step = 0; step < k.at.size(); ++step) {
      ball.object.getWorldTransform().setOrigin(k.at[step]);
      pair.Step();
      ExpectSame(pair.ours(), pair.theirs(), "step " + std::to_string(step));
      AsTheSolverLeavesIt(pair.ours(), static_cast<int>(step));
      AsTheSolverLeavesIt(pair.theirs(), static_cast<int>(step));
    }
    // Only the last step's points are counted here, so each case has to end with the ball still in
    // contact.
    EXPECT_GT(pair.ours().getNumContacts(), 0);
  }
}

}  // namespace
