#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng {

Color Color::FromHex(const char* hex) {
  unsigned r = 255, g = 255, b = 255, a = 255;
  if (!hex || hex[0] != '#') return white();
  int n = std::sscanf(hex + 1, "%02x%02x%02x%02x", &r, &g, &b, &a);
  if (n < 3) return white();
  if (n == 3) a = 255;
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Texture2D::Texture2D(int width, int height, bool mipmaps)
    : width_(std::max(1, width)), height_(std::max(1, height)), mipmaps_(mipmaps),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!InBounds(x, y) || released_) return {};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

bool Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (!InBounds(x, y)) return false;
  Restore();
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
  ++version_;
  return true;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > width_ - w || y > height_ - h) return out;
  if (released_) return std::vector<Color>(static_cast<size_t>(w) * h, Color::clear());
  out.reserve(static_cast<size_t>(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(Color::FromColor32(pixels_[static_cast<size_t>(y + j) * width_ + x + i]));
  return out;
}

bool Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > width_ - w || y > height_ - h) return false;
  if (colors.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
  Restore();
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      pixels_[static_cast<size_t>(y + j) * width_ + x + i] = colors[static_cast<size_t>(j) * w + i].ToColor32();
  ++version_;
  return true;
}

void Texture2D::Fill(Color32 c) {
  Restore();
  std::fill(pixels_.begin(), pixels_.end(), c);
  ++version_;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // A NaN would reach the float-to-int conversion below, which is undefined.
  if (!std::isfinite(u)) u = 0.0f;
  if (!std::isfinite(v)) v = 0.0f;
  float fx = Mathf::Clamp01(u) * width_ - 0.5f;
  float fy = Mathf::Clamp01(v) * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Color::FromColor32(pixels_[static_cast<size_t>(y) * width_ + x]);
  };
  if (released_) return Color::clear();
  Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

std::shared_ptr<Texture2D> Texture2D::Clone() const {
  // Copied whole rather than made anew, so the pixels are written once and
  // never cleared first; the copy starts its own history with no GPU side.
  auto t = std::make_shared<Texture2D>(*this);
  t->version_ = 1;
  t->gpuId = 0;
  t->alive_.reset();
  // The copy of a released picture is the transparent picture its reads give.
  t->Restore();
  return t;
}

std::weak_ptr<const void> Texture2D::ReleasePixels() const {
  if (!releaseAfterUpload) return {};
  if (!released_) {
    std::vector<Color32>().swap(pixels_);
    released_ = true;
    alive_ = std::make_shared<char>(0);
  }
  return alive_;
}

void Texture2D::Restore() {
  if (!released_) return;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
  released_ = false;
  alive_.reset();
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Error("texture: cannot load '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(w, h);
  // PNG rows run top to bottom; ours bottom to top.
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + static_cast<size_t>(h - 1 - y) * w * 4;
    for (int x = 0; x < w; ++x)
      t->pixels_[static_cast<size_t>(y) * w + x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
  stbi_image_free(data);
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  t->name = base.substr(0, base.rfind('.'));
  return t;
}

bool Texture2D::SavePNG(const std::string& path) const {
  static_assert(sizeof(Color32) == 4, "pixels are written as they lie, four bytes each");
  // A released picture reads as transparent black.
  const std::vector<Color32> transparent(released_ ? static_cast<size_t>(width_) * height_ : 0);
  const Color32* px = released_ ? transparent.data() : pixels_.data();
  // The encoder reads our rows bottom first instead of a flipped copy, which
  // for a screenshot would be another screen's worth of memory. The switch is
  // the encoder's own, process-wide, and this is its only writer.
  stbi_flip_vertically_on_write(1);
  const int written = stbi_write_png(path.c_str(), width_, height_, 4, px, width_ * 4);
  stbi_flip_vertically_on_write(0);
  if (!written) {
    Log::Error("texture: cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace eng
