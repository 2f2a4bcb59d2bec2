// The one call into the shirt lettering: which colours and club texts reach
// it, and a scene without a lettering component.

#include <gtest/gtest.h>

#include "engine/core/DataFolder.h"
#include "SmallClubs.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "lettering/ShirtLayout.h"
#include "lettering/themText.h"

namespace {

using clubtest::P;
using clubtest::SmallWorld;

// Sends a hand-built shirt through TeamLineUp::LetterShirt and checks the materials its renderer
// ends up with. SetUp fills in the club's inks, texts and crest, Shirt builds the renderer, and
// Wearer ties the shirt to a player's record. Nothing passes a lettering component to the lineup,
// so a test that wants lettering creates one in the active scene and lays it out before the call.
class Lettering : public ::testing::Test {
 protected:
  void SetUp() override {
    club = world.AddClub("LET", {P{"aLetters", "ST"}});
    lineup = club->GetComponent<TeamLineUp>();
    lineup->kitt = 1;
    // Three pure colours show which entry was used: kitt = 1 picks green for outfield players,
    // while the keeper takes the last entry, blue. Red would mean that kitt was ignored.
    lineup->colorSoA = {eng::Color(1, 0, 0), eng::Color(0, 1, 0), eng::Color(0, 0, 1)};
    auto* info = club->GetComponent<TeamInfo>();
    info->tenNhaTaiTro = "QUILEX";
    info->tenNhaTaiTro2 = "FOODS";
    auto crest = std::make_shared<eng::Texture2D>(20, 20);
    crest->Fill({200, 30, 30, 255});
    info->logo = eng::Sprite::FromTexture(crest);
  }
  // A shirt with the body and lettering materials, dressed in a plain kit.
  eng::GameObject* Shirt() {
    eng::GameObject* go = world.engine.activeScene().CreateGameObject("Shirt");
    auto* r = go->AddComponent<eng::MeshRenderer>();
    // Each material gets a texture of its own; the one at index 1 carries the lettering.
    for (int i = 0; i < 2; ++i) {
      auto m = std::make_shared<eng::Material>("Shirt");
      auto base = std::make_shared<eng::Texture2D>(ShirtLayout::kTextureSize, ShirtLayout::kTextureSize);
      base->Fill({90, 90, 90, 255});
      m->SetMainTexture(base);
      r->sharedMaterials.push_back(m);
    }
    return go;
  }
  ChiSo& Wearer(const std::string& ten, eng::GameObject* shirt) {
    ChiSo* p = world.Player(ten)->GetComponent<ChiSo>();
    p->Aoo = shirt;
    return *p;
  }
  SmallWorld world;
  eng::GameObject* club = nullptr;
  TeamLineUp* lineup = nullptr;
};

TEST_F(Lettering, WithoutALetteringComponentTheShirtStaysAsItIs) {
  eng::GameObject* shirt = Shirt();
  lineup->LetterShirt(Wearer("Letters", shirt));
  auto* r = shirt->GetComponent<eng::MeshRenderer>();
  // The shirt has no materials of its own and still draws with the shared ones.
  EXPECT_FALSE(r->hasInstances());
}

TEST_F(Lettering, OutfieldShirtsTakeTheKitsInkAndKeepersTheKeepersInk) {
  auto* lettering = world.engine.activeScene().CreateGameObject("Lettering")->AddComponent<themText>();
  ASSERT_TRUE(ApplyShirtLayout(*lettering, eng::DataFolder()));
  struct Case {
    const char* player;
    eng::Color ink;
  };
  // LETkeeper is the keeper AddClub pads the eleven with, named after his object gLETkeeper
  // without the family letter.
  const Case cases[] = {{"Letters", eng::Color(0, 1, 0)}, {"LETkeeper", eng::Color(0, 0, 1)}};
  for (const Case& c : cases) {
    eng::GameObject* shirt = Shirt();
    lineup->LetterShirt(Wearer(c.player, shirt));
    auto& mats = shirt->GetComponent<eng::MeshRenderer>()->materials();
    ASSERT_NE(mats[1]->GetTexture("_DecalTex"), nullptr) << c.player;
    EXPECT_EQ(mats[1]->GetColor("_Color2"), c.ink) << c.player;
    EXPECT_NE(mats[1]->mainTexture(), shirt->GetComponent<eng::MeshRenderer>()->sharedMaterials[1]->mainTexture())
        << "the crest goes on a copy; the kit texture itself is never painted";
  }
}

}  // namespace
