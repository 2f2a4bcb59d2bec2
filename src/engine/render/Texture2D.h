#pragma once
// A texture as CPU pixels (RGBA8, row 0 at the bottom), uploaded to the GPU on
// demand by the renderer. Works headless: lettering and crests only touch the
// CPU copy.
//
// Bounds: every read and write is checked. A pixel read outside the texture
// returns transparent black; a write outside is refused (returns false). Block
// reads and writes are refused whole when the block does not fit (returning an
// empty vector / false); nothing ever touches memory outside the pixels.
// Every successful write bumps `version()`, which the renderer compares with
// what it uploaded last; `Apply()` is kept for callers that batch their writes
// and is otherwise a no-op.
//
// A picture that is only ever drawn (shirt lettering: a megabyte a shirt) can
// be marked `releaseAfterUpload`: once a GL renderer has uploaded it the CPU
// pixels are freed and the GPU copy is the picture (the renderer keeps that
// copy while the texture lives). Headless nothing uploads, so the pixels stay.
// A released texture keeps its size and settings; its pixels read as
// transparent black (`pixels()` is empty), and a write first brings back a
// transparent picture to write into, which is uploaded anew.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace eng {

class Texture2D {
 public:
  enum class Filter { Point, Bilinear };
  enum class Wrap { Clamp, Repeat };

  // Sizes below 1 are raised to 1. New pixels are transparent black.
  Texture2D(int width, int height, bool mipmaps = false);

  int width() const { return width_; }
  int height() const { return height_; }
  bool mipmaps() const { return mipmaps_; }
  std::string name;
  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Clamp;

  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return Color::FromColor32(GetPixel32(x, y)); }
  bool SetPixel32(int x, int y, Color32 c);
  bool SetPixel(int x, int y, Color c) { return SetPixel32(x, y, c.ToColor32()); }
  // Row by row from (x, y) at the bottom-left of the block.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  bool SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
  bool SetPixels(const std::vector<Color>& colors) { return SetPixels(0, 0, width_, height_, colors); }
  void Fill(Color32 c);
  // Bilinear sample at normalised coordinates (clamped to the edges; a
  // coordinate that is not finite reads as 0).
  Color GetPixelBilinear(float u, float v) const;
  // Independent copy of the pixels (a new texture, same size and settings).
  std::shared_ptr<Texture2D> Clone() const;

  void Apply() {}
  std::uint64_t version() const { return version_; }
  // Empty once released.
  const std::vector<Color32>& pixels() const { return pixels_; }
  // Raw access for bulk writers (width × height pixels, transparent again if
  // they were released); call MarkChanged() after writing.
  std::vector<Color32>& mutablePixels() {
    Restore();
    return pixels_;
  }
  void MarkChanged() { ++version_; }

  // Set by the maker of a picture nothing reads back; see the top of the file.
  bool releaseAfterUpload = false;
  bool pixelsReleased() const { return released_; }

  // PNG files through stb. Load returns null (with a log line naming the path)
  // when the file is missing or not a PNG; Save returns false on failure.
  static std::shared_ptr<Texture2D> LoadPNG(const std::string& path);
  bool SavePNG(const std::string& path) const;

  // Renderer side: the serial of the GPU copy, so a texture made anew at a
  // freed address is never mistaken for the old one. Owned by the renderer.
  mutable std::uint32_t gpuId = 0;
  // Renderer side: frees the pixels of a texture marked releaseAfterUpload
  // once its GPU copy is made, and hands back a token that expires when the
  // texture is destroyed, so the GPU copy is kept exactly as long as it is the
  // only copy. Null (nothing freed) for a texture not so marked.
  std::weak_ptr<const void> ReleasePixels() const;

 private:
  // Gives a released texture transparent pixels again, ready to be written.
  void Restore();

  int width_, height_;
  bool mipmaps_;
  // Mutable for the renderer's release alone (ReleasePixels).
  mutable std::vector<Color32> pixels_;
  mutable bool released_ = false;
  mutable std::shared_ptr<const void> alive_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

// A region of a texture, in pixels from its bottom-left corner.
struct Sprite {
  TexturePtr texture;
  float x = 0, y = 0, width = 0, height = 0;
  std::string name;
  static std::shared_ptr<Sprite> FromTexture(TexturePtr t) {
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    if (t) {
      s->width = static_cast<float>(t->width());
      s->height = static_cast<float>(t->height());
      s->name = t->name;
    }
    return s;
  }
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
