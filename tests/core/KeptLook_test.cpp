#include "engine/core/KeptLook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Two copies of a small tree (a side, a player root, his model turned to a
// target), one model turned by Transform::LookAt, the other through a
// KeptLook; every change is made to both.
struct Twins {
  eng::Engine engine;
  struct Tree {
    Transform *side, *root, *model, *other;
  } a{}, b{};
  eng::KeptLook kept;

  Twins() {
    auto& s = engine.activeScene();
    for (Tree* t : {&a, &b}) {
      t->side = s.CreateGameObject("side")->transform();
      t->root = s.CreateGameObject("root", t->side->gameObject())->transform();
      t->model = s.CreateGameObject("model", t->root->gameObject())->transform();
      t->other = s.CreateGameObject("other")->transform();
      t->root->SetLocalPosition({3, 0, -2});
      t->model->SetLocalPosition({0, 0.5f, 0});
    }
  }
  void Both(const std::function<void(Tree&)>& change) {
    change(a);
    change(b);
  }
  void Turn(Vector3 target, Vector3 up = Vector3::up()) {
    a.model->LookAt(target, up);
    kept.LookAt(*b.model, target, up);
  }
  ::testing::AssertionResult Alike() const {
    const Transform &x = *a.model, &y = *b.model;
    if (!Same(x.localRotation(), y.localRotation()))
      return ::testing::AssertionFailure() << "local rotation " << x.localRotation().x << "," << x.localRotation().y
                                           << "," << x.localRotation().z << "," << x.localRotation().w << " vs "
                                           << y.localRotation().x << "," << y.localRotation().y << ","
                                           << y.localRotation().z << "," << y.localRotation().w;
    if (!Same(x.rotation(), y.rotation())) return ::testing::AssertionFailure() << "world rotation";
    if (x.localVersion() != y.localVersion())
      return ::testing::AssertionFailure() << "version " << x.localVersion() << " vs " << y.localVersion();
    return ::testing::AssertionSuccess();
  }
};

TEST(KeptLook, TheProductByAnUnturnedParentsInverseIsTheFullProductBitForBit) {
  // Every sign of zero, tiny, subnormal and ordinary parts, in every
  // combination: the zeros' signs are where a shortcut would go wrong.
  const float parts[] = {0.0f, -0.0f, 1e-45f, -1e-45f, 1e-30f, -1e-30f, 0.5f, -0.5f, 0.70710677f, -1.0f, 3.0f};
  const Quaternion inverse = Quaternion::identity().Inverse();
  int cases = 0;
  for (float x : parts)
    for (float y : parts)
      for (float z : parts)
        for (float w : parts) {
          const Quaternion q{x, y, z, w};
          const Quaternion full = inverse * q, kept = eng::KeptLook::UnturnedInverseTimes(q);
          ASSERT_TRUE(Same(full, kept)) << x << " " << y << " " << z << " " << w;
          ++cases;
        }
  EXPECT_EQ(cases, 11 * 11 * 11 * 11);
}

TEST(KeptLook, TurnsAsLookAtDoesBitForBitWhateverChangedSinceTheLastTurn) {
  // Each step changes something (or nothing) and then turns; the kept turn
  // must leave the same rotation bits and the same version as a LookAt,
  // whether the inputs came back the same or not.
  using Tree = Twins::Tree;
  struct Step {
    const char* what;
    std::function<void(Tree&)> change;
    std::function<Vector3(const Tree&)> target;
    Vector3 up = Vector3::up();
  };
  const auto at = [](Vector3 p) { return [p](const Tree&) { return p; }; };
  const auto ball = at({5, 0.5f, 1});
  const std::vector<Step> steps = {
      {"first turn", nullptr, ball},
      {"the same again (a frame without a step)", nullptr, ball},
      {"the target moved", nullptr, at({5, 0.5f, 1.5f})},
      {"back to the first target", nullptr, ball},
      {"he moved", [](Tree& t) { t.root->SetLocalPosition({3.25f, 0, -2}); }, ball},
      {"his side moved", [](Tree& t) { t.side->SetLocalPosition({0, 0, 1}); }, ball},
      {"his side turned", [](Tree& t) { t.side->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }, ball},
      {"the same again under the turned side", nullptr, ball},
      // Turned about his own place: his position and so the offset keep their
      // bits, only the parent's rotation tells this turn from the last.
      {"his root turned on the spot", [](Tree& t) { t.root->SetLocalRotation(Quaternion::Euler(0, -75, 0)); }, ball},
      {"another up", nullptr, ball, Vector3{0.2f, 1, 0}},
      {"back to the usual up", nullptr, ball},
      {"someone else turned the model", [](Tree& t) { t.model->SetLocalRotation(Quaternion::Euler(10, 20, 30)); },
       ball},
      {"the target on him: no turn", nullptr, [](const Tree& t) { return t.model->position(); }},
      {"the target a hair off him: no turn", nullptr,
       [](const Tree& t) { return t.model->position() + Vector3{1e-7f, 0, 0}; }},
      {"after the turns that were none", nullptr, ball},
      {"his root unturned again", [](Tree& t) { t.root->SetLocalRotation(Quaternion::identity()); }, ball},
      {"his side unturned and back in place",
       [](Tree& t) {
         t.side->SetLocalRotation(Quaternion::identity());
         t.side->SetLocalPosition({});
       },
       ball},
      // Out from under an unturned parent to the root, where he stands at the
      // same world place: the same offset and an unturned parent either way,
      // but LookAt's product by the parent's inverse is gone.
      {"taken out to the root", [](Tree& t) { t.model->SetParent(nullptr, true); }, ball},
      {"put under another object, unturned", [](Tree& t) { t.model->SetParent(t.other, true); }, ball},
      {"that object turned", [](Tree& t) { t.other->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, ball},
  };
  Twins w;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.change) w.Both(s.change);
    ASSERT_TRUE(w.Alike()) << "before the turn";
    w.Turn(s.target(w.a), s.up);
    EXPECT_TRUE(w.Alike());
  }
}

TEST(KeptLook, ManyRandomTurnsAndMovesAgreeWithLookAt) {
  // Turns toward targets on axes (exact zeros and negative zeros in the
  // offsets) and anywhere, with the target, the player and his side each
  // moving or turning now and then, and often nothing at all between turns.
  Twins w;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-6.0f, 6.0f);
  std::uniform_int_distribution<int> pick(0, 9);
  Vector3 target{1, 0.5f, 0};
  for (int i = 0; i < 4000; ++i) {
    switch (pick(rng)) {
      case 0: target = {u(rng), 0.5f, u(rng)}; break;
      case 1: target = {w.a.model->position().x, 0.5f, u(rng)}; break;  // straight along z
      case 2: {
        const Vector3 p{u(rng), 0, u(rng)};
        w.Both([&](Twins::Tree& t) { t.root->SetLocalPosition(p); });
        break;
      }
      case 3: {
        const Quaternion q = pick(rng) < 5 ? Quaternion::identity() : Quaternion::Euler(0, u(rng) * 30, 0);
        w.Both([&](Twins::Tree& t) { t.side->SetLocalRotation(q); });
        break;
      }
      case 4: {
        const Vector3 p{-0.0f, 0, pick(rng) < 5 ? -0.0f : u(rng)};
        w.Both([&](Twins::Tree& t) { t.side->SetLocalPosition(p); });
        break;
      }
      default: break;  // nothing moved: the kept turn is used
    }
    Vector3 aim = target;
    aim.y = w.a.model->position().y;
    w.Turn(aim);
    ASSERT_TRUE(w.Alike()) << "turn " << i;
  }
}

}  // namespace
