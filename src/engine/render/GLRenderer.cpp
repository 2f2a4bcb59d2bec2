/*
 * Draws a scene's cameras and then its 2D overlays with OpenGL. Render gathers cameras, light and
 * overlay lists, skips the frame if nothing could have changed, and otherwise draws into the
 * window or, when screen and drawable sizes differ, into an offscreen framebuffer that is
 * stretched onto the window at the end. The passes share GL state, so each restores what the next
 * relies on. Captures are read back at once or left in the framebuffer until the next Render or
 * Shutdown. Shutdown needs the context still current; afterwards Render does nothing.
 */
#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"

namespace eng {

namespace {

// GPU copies unused for this many frames (10 s at 60 fps) are freed.
constexpr std::uint64_t kEvictAfterFrames = 600;
// The default font's raster size: crisp for name texts close to the camera.
constexpr int kDefaultFontPixels = 64;

// A vertex array for streamed quads of vertex type V (floats from `x` up to
// `u`, then `u`, `v` and a `color` in bytes), with its vertex and index buffers.
template <class V>
void CreateQuadArray(GLuint& vao, GLuint& vbo, GLuint& ebo) {
  // The position's float count follows from the layout: in Vertex2D, u comes after x and y, so it
  // is 2.
  constexpr auto positionSize = static_cast<GLint>((offsetof(V, u) - offsetof(V, x)) / sizeof(float));
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
  glEnableVertexAttribArray(2);
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
  // The vertex array records this binding, so it has to be made while the array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
}

}  // namespace

// Yields null when Init fails; the half-made renderer is then destroyed, which runs Shutdown.
std::unique_ptr<GLRenderer> GLRenderer::Create(int drawableWidth, int drawableHeight) {
  std::unique_ptr<GLRenderer> r(new GLRenderer());
  if (!r->Init(drawableWidth, drawableHeight)) return nullptr;
  return r;
}

bool GLRenderer::Init(int drawableWidth, int drawableHeight) {
  // epoxy gives the version as ten times major plus minor, so 3.3 is 33.
  if (epoxy_gl_version() < 33) {
    Log::Error("render: the GL context offers version " + std::to_string(epoxy_gl_version()) +
               ", 3.3 core is needed; nothing will be drawn");
    return false;
  }
  if (!programs_.Create()) return false;
  glGenBuffers(1, &instanceBuffer_);

  CreateQuadArray<TextVertex>(textVao_, textVbo_, quadEbo_);
  CreateQuadArray<Vertex2D>(overlayVao_, overlayVbo_, overlayEbo_);
  // Unbinding keeps later element buffer binds from altering the overlay's vertex array.
  glBindVertexArray(0);

  SetDrawableSize(drawableWidth, drawableHeight);
  SetScreenSize(drawableWidth, drawableHeight);
  return true;
}

GLRenderer::~GLRenderer() { Shutdown(); }

// May be called explicitly before the destructor; the flag makes the second call return at once.
void GLRenderer::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  resources_.DestroyAll();
  programs_.Destroy();
  // Has to come before the framebuffer is deleted below, since an offscreen picture lives there.
  if (holdingCapture_) ReadHeldCaptureRows();
  GLuint buffers[] = {instanceBuffer_, textVbo_, quadEbo_, overlayVbo_, overlayEbo_};
  // GL ignores the name 0 in these deletions, so objects that were never created need no test.
  glDeleteBuffers(5, buffers);
  GLuint vaos[] = {textVao_, overlayVao_};
  glDeleteVertexArrays(2, vaos);
  for (void*& fence : frameFences_) {
    if (fence) glDeleteSync(static_cast<GLsync>(fence));
    fence = nullptr;
  }
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  GLuint rbs[] = {fboColor_, fboDepth_};
  glDeleteRenderbuffers(2, rbs);
}

void GLRenderer::SetDrawableSize(int width, int height) {
  // At least one pixel, so later sizes and blits never work with zero or negative extents.
  drawableWidth_ = std::max(1, width);
  drawableHeight_ = std::max(1, height);
}

// Loading is tried once. After a failure this keeps returning null instead of opening the file and
// logging again for each camera.
const FontPtr& GLRenderer::DefaultFont() {
  if (!defaultFont_ && !defaultFontTried_) {
    defaultFontTried_ = true;
    defaultFont_ = Font::Load(Font::DefaultPath(), kDefaultFontPixels);
  }
  return defaultFont_;
}

// Chooses where the frame is drawn and records it in offscreen_, which the read-back and
// PresentTarget rely on later in the frame.
void GLRenderer::BindTarget() {
  const int w = screenWidth(), h = screenHeight();
  offscreen_ = w != drawableWidth_ || h != drawableHeight_;
  if (!offscreen_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &fboColor_);
    glGenRenderbuffers(1, &fboDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Storage is remade only when the size changes; the framebuffer and renderbuffer names are kept.
  if (fboWidth_ != w || fboHeight_ != h) {
    glBindRenderbuffer(GL_RENDERBUFFER, fboColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, fboDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth_);
    fboWidth_ = w;
    fboHeight_ = h;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("render: cannot draw at " + std::to_string(w) + "x" + std::to_string(h) +
                 " off screen; drawing at the window's size instead");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // The screen size has to follow the fallback, because viewports are computed from it after
      // this call.
      SetScreenSize(drawableWidth_, drawableHeight_);
      offscreen_ = false;
    }
  }
}

void GLRenderer::Render(Scene& scene) {
  if (shutDown_) return;
  // A picture held for shutdown is read now, while the framebuffer still has it.
  if (holdingCapture_) {
    // This frame would draw over the kept picture.
    capture_ = ReadScreen();
    holdingCapture_ = false;
  }
  // The scene's light (the first enabled one in creation order) and its
  // enabled cameras, from the scene's type index.
  lightColor_ = Color::black();
  // Without a light the lit shaders multiply by white ambient plus black, so colours come out
  // unchanged.
  ambient_ = Color::white();
  bool lit = false;
  cameras_.clear();
  scene.ForEachComponentOfType<Camera>([&](Camera* c) {
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  });
  scene.ForEachComponentOfType<Light>([&](Light* l) {
    if (lit || !l->isActiveAndEnabled()) return;
    // The shader wants the direction towards the light, hence the negated forward axis.
    lightDir_ = -l->transform()->forward();
    lightColor_ = l->color * l->intensity;
    ambient_ = l->ambient;
    lit = true;
  });
  // The stable sort keeps the scene's own order between cameras of equal depth.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  std::size_t lists = 0;
  for (const auto& sys : scene.systems())
    if (auto* overlay = dynamic_cast<Overlay2D*>(sys.get())) {
      // Lists are reused from frame to frame and only cleared, which keeps their allocated
      // storage.
      if (lists == overlayLists_.size()) overlayLists_.emplace_back();
      overlayLists_[lists].Clear();
      overlay->BuildOverlay(overlayLists_[lists], screenWidth(), screenHeight());
      ++lists;
    }
  // Drops lists left from a frame with more overlays; otherwise they would be drawn again.
  overlayLists_.resize(lists);

  // A still menu draws the same picture frame after frame; on a software
  // rasteriser that kept two cores busy for nothing. The screen keeps the
  // last picture, and the window presents nothing new.
  FrameKey key = KeyOfThisFrame();
  // With a camera present the frame is always drawn, as the key covers only overlays, sizes and
  // texture quality. Capture and redraw requests force a frame even when the key is equal.
  drewFrame_ = !cameras_.empty() || captureRequested_ || captureAtShutdown_ || redrawRequested_ || key != lastFrame_;
  if (!drewFrame_) return;
  lastFrame_ = std::move(key);
  redrawRequested_ = false;

  stats_ = {};
  // Counts drawn frames only, so skipped ones neither age GPU copies nor move on to another fence
  // slot.
  ++frame_;
  resources_.BeginFrame(frame_);
  BindTarget();
  // glClear obeys the scissor and the depth mask, so both are reset first; screen areas no camera
  // covers stay black.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screenWidth(), screenHeight());
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  for (Camera* c : cameras_) DrawCamera(scene, *c);
  stats_.cameras = static_cast<int>(cameras_.size());
  for (const DrawList2D& list : overlayLists_) DrawOverlay(list);
  // Drawing gave new textures their GPU serial: compare against that.
  lastFrame_.textures = TextureStamps();

  // Read after the overlays and before presenting, so the picture is complete and has the screen's
  // size rather than the window's.
  if (captureRequested_) {
    capture_ = ReadScreen();
    captureRequested_ = false;
  }
  // The request becomes a held picture: no pixels are copied now, and the next Render or Shutdown
  // reads them.
  holdingCapture_ = std::exchange(captureAtShutdown_, false);
  PresentTarget();
  resources_.Evict(kEvictAfterFrames);
  LimitFramesInFlight();
}

void GLRenderer::UploadLettering(const Texture2D& lettering) {
  if (shutDown_) return;
  // The same entry and form the shirt's draw binds (DrawBatches), so the draw
  // finds it made and the copy is kept while the texture lives.
  resources_.AlphaTexture(&lettering, textureQualityLimit());
}

// Collects everything besides cameras that decides the picture. The overlay lists are copied,
// because the originals are refilled in the next frame.
GLRenderer::FrameKey GLRenderer::KeyOfThisFrame() const {
  FrameKey k;
  k.screenWidth = screenWidth();
  k.screenHeight = screenHeight();
  k.drawableWidth = drawableWidth_;
  k.drawableHeight = drawableHeight_;
  k.textureQuality = textureQualityLimit();
  k.lists = overlayLists_;
  k.textures = TextureStamps();
  return k;
}

// Gives one pair per draw command, in drawing order, with zeros for commands that have no texture.
std::vector<std::pair<std::uint64_t, std::uint32_t>> GLRenderer::TextureStamps() const {
  // A texture can change under the same pointer (new pixels), or be freed and
  // another made at its address: its version and GPU serial tell.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> stamps;
  for (const DrawList2D& list : overlayLists_)
    for (const DrawCommand2D& c : list.commands)
      stamps.emplace_back(c.texture ? c.texture->version() : 0, c.texture ? c.texture->gpuId : 0);
  return stamps;
}

// Vertices are compared as raw bytes after their counts are found equal, so memcmp stays within
// both arrays. Floats that are equal but differ in bits, such as 0 and -0, merely cost a redraw.
bool GLRenderer::FrameKey::operator==(const FrameKey& o) const {
  auto sameList = [](const DrawList2D& a, const DrawList2D& b) {
    auto sameCommand = [](const DrawCommand2D& x, const DrawCommand2D& y) {
      return x.texture == y.texture && x.alphaTexture == y.alphaTexture && x.firstIndex == y.firstIndex &&
             x.indexCount == y.indexCount && x.clipX == y.clipX && x.clipY == y.clipY && x.clipW == y.clipW &&
             x.clipH == y.clipH;
    };
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
           std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(), sameCommand) &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex2D)) == 0;
  };
  return screenWidth == o.screenWidth && screenHeight == o.screenHeight && drawableWidth == o.drawableWidth &&
         drawableHeight == o.drawableHeight && textureQuality == o.textureQuality && textures == o.textures &&
         std::equal(lists.begin(), lists.end(), o.lists.begin(), o.lists.end(), sameList);
}

void GLRenderer::LimitFramesInFlight() {
  // Nothing else waits for the driver when frames are not paced by a display
  // (offscreen screenshots, tests, a swap interval of 0): Mesa then queues
  // every frame's commands and buffers, about half a megabyte a frame, for
  // ever. Waiting for the frame kFramesInFlight back bounds the queue and
  // still lets the driver's threads draw the last frame while this one is
  // built.
  void*& fence = frameFences_[frame_ % frameFences_.size()];
  if (fence) {
    // One second in nanoseconds; a stalled driver delays the frame by at most that much, and
    // drawing then goes on.
    constexpr GLuint64 kMaxWaitNs = 1'000'000'000;
    glClientWaitSync(static_cast<GLsync>(fence), GL_SYNC_FLUSH_COMMANDS_BIT, kMaxWaitNs);
    glDeleteSync(static_cast<GLsync>(fence));
  }
  fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Clears the camera's part of the screen, then draws opaque batches, transparent batches and world
// texts in that order.
void GLRenderer::DrawCamera(Scene& scene, const Camera& cam) {
  const int sw = screenWidth(), sh = screenHeight();
  // Edges are rounded rather than sizes, so neighbouring viewports meet without gap or overlap. On
  // a screen 1281 wide, two halves share the edge floor(640.5 + 0.5) = 641 and are 641 and 640
  // pixels wide.
  int x = static_cast<int>(std::floor(cam.rect.x * sw + 0.5f));
  int y = static_cast<int>(std::floor(cam.rect.y * sh + 0.5f));
  int x1 = static_cast<int>(std::floor((cam.rect.x + cam.rect.width) * sw + 0.5f));
  int y1 = static_cast<int>(std::floor((cam.rect.y + cam.rect.height) * sh + 0.5f));
  x = std::clamp(x, 0, sw), y = std::clamp(y, 0, sh), x1 = std::clamp(x1, 0, sw), y1 = std::clamp(y1, 0, sh);
  // A viewport that is empty or wholly off screen draws nothing.
  if (x1 <= x || y1 <= y) return;
  glViewport(x, y, x1 - x, y1 - y);
  // glClear ignores the viewport, so the scissor is what confines the clear to this camera's area.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, x1 - x, y1 - y);
  glDepthMask(GL_TRUE);
  if (cam.clearFlags == CameraClear::SolidColor) {
    const Color& bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  queue_.Build(scene, cam, cam.Aspect(sw, sh), DefaultFont());
  const Matrix4x4& viewProj = queue_.viewProj;

  // All batches of this camera read from this one upload; each picks its part by its first
  // instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queue_.instances.size() * sizeof(InstanceData)),
               queue_.instances.empty() ? nullptr : queue_.instances.data(), GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  // Fragments at equal depth pass, so of two coplanar surfaces the later one shows.
  glDepthFunc(GL_LEQUAL);
  // Triangles wind clockwise seen from outside in our left-handed frame.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawBatches(queue_.opaque, viewProj);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that coverage adds up: 0.5 over an opaque pixel gives 0.5
  // + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by opaque ones but leave no depth, so they do not cut
  // out what is drawn behind them later.
  glDepthMask(GL_FALSE);
  DrawBatches(queue_.transparent, viewProj);
  DrawTexts(viewProj);
  // Depth writes must be back on, or a later depth clear would have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GLRenderer::DrawBatches(const std::vector<MeshBatch>& batches, const Matrix4x4& viewProj) {
  const GLProgram* bound = nullptr;
  for (const MeshBatch& b : batches) {
    const GLMesh& gm = resources_.MeshFor(*b.mesh, instanceBuffer_);
    // A batch may name a submesh the GPU mesh does not have; it is skipped, as is an empty one.
    if (b.submesh >= static_cast<int>(gm.submeshes.size())) continue;
    const GLMesh::Range& range = gm.submeshes[static_cast<size_t>(b.submesh)];
    if (range.count == 0) continue;
    const GLProgram& p = programs_.mesh(b.shader);
    // Camera and light values are set only when the program changes. The test starts from null on
    // every call, so a new camera's matrix is never missed.
    if (&p != bound) {
      glUseProgram(p.id);
      glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.data());
      glUniform3f(p.lightDir, lightDir_.x, lightDir_.y, lightDir_.z);
      glUniform3f(p.lightColor, lightColor_.r, lightColor_.g, lightColor_.b);
      glUniform3f(p.ambient, ambient_.r, ambient_.g, ambient_.b);
      bound = &p;
    }
    const Material& m = *b.material;
    glUniform4f(p.mainST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    // Texture unit 0 matches the sampler assignment made when the program was linked; the decal
    // below uses unit 1.
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(m.GetTexture("_MainTex").get(), textureQualityLimit()));
    if (b.shader == ShaderKind::Shirt) {
      glActiveTexture(GL_TEXTURE1);
      TexturePtr decal = m.GetTexture("_DecalTex");
      // The shirt shader reads only the lettering's alpha.
      glBindTexture(GL_TEXTURE_2D, resources_.AlphaTexture(decal.get(), textureQualityLimit()));
      // Unit 0 is made active again, because the next batch and the texture cache bind to
      // whichever unit is active.
      glActiveTexture(GL_TEXTURE0);
    }
    if (b.doubleSided || b.shader == ShaderKind::Text)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The GL 3.3 draw call takes no starting instance, so the batch's start goes in through the
    // attributes. They refer to the bound vertex array and buffer, so both binds come first.
    SetInstanceAttributes(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.instanceCount);
    // range.count is in indices: 36 indices drawn for 10 instances count as 120 triangles.
    stats_.triangles += static_cast<std::uint64_t>(range.count / 3) * b.instanceCount;
  }
}

void GLRenderer::DrawTexts(const Matrix4x4& viewProj) {
  if (queue_.texts.empty()) return;
  const auto quads = static_cast<std::uint32_t>(queue_.textVertices.size() / 4);
  // Bound before the index buffer is touched, because the element buffer binding belongs to the
  // vertex array.
  glBindVertexArray(textVao_);
  if (quads > quadEboQuads_) {
    // At least doubles, so slowly growing text does not rebuild the buffer every frame: with room
    // for 100 quads and 120 needed, it grows to 200.
    std::uint32_t n = std::max(quads, quadEboQuads_ * 2);
    std::vector<std::uint32_t> idx;
    idx.reserve(static_cast<size_t>(n) * 6);
    for (std::uint32_t q = 0; q < n; ++q)
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    quadEboQuads_ = n;
  }
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queue_.textVertices.size() * sizeof(TextVertex)),
               queue_.textVertices.data(), GL_STREAM_DRAW);
  const GLProgram& p = programs_.text();
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.data());
  // Texts are visible from both sides.
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const TextBatch& b : queue_.texts) {
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(b.atlas.get(), 0));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(b.quadCount) * 2;
  }
}

// Draws one list's commands in order, without depth testing, so later quads cover earlier ones.
void GLRenderer::DrawOverlay(const DrawList2D& list) {
  if (list.commands.empty() || list.vertices.empty()) return;
  const int sw = screenWidth(), sh = screenHeight();
  glViewport(0, 0, sw, sh);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  const GLProgram& p = programs_.overlay();
  glUseProgram(p.id);
  glUniform2f(p.screen, static_cast<float>(sw), static_cast<float>(sh));
  glActiveTexture(GL_TEXTURE0);
  const auto indexCount = static_cast<std::uint32_t>(list.indices.size());
  // Matches neither state, so the first command sets the uniform, which may still hold a value
  // from an earlier list.
  int alphaOnly = -1;
  for (const DrawCommand2D& c : list.commands) {
    if (c.indexCount == 0 || c.firstIndex >= indexCount) continue;
    // Keeps the draw inside the index buffer: with 60 indices, a command starting at 54 and asking
    // for 12 draws 6.
    std::uint32_t count = std::min(c.indexCount, indexCount - c.firstIndex);
    if (c.clipW > 0) {
      // A width without a height is an empty clip area, so nothing is drawn; a width of 0 means no
      // clipping.
      if (c.clipH <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(c.clipX, c.clipY, c.clipW, c.clipH);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(c.texture, c.alphaTexture ? 0 : textureQualityLimit()));
    if (alphaOnly != (c.alphaTexture ? 1 : 0)) {
      alphaOnly = c.alphaTexture ? 1 : 0;
      glUniform1i(p.alphaOnly, alphaOnly);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
  }
  // The scissor has to be off at the end, since it would also cut the blit in PresentTarget.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

namespace {

std::shared_ptr<Texture2D> ScreenTexture(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->name = "Screen";
  return t;
}

// The screen is opaque whatever blending left in alpha.
void MakeOpaque(Texture2D& t) {
  for (Color32& c : t.mutablePixels()) c.a = 255;
  t.MarkChanged();
}

}  // namespace

// Selects the buffer the last frame was drawn into: the colour attachment when offscreen,
// otherwise the window's back buffer, or its front buffer if there is just one.
void GLRenderer::BindScreenForReading() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_ ? fbo_ : 0);
  if (!offscreen_) {
    GLint doubleBuffered = 0;
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
  } else {
    glReadBuffer(GL_COLOR_ATTACHMENT0);
  }
  // Rows are packed without padding, as the pixel arrays expect.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Copies the whole screen in one call. glReadPixels waits for drawing to finish, so this stalls
// the frame.
TexturePtr GLRenderer::ReadScreen() {
  const int w = screenWidth(), h = screenHeight();
  TexturePtr t = ScreenTexture(w, h);
  BindScreenForReading();
  // GL rows start at the bottom, as Texture2D's do.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, t->mutablePixels().data());
  MakeOpaque(*t);
  return t;
}

// Keeps the picture as plain rows that need no GL context, so TakeCapture can build the texture
// after Shutdown.
void GLRenderer::ReadHeldCaptureRows() {
  holdingCapture_ = false;
  const int w = screenWidth(), h = screenHeight();
  BindScreenForReading();
  // One screen-sized block would be fresh memory from the system; rows of a
  // few kilobytes fit in the heap the scene and the copies have just left.
  captureRows_.assign(static_cast<size_t>(h), {});
  for (int y = 0; y < h; ++y) {
    captureRows_[static_cast<size_t>(y)].resize(static_cast<size_t>(w));
    glReadPixels(0, y, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, captureRows_[static_cast<size_t>(y)].data());
  }
}

// Hands the picture over once: the rows kept at shutdown come first, then a capture read during
// Render. Moving the pointer out leaves null, so a further call returns null until another capture
// is made.
TexturePtr GLRenderer::TakeCapture() {
  if (!captureRows_.empty()) {
    const auto w = static_cast<int>(captureRows_.front().size());
    TexturePtr t = ScreenTexture(w, static_cast<int>(captureRows_.size()));
    auto to = t->mutablePixels().begin();
    for (std::vector<Color32>& row : captureRows_) {
      // Rows run bottom to top in both places, so they are simply laid end to end.
      to = std::copy(row.begin(), row.end(), to);
      // Swapping with an empty vector frees the row's memory right away, which clear() would not
      // do.
      std::vector<Color32>().swap(row);
    }
    captureRows_.clear();
    MakeOpaque(*t);
    return t;
  }
  return std::move(capture_);
}

// Has nothing to do when the frame was drawn straight into the window.
void GLRenderer::PresentTarget() {
  if (!offscreen_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Stretches the whole picture to the drawable with linear filtering, even when the proportions
  // differ. Depth is not copied.
  glBlitFramebuffer(0, 0, screenWidth(), screenHeight(), 0, 0, drawableWidth_, drawableHeight_, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
