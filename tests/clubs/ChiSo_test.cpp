// The player set-up when a player object is created in a scene: cloned from
// a shared-world template, as the match does.

#include <gtest/gtest.h>

#include "clubs/ChiSo.h"
#include "clubs/ClubSceneHooks.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/TextMesh.h"

namespace {

// The set-up is tested through cloning: a template is built in the shared world, Spawn copies it
// into the active scene, and the checks read the copy. Values on the template are chosen to differ
// from the expected result, so a pass shows that the set-up ran on the clone.
class PlayerSetUp : public ::testing::Test {
 protected:
  // A player template with the parts the set-up dresses.
  eng::GameObject* MakeTemplate(float height, float weight, bool withParts = true) {
    eng::Scene& world = engine.sharedWorld();
    eng::GameObject* go = world.CreateGameObject("aWexley");
    auto* cs = go->AddComponent<ChiSo>();
    cs->ten = "Wexley";
    cs->soAo = "9";
    cs->height = height;
    cs->weight = weight;
    // This is the slot that the armband test compares with the captain's slot.
    cs->pos = 4;
    // The clone must come out with 100, so the 12 shows that stamina is refilled and not just
    // copied.
    cs->stamin = 12;
    if (!withParts) return go;
    go->AddComponent<eng::ConstantForce>();
    auto part = [&](const char* name, bool text) {
      // Each part is a child of the player, so cloning him clones the parts too, and the
      // references set below can point at the clone's own copies.
      eng::GameObject* p = world.CreateGameObject(name, go);
      if (text) p->AddComponent<eng::TextMesh>();
      return p;
    };
    cs->Tenn = part("Name", true);
    cs->Tenn2 = part("SmallName", true);
    cs->SoAoo = part("Number", true);
    cs->Capp = part("Armband", false);
    // The armband starts hidden, so a visible one on the clone can only have been switched on by
    // the set-up.
    cs->Capp->SetActive(false);
    return go;
  }

  eng::GameObject* Spawn(const eng::GameObject& tmpl) { return engine.activeScene().Instantiate(tmpl); }

  eng::Engine engine;
};

TEST_F(PlayerSetUp, ScaleFollowsHeightAndTheWeightPullsDown) {
  struct Case {
    float height, weight, scale, forceY;
  };
  // The expected scale fits 0.5 + height / 200: a height of 80 gives 0.5 + 0.4 = 0.9. The downward
  // force fits -0.275 times the weight: 80 gives -22 and 60 gives -16.5.
  const Case cases[] = {{80, 80, 0.9f, -22.0f}, {100, 60, 1.0f, -16.5f}, {70, 90, 0.85f, -24.75f}};
  for (const Case& c : cases) {
    eng::GameObject* p = Spawn(*MakeTemplate(c.height, c.weight));
    eng::Vector3 s = p->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, c.scale) << c.height;
    EXPECT_FLOAT_EQ(s.y, c.scale);
    EXPECT_FLOAT_EQ(s.z, c.scale);
    eng::Vector3 f = p->GetComponent<eng::ConstantForce>()->force;
    EXPECT_EQ(f.x, 0.0f);
    EXPECT_FLOAT_EQ(f.y, c.forceY) << c.weight;
    EXPECT_EQ(f.z, 0.0f);
    EXPECT_EQ(p->GetComponent<ChiSo>()->stamin, 100.0f);
  }
}

TEST_F(PlayerSetUp, TextsShowNameAndNumberAndTheSmallOnesAreHidden) {
  eng::GameObject* p = Spawn(*MakeTemplate(85, 75));
  auto* cs = p->GetComponent<ChiSo>();
  ASSERT_TRUE(cs->Tenn->IsChildOf(p)) << "parts are the clone's own";
  auto* name = cs->Tenn->GetComponent<eng::TextMesh>();
  auto* small = cs->Tenn2->GetComponent<eng::TextMesh>();
  auto* number = cs->SoAoo->GetComponent<eng::TextMesh>();
  EXPECT_EQ(name->text, "Wexley");
  EXPECT_EQ(name->fontSize, 90);
  EXPECT_EQ(small->text, "Wexley");
  EXPECT_EQ(small->fontSize, 20);
  EXPECT_EQ(number->text, "9");
  EXPECT_EQ(number->fontSize, 85);
  // Only the large name stays visible. The small name and the number are filled in all the same,
  // so they are ready when something shows them.
  EXPECT_TRUE(cs->Tenn->activeSelf());
  EXPECT_FALSE(cs->Tenn2->activeSelf());
  EXPECT_FALSE(cs->SoAoo->activeSelf());
}

TEST_F(PlayerSetUp, WithoutTheMatchOrItsPartsTheSideStepsAreSkipped) {
  // This template has no force component, no texts and no armband. The set-up must skip those and
  // still do the scale and the stamina.
  eng::GameObject* bare = Spawn(*MakeTemplate(80, 80, /*withParts=*/false));
  EXPECT_FLOAT_EQ(bare->transform()->localScale().x, 0.9f);
  EXPECT_EQ(bare->GetComponent<ChiSo>()->stamin, 100.0f);

  // No hooks in the scene: nobody knows his side, so no armband.
  eng::GameObject* p = Spawn(*MakeTemplate(80, 80));
  EXPECT_FALSE(p->GetComponent<ChiSo>()->Capp->activeSelf());
}

TEST_F(PlayerSetUp, TheArmbandAndTheSmallNameFollowTheSide) {
  eng::GameObject* sideObject = engine.sharedWorld().CreateGameObject("side");
  auto* side = sideObject->AddComponent<TeamLineUp>();
  side->kitt = 1;
  // Each material is a separate object, so the pointer comparison below tells which of the three
  // was picked, although all of them are made from the same shader name.
  for (int k = 0; k < 3; ++k) side->soAos.push_back(std::make_shared<eng::Material>("Text"));

  struct Case {
    int captainSlot;
    bool keeper;
    bool armband;
    int material;
  };
  const Case cases[] = {
      {4, false, true, 1},    // he holds the captain's slot: armband, kit 1's text
      {7, false, false, 1},   // someone else is captain
      {4, true, true, 2},     // a keeper can be captain; his text follows the keeper kit
  };
  auto& hooks = engine.activeScene().System<ClubSceneHooks>();
  for (const Case& c : cases) {
    // The first role is the captain's slot and is compared with the player's pos of 4: slot 4
    // shows the armband, slot 7 does not. For the text, the outfield player takes the material at
    // index kitt, here 1, and the keeper takes index 2.
    side->rolee = {c.captainSlot, 0, 0, 0};
    // The hook has to be in place before Spawn, since the set-up asks for the player's side while
    // the clone is being created.
    hooks.sideOfPlayer = [&](eng::GameObject&) { return ClubSceneHooks::PlayerSide{side, c.keeper}; };
    eng::GameObject* p = Spawn(*MakeTemplate(80, 80));
    auto* cs = p->GetComponent<ChiSo>();
    EXPECT_EQ(cs->Capp->activeSelf(), c.armband) << "captain slot " << c.captainSlot;
    EXPECT_EQ(cs->Tenn2->GetComponent<eng::TextMesh>()->material, side->soAos[c.material]);
  }
}

}  // namespace
