#pragma once
// The animation data of one engine: every clip file and controller file is
// read and parsed once, and the result is shared by every animator.
//
// - Files are named relative to the library's root (the data folder by
//   default) with '/' separators, e.g. "anim/formations/f442_attack.json"; a
//   controller's clip files are relative to the controller's own folder. A
//   name that is absolute or climbs out of the root is refused.
// - A file that fails (missing, bad JSON, a state naming a missing clip, a
//   condition on an unknown parameter, a transition to a missing state...) is
//   logged once as "anim: <file>: <fault>" and yields null from then on; an
//   animator given null stays in its rest pose.
// - The library lives as long as its engine (an EngineService); `Of` adds one
//   rooted at the data folder the first time an engine asks.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimationLoader.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"

namespace eng {

class AnimationLibrary : public EngineService {
 public:
  explicit AnimationLibrary(std::filesystem::path root = DataFolder()) : root_(std::move(root)) {}

  static AnimationLibrary& Of(Engine& engine);

  // Null when the file or one of its clip files fails (logged once).
  ControllerPtr Controller(std::string_view file);
  // Null when the file fails (logged once).
  ClipSetPtr Clips(std::string_view file);

  const std::filesystem::path& root() const { return root_; }

 private:
  // The normalised name used as the cache key, or "" when refused.
  static std::string Normalise(const std::filesystem::path& relative);
  bool Read(const std::string& name, std::string& text);
  // The cached result for `file`; otherwise `parse(name, text)` of the file
  // read under its normalised name, kept (null on a fault, logged once).
  template <class Ptr, class Parse>
  Ptr Load(std::map<std::string, Ptr, std::less<>>& cache, std::string_view file, Parse parse);

  std::filesystem::path root_;
  std::map<std::string, ControllerPtr, std::less<>> controllers_;
  std::map<std::string, ClipSetPtr, std::less<>> clipSets_;
};

}  // namespace eng
