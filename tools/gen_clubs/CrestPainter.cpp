/*
 * Renders a badge pixel by pixel from an outline test and a mask of letter coverage. Create opens
 * the one FreeType face that later Paint calls reuse. Paint first has DrawInitials fill the mask,
 * then tests a grid of samples in each pixel against the outline and blends border, field and ink
 * by the counts. DrawInitials changes the face's size and glyph slot, so calls on one painter must
 * not overlap.
 */
#include "CrestPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace genclubs {

struct CrestPainter::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

// Either early return destroys p, and the destructor then releases whichever handle was already
// opened.
std::unique_ptr<CrestPainter> CrestPainter::Create(const std::string& fontPath) {
  std::unique_ptr<CrestPainter> p(new CrestPainter());
  p->impl_ = std::make_unique<Impl>();
  if (FT_Init_FreeType(&p->impl_->lib) != 0) return nullptr;
  if (FT_New_Face(p->impl_->lib, fontPath.c_str(), 0, &p->impl_->face) != 0) return nullptr;
  return p;
}

CrestPainter::~CrestPainter() {
  if (!impl_) return;
  // The face goes first, because closing the library also destroys the faces that belong to it.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

namespace {

// Badge outlines in unit coordinates: x and y in [-1, 1], y up.
bool InsideShield(float x, float y) {
  const float halfWidth = 0.82f, top = 0.9f, shoulder = -0.05f;
  if (y > top || std::fabs(x) > halfWidth) return false;
  if (y >= shoulder) return true;
  // The lower part is half an ellipse: full width at the shoulder, where ey is 0, and its lowest
  // point at y = -1, where ey = -0.95 / 0.95 = -1.
  float ex = x / halfWidth, ey = (y - shoulder) / 0.95f;
  return ex * ex + ey * ey <= 1.0f;
}

bool InsideRound(float x, float y) { return x * x + y * y <= 0.92f * 0.92f; }

// The share of a glyph's ink at each pixel of the crest, row 0 at the top.
struct InkMask {
  int size;
  std::vector<float> cover;
  explicit InkMask(int s) : size(s), cover(static_cast<size_t>(s) * s, 0.0f) {}
};

void DrawInitials(FT_Face face, const std::string& text, InkMask& mask) {
  if (text.empty()) return;
  const int size = mask.size;
  const float share = text.size() == 1 ? 0.5f : (text.size() == 2 ? 0.38f : 0.3f);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(size * share)));

  // First pass: the extent of the inked boxes, so the letters can be centred.
  int penX = 0, minX = 1 << 20, maxX = -(1 << 20), top = -(1 << 20), bottom = 1 << 20;
  for (char ch : text) {
    // Both passes skip a glyph that fails to load, so the pen positions measured here match those
    // used for drawing.
    if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(ch)), FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    minX = std::min(minX, penX + g->bitmap_left);
    maxX = std::max(maxX, penX + g->bitmap_left + static_cast<int>(g->bitmap.width));
    top = std::max(top, g->bitmap_top);
    bottom = std::min(bottom, g->bitmap_top - static_cast<int>(g->bitmap.rows));
    penX += static_cast<int>(g->advance.x >> 6);
  }
  if (maxX <= minX) return;
  // With ink from 2 to 40 in a 64 pixel crest this gives (64 - 38) / 2 - 2 = 11, so the letters
  // fill columns 13 to 50.
  const int originX = (size - (maxX - minX)) / 2 - minX;
  // Optical centre slightly above the middle, as on a shield's upper field.
  const int baseline = (size - (top - bottom)) / 2 + top - size / 20;

  penX = 0;
  for (char ch : text) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(ch)), FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        int x = originX + penX + g->bitmap_left + static_cast<int>(col);
        int y = baseline - g->bitmap_top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= size || y >= size) continue;
        float a = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0f;
        float& c = mask.cover[static_cast<size_t>(y) * size + x];
        // Where glyph boxes overlap the stronger coverage wins, which keeps the value at or below
        // 1.
        c = std::max(c, a);
      }
    penX += static_cast<int>(g->advance.x >> 6);
  }
}

}  // namespace

eng::TexturePtr CrestPainter::Paint(int size, eng::Color field, eng::Color border, eng::Color ink,
                                    const std::string& initials, bool round) {
  auto tex = std::make_shared<eng::Texture2D>(size, size);
  InkMask mask(size);
  DrawInitials(impl_->face, initials, mask);

  auto inside = [round](float x, float y) { return round ? InsideRound(x, y) : InsideShield(x, y); };
  const int ss = 4;  // supersamples per axis
  const float innerScale = 0.8f;
  for (int py = 0; py < size; ++py)      // row 0 at the top of the image
    for (int px = 0; px < size; ++px) {
      int outer = 0, inner = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          float x = ((px + (sx + 0.5f) / ss) / size) * 2.0f - 1.0f;
          float y = 1.0f - ((py + (sy + 0.5f) / ss) / size) * 2.0f;
          if (inside(x, y)) ++outer;
          // Dividing by innerScale tests a badge shrunk to 80%, which lies within the full one;
          // the ring between them is the border.
          if (inside(x / innerScale, y / innerScale)) ++inner;
        }
      if (outer == 0) continue;
      float co = static_cast<float>(outer) / (ss * ss), ci = static_cast<float>(inner) / (ss * ss);
      // Colours are weighted by their share of the covered samples, and coverage goes into alpha
      // alone: with outer 8 and inner 0 the pixel is pure border at alpha 0.5. The ink below is
      // scaled by the inner share to keep letters off the border.
      eng::Color c = (border * ((co - ci) / co)) + (field * (ci / co));
      float ia = mask.cover[static_cast<size_t>(py) * size + px] * (ci / co);
      c = eng::Color::Lerp(c, ink, ia);
      c.a = co;
      tex->SetPixel(px, size - 1 - py, c);
    }
  return tex;
}

}  // namespace genclubs
