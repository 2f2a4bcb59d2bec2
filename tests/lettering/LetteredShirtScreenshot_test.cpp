// One lettered shirt on the humanoid, drawn offscreen by the GL renderer with
// the shipped fonts and layout: from behind the name and number must read in
// order and the right way round, from the front the sponsor too, with the logo
// on the wearer's left breast. The frames are also written out
// (lettered_shirt_back.png, lettered_shirt_front.png in the working folder)
// for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "lettering/ShirtLayout.h"
#include "lettering/themText.h"
#include "render/GLContext.h"

namespace {

constexpr int kSize = 480;
const eng::Color kInk{1.0f, 0.85f, 0.0f, 1.0f};

// Screen pixels that show the lettering colour (yellow over a blue kit) or the
// magenta test logo, whatever the shading.
bool IsInk(eng::Color32 c) { return c.r > 60 && c.r > 2.5f * c.b && c.g > c.b; }
bool IsLogo(eng::Color32 c) { return c.r > 80 && c.b > 80 && c.g * 3 < c.r; }

struct Box {
  int minX = kSize, maxX = -1, minY = kSize, maxY = -1;
  long long sumX = 0, count = 0;
  void Add(int x, int y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    sumX += x, ++count;
  }
  float meanX() const { return count ? static_cast<float>(sumX) / static_cast<float>(count) : 0.0f; }
  float centreX() const { return (minX + maxX) / 2.0f; }
};

Box Find(const eng::Texture2D& shot, bool (*test)(eng::Color32), int y0 = 0, int y1 = kSize) {
  Box b;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (test(shot.GetPixel32(x, y))) b.Add(x, y);
  return b;
}

// The widest run of rows (or columns) without ink inside [from, to): where one
// line of lettering (or one glyph) ends and the next begins.
int WidestGap(const std::vector<int>& counts, int from, int to) {
  int best = -1, bestLen = 0, start = -1;
  for (int i = from; i < to; ++i) {
    if (counts[static_cast<size_t>(i)] == 0) {
      if (start < 0) start = i;
      if (i - start + 1 > bestLen) bestLen = i - start + 1, best = start + bestLen / 2;
    } else {
      start = -1;
    }
  }
  return best;
}

class LetteredShirt : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
    eng::Scene& scene = gl.scene();
    auto kit = std::make_shared<eng::Texture2D>(ShirtLayout::kTextureSize, ShirtLayout::kTextureSize);
    kit->name = "kit";
    kit->Fill({25, 40, 130, 255});
    auto sides = std::make_shared<eng::Material>("Shirt");
    sides->SetMainTexture(kit);
    auto panels = std::make_shared<eng::Material>("Shirt");
    panels->SetMainTexture(kit);
    eng::HumanoidLook look;
    look.shirtSides = sides;
    look.shirtPanels = panels;
    root = eng::HumanoidRig::Build(scene, nullptr, look, eng::HumanoidMeshes::Create(ShirtLayout::Panels()));
    shirt = root->FindChild(eng::HumanoidBones::kShirt);
    ASSERT_TRUE(shirt);

    lettering = scene.CreateGameObject("Lettering")->AddComponent<themText>();
    ASSERT_TRUE(ApplyShirtLayout(*lettering, eng::DataFolder()));
    lettering->KhoiD();

    auto logo = std::make_shared<eng::Texture2D>(20, 20);
    logo->Fill({255, 0, 255, 255});
    logoSprite = eng::Sprite::FromTexture(logo);

    eng::GameObject* cam = scene.CreateGameObject("Camera");
    camera = cam->AddComponent<eng::Camera>();
    camera->fieldOfView = 30;
    camera->nearClipPlane = 0.05f;
    camera->backgroundColor = {0.6f, 0.6f, 0.6f, 1};
    light = scene.CreateGameObject("Sun")->AddComponent<eng::Light>();
    light->ambient = {0.45f, 0.45f, 0.45f, 1};
    light->intensity = 0.6f;
  }

  // Letters the shirt afresh (re-dressed with the kit, as the spawn does).
  void Letter(const std::string& name, const std::string& number, const std::string& sponsor,
              const std::string& shortName) {
    auto* r = shirt->GetComponent<eng::MeshRenderer>();
    for (size_t i = 0; i < r->materials().size(); ++i)
      r->materials()[i]->SetMainTexture(r->sharedMaterials[i]->mainTexture());
    lettering->ApplyText(name, number, shirt, kInk, sponsor, "", 215, 145, 210, 120, 0.25f, 0.25f, shortName,
                         logoSprite);
  }

  // From behind (looking along +z, the way the player faces) or from the front.
  eng::TexturePtr Shoot(bool fromBehind) {
    const float z = fromBehind ? -0.55f : 0.55f;
    const eng::Quaternion facing = eng::Quaternion::Euler(0, fromBehind ? 0 : 180, 0);
    camera->transform()->SetPositionAndRotation({0, 0.555f, z}, facing);
    light->transform()->SetPositionAndRotation({0, 1, z}, facing);
    return gl.Draw();
  }

  rendertest::GLContext gl{kSize, kSize};
  eng::GameObject* root = nullptr;
  eng::GameObject* shirt = nullptr;
  themText* lettering = nullptr;
  eng::SpritePtr logoSprite;
  eng::Camera* camera = nullptr;
  eng::Light* light = nullptr;
};

TEST_F(LetteredShirt, NameAndNumberReadFromBehindAndTheChestFromTheFront) {
  // I is narrow and M wide, so their order shows; a 7's stroke ends bottom
  // left, so a mirrored 7 shows.
  Letter("IM", "7", "IM", "");
  eng::TexturePtr back = Shoot(true);
  ASSERT_TRUE(back);
  const Box all = Find(*back, IsInk);
  ASSERT_GT(all.count, 200) << "no lettering on the back";
  EXPECT_NEAR(all.centreX(), kSize / 2.0f, kSize * 0.1f) << "lettering off the middle of the back";
  EXPECT_EQ(Find(*back, IsLogo).count, 0) << "the logo shows on the back";

  std::vector<int> rows(kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) rows[static_cast<size_t>(y)] += IsInk(back->GetPixel32(x, y)) ? 1 : 0;
  const int split = WidestGap(rows, all.minY, all.maxY + 1);
  ASSERT_GT(split, 0) << "name and number run together";
  const Box number = Find(*back, IsInk, all.minY, split);
  const Box name = Find(*back, IsInk, split, all.maxY + 1);
  EXPECT_GT(name.minY, number.maxY) << "the name is not above the number";
  EXPECT_GT(number.maxY - number.minY, 2 * (name.maxY - name.minY)) << "the number is not the big line";

  const Box numberFoot = Find(*back, IsInk, number.minY, (number.minY + number.maxY) / 2);
  EXPECT_LT(numberFoot.meanX(), number.centreX()) << "the 7 is mirrored";

  std::vector<int> columns(kSize, 0);
  for (int y = name.minY; y <= name.maxY; ++y)
    for (int x = 0; x < kSize; ++x) columns[static_cast<size_t>(x)] += IsInk(back->GetPixel32(x, y)) ? 1 : 0;
  const int between = WidestGap(columns, name.minX, name.maxX + 1);
  ASSERT_GT(between, 0);
  EXPECT_LT(between - name.minX, name.maxX - between) << "the name reads M I from behind";

  eng::TexturePtr front = Shoot(false);
  const Box logo = Find(*front, IsLogo);
  ASSERT_GT(logo.count, 20) << "no logo on the chest";
  EXPECT_GT(logo.meanX(), kSize / 2.0f) << "the logo is not on the wearer's left breast";
  const Box sponsor = Find(*front, IsInk);
  ASSERT_GT(sponsor.count, 20) << "no sponsor on the chest";
  std::vector<int> frontColumns(kSize, 0);
  for (int y = sponsor.minY; y <= sponsor.maxY; ++y)
    for (int x = 0; x < kSize; ++x) frontColumns[static_cast<size_t>(x)] += IsInk(front->GetPixel32(x, y)) ? 1 : 0;
  const int gap = WidestGap(frontColumns, sponsor.minX, sponsor.maxX + 1);
  ASSERT_GT(gap, 0);
  EXPECT_LT(gap - sponsor.minX, sponsor.maxX - gap) << "the sponsor reads M I from the front";
}

// The first club's home shirt with its longest-named player, its sponsors and
// its crest: the picture to look at. The lettering must show on both sides.
TEST_F(LetteredShirt, ClubShirtIsWrittenOutForALook) {
  std::ifstream in(eng::DataFolder() + "/clubs.json");
  const nlohmann::json clubs = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(clubs.is_discarded());
  const nlohmann::json& club = clubs["clubs"][0];
  const nlohmann::json* player = &club["CauThu"][0];
  for (const auto& p : club["CauThu"])
    if (p["ten"].get<std::string>().size() > (*player)["ten"].get<std::string>().size()) player = &p;

  const eng::TexturePtr kit = eng::Texture2D::LoadPNG(KitTexturePath(eng::DataFolder(), club["tenSave"], 0));
  ASSERT_TRUE(kit);
  auto* r = shirt->GetComponent<eng::MeshRenderer>();
  for (auto& m : r->sharedMaterials) m->SetMainTexture(kit);
  for (auto& m : r->materials()) m->SetMainTexture(kit);
  const eng::TexturePtr plainBack = Shoot(true);
  const eng::TexturePtr plainFront = Shoot(false);

  const eng::TexturePtr crest =
      eng::Texture2D::LoadPNG(eng::DataFolder() + "/" + club["logo"].get<std::string>());
  lettering->ApplyText((*player)["ten"], (*player)["soAo"], shirt,
                       eng::Color::FromHex(club["kits"][0]["colorSoA"].get<std::string>().c_str()),
                       club["tenNhaTaiTro"], club["tenNhaTaiTro2"], club["kcX1"], club["kcY1"], club["kcX2"],
                       club["kcY2"], club["taiTroSize1"], club["taiTroSize2"], club["tenShort"],
                       eng::Sprite::FromTexture(crest));
  const eng::TexturePtr back = Shoot(true);
  const eng::TexturePtr front = Shoot(false);
  auto changed = [](const eng::Texture2D& a, const eng::Texture2D& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] == b.pixels()[i] ? 0 : 1;
    return n;
  };
  EXPECT_GT(changed(*plainBack, *back), 1000);
  EXPECT_GT(changed(*plainFront, *front), 300);
  EXPECT_TRUE(back->SavePNG("lettered_shirt_back.png"));
  EXPECT_TRUE(front->SavePNG("lettered_shirt_front.png"));
}

}  // namespace
