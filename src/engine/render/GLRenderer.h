#pragma once
// The OpenGL 3.3 core renderer (through libepoxy; Mesa's software rasteriser
// where there is no GPU).
//
// Render(scene), once a frame: the whole screen is cleared to black, then
// every enabled Camera is drawn in depth order (opaque batches instanced, then
// transparent meshes and texts far to near, see RenderQueue), then the 2D
// lists of every scene system that implements Overlay2D, in system order.
// When the screen size (a resolution setting) differs from the window's
// drawable size, the frame is drawn off screen at the screen size and scaled
// to the window. Nothing is presented here: the Window swaps buffers, so add
// the Window service after this one. At most three frames are queued in the
// driver at once, so rendering without pacing stays flat in memory.
//
// Needs the Window's GL context to be current for its whole life; Create
// returns null (with a log line) when the context lacks GL 3.3 or a shader
// fails, and the caller falls back to no rendering.

#include <array>
#include <memory>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"
#include "engine/render/GLPrograms.h"
#include "engine/render/GLResources.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

namespace eng {

class Camera;

class GLRenderer final : public Renderer {
 public:
  static std::unique_ptr<GLRenderer> Create(int drawableWidth, int drawableHeight);
  ~GLRenderer() override;

  void Render(Scene& scene) override;
  void Shutdown() override;

  // The window's framebuffer size in pixels (what the screen is scaled to).
  void SetDrawableSize(int width, int height);
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }

  // The screen as the last Render left it, read back before any swap: RGBA,
  // row 0 at the bottom, at the screen size.
  TexturePtr ReadScreen();
  // Asks the next Render to read the screen back at its end (screenshots
  // through the normal frame loop); TakeCapture hands it over once.
  void RequestCapture() { captureRequested_ = true; }
  TexturePtr TakeCapture() { return std::move(capture_); }

  // The font for text meshes without one; loaded (DejaVu Sans) on first need
  // when never set.
  void SetDefaultFont(FontPtr f) { defaultFont_ = std::move(f); }

 private:
  GLRenderer() = default;
  bool Init(int drawableWidth, int drawableHeight);
  void BindTarget();
  void DrawCamera(Scene& scene, const Camera& cam);
  void DrawBatches(const std::vector<MeshBatch>& batches, const Matrix4x4& viewProj);
  void DrawTexts(const Matrix4x4& viewProj);
  void DrawOverlay(const DrawList2D& list);
  void PresentTarget();
  void LimitFramesInFlight();
  const FontPtr& DefaultFont();

  GLPrograms programs_;
  GLResources resources_;
  RenderQueue queue_;
  // Kept from frame to frame so that their storage is reused.
  std::vector<Camera*> cameras_;
  DrawList2D overlayList_;
  std::uint32_t instanceBuffer_ = 0;
  std::uint32_t textVao_ = 0, textVbo_ = 0, quadEbo_ = 0;
  std::uint32_t quadEboQuads_ = 0;
  std::uint32_t overlayVao_ = 0, overlayVbo_ = 0, overlayEbo_ = 0;
  std::uint32_t fbo_ = 0, fboColor_ = 0, fboDepth_ = 0;
  int fboWidth_ = 0, fboHeight_ = 0;
  bool offscreen_ = false;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  std::uint64_t frame_ = 0;
  bool captureRequested_ = false;
  TexturePtr capture_;
  FontPtr defaultFont_;
  bool defaultFontTried_ = false;
  bool shutDown_ = false;
  // Fences of the last frames (GLsync), so no more than this many are queued.
  static constexpr std::size_t kFramesInFlight = 3;
  std::array<void*, kFramesInFlight> frameFences_{};
  // Light of the frame: direction towards the light, colour × intensity, ambient.
  Vector3 lightDir_{0, 1, 0};
  Color lightColor_ = Color::black();
  Color ambient_ = Color::white();
};

}  // namespace eng
