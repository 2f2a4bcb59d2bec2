#pragma once
// The drawing service of an engine: `GLRenderer` in a window, `NullRenderer`
// headless. Register either as the base type,
//   engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>());
// so that cameras and the application find it whatever the implementation.
//
// The screen is what gets drawn, in pixels: its size is the size that game
// code, cameras and pointer positions use (origin bottom-left). A new renderer
// reports 1280×720 until the window (or a resolution setting) says otherwise.
// The texture quality limit halves texture resolution that many times when
// textures are uploaded (0 = full size); the CPU pixels are never touched.

#include <cstdint>

#include "engine/core/Engine.h"

namespace eng {

class Texture2D;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;    // every glDraw* of the frame, overlays included
  int instances = 0;    // mesh instances drawn
  std::uint64_t triangles = 0;
};

class Renderer : public EngineService {
 public:
  ServiceOrder order() const override { return ServiceOrder::Renderer; }
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr int kMaxTextureQualityLimit = 3;

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // Sizes below 1 are raised to 1.
  virtual void SetScreenSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }

  int textureQualityLimit() const { return textureQualityLimit_; }
  // Clamped to 0..kMaxTextureQualityLimit.
  void SetTextureQualityLimit(int halvings) {
    textureQualityLimit_ = halvings < 0 ? 0 : (halvings > kMaxTextureQualityLimit ? kMaxTextureQualityLimit : halvings);
  }

  // A shirt's lettering, handed over as soon as it is made: a GPU renderer
  // uploads it at once, so its pixels (marked releaseAfterUpload) are freed
  // before the next shirt is lettered rather than all at the next draw. The
  // null renderer uploads nothing and the pixels stay.
  virtual void UploadLettering(const Texture2D& /*lettering*/) {}

  // What the last Render drew (all zero for the null renderer).
  const RenderStats& lastFrameStats() const { return stats_; }

 protected:
  RenderStats stats_;

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  int textureQualityLimit_ = 0;
};

}  // namespace eng
