/*
 * Keeps GL copies of textures and meshes in step with the objects they come from, making each on
 * first request and again when it has gone stale. Entries are found by object address, and a
 * serial stamped into both the entry and the object's gpuId shows whether the address still means
 * the same object. Requests record the current frame, which Evict later compares to drop idle
 * copies. Once an object has released its own data, the GL copy is the only source left, so Evict
 * holds on to it and textures are remade by reading it back. The GL context must be current for
 * requests, eviction and destruction.
 */
#include "engine/render/GLResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"

namespace eng {

namespace {

// Halves a texture `times` times with a 2×2 box filter (odd edges repeat).
std::vector<Color32> Downsample(const std::vector<Color32>& src, int& w, int& h, int times) {
  std::vector<Color32> cur = src;
  // Stops early at 1×1, so a large `times` does no harm. Sides round down, as GL's mipmap sizes
  // do: 5×3 becomes 2×1, then 1×1.
  for (int k = 0; k < times && (w > 1 || h > 1); ++k) {
    int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<Color32> out(static_cast<size_t>(nw) * nh);
    for (int y = 0; y < nh; ++y)
      for (int x = 0; x < nw; ++x) {
        unsigned sum[4] = {};
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            // The clamp matters for a side of 1, where the second sample would fall outside and
            // the single row or column is counted twice.
            int sx = std::min(w - 1, x * 2 + dx), sy = std::min(h - 1, y * 2 + dy);
            const Color32& c = cur[static_cast<size_t>(sy) * w + sx];
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
          }
        // Adding 2 rounds to nearest: a sum of 10 gives 3, and the largest sum, 1020, gives 255,
        // which still fits a byte.
        out[static_cast<size_t>(y) * nw + x] = Color32(static_cast<std::uint8_t>((sum[0] + 2) / 4),
                                                       static_cast<std::uint8_t>((sum[1] + 2) / 4),
                                                       static_cast<std::uint8_t>((sum[2] + 2) / 4),
                                                       static_cast<std::uint8_t>((sum[3] + 2) / 4));
      }
    cur.swap(out);
    w = nw;
    h = nh;
  }
  return cur;
}

// The ids are not zeroed, so the caller must drop the entry straight afterwards, as Evict and
// DestroyAll do.
template <typename Entry>
void DeleteTexture(Entry& e) {
  // Deleting the name 0 is ignored, so a form never uploaded costs nothing.
  glDeleteTextures(1, &e.rgba.id);
  glDeleteTextures(1, &e.alpha.id);
}

void DeleteMesh(GLMesh& gl) {
  glDeleteVertexArrays(1, &gl.vao);
  glDeleteBuffers(1, &gl.vbo);
  glDeleteBuffers(1, &gl.ebo);
}

}  // namespace

// Expects the mesh's VAO and the instance buffer (as GL_ARRAY_BUFFER) to be bound, since each
// pointer call records both. The start is given as a byte offset, so a batch can begin anywhere in
// the buffer without a base-instance draw call: attribute 5 of instance 10 starts at 10 *
// sizeof(InstanceData) + 32.
void SetInstanceAttributes(std::uint32_t firstInstance) {
  const auto base = static_cast<std::uintptr_t>(firstInstance) * sizeof(InstanceData);
  for (GLuint a = 3; a <= 8; ++a)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + (a - 3) * 4 * sizeof(float)));
}

GLResources::~GLResources() { DestroyAll(); }

// `id` is the caller's stored name, filled on the first call. The texture is bound only on that
// call, so callers must not count on it being bound on return.
std::uint32_t GLResources::SolidTexture(std::uint32_t& id, Color32 c) {
  if (!id) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return id;
}

std::uint32_t GLResources::whiteTexture() { return SolidTexture(white_, Color32(255, 255, 255, 255)); }
std::uint32_t GLResources::clearTexture() { return SolidTexture(clear_, Color32(0, 0, 0, 0)); }

std::uint32_t GLResources::Texture(const Texture2D* t, int qualityLimit) {
  return t ? TextureIn(*t, qualityLimit, false) : whiteTexture();
}

// A missing texture reads as fully transparent here, but as opaque white in Texture.
std::uint32_t GLResources::AlphaTexture(const Texture2D* t, int qualityLimit) {
  return t ? TextureIn(*t, qualityLimit, true) : clearTexture();
}

std::uint32_t GLResources::TextureIn(const Texture2D& t, int qualityLimit, bool alphaOnly) {
  TexEntry& e = textures_[&t];
  if (e.serial == 0 || e.serial != t.gpuId) {
    // Another texture than the one uploaded here (or none yet): both forms
    // are stale.
    e.serial = nextSerial_++;
    t.gpuId = e.serial;
    // The GL names are kept, so the new pixels go into the existing texture objects; the zeroed
    // versions are what make both forms count as out of date.
    e.rgba.version = e.alpha.version = 0;
    e.onlyCopy.reset();
  }
  e.lastUsed = frame_;
  TexForm& f = alphaOnly ? e.alpha : e.rgba;
  if (t.pixelsReleased()) {
    if (!f.id || f.quality != qualityLimit) Remake(t, e, f, qualityLimit, alphaOnly);
    // Released before this renderer saw it: there is nothing to draw.
    return f.id ? f.id : clearTexture();
  }
  if (!f.id || f.version != t.version() || f.quality != qualityLimit) {
    Upload(t, f, qualityLimit, alphaOnly);
    if (t.releaseAfterUpload) {
      // While this token has not expired, Evict leaves the entry alone.
      e.onlyCopy = t.ReleasePixels();
      // The other form, if older than the pixels, could never be brought up
      // to date now: it is made again from this one when asked for.
      TexForm& other = alphaOnly ? e.rgba : e.alpha;
      if (other.id && other.version != t.version()) {
        glDeleteTextures(1, &other.id);
        other = TexForm{};
      }
    }
  }
  return f.id;
}

namespace {

// Level 0 of a GL copy, as RGBA (the alpha-only form as white with its alpha).
std::vector<Color32> ReadBack(std::uint32_t id, bool alphaOnly, int& w, int& h) {
  glBindTexture(GL_TEXTURE_2D, id);
  // The size is asked of GL because the copy may have been halved and so be smaller than the
  // Texture2D.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<Color32> px(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
  // Rows are padded to 4 bytes by default: a one-byte-per-texel row 6 wide would take 8 and
  // overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (alphaOnly) {
    std::vector<std::uint8_t> alpha(px.size());
    // The alpha-only form stores its alpha in red, and the swizzle set in Store affects sampling,
    // not this read.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
    for (size_t i = 0; i < px.size(); ++i) px[i] = Color32(255, 255, 255, alpha[i]);
  } else {
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  return px;
}

// Tiny textures (solid colours, glyph atlases' first pages) gain nothing
// from halving and would lose their meaning.
int HalvingsFor(const Texture2D& t, int qualityLimit) { return std::min(t.width(), t.height()) >= 16 ? qualityLimit : 0; }

}  // namespace

// Rebuilds a form from GL's own copies once the pixels are released, preferring the form itself
// over the other one. With neither present, f.id stays 0 and TextureIn falls back to the clear
// texture.
void GLResources::Remake(const Texture2D& t, TexEntry& e, TexForm& f, int qualityLimit, bool alphaOnly) {
  TexForm& other = alphaOnly ? e.rgba : e.alpha;
  const bool fromSelf = f.id != 0;
  const TexForm& from = fromSelf ? f : other;
  if (!from.id) return;
  const int want = HalvingsFor(t, qualityLimit);
  // Recorded even when nothing is rebuilt, otherwise every later request at this quality would
  // come back here.
  f.quality = qualityLimit;
  // Halving is all that can be done to what GL holds: a raised quality keeps
  // the copy as it is.
  if (fromSelf && want <= f.halvings) return;
  int w = 0, h = 0;
  const bool fromAlpha = fromSelf ? alphaOnly : !alphaOnly;
  std::vector<Color32> px = ReadBack(from.id, fromAlpha, w, h);
  int halvings = from.halvings;
  // Only the missing steps are applied: a copy halved once and wanted at three is halved twice
  // more. A source already halved further than wanted keeps its count.
  if (want > halvings) {
    px = Downsample(px, w, h, want - halvings);
    halvings = want;
  }
  Store(t, f, px, w, h, alphaOnly);
  f.halvings = halvings;
  f.version = t.version();
}

void GLResources::Upload(const Texture2D& t, TexForm& f, int qualityLimit, bool alphaOnly) {
  int w = t.width(), h = t.height();
  // Tested on the shorter side: at a limit of 2, 512×16 becomes 128×4, while 512×8 stays whole.
  const int halvings = HalvingsFor(t, qualityLimit);
  // Row 0 is the bottom row in both Texture2D and GL.
  if (halvings > 0) {
    const std::vector<Color32> halved = Downsample(t.pixels(), w, h, halvings);  // sets w and h
    Store(t, f, halved, w, h, alphaOnly);
  } else {
    Store(t, f, t.pixels(), w, h, alphaOnly);
  }
  f.version = t.version();
  // The limit asked for and the halvings done are kept apart: an 8×8 texture at limit 2 records
  // quality 2 and halvings 0, so it is not uploaded again on each request.
  f.quality = qualityLimit;
  f.halvings = halvings;
}

// `px` must hold w * h texels. Filter and wrap are read from the texture here, so a change to them
// reaches GL with the next Store.
void GLResources::Store(const Texture2D& t, TexForm& f, const std::vector<Color32>& px, int w, int h,
                        bool alphaOnly) {
  if (!f.id) glGenTextures(1, &f.id);
  glBindTexture(GL_TEXTURE_2D, f.id);
  // Alpha rows are one byte per texel and the small levels are narrower than 4, so the default
  // alignment would skew rows and read past the data.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  auto level = [&](int i, const std::vector<Color32>& p, int lw, int lh) {
    if (alphaOnly) {
      std::vector<std::uint8_t> alpha(p.size());
      for (size_t k = 0; k < p.size(); ++k) alpha[k] = p[k].a;
      glTexImage2D(GL_TEXTURE_2D, i, GL_R8, lw, lh, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    }
  };
  level(0, px, w, h);
  if (alphaOnly) {
    // Sampling gives white with the stored alpha, so a shader can read this form like an RGBA one.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
  bool linear = t.filter == Texture2D::Filter::Bilinear;
  if (t.mipmaps()) {
    // The levels are halved here rather than by glGenerateMipmap: a software
    // driver draws each level, and every one of those draws queues work (and
    // memory) of its own.
    std::vector<Color32> cur;
    int lw = w, lh = h;
    // The chain must reach 1×1, or GL treats the texture as incomplete under a mipmap filter. For
    // 8×2 the added levels are 4×1, 2×1 and 1×1; Downsample updates lw and lh.
    for (int i = 1; lw > 1 || lh > 1; ++i) {
      cur = Downsample(i == 1 ? px : cur, lw, lh, 1);
      level(i, cur, lw, lh);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = t.wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // A 256×256 RGBA texture counts 262144 bytes, or 349525 with mipmaps; the alpha form takes a
  // quarter of that.
  f.bytes = static_cast<std::size_t>(w) * h * (alphaOnly ? 1 : sizeof(Color32));
  // A full mipmap chain adds a third.
  if (t.mipmaps()) f.bytes += f.bytes / 3;
}

std::size_t GLResources::textureBytes() const {
  std::size_t sum = 0;
  for (const auto& [t, e] : textures_) sum += (e.rgba.id ? e.rgba.bytes : 0) + (e.alpha.id ? e.alpha.bytes : 0);
  return sum;
}

// The reference lasts until the entry is evicted or destroyed. `instanceBuffer` is wired in only
// when the VAO is created, so passing another buffer later does not rewire it.
const GLMesh& GLResources::MeshFor(const Mesh& m, std::uint32_t instanceBuffer) {
  MeshEntry& e = meshes_[&m];
  if (!e.gl.vao || e.serial != m.gpuId || e.version != m.version()) Upload(m, e, instanceBuffer);
  e.lastUsed = frame_;
  return e.gl;
}

void GLResources::Upload(const Mesh& m, MeshEntry& e, std::uint32_t instanceBuffer) {
  if (!e.gl.vao) {
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ebo);
    glBindVertexArray(e.gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
    // Vertices are interleaved in 32 bytes: position at 0, normal at 12, uv at 24. The order must
    // match the insert into `data` below.
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Must be bound before SetInstanceAttributes; the three pointers above keep referring to the
    // vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint a = 3; a <= 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    SetInstanceAttributes(0);
    // The VAO remembers its element buffer, so binding the VAO alone is enough on later uploads.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ebo);
  } else {
    glBindVertexArray(e.gl.vao);
  }
  if (e.serial == 0 || e.serial != m.gpuId) {
    e.serial = nextSerial_++;
    m.gpuId = e.serial;
    e.onlyCopy.reset();
  }
  const size_t n = m.vertices.size();
  // A normal or uv list of the wrong length is ignored whole, in favour of up normals and zero
  // uvs.
  bool normals = m.normals.size() == n, uvs = m.uv.size() == n;
  std::vector<float> data;
  data.reserve(n * 8);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = m.vertices[i];
    Vector3 nn = normals ? m.normals[i] : Vector3::up();
    Vector2 uv = uvs ? m.uv[i] : Vector2{};
    data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
  }
  std::vector<std::uint32_t> indices;
  e.gl.submeshes.clear();
  bool dropped = false;
  for (const auto& sub : m.submeshes) {
    GLMesh::Range r;
    r.first = static_cast<std::uint32_t>(indices.size());
    // Leftover indices are ignored: 7 make two triangles.
    for (size_t k = 0; k + 2 < sub.size(); k += 3) {
      // An index past the end would make GL read outside the vertex buffer, so the whole triangle
      // goes: with 4 vertices, (0, 1, 4) is dropped.
      if (sub[k] >= n || sub[k + 1] >= n || sub[k + 2] >= n) {
        dropped = true;
        continue;
      }
      indices.insert(indices.end(), {sub[k], sub[k + 1], sub[k + 2]});
    }
    r.count = static_cast<std::uint32_t>(indices.size()) - r.first;
    // Pushed even when empty, so range numbers keep matching the mesh's submesh numbers.
    e.gl.submeshes.push_back(r);
  }
  if (dropped) Log::Warning("render: mesh '" + m.name + "' has triangles with indices past its vertices; they are skipped");
  // The array buffer binding is not part of the VAO, so it must be set again here.
  glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Unbinding keeps later element buffer binds from changing this mesh's VAO.
  glBindVertexArray(0);
  e.version = m.version();
  if (m.releaseAfterUpload) e.onlyCopy = m.ReleaseData();
}

// Drops copies idle for more than `frames` frames: at frame 130, one last used at 100 goes with a
// limit of 20 but stays with 30. An object asked for again later gets a new entry and serial.
void GLResources::Evict(std::uint64_t frames) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A copy that is its texture's only one goes with the texture.
    if (frame_ - it->second.lastUsed > frames && it->second.onlyCopy.expired()) {
      DeleteTexture(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > frames && it->second.onlyCopy.expired()) {
      DeleteMesh(it->second.gl);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Leaves empty maps and zero ids, so the destructor can follow an explicit call. Textures that
// have released their pixels come back as the clear texture if requested after this.
void GLResources::DestroyAll() {
  for (auto& [t, e] : textures_) DeleteTexture(e);
  textures_.clear();
  for (auto& [m, e] : meshes_) DeleteMesh(e.gl);
  meshes_.clear();
  if (white_) glDeleteTextures(1, &white_), white_ = 0;
  if (clear_) glDeleteTextures(1, &clear_), clear_ = 0;
}

}  // namespace eng
