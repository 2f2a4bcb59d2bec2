#pragma once
// GPU copies of textures and meshes, made on first use and refreshed when the
// CPU object's version changes. Internal to GLRenderer; needs a current
// context.
//
// Entries are keyed by the CPU object's address and stamped with a serial the
// cache writes into the object's `gpuId`, so a new object that happens to
// reuse a freed address is never mistaken for the old one. Entries not used
// for a while are freed (the CPU objects may be long gone), except the GPU
// copy of a texture or mesh that released its CPU data after upload: that copy
// is the only one, so it is kept until the texture or mesh is destroyed. Such a copy is
// remade at another texture quality, or in its other form, from what GL
// holds: halving further gives the very pixels an upload from the CPU would;
// a raised quality keeps the resolution the copy has (the detail is gone),
// and the full form made from the alpha one is white with that alpha.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct GLMesh {
  std::uint32_t vao = 0, vbo = 0, ebo = 0;
  struct Range {
    std::uint32_t first = 0, count = 0;  // in indices
  };
  std::vector<Range> submeshes;
};

// Points the instance attributes 3..8 of the bound vertex array at the
// instance buffer bound to GL_ARRAY_BUFFER, from instance `firstInstance` on.
void SetInstanceAttributes(std::uint32_t firstInstance);

class GLResources {
 public:
  ~GLResources();
  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  // The texture's GL name; the white texture for null.
  std::uint32_t Texture(const Texture2D* t, int qualityLimit);
  // The texture's alpha alone, one byte a texel (a quarter of the memory),
  // sampled as (1, 1, 1, alpha): for pictures whose colour no shader reads,
  // such as shirt lettering, which is tinted by the material's colour. The
  // clear texture for null.
  std::uint32_t AlphaTexture(const Texture2D* t, int qualityLimit);
  std::uint32_t whiteTexture();
  std::uint32_t clearTexture();
  // Uploads as needed; the VAO has the vertex attributes 0..2 and the
  // instance attributes 3..8 read with divisor 1 from `instanceBuffer`.
  const GLMesh& MeshFor(const Mesh& m, std::uint32_t instanceBuffer);
  // Frees entries unused for `frames` frames.
  void Evict(std::uint64_t frames);
  void DestroyAll();
  std::size_t textureCount() const { return textures_.size(); }
  std::size_t meshCount() const { return meshes_.size(); }
  // What the uploaded textures take in the driver, mipmap levels included.
  std::size_t textureBytes() const;

 private:
  // One GL copy of a texture in one form.
  struct TexForm {
    std::uint32_t id = 0;
    std::uint64_t version = 0;  // 0: never uploaded, or the texture was made anew
    int quality = 0;
    int halvings = 0;  // what was done to the full size (tiny textures are never halved)
    std::size_t bytes = 0;
  };
  struct TexEntry {
    TexForm rgba, alpha;
    std::uint32_t serial = 0;
    std::uint64_t lastUsed = 0;
    // Lives while the texture whose pixels are held here alone does.
    std::weak_ptr<const void> onlyCopy;
  };
  struct MeshEntry {
    GLMesh gl;
    std::uint32_t serial = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    // Lives while the mesh whose data is held here alone does.
    std::weak_ptr<const void> onlyCopy;
  };
  std::uint32_t TextureIn(const Texture2D& t, int qualityLimit, bool alphaOnly);
  void Upload(const Texture2D& t, TexForm& f, int qualityLimit, bool alphaOnly);
  // Remakes a form of a released texture from the GL copies of its entry.
  void Remake(const Texture2D& t, TexEntry& e, TexForm& f, int qualityLimit, bool alphaOnly);
  void Store(const Texture2D& t, TexForm& f, const std::vector<Color32>& px, int w, int h, bool alphaOnly);
  void Upload(const Mesh& m, MeshEntry& e, std::uint32_t instanceBuffer);
  std::uint32_t SolidTexture(std::uint32_t& id, Color32 c);

  std::unordered_map<const Texture2D*, TexEntry> textures_;
  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::uint32_t nextSerial_ = 1;
  std::uint64_t frame_ = 0;
  std::uint32_t white_ = 0, clear_ = 0;
};

}  // namespace eng
