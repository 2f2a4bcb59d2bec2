#pragma once
// Pictures made from a kit's colours: the small shirt icons of the lineup
// cards, and the plain shirt texture that stands in for a missing kit image.

#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

namespace KitArt {

enum class Pattern { Plain, Stripes, Hoops, Halves, Sash };

// "plain", "stripes", "hoops", "halves" or "sash"; false for anything else.
bool ParsePattern(std::string_view text, Pattern& out);

// A shirt silhouette on a transparent square of `size` pixels.
eng::SpritePtr ShirtIcon(eng::Color primary, eng::Color secondary, Pattern pattern, int size = 32);

// A base shirt texture of one colour, the size of the generated kit images.
eng::TexturePtr PlainShirt(eng::Color color);
inline constexpr int kShirtTextureWidth = 512;
inline constexpr int kShirtTextureHeight = 512;

}  // namespace KitArt
