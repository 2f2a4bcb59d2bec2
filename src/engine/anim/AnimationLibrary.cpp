/*
 * Turns file names into shared clip sets and controllers, parsing a given normalised name at most
 * once per kind. A request passes through normalising, cache lookup, reading, parsing and storing,
 * and a failure is stored as null just like a success. Parsing a controller asks for its clip
 * files through the same path, so one controller load can nest several clip loads, which go into
 * the other map.
 */
#include "engine/anim/AnimationLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace eng {

AnimationLibrary& AnimationLibrary::Of(Engine& engine) {
  if (AnimationLibrary* lib = engine.service<AnimationLibrary>()) return *lib;
  return engine.AddService(std::make_unique<AnimationLibrary>());
}

std::string AnimationLibrary::Normalise(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return "";
  // Works on the text alone: "a/../b.json" becomes "b.json" and shares its cache entry, while
  // "../b.json" still begins with ".." and is refused.
  std::filesystem::path n = relative.lexically_normal();
  if (n.empty() || *n.begin() == "..") return "";
  return n.generic_string();
}

bool AnimationLibrary::Read(const std::string& name, std::string& text) {
  std::ifstream in(root_ / name, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

template <class Ptr, class Parse>
Ptr AnimationLibrary::Load(std::map<std::string, Ptr, std::less<>>& cache, std::string_view file, Parse parse) {
  // Refused names are kept under their own spelling (never a normalised one),
  // so each is logged once too.
  std::string name = Normalise(std::filesystem::path(file));
  const bool refused = name.empty();
  if (refused) name = std::string(file);
  // A stored null is a hit too, so a failed file is neither read nor logged again.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Ptr result;
  std::string text;
  if (refused) {
    Log::Error("anim: " + Quoted(name) + ": refused: the name must be relative and stay inside the data folder");
  } else if (!Read(name, text)) {
    Log::Error("anim: " + name + ": cannot open the file");
  } else {
    try {
      result = parse(name, text);
    } catch (const std::exception& e) {
      // LoadError, or anything the JSON library throws past the loader's checks.
      Log::Error("anim: " + name + ": " + e.what());
    }
  }
  cache.emplace(name, result);
  return result;
}

ClipSetPtr AnimationLibrary::Clips(std::string_view file) {
  return Load(clipSets_, file,
              [](const std::string&, const std::string& text) { return AnimationLoader::ParseClipFile(text); });
}

ControllerPtr AnimationLibrary::Controller(std::string_view file) {
  return Load(controllers_, file, [this](const std::string& name, const std::string& text) {
    std::filesystem::path folder = std::filesystem::path(name).parent_path();
    auto clipFile = [&](const std::string& listed) -> ClipSetPtr {
      // A controller "anim/formations/f.json" listing "../x.json" asks for "anim/x.json".
      std::string clipName = Normalise(folder / listed);
      ClipSetPtr set = clipName.empty() ? nullptr : Clips(clipName);
      // Thrown inside the controller's parse, so the catch in Load turns one unusable clip file
      // into a null controller.
      if (!set) throw LoadError("clip file " + Quoted(listed) + " cannot be used");
      return set;
    };
    return AnimationLoader::ParseController(text, name, clipFile);
  });
}

}  // namespace eng
