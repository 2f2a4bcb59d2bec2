#pragma once
// Shared pieces of the animation tests: a scratch folder of data files, an
// engine whose library reads from it, and small clip builders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace animtest {

inline const std::filesystem::path kFixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";

// Files written for one test, removed when it ends.
class DataDir {
 public:
  explicit DataDir(const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + suffix;
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / ("anim_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~DataDir() { std::filesystem::remove_all(path_); }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;

  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An engine whose animation library reads from `root`.
struct Stage {
  explicit Stage(const std::filesystem::path& root)
      : library(engine.AddService(std::make_unique<eng::AnimationLibrary>(root))) {}

  eng::Scene& scene() { return engine.activeScene(); }

  // An object with an Animator and children made along each '/'-separated path.
  eng::Animator* Rig(const std::string& name, const std::vector<std::string>& paths) {
    eng::GameObject* root = scene().CreateGameObject(name);
    for (const std::string& p : paths) {
      eng::GameObject* at = root;
      std::stringstream ss(p);
      std::string part;
      while (std::getline(ss, part, '/')) {
        eng::GameObject* next = nullptr;
        for (eng::GameObject* c : at->children())
          if (c->name == part) next = c;
        at = next ? next : scene().CreateGameObject(part, at);
      }
    }
    return root->AddComponent<eng::Animator>();
  }

  void Frames(int n) { engine.RunFrames(n, kDt); }
  // Whole frames covering `seconds` of game time at time scale 1.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

  static constexpr double kDt = 1.0 / 60.0;
  eng::Engine engine;
  eng::AnimationLibrary& library;
};

inline eng::Transform* Bone(eng::Animator* a, const std::string& path) {
  return a->transform()->Find(path);
}

// A clip with one track moving `path` linearly from `from` to `to` over its length.
inline std::string LinearClip(const std::string& name, double length, bool loop, const std::string& path,
                              eng::Vector3 from, eng::Vector3 to, const std::string& events = "[]") {
  auto v = [](eng::Vector3 x) {
    std::ostringstream s;
    s << "[" << x.x << ", " << x.y << ", " << x.z << "]";
    return s.str();
  };
  std::ostringstream s;
  s << "{\"name\": \"" << name << "\", \"length\": " << length << ", \"loop\": " << (loop ? "true" : "false")
    << ", \"tracks\": [{\"path\": \"" << path << "\", \"position\": [{\"t\": 0, \"v\": " << v(from)
    << "}, {\"t\": " << length << ", \"v\": " << v(to) << "}]}], \"events\": " << events << "}";
  return s.str();
}

inline std::string ClipFile(const std::vector<std::string>& clips) {
  std::string out = "{\"clips\": [";
  for (std::size_t i = 0; i < clips.size(); ++i) out += (i ? ",\n" : "\n") + clips[i];
  return out + "\n]}";
}

inline bool Finite(eng::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace animtest
