/*
 * Applies the fixed shirt layout to a lettering component and builds the paths of kit textures.
 * The overload that takes a data folder loads both fonts, compares their grids with the layout and
 * hands them to the other overload, which does all the writing to the component. Panels turns the
 * same layout's pixel rectangles into texture fractions.
 */
#include "lettering/ShirtLayout.h"

#include "engine/core/Log.h"
#include "lettering/PlainFileName.h"
#include "lettering/themText.h"

eng::ShirtUvLayout ShirtLayout::Panels() {
  // A float side keeps the divisions below from truncating to 0. The front panel starts at u = 175
  // / 512, about 0.342, and is 150 / 512, about 0.293, wide.
  constexpr float side = static_cast<float>(kTextureSize);
  eng::ShirtUvLayout l;
  l.front = {kPanelLeft / side, kFrontBottom / side, (kPanelRight - kPanelLeft) / side, (kFrontTop - kFrontBottom) / side};
  l.back = {kPanelLeft / side, kBackBottom / side, (kPanelRight - kPanelLeft) / side, (kBackTop - kBackBottom) / side};
  l.mirrorBackU = true;
  return l;
}

void ApplyShirtLayout(themText& t, BitmapFontPtr nameFont, BitmapFontPtr sponsorFont) {
  t.customFont = std::move(nameFont);
  t.customFont2 = std::move(sponsorFont);
  t.fontCountX = ShirtLayout::kFontCountX;
  t.fontCountY = ShirtLayout::kFontCountY;
  t.textPlacementX = ShirtLayout::kTextPlacementX;
  t.textPlacementY = ShirtLayout::kTextPlacementY;
  t.textSy = ShirtLayout::kTextSy;
  t.decalTextureSize = ShirtLayout::kTextureSize;
  t.characterSize = ShirtLayout::kCharacterSize;
  t.soSize = ShirtLayout::kSoSize;
  t.lineSpacing = ShirtLayout::kLineSpacing;
}

bool ApplyShirtLayout(themText& t, const std::string& dataDir) {
  const std::string dir = dataDir + "/fonts";
  BitmapFontPtr nameFont = BitmapFont::Load(dir, ShirtLayout::kNameFont);
  BitmapFontPtr sponsorFont = BitmapFont::Load(dir, ShirtLayout::kSponsorFont);
  // Taken before the pointers are moved away below, since a moved-from shared pointer is null.
  const bool ok = nameFont && sponsorFont;
  for (const BitmapFontPtr& f : {nameFont, sponsorFont}) {
    // A grid mismatch only warns: the result stays true and the layout's own counts are still the
    // ones applied.
    if (f && (f->fontCountX() != ShirtLayout::kFontCountX || f->fontCountY() != ShirtLayout::kFontCountY))
      eng::Log::Warning("lettering: font '" + f->name() + "' was drawn on a " + std::to_string(f->fontCountX()) +
                        " x " + std::to_string(f->fontCountY()) + " grid, the layout cuts " +
                        std::to_string(ShirtLayout::kFontCountX) + " x " + std::to_string(ShirtLayout::kFontCountY));
  }
  // Runs even when a font is null, so the component gets its placement values either way.
  ApplyShirtLayout(t, std::move(nameFont), std::move(sponsorFont));
  return ok;
}

std::string KitTexturePath(const std::string& dataDir, const std::string& tenSave, int kit) {
  // Checked first because the name becomes part of the path; a name such as "a/b" is refused here.
  if (!IsPlainFileName(tenSave)) {
    eng::Log::Error("lettering: club save name '" + tenSave + "' is not a plain file name; no kit texture");
    return "";
  }
  if (kit < 0 || kit > 2) {
    eng::Log::Error("lettering: kit " + std::to_string(kit) + " of '" + tenSave + "' is not 0, 1 or 2");
    return "";
  }
  // Save name "abc" with kit 1 gives <dataDir>/kits/abc_1.png; whether that file exists is not
  // checked.
  return dataDir + "/kits/" + KitFileName(tenSave, kit);
}
