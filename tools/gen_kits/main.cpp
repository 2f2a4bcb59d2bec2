// Draws every club's three base shirt textures (0 home, 1 away, 2 keeper) from
// data/clubs.json into data/kits/<tenSave>_<kit>.png: the kit's primary colour
// with its pattern in the secondary colour, over the whole texture so that any
// part of the shirt mesh shows the kit. Patterns follow the panels of
// ShirtLayout, so stripes and the halves' split are centred on the front and
// the back alike and hoops meet at the sides.
//
// Usage: tool_gen_kits [clubs.json] [output folder]
//   (defaults: the data folder's clubs.json and kits/)

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "lettering/PlainFileName.h"
#include "lettering/ShirtLayout.h"

namespace {

constexpr int kSize = ShirtLayout::kTextureSize;
constexpr int kCentreX = (ShirtLayout::kPanelLeft + ShirtLayout::kPanelRight) / 2;
// Ten stripes and ten hoops across a 180 × 240 panel.
constexpr int kStripe = 18;
constexpr int kHoop = 24;
constexpr float kSashHalfWidth = 20.0f;

enum class Pattern { Plain, Stripes, Hoops, Halves, Sash };

bool ParsePattern(const std::string& s, Pattern& p) {
  if (s == "plain") p = Pattern::Plain;
  else if (s == "stripes") p = Pattern::Stripes;
  else if (s == "hoops") p = Pattern::Hoops;
  else if (s == "halves") p = Pattern::Halves;
  else if (s == "sash") p = Pattern::Sash;
  else return false;
  return true;
}

bool ParseColour(const nlohmann::json& j, const char* key, eng::Color32& out) {
  if (!j.contains(key) || !j[key].is_string()) return false;
  const std::string s = j[key].get<std::string>();
  unsigned r, g, b;
  if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) != 3) return false;
  out = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
  return true;
}

// Top of the panel a row belongs to: rows above the gap between the panels
// go with the back, the rest with the front.
int PanelTop(int y) {
  return y >= (ShirtLayout::kFrontTop + ShirtLayout::kBackBottom) / 2 ? ShirtLayout::kBackTop : ShirtLayout::kFrontTop;
}
int PanelCentreY(int y) {
  return y >= (ShirtLayout::kFrontTop + ShirtLayout::kBackBottom) / 2
             ? (ShirtLayout::kBackBottom + ShirtLayout::kBackTop) / 2
             : (ShirtLayout::kFrontBottom + ShirtLayout::kFrontTop) / 2;
}

// Floor division, so patterns run on evenly through negative offsets.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool UsesSecondary(Pattern p, int x, int y) {
  switch (p) {
    case Pattern::Plain:
      return false;
    case Pattern::Stripes:  // a primary stripe down the middle
      return FloorDiv(x - kCentreX + kStripe / 2, kStripe) % 2 != 0;
    case Pattern::Hoops:  // a primary hoop at the collar
      return FloorDiv(PanelTop(y) - 1 - y, kHoop) % 2 != 0;
    case Pattern::Halves:
      return x >= kCentreX;
    case Pattern::Sash: {
      // From the wearer's left shoulder to the right hip: rising to the right
      // in texture space on both panels (the back is seen mirrored).
      const float d = static_cast<float>((x - kCentreX) - (y - PanelCentreY(y))) / std::sqrt(2.0f);
      return std::fabs(d) < kSashHalfWidth;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string data = eng::DataFolder();
  const std::string clubsPath = argc > 1 ? argv[1] : data + "/clubs.json";
  const std::string outDir = argc > 2 ? argv[2] : data + "/kits";
  std::ifstream in(clubsPath);
  nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.contains("clubs") || !root["clubs"].is_array()) {
    std::fprintf(stderr, "gen_kits: %s has no \"clubs\" array\n", clubsPath.c_str());
    return 1;
  }
  int written = 0, failed = 0;
  for (const auto& club : root["clubs"]) {
    const std::string tenSave = club.value("tenSave", "");
    if (!IsPlainFileName(tenSave) || !club.contains("kits") || !club["kits"].is_array() || club["kits"].size() != 3) {
      std::fprintf(stderr, "gen_kits: club '%s' needs a plain save name and three kits\n", tenSave.c_str());
      ++failed;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      const auto& kit = club["kits"][static_cast<size_t>(k)];
      eng::Color32 primary, secondary;
      Pattern pattern;
      if (!ParseColour(kit, "primary", primary) || !ParseColour(kit, "secondary", secondary) ||
          !ParsePattern(kit.value("pattern", ""), pattern)) {
        std::fprintf(stderr, "gen_kits: kit %d of '%s' has a bad colour or pattern\n", k, tenSave.c_str());
        ++failed;
        continue;
      }
      eng::Texture2D t(kSize, kSize);
      auto& px = t.mutablePixels();
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          px[static_cast<size_t>(y) * kSize + x] = UsesSecondary(pattern, x, y) ? secondary : primary;
      const std::string path = outDir + "/" + KitFileName(tenSave, k);
      if (t.SavePNG(path)) ++written;
      else ++failed;
    }
  }
  std::printf("gen_kits: %d textures written to %s, %d failed\n", written, outDir.c_str(), failed);
  return failed == 0 ? 0 : 1;
}
