/*
 * Draws shirt pictures pixel by pixel from simple shape tests in unit coordinates, so one set of
 * proportions serves any icon size. The icon is made in two passes over a shared mask: the first
 * marks body and sleeve pixels, the second colours them and darkens the rim. Pattern names are
 * turned into the enum separately, and the plain texture is a single opaque fill.
 */
#include "clubs/KitArt.h"

#include <cmath>
#include <vector>

namespace KitArt {

// The match is exact and case-sensitive; `out` keeps its old value when nothing matches.
bool ParsePattern(std::string_view text, Pattern& out) {
  struct Name {
    std::string_view text;
    Pattern pattern;
  };
  constexpr Name kNames[] = {{"plain", Pattern::Plain},   {"stripes", Pattern::Stripes}, {"hoops", Pattern::Hoops},
                             {"halves", Pattern::Halves}, {"sash", Pattern::Sash}};
  for (const Name& n : kNames)
    if (n.text == text) {
      out = n.pattern;
      return true;
    }
  return false;
}

namespace {

// Unit coordinates, u to the right and v up, both 0 to 1.
bool InBody(float u, float v) { return u >= 0.27f && u <= 0.73f && v >= 0.06f && v <= 0.8f; }
bool InSleeve(float u, float v) {
  // Short sleeves slanting down and out from the shoulders.
  float d = u < 0.5f ? 0.27f - u : u - 0.73f;
  return d >= 0.0f && d <= 0.2f && v <= 0.8f - d * 0.6f && v >= 0.56f - d * 0.6f;
}
// A V-shaped notch cut from the top edge, deepest in the middle: it reaches down to v = 0.72 at u
// = 0.5 and closes at 0.08 to either side.
bool InCollar(float u, float v) { return std::fabs(u - 0.5f) < 0.08f && v > 0.8f - (0.08f - std::fabs(u - 0.5f)); }

bool SecondaryAt(Pattern p, float u, float v) {
  switch (p) {
    case Pattern::Plain: return false;
    // The body's width of 0.46 gives five stripes of 0.092; the second and fourth take the
    // secondary colour.
    case Pattern::Stripes: return static_cast<int>((u - 0.27f) / 0.092f) % 2 == 1;
    // Counted from the hem up, so the lowest hoop is primary.
    case Pattern::Hoops: return static_cast<int>((v - 0.06f) / 0.123f) % 2 == 1;
    case Pattern::Halves: return u > 0.5f;
    case Pattern::Sash: return std::fabs((u - 0.27f) - (0.8f - v)) < 0.09f;
  }
  return false;
}

}  // namespace

eng::SpritePtr ShirtIcon(eng::Color primary, eng::Color secondary, Pattern pattern, int size) {
  auto tex = std::make_shared<eng::Texture2D>(size, size);
  std::vector<char> inside(static_cast<size_t>(size) * size, 0);
  auto at = [&](int x, int y) -> char& { return inside[static_cast<size_t>(y) * size + x]; };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      // 1 marks the body and 2 a sleeve; the pattern is drawn on the body only.
      if ((InBody(u, v) || InSleeve(u, v)) && !InCollar(u, v)) at(x, y) = InBody(u, v) ? 1 : 2;
    }
  const eng::Color outline = primary * 0.45f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      char kind = at(x, y);
      if (!kind) continue;
      // The border tests come first so that at() is not asked for a neighbour outside the mask.
      bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1 || !at(x - 1, y) || !at(x + 1, y) ||
                  !at(x, y - 1) || !at(x, y + 1);
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      eng::Color c = kind == 1 && SecondaryAt(pattern, u, v) ? secondary : primary;
      if (edge) c = outline;
      c.a = 1.0f;
      tex->SetPixel(x, y, c);
    }
  return eng::Sprite::FromTexture(tex);
}

eng::TexturePtr PlainShirt(eng::Color color) {
  auto tex = std::make_shared<eng::Texture2D>(kShirtTextureWidth, kShirtTextureHeight);
  color.a = 1.0f;
  tex->Fill(color.ToColor32());
  return tex;
}

}  // namespace KitArt
