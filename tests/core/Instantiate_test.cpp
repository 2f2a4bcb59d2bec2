/*
 * Checks how Instantiate copies a hierarchy and when the copy's callbacks run, and how type and
 * tag lookups treat disabled and inactive objects. Most cloning tests let Fixture::Build make a
 * template with links into and out of its own hierarchy and a probe that writes to the journal.
 * They clone it, then compare the clone's links with its own children or read the journal. Where
 * the template's probe may already have written, the journal is cleared before the step being
 * checked.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

using coretest::Journal;
using coretest::Probe;
using eng::Engine;
using eng::Ref;

// Authored fields (listed in Fields) and working state (not listed).
class Linker : public eng::Component {
 public:
  ENG_COMPONENT(Linker)
  int authored = 0;
  Ref<Probe> inside;                      // points into the copied hierarchy
  Ref<eng::GameObject> outside;           // points elsewhere
  std::vector<Ref<eng::GameObject>> spots;
  int working = 0;  // not listed: clones start at 0

  // This list decides what a clone receives, so a new authored member has to be added here or
  // clones keep its default.
  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(authored, inside, outside, spots);
  }
};

struct Fixture {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine e;
  eng::GameObject* tmpl = nullptr;
  eng::GameObject* elsewhere = nullptr;

  // template "club" with a Linker and two children ("spot0" with a Probe, "spot1").
  void Build(eng::Scene& where) {
    tmpl = where.CreateGameObject("club");
    tmpl->tag = "TeamA";
    tmpl->layer = 8;
    tmpl->transform()->SetLocalPosition({1, 2, 3});
    auto* s0 = where.CreateGameObject("spot0", tmpl);
    auto* s1 = where.CreateGameObject("spot1", tmpl);
    s1->SetActive(false);
    auto* probe = s0->AddComponent<Probe>();
    probe->journal = &j;
    probe->tag = "clone";
    // Made in the active scene without a parent, whatever scene `where` is, so links to it always
    // leave the copied hierarchy.
    elsewhere = e.activeScene().CreateGameObject("ball");
    auto* l = tmpl->AddComponent<Linker>();
    l->authored = 7;
    l->inside = probe;
    l->outside = elsewhere;
    // Mixes inside and outside links in one list, so each element has to be remapped by itself and
    // not the list as a whole.
    l->spots = {s0, s1, elsewhere};
    l->working = 99;
  }
};

TEST(Instantiate, CopiesAuthoredFieldsRemapsInsideRefsAndResetsWorkingState) {
  Fixture f;
  f.Build(f.e.activeScene());
  auto* copy = f.e.activeScene().Instantiate(*f.tmpl);
  auto* l = copy->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(copy->name, "club");
  EXPECT_EQ(copy->tag, "TeamA");
  EXPECT_EQ(copy->layer, 8);
  EXPECT_EQ(copy->transform()->localPosition(), (eng::Vector3{1, 2, 3}));
  EXPECT_EQ(l->authored, 7);
  EXPECT_EQ(l->working, 0);
  ASSERT_TRUE(l->inside);
  EXPECT_EQ(l->inside->gameObject()->parent(), copy);  // remapped into the copy
  EXPECT_EQ(l->outside.get(), f.elsewhere);             // outside refs stay
  ASSERT_EQ(l->spots.size(), 3u);
  EXPECT_EQ(l->spots[0].get(), copy->child(0));
  EXPECT_EQ(l->spots[1].get(), copy->child(1));
  EXPECT_EQ(l->spots[2].get(), f.elsewhere);
  EXPECT_FALSE(copy->child(1)->activeSelf());
  // The template is untouched.
  EXPECT_EQ(f.tmpl->GetComponent<Linker>()->working, 99);
  // Remapping must change the clone's link only; writing through to the template would leave it
  // pointing into its first copy.
  EXPECT_EQ(f.tmpl->GetComponent<Linker>()->inside->gameObject()->parent(), f.tmpl);
}

TEST(Instantiate, AwakeInsideTheCallStartBeforeTheFirstUpdate) {
  Fixture f;
  f.e.scenes().Register("S", [&](eng::Scene& s) { f.Build(s); });
  f.e.LoadSceneNow("S");
  // Lets the template's own Start happen before the journal is cleared, so the single Start
  // counted later can only be the clone's.
  f.e.RunFrames(1);
  f.j.clear();
  f.e.activeScene().Instantiate(*f.tmpl);
  EXPECT_EQ(f.j, (Journal{"clone.Awake", "clone.OnEnable"}));
  f.e.RunFrames(1);
  // The template's probe and the clone's both report as "clone": count them.
  EXPECT_EQ(coretest::CountOf(f.j, "clone.Start"), 1);
  auto first_update = std::find(f.j.begin(), f.j.end(), "clone.Update");
  auto start = std::find(f.j.begin(), f.j.end(), "clone.Start");
  // The search finds the earliest Update under this tag, the template's included, so the clone's
  // Start must come before both.
  EXPECT_LT(start - f.j.begin(), first_update - f.j.begin());
}

TEST(Instantiate, FromTheSharedWorldRunsNoCallbackOnTheTemplate) {
  Fixture f;
  f.Build(f.e.sharedWorld());
  f.e.RunFrames(3);
  EXPECT_TRUE(f.j.empty());  // templates never run
  // A value written on the template before cloning reaches the clone.
  f.tmpl->GetComponent<Linker>()->authored = 42;
  auto* copy = f.e.activeScene().Instantiate(*f.tmpl);
  // The clone belongs to the scene Instantiate was called on, not to the template's scene, which
  // is why its callbacks run although the template's never do.
  EXPECT_EQ(&copy->scene(), &f.e.activeScene());
  EXPECT_EQ(copy->GetComponent<Linker>()->authored, 42);
  EXPECT_EQ(f.j, (Journal{"clone.Awake", "clone.OnEnable"}));
}

TEST(Instantiate, InactiveTemplateGivesASleepingClone) {
  Fixture f;
  f.Build(f.e.activeScene());
  f.tmpl->SetActive(false);
  f.j.clear();
  // The given position replaces the template's (1, 2, 3), and a yaw of 90 degrees turns forward
  // from +z to +x, hence the expected 1 in forward().x.
  auto* copy = f.e.activeScene().Instantiate(*f.tmpl, {5, 0, 0}, eng::Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(f.j.empty());
  EXPECT_NEAR(copy->transform()->position().x, 5.0f, 1e-6f);
  EXPECT_NEAR(copy->transform()->forward().x, 1.0f, 1e-6f);
  // Awake was held back while the clone slept, so the first activation delivers it together with
  // OnEnable.
  copy->SetActive(true);
  EXPECT_EQ(f.j, (Journal{"clone.Awake", "clone.OnEnable"}));
}

TEST(Lookups, TypeLookupsSeeDisabledAndInactiveTagLookupsOnlyActive) {
  Engine e;
  auto& s = e.activeScene();
  auto* a = s.CreateGameObject("a");
  auto* b = s.CreateGameObject("b");
  auto* c = s.CreateGameObject("c", b);
  a->tag = b->tag = c->tag = "ball";
  auto* pa = a->AddComponent<Probe>();
  auto* pc = c->AddComponent<Probe>();
  // Added after c's probe on purpose: component creation order is then a, c, b, which differs from
  // the object order a, b, c and tells the two apart below.
  auto* pb = b->AddComponent<Probe>();
  pa->SetEnabled(false);
  b->SetActive(false);
  EXPECT_EQ(s.FindObjectOfType<Probe>(), pa);
  EXPECT_EQ(s.FindObjectsOfType<Probe>(), (std::vector<Probe*>{pa, pc, pb}));  // creation order
  EXPECT_EQ(s.FindWithTag("ball"), a);
  // Three objects carry the tag, but b is inactive and c sits under it, which leaves a. The
  // disabled probe on a does not matter, since tags belong to objects.
  EXPECT_EQ(s.FindGameObjectsWithTag("ball").size(), 1u);
  EXPECT_EQ(s.FindWithTag("GKA"), nullptr);
  EXPECT_EQ(a->GetComponent<Linker>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Probe>(true), pb);
  // Hierarchy order, parent before child, unlike the creation order that FindObjectsOfType gives
  // for the same two probes.
  EXPECT_EQ(b->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{pb, pc}));
}

}  // namespace

namespace {

// Copying an object under itself (or under one of its own children) must copy
// the hierarchy as it was before the call: the copy never contains itself.
TEST(Instantiate, UnderItselfOrItsOwnChildCopiesTheHierarchyAsItWas) {
  struct Case {
    const char* where;
    std::function<eng::GameObject*(eng::GameObject& tmpl)> parent;
  };
  const Case cases[] = {
      {"under itself", [](eng::GameObject& t) { return &t; }},
      {"under its own child", [](eng::GameObject& t) { return t.child(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Fixture f;
    f.Build(f.e.activeScene());
    eng::GameObject* parent = c.parent(*f.tmpl);
    const int parentChildren = parent->childCount();
    // Both counts are taken before the call, because the clone is added to the same parent and
    // scene that are measured afterwards.
    const size_t objectsBefore = f.e.activeScene().objects().size();
    auto* copy = f.e.activeScene().Instantiate(*f.tmpl, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(parent->childCount(), parentChildren + 1);
    EXPECT_EQ(f.e.activeScene().objects().size(), objectsBefore + 3);  // club, spot0, spot1
    ASSERT_EQ(copy->childCount(), 2);
    // In the second case the clone hangs under the template's spot0. A copy that walked the live
    // children would meet itself there and give this child a child of its own.
    EXPECT_EQ(copy->child(0)->childCount(), 0);
    auto* l = copy->GetComponent<Linker>();
    ASSERT_TRUE(l && l->inside);
    EXPECT_EQ(l->inside->gameObject(), copy->child(0));
    EXPECT_EQ(l->spots[1].get(), copy->child(1));
  }
}

}  // namespace

namespace {

class Speed : public eng::Component {
 public:
  ENG_COMPONENT(Speed)
  float metresPerSecond = 1.0f;
  void Fields(eng::FieldVisitor& v) override { v(metresPerSecond); }
};
// Forgot its own ENG_COMPONENT: its clones are made as a Speed.
class Sprint : public Speed {
 public:
  std::string label = "walk";
  void Fields(eng::FieldVisitor& v) override {
    Speed::Fields(v);
    v(label);
  }
};

TEST(Instantiate, AComponentWhoseCopyListsOtherFieldsIsCopiedWithDefaultsAndLogged) {
  Engine e;
  auto* tmpl = e.activeScene().CreateGameObject("runner");
  auto* sprint = tmpl->AddComponent<Sprint>();
  sprint->metresPerSecond = 9.0f;
  sprint->label = "sprint";
  // A plain Speed on the same object shows that the refusal is per component: its 4.0 is still
  // copied beside the refused Sprint.
  tmpl->AddComponent<Speed>()->metresPerSecond = 4.0f;
  eng::Log::Capture cap;
  auto* copy = e.activeScene().Instantiate(*tmpl);
  auto speeds = copy->GetComponents<Speed>();
  // Both clones are found as Speed: the first was made from a Sprint that lists two fields where
  // its copy lists one, so it keeps the default 1.0 instead of 9.0.
  ASSERT_EQ(speeds.size(), 2u);
  EXPECT_EQ(speeds[0]->metresPerSecond, 1.0f);  // refused, not copied field by field onto another type
  EXPECT_EQ(speeds[1]->metresPerSecond, 4.0f);
  EXPECT_EQ(cap.Count("does not list the same fields"), 1);
  EXPECT_TRUE(cap.Contains("'runner'"));
}

}  // namespace
