#pragma once
// A shader name and its named properties: textures ("_MainTex", "_DecalTex"),
// colours ("_Color", "_Color2"), floats, and the main texture's offset and
// scale (scrolling boards). Materials are shared by pointer; a renderer's
// `materials()` are its own instances (see MeshRenderer).
//
// Shaders the renderer knows: "Lit" (main texture × "_Color", one directional
// light and ambient), "Shirt" ("Lit" plus "_DecalTex" drawn over the main
// texture in "_Color2" by the decal's alpha), "Unlit" (main texture ×
// "_Color"), "Text" (alpha from the main texture, tinted by "_Color").
// Reading a property that was never set gives white for colours, null for
// textures and 0 for floats.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Material {
 public:
  explicit Material(std::string shader = "Lit") : shader(std::move(shader)) {}
  std::string name;
  std::string shader;
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
  bool transparent = false;  // drawn after opaque geometry, alpha blended

  void SetTexture(std::string_view prop, TexturePtr t) { textures_[std::string(prop)] = std::move(t); }
  TexturePtr GetTexture(std::string_view prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second;
  }
  void SetColor(std::string_view prop, Color c) { colors_[std::string(prop)] = c; }
  Color GetColor(std::string_view prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::white() : it->second;
  }
  bool HasColor(std::string_view prop) const { return colors_.find(prop) != colors_.end(); }
  void SetFloat(std::string_view prop, float v) { floats_[std::string(prop)] = v; }
  float GetFloat(std::string_view prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.0f : it->second;
  }

  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }

  // A copy sharing the same textures.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::map<std::string, TexturePtr, std::less<>>& textures() const { return textures_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

 private:
  std::map<std::string, TexturePtr, std::less<>> textures_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
