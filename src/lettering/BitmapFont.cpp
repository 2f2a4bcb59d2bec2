/*
 * Builds a font from a PNG and a JSON description, or from an image already in memory, and manages
 * how long the glyph pixels stay loaded. Load checks the name, the description and the grid counts
 * before it reads the image, then records the image path on the new font. That path links the last
 * two methods: ReleaseImage gives up the pixels only when it is set, and Image uses it to read
 * them back.
 */
#include "lettering/BitmapFont.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "lettering/PlainFileName.h"
#include "lettering/Utf16.h"

// The table has 0x10000 entries, one for each value a char16_t can take, so HasCharacter can index
// it without a bounds check.
BitmapFont::BitmapFont(std::string name, eng::TexturePtr glyphImage, std::u16string_view characters,
                       int fontCountX, int fontCountY)
    : name_(std::move(name)),
      characters_(characters),
      defined_(0x10000, false),
      material_(std::make_shared<eng::Material>("Unlit")),
      fontCountX_(fontCountX),
      fontCountY_(fontCountY) {
  for (char16_t c : characters_) defined_[c] = true;
  material_->name = name_;
  material_->SetMainTexture(std::move(glyphImage));
}

std::shared_ptr<BitmapFont> BitmapFont::Load(const std::string& dir, const std::string& name) {
  // The name picks a file inside the fonts folder and nothing else.
  if (!IsPlainFileName(name)) {
    eng::Log::Error("lettering: refusing font name '" + name + "'");
    return nullptr;
  }
  const std::string jsonPath = dir + "/" + name + ".json";
  std::ifstream in(jsonPath);
  if (!in) {
    eng::Log::Error("lettering: cannot open font description '" + jsonPath + "'");
    return nullptr;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next condition tests
  // before it looks at any key.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  // Each key is tested with contains before it is indexed, because operator[] on a non-const
  // object would insert a missing key. A count written as 16.0 is a float and is refused.
  if (j.is_discarded() || !j.is_object() || !j.contains("characters") || !j["characters"].is_string() ||
      !j.contains("fontCountX") || !j["fontCountX"].is_number_integer() || !j.contains("fontCountY") ||
      !j["fontCountY"].is_number_integer()) {
    eng::Log::Error("lettering: font description '" + jsonPath +
                    "' needs a \"characters\" string and integer \"fontCountX\" and \"fontCountY\"");
    return nullptr;
  }
  // Read wide, so a count past the int range is refused rather than wrapped.
  const auto countX = j["fontCountX"].get<std::int64_t>();
  const auto countY = j["fontCountY"].get<std::int64_t>();
  constexpr std::int64_t kMaxCells = 256;
  // Both ends are checked on the 64-bit values, so the casts to int below cannot change a count.
  if (countX <= 0 || countY <= 0 || countX > kMaxCells || countY > kMaxCells) {
    eng::Log::Error("lettering: font description '" + jsonPath + "' has grid counts " + std::to_string(countX) +
                    " x " + std::to_string(countY) + " (1 to " + std::to_string(kMaxCells) + " a side)");
    return nullptr;
  }
  // A glyph grid is bigger than a crest, but still a bounded picture.
  constexpr int kMaxGlyphImageSide = 4096;
  eng::TexturePtr image = eng::LoadCheckedPng(dir + "/" + name + ".png", kMaxGlyphImageSide);
  if (!image) return nullptr;  // the loader has logged the path
  auto font = std::make_shared<BitmapFont>(name, std::move(image), ToUtf16(j["characters"].get<std::string>()),
                                           static_cast<int>(countX), static_cast<int>(countY));
  // Set only here, so a font built directly through the constructor keeps its image for good.
  font->imagePath_ = dir + "/" + name + ".png";
  return font;
}

// Const still allows the reload, since only the material behind the pointer changes. A failed read
// stores null again, so the next call retries the file and logs again.
eng::TexturePtr BitmapFont::Image() const {
  eng::TexturePtr image = material_->mainTexture();
  if (!image && !imagePath_.empty()) {
    constexpr int kMaxGlyphImageSide = 4096;
    image = eng::LoadCheckedPng(imagePath_, kMaxGlyphImageSide);  // logs a file gone or damaged since
    material_->SetMainTexture(image);
  }
  return image;
}

bool BitmapFont::ReleaseImage() {
  if (imagePath_.empty()) return false;
  // Only the material's reference is dropped; a caller still holding the pointer from Image keeps
  // those pixels alive.
  material_->SetMainTexture(nullptr);
  return true;
}
