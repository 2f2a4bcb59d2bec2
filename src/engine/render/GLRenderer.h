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
// A frame with no camera whose 2D lists are the same as the last drawn
// frame's (same vertices, textures at the same versions, same sizes) is not
// drawn again: the screen keeps its picture and `drewFrame()` is false, so
// the window does not present. A capture request or RequestRedraw (the
// window was uncovered) draws it anyway.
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
  void UploadLettering(const Texture2D& lettering) override;

  // The window's framebuffer size in pixels (what the screen is scaled to).
  void SetDrawableSize(int width, int height);
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }

  // The screen as the last Render that drew left it, read back before any
  // swap: RGBA, row 0 at the bottom, at the screen size. (After a swap the
  // back buffer is undefined; RequestRedraw before a Render that must draw.)
  TexturePtr ReadScreen();
  // Asks the next Render to read the screen back at its end (screenshots
  // through the normal frame loop); TakeCapture hands it over once.
  void RequestCapture() { captureRequested_ = true; }
  // The same for the last frame of a run: the next Render draws and keeps its
  // picture in the back buffer, not presented, and Shutdown reads it back
  // after the engine has cleared the scene and the GPU copies are freed, a
  // row at a time into the memory they gave back; TakeCapture, once the
  // window has gone too, puts the rows together. So the screen's copy (15 MB
  // at 2560x1440) does not come on top of the screen's own peak. A Render
  // before Shutdown reads the kept picture first, as RequestCapture would.
  void RequestCaptureAtShutdown() { captureAtShutdown_ = true; }
  // Draws the next frame even when it is the same as the last one.
  void RequestRedraw() { redrawRequested_ = true; }
  // False when the last Render found nothing new to draw.
  bool drewFrame() const { return drewFrame_; }
  // What the window should present: a drawn frame not kept for Shutdown.
  bool hasFrameToPresent() const { return drewFrame_ && !holdingCapture_; }
  TexturePtr TakeCapture();
  // GPU copies held: how many textures, and their bytes with mipmaps.
  std::size_t textureCount() const { return resources_.textureCount(); }
  std::size_t textureBytes() const { return resources_.textureBytes(); }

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
  // Points reads at the screen's pixels (the back buffer, or the off-screen
  // target), rows packed tight.
  void BindScreenForReading();
  void ReadHeldCaptureRows();
  void LimitFramesInFlight();

  // What decides whether a frame looks like the last one drawn.
  struct FrameKey {
    int screenWidth = 0, screenHeight = 0, drawableWidth = 0, drawableHeight = 0, textureQuality = -1;
    std::vector<DrawList2D> lists;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> textures;  // version, GPU serial
    bool operator==(const FrameKey& o) const;
  };
  FrameKey KeyOfThisFrame() const;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> TextureStamps() const;
  const FontPtr& DefaultFont();

  GLPrograms programs_;
  GLResources resources_;
  RenderQueue queue_;
  // Kept from frame to frame so that their storage is reused.
  std::vector<Camera*> cameras_;
  std::vector<DrawList2D> overlayLists_;  // one per overlay system, this frame
  FrameKey lastFrame_;
  bool drewFrame_ = false;
  bool redrawRequested_ = false;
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
  bool captureAtShutdown_ = false;
  bool holdingCapture_ = false;  // the back buffer holds the picture to read at Shutdown
  TexturePtr capture_;
  // The held picture read at Shutdown, bottom row first.
  std::vector<std::vector<Color32>> captureRows_;
  FontPtr defaultFont_;
  bool defaultFontTried_ = false;
  bool shutDown_ = false;
  // Fences of the last frames (GLsync), so no more than this many are queued.
  // One: each frame queued in a software driver holds its binned triangles
  // (about 11 MB for a match view at 1280×720), so every frame more in flight
  // raises the peak by that much, for little speed.
  static constexpr std::size_t kFramesInFlight = 1;
  std::array<void*, kFramesInFlight> frameFences_{};
  // Light of the frame: direction towards the light, colour × intensity, ambient.
  Vector3 lightDir_{0, 1, 0};
  Color lightColor_ = Color::black();
  Color ambient_ = Color::white();
};

}  // namespace eng
