#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Sizes outside this range are a caller's mistake (a UI scaled to nothing or a
// typo); they are clamped so FreeType and the atlas stay sane.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// The atlas doubles up to this side; at 512 px a glyph is about 300 px across,
// so even the biggest size fits dozens of glyphs.
constexpr int kMaxAtlasSide = 4096;
// One empty pixel around every glyph, so bilinear sampling never bleeds in a
// neighbour.
constexpr int kPadding = 1;

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string path;
  bool atlasFullLogged = false;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::~Font() = default;

std::string Font::DefaultPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  if (pixelSize < kMinPixelSize || pixelSize > kMaxPixelSize) {
    Log::Warning("font: pixel size " + std::to_string(pixelSize) + " for '" + path + "' clamped to " +
                 std::to_string(kMinPixelSize) + ".." + std::to_string(kMaxPixelSize));
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  }
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  Impl& im = *font->impl_;
  im.path = path;
  if (FT_Init_FreeType(&im.library) != 0) {
    Log::Error("font: FreeType failed to start; cannot load '" + path + "'");
    return nullptr;
  }
  if (FT_New_Face(im.library, path.c_str(), 0, &im.face) != 0) {
    Log::Error("font: cannot open '" + path + "' as a font file");
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(im.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    Log::Error("font: '" + path + "' has no size " + std::to_string(pixelSize));
    return nullptr;
  }
  font->pixelSize_ = pixelSize;
  const FT_Size_Metrics& m = im.face->size->metrics;
  font->ascender_ = static_cast<float>(m.ascender) / 64.0f;
  font->descender_ = static_cast<float>(m.descender) / 64.0f;
  font->lineHeight_ = static_cast<float>(m.height) / 64.0f;

  // Room for a label's worth of glyphs at this size; the atlas grows when a
  // screen needs more. Room for all of ASCII up front cost 16 MB for one
  // title of eight letters at 2560x1440, and as much again on the GPU side.
  constexpr double kFirstGlyphs = 16;
  int side = NextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(kFirstGlyphs * pixelSize * pixelSize * 0.6))));
  side = std::clamp(side, 64, kMaxAtlasSide);
  font->atlas_ = std::make_shared<Texture2D>(side, side);
  font->atlas_->name = "FontAtlas";
  // Coverage lives in alpha over white, so a tint colours the glyph and the
  // transparent gaps stay transparent.
  font->atlas_->Fill(Color32(255, 255, 255, 0));
  return font;
}

bool Font::HasCharacter(char32_t c) {
  if (glyphs_.count(c)) return true;
  if (missing_.count(c)) return false;
  return impl_ && FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(c)) != 0;
}

const Font::Glyph* Font::GetGlyph(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
  if (missing_.count(c) || !impl_) return nullptr;
  FT_Face face = impl_->face;
  FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
    missing_[c] = true;
    return nullptr;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width);
  const int h = static_cast<int>(bm.rows);

  // Shelf packing: fill a row left to right, start a new row above when the
  // glyph does not fit, grow the atlas when no row is left.
  auto fits = [&]() { return penX_ + w + kPadding <= atlas_->width() && penY_ + h + kPadding <= atlas_->height(); };
  if (penX_ + w + kPadding > atlas_->width()) {
    penX_ = kPadding;
    penY_ += rowHeight_ + kPadding;
    rowHeight_ = 0;
  }
  while (!fits()) {
    if (!GrowAtlas()) {
      if (!impl_->atlasFullLogged) {
        Log::Error("font: glyph atlas of '" + impl_->path + "' at size " + std::to_string(pixelSize_) +
                   " is full; further characters are not drawn");
        impl_->atlasFullLogged = true;
      }
      missing_[c] = true;
      return nullptr;
    }
  }

  if (w > 0 && h > 0) {
    std::vector<Color32>& px = atlas_->mutablePixels();
    const int aw = atlas_->width();
    for (int row = 0; row < h; ++row) {
      // FreeType rows run top to bottom; the atlas has row 0 at the bottom.
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
      const int y = penY_ + (h - 1 - row);
      for (int x = 0; x < w; ++x) {
        unsigned char cov = 0;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
          cov = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        else
          cov = src[x];
        px[static_cast<size_t>(y) * aw + penX_ + x] = Color32(255, 255, 255, cov);
      }
    }
    atlas_->MarkChanged();
  }

  Glyph g;
  g.width = w;
  g.height = h;
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.u0 = static_cast<float>(penX_) / atlas_->width();
  g.v0 = static_cast<float>(penY_) / atlas_->height();
  g.u1 = static_cast<float>(penX_ + w) / atlas_->width();
  g.v1 = static_cast<float>(penY_ + h) / atlas_->height();
  pixelRects_[c] = {penX_, penY_};
  penX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h);
  return &(glyphs_[c] = g);
}

bool Font::GrowAtlas() {
  const int ow = atlas_->width(), oh = atlas_->height();
  // Grow the shorter side so the atlas stays close to square.
  int nw = ow, nh = oh;
  if (nh <= nw)
    nh *= 2;
  else
    nw *= 2;
  if (nw > kMaxAtlasSide || nh > kMaxAtlasSide) return false;
  auto bigger = std::make_shared<Texture2D>(nw, nh);
  bigger->name = atlas_->name;
  bigger->filter = atlas_->filter;
  bigger->Fill(Color32(255, 255, 255, 0));
  std::vector<Color32>& dst = bigger->mutablePixels();
  const std::vector<Color32>& src = atlas_->pixels();
  for (int y = 0; y < oh; ++y)
    std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(y) * ow, ow,
                dst.begin() + static_cast<std::ptrdiff_t>(y) * nw);
  bigger->MarkChanged();
  for (auto& [ch, g] : glyphs_) {
    const auto& r = pixelRects_[ch];
    g.u0 = static_cast<float>(r.first) / nw;
    g.v0 = static_cast<float>(r.second) / nh;
    g.u1 = static_cast<float>(r.first + g.width) / nw;
    g.v1 = static_cast<float>(r.second + g.height) / nh;
  }
  atlas_ = std::move(bigger);
  ++atlasGeneration_;
  return true;
}

float Font::MeasureWidth(std::string_view utf8) {
  float w = 0.0f;
  for (char32_t c : DecodeUtf8(utf8))
    if (const Glyph* g = GetGlyph(c)) w += g->advance;
  return w;
}

std::u32string DecodeUtf8(std::string_view s) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t cp = 0, min = 0;
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    int k = 1;
    for (; k < len && i + k < s.size(); ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) break;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (k < len) {
      // Truncated sequence: one replacement, then resume at the byte that broke it.
      out.push_back(kReplacement);
      i += k;
      continue;
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace eng
