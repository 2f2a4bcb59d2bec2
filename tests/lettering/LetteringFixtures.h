#pragma once
// Small fonts and shirts whose pixels say where they came from, so a test can
// read back which glyph landed where.
//
// CodeFont: 16 × 6 cells of 10 × 10, every pixel of a defined character's
// cell opaque and coloured (code, 100 + column in the cell, 100 + row in the
// cell). At scale 1 a pasted glyph is an exact copy, and any visible pixel
// names its character and the x where that glyph's block starts.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "lettering/BitmapFont.h"
#include "lettering/themText.h"

namespace lettertest {

constexpr int kCountX = 16;
constexpr int kCountY = 6;

inline std::u16string PrintableAscii() {
  std::u16string s;
  for (char16_t c = 32; c <= 126; ++c) s.push_back(c);
  return s;
}

using CellPainter = std::function<eng::Color32(char16_t code, int i, int j)>;

inline eng::Color32 CodePixel(char16_t code, int i, int j) {
  return {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(100 + i), static_cast<std::uint8_t>(100 + j),
          255};
}

// A font of `cell`-pixel cells on the 16 × 6 grid; cells of characters not in
// `characters` stay clear.
inline BitmapFontPtr MakeFont(std::u16string_view characters, int cell = 10, CellPainter paint = CodePixel,
                              const std::string& name = "CodeFont") {
  auto image = std::make_shared<eng::Texture2D>(kCountX * cell, kCountY * cell);
  for (char16_t c : characters) {
    const int index = static_cast<int>(c) - 32;
    if (index < 0 || index >= kCountX * kCountY) continue;
    const int x0 = (index % kCountX) * cell;
    const int y0 = image->height() - cell - (index / kCountX) * cell;
    for (int j = 0; j < cell; ++j)
      for (int i = 0; i < cell; ++i) image->SetPixel32(x0 + i, y0 + j, paint(c, i, j));
  }
  return std::make_shared<BitmapFont>(name, image, characters, kCountX, kCountY);
}

inline bool IsClear(eng::Color32 c) { return c == eng::Color32(0, 0, 0, 0); }

inline int CountPainted(const eng::Texture2D& t) {
  int n = 0;
  for (const auto& p : t.pixels()) n += IsClear(p) ? 0 : 1;
  return n;
}

struct Glyph {
  char16_t code;
  int x;  // where the glyph's block starts
  bool operator==(const Glyph&) const = default;
};

// The CodeFont glyphs visible along row `y`, left to right.
inline std::vector<Glyph> GlyphsOnRow(const eng::Texture2D& t, int y) {
  std::vector<Glyph> out;
  for (int x = 0; x < t.width(); ++x) {
    const eng::Color32 p = t.GetPixel32(x, y);
    if (IsClear(p)) continue;
    const Glyph g{static_cast<char16_t>(p.r), x - (p.g - 100)};
    if (out.empty() || !(out.back() == g)) out.push_back(g);
  }
  return out;
}

inline std::u16string Codes(const std::vector<Glyph>& glyphs) {
  std::u16string s;
  for (const Glyph& g : glyphs) s.push_back(g.code);
  return s;
}

// The characters along row `y` by code alone, one per run of pixels (for
// scaled glyphs, whose pixels are blends of their cell).
inline std::u16string CodesOnRow(const eng::Texture2D& t, int y) {
  std::u16string s;
  char16_t last = 0;
  for (int x = 0; x < t.width(); ++x) {
    const eng::Color32 p = t.GetPixel32(x, y);
    const char16_t code = IsClear(p) ? 0 : static_cast<char16_t>(p.r);
    if (code != 0 && code != last) s.push_back(code);
    last = code;
  }
  return s;
}

// A scene with a lettering component and a way to make shirts.
struct LetteringScene {
  eng::Engine engine;
  themText* lettering = nullptr;

  LetteringScene() {
    lettering = engine.activeScene().CreateGameObject("Lettering")->AddComponent<themText>();
    lettering->customFont = MakeFont(PrintableAscii(), 10);
    lettering->customFont2 = MakeFont(PrintableAscii(), 40, CodePixel, "CodeFont40");
    lettering->fontCountX = kCountX;
    lettering->fontCountY = kCountY;
    lettering->textPlacementX = 100;
    lettering->textPlacementY = 10;
    lettering->textSy = 40;
    lettering->decalTextureSize = 320;
    lettering->characterSize = 1.0f;
    lettering->soSize = 1.0f;
  }

  // A shirt whose slots each have a 300 × 200 base texture of one grey.
  eng::GameObject* Shirt(int slots, const std::string& name = "Shirt") {
    eng::GameObject* go = engine.activeScene().CreateGameObject(name);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    for (int i = 0; i < slots; ++i) {
      auto m = std::make_shared<eng::Material>("Shirt");
      m->name = "kit" + std::to_string(i);
      auto base = std::make_shared<eng::Texture2D>(300, 200);
      base->name = "base" + std::to_string(i);
      base->Fill({90, 90, 90, 255});
      m->SetMainTexture(base);
      r->sharedMaterials.push_back(m);
    }
    return go;
  }
};

inline eng::MaterialPtr Slot(eng::GameObject* shirt, int i) {
  return shirt->GetComponent<eng::MeshRenderer>()->materials()[static_cast<size_t>(i)];
}

}  // namespace lettertest
