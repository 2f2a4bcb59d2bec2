/*
 * Reads the formation file into a catalogue, checking each value's kind and size before using it.
 * The small readers throw a Fault that says where the trouble is, and `Load` catches it in one
 * place, logs it and returns what was filled so far. Values are therefore kept in the order they
 * are read: size, controller and pitch first, then the formations one by one.
 */
#include "scenes/FormationCatalog.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/render/ImageFile.h"

namespace scenes {

namespace {

using Json = nlohmann::json;

// A fault in the file; the message names the value by its kind, never by
// its contents, which may be huge or nested a million deep.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Returns a reference into the parsed document, so it is good only while that document lives;
// `Load` keeps it in `j` for the whole read.
const Json& Field(const Json& j, const char* key, const std::string& where) {
  if (!j.is_object()) throw Fault(where + " must be an object, found " + j.type_name());
  auto it = j.find(key);
  if (it == j.end()) throw Fault(where + " has no \"" + key + "\"");
  return *it;
}

std::string Text(const Json& j, const char* key, const std::string& where) {
  const Json& v = Field(j, key, where);
  if (!v.is_string()) throw Fault(where + ": \"" + key + "\" must be a string, found " + v.type_name());
  return v.get<std::string>();
}

// The size is tested before j[0] and j[1] are touched, because indexing a constant JSON array past
// its end is undefined.
eng::Vector2 Pair(const Json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw Fault(where + " must be a pair of numbers, found " + (j.is_array() ? "an array of " + std::to_string(j.size())
                                                                              : std::string(j.type_name())));
  const double x = j[0].get<double>(), y = j[1].get<double>();
  // Canvas units: anything past this is no place on a screen.
  constexpr double kLimit = 100000;
  // Written as a negated "within" test so that NaN, for which every comparison is false, is
  // refused too. The check is made on doubles, before the narrowing to float.
  if (!(std::abs(x) <= kLimit && std::abs(y) <= kLimit)) throw Fault(where + " is outside the screen");
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Two failures differ here: a path outside the folder throws and ends the whole read, while a
// picture that does not load gives null and the read goes on.
eng::SpritePtr Picture(const std::filesystem::path& dir, const std::string& file, const std::string& where) {
  const auto inside = eng::FileInside(dir, file);
  if (!inside) throw Fault(where + " " + eng::Quoted(file) + " must be a file inside the data folder");
  eng::TexturePtr tex = eng::LoadCheckedPng(inside->string());  // logs a missing or refused file
  return tex ? eng::Sprite::FromTexture(tex) : nullptr;
}

std::ifstream Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) eng::Log::Error("formations: cannot read " + path + "; the lineup shows no formation");
  return in;
}

}  // namespace

std::string FormationCatalog::DefaultPath() { return eng::DataFolder() + "/formations.json"; }

FormationCatalog FormationCatalog::Load(const std::string& path, Pictures pictures) {
  FormationCatalog cat;
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  std::ifstream in = Open(path);
  // The catalogue returned here has no formations, no pitch and the default 600×620 size.
  if (!in) return cat;
  try {
    const Json j = Json::parse(in);
    cat.placesSize = Pair(Field(j, "placesSize", "the file"), "\"placesSize\"");
    cat.controller = Text(j, "controller", "the file");
    cat.pitch = Picture(dir, Text(j, "pitch", "the file"), "\"pitch\"");
    // Returning before the list is looked at means a fault among the formations cannot affect a
    // screen that wants only the pitch.
    if (pictures == Pictures::PitchOnly) return cat;
    const Json& list = Field(j, "formations", "the file");
    if (!list.is_array()) throw Fault(std::string("\"formations\" must be an array, found ") + list.type_name());
    for (size_t k = 0; k < list.size(); ++k) {
      const Json& f = list[k];
      const std::string where = "formation " + std::to_string(k);
      // Filled as a local and added only when complete, so a half-read formation never reaches the
      // list. A fault in formation 3 leaves 0, 1 and 2 in the catalogue, and 4 onwards is not
      // read.
      FormationEntry e;
      e.name = Text(f, "name", where);
      const Json& places = Field(f, "places", where);
      if (!places.is_array() || places.size() != e.places.size())
        throw Fault(where + " " + eng::Quoted(e.name) + " needs 11 places");
      for (size_t i = 0; i < e.places.size(); ++i)
        e.places[i] = Pair(places[i], where + " place " + std::to_string(i));
      e.picture = Picture(dir, Text(f, "picture", where), where + " picture");
      cat.formations.push_back(std::move(e));
    }
  } catch (const std::exception& ex) {
    // Fault, and the JSON library's whole family (a syntax error, a number
    // past a double's range).
    eng::Log::Error("formations: " + path + ": " + eng::Quoted(ex.what(), 200) +
                    "; formations after the fault are left out");
  }
  return cat;
}

}  // namespace scenes
