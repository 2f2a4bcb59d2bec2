#include "scenes/FormationCatalog.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace scenes {

namespace {

eng::SpritePtr Picture(const std::filesystem::path& dir, const std::string& file) {
  eng::TexturePtr tex = eng::Texture2D::LoadPNG((dir / file).string());  // logs a missing file
  return tex ? eng::Sprite::FromTexture(tex) : nullptr;
}

eng::Vector2 Pair(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw std::runtime_error("expected a pair of numbers, found " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

std::string FormationCatalog::DefaultPath() { return std::string(FOOTBALL_DATA_DIR) + "/formations.json"; }

FormationCatalog FormationCatalog::Load(const std::string& path) {
  FormationCatalog cat;
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  std::ifstream in(path);
  if (!in) {
    eng::Log::Error("formations: cannot read " + path + "; the lineup shows no formation");
    return cat;
  }
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    cat.placesSize = Pair(j.at("placesSize"));
    cat.controller = j.at("controller").get<std::string>();
    cat.pitch = Picture(dir, j.at("pitch").get<std::string>());
    for (const auto& f : j.at("formations")) {
      FormationEntry e;
      e.name = f.at("name").get<std::string>();
      const auto& places = f.at("places");
      if (!places.is_array() || places.size() != e.places.size())
        throw std::runtime_error("formation \"" + e.name + "\" needs 11 places");
      for (size_t i = 0; i < e.places.size(); ++i) e.places[i] = Pair(places[i]);
      e.picture = Picture(dir, f.at("picture").get<std::string>());
      cat.formations.push_back(std::move(e));
    }
  } catch (const std::exception& ex) {
    eng::Log::Error("formations: " + path + ": " + ex.what() + "; formations after the fault are left out");
  }
  return cat;
}

}  // namespace scenes
