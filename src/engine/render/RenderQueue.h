#pragma once
// What one camera draws this frame, sorted into batches, with no GL in sight
// (so the batching can be tested headless).
//
// Opaque sub-meshes that share a mesh, a shader, the textures and the
// main-texture offset and scale form one instanced batch; each instance keeps
// its own model matrix, "_Color" and "_Color2", so two teams in different
// colours still share their draws. Transparent materials are drawn one by one,
// far to near. Text meshes become quads in world space, one batch per font
// atlas, far to near. Renderers outside the camera's view are culled by their
// mesh's bounding sphere.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"

namespace eng {

class Scene;
class Camera;

enum class ShaderKind { Lit, Shirt, Unlit, Text };

struct InstanceData {
  float model[16];  // column-major
  float color[4];
  float color2[4];
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;  // the first instance's; textures and offsets are shared
  ShaderKind shader = ShaderKind::Lit;
  bool doubleSided = false;
  std::uint32_t firstInstance = 0;
  std::uint32_t instanceCount = 0;
};

struct TextVertex {
  float x, y, z;
  float u, v;
  Color32 color;
};

struct TextBatch {
  TexturePtr atlas;
  std::uint32_t firstQuad = 0;  // 4 vertices per quad in `textVertices`
  std::uint32_t quadCount = 0;
};

class RenderQueue {
 public:
  // Fills the queue for `camera` drawing into a viewport of `aspect`.
  // `defaultFont` serves text meshes without a font (may be null: skipped).
  void Build(const Scene& scene, const Camera& camera, float aspect, const FontPtr& defaultFont);
  void Clear();

  Matrix4x4 viewProj;  // the camera's projection × view at `aspect`
  std::vector<InstanceData> instances;
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> transparent;
  std::vector<TextVertex> textVertices;
  std::vector<TextBatch> texts;
  int culled = 0;

 private:
  struct Item {
    const Mesh* mesh;
    int submesh;
    const Material* material;
    ShaderKind shader;
    bool doubleSided;
    const float* model;
    float distance;
    std::size_t group;
  };
  struct PendingText {
    float distance;
    const Texture2D* atlas;
    TextMesh* text;
    const TextMesh::Layout* layout;
    Color32 color;
  };
  struct GroupKey {
    const Mesh* mesh;
    int submesh;
    ShaderKind shader;
    const Texture2D* mainTex;
    const Texture2D* decalTex;
    Vector2 offset, scale;
    bool doubleSided;
    bool operator==(const GroupKey&) const = default;
  };
  struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const;
  };
  ShaderKind ShaderOf(const Material& m);
  std::unordered_set<std::string> unknownShaders_;
  // Working lists of Build, kept so that their storage is reused every frame.
  std::vector<Item> items_;
  std::vector<PendingText> pendingTexts_;
  std::unordered_map<GroupKey, std::size_t, GroupKeyHash> groupOf_;
  std::vector<std::uint32_t> groupCount_, groupNext_;
  std::vector<const Item*> transparentItems_;
  std::vector<const Texture2D*> atlasOrder_;
};

}  // namespace eng
