#pragma once
// Where lettering goes on a shirt: the scene values of the lettering component
// and the texture rectangles of the shirt's front and back panels, kept
// together because each only makes sense with the other. Scenes give the
// panel rectangles to the humanoid builder and the rest to `themText`.
//
// One square space, `kTextureSize` pixels a side, serves both the kit's base
// texture and the lettering texture (the shirt shader samples both at the
// same UVs), so the logo stamped at base pixels (280..299, 180..199) sits on
// the chest beside the short name at lettering pixels (210, 182).
//
// Front panel: the short name and the logo across the upper chest, the two
// sponsor lines below them; u grows toward the wearer's left, which is the
// viewer's right when facing the shirt.
// Back panel: the name across the shoulders, the number below it. The
// composer draws both last character first with font 1, whose glyphs are
// mirrored in its glyph image; the back panel mirrors u (u again grows toward
// the wearer's left, now the viewer's left), so from behind both read in
// order and the right way round.
//
// The humanoid's shirt maps each rectangle as seen from outside: u left to
// right, v from the hem to the neck, and with `mirrorBackU` the back's u right
// to left; its sides and sleeves take the panels' outer columns and top row.

#include <string>

#include "engine/render/HumanoidRig.h"
#include "lettering/BitmapFont.h"

class themText;

struct ShirtLayout {
  // Side of the square base and lettering textures, pixels.
  static constexpr int kTextureSize = 512;

  // Grid of both glyph images: 16 × 6 cells hold codes 32 to 127.
  static constexpr int kFontCountX = 16;
  static constexpr int kFontCountY = 6;
  // Cell side of both glyph images, pixels.
  static constexpr int kCellSize = 100;

  // Name: 25 px glyphs (a quarter of a cell), whose advances average about
  // 10 px, so the composer's 5 px per missing character centres names on
  // x ≈ 250, the centre of the back panel.
  static constexpr int kTextPlacementX = 200;
  static constexpr int kTextPlacementY = 467;
  static constexpr float kCharacterSize = 0.25f;
  // Number: whole cells (100 px, advance 40 px a digit): the composer's 205
  // and 225 put one or two digits around x ≈ 245, with the ink about 24 to 94
  // pixels above `kTextSy`, just under the name.
  static constexpr int kTextSy = 369;
  static constexpr float kSoSize = 1.0f;
  static constexpr float kLineSpacing = 1.0f;

  // Panels in pixels of the texture space: 150 × 240, the proportions of the
  // humanoid's chest and back seen square on (about 0.13 × 0.21), centred on
  // x = 250. Front below (the composer's fixed chest places lie at y
  // 120..200), back above.
  static constexpr int kPanelLeft = 175, kPanelRight = 325;
  static constexpr int kFrontBottom = 20, kFrontTop = 260;
  static constexpr int kBackBottom = 270, kBackTop = 510;

  // The panels for the humanoid builder (HumanoidMeshes::Create).
  static eng::ShirtUvLayout Panels();

  // Font files in data/fonts.
  static constexpr const char* kNameFont = "LetteringBold";
  static constexpr const char* kSponsorFont = "LetteringRegular";
};

// Puts the layout's scene values and the two fonts on a lettering component.
void ApplyShirtLayout(themText& lettering, BitmapFontPtr nameFont, BitmapFontPtr sponsorFont);
// The same with the fonts loaded from <dataDir>/fonts; false (logged) when
// either is missing, in which case the lines of that font are not drawn.
bool ApplyShirtLayout(themText& lettering, const std::string& dataDir);

// <tenSave>_<kit>.png: a kit texture's file inside the kits folder, for the
// tool that draws it and the code that loads it alike.
inline std::string KitFileName(const std::string& tenSave, int kit) {
  return tenSave + "_" + std::to_string(kit) + ".png";
}

// <dataDir>/kits/<tenSave>_<kit>.png, or "" (logged) when `tenSave` is not a
// plain file name or `kit` is not 0, 1 or 2.
std::string KitTexturePath(const std::string& dataDir, const std::string& tenSave, int kit);
