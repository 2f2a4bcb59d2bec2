// Every animation file shipped in data/anim loads without a fault: clip files
// parse, and each controller's states, clips, parameters and transition
// targets resolve.

#include <nlohmann/json.hpp>

#include <cstring>

#include "engine/core/DataFolder.h"
#include "AnimTestKit.h"

namespace {

TEST(AnimData, EveryShippedFileLoads) {
  const std::filesystem::path root(eng::DataFolder());
  if (!std::filesystem::exists(root / "anim")) GTEST_SKIP() << "no data/anim yet";
  eng::AnimationLibrary library(root);
  eng::Log::Capture cap;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "anim")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
    SCOPED_TRACE(name);
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.contains("states"))
      EXPECT_NE(library.Controller(name), nullptr);
    else
      EXPECT_NE(library.Clips(name), nullptr);
  }
  EXPECT_TRUE(cap.lines().empty()) << ::testing::PrintToString(cap.lines());
}

// The loader works out each pair of rotation keys' arc once; sampling with it
// must give the very rotations sampling without it gives (play must not change
// by a bit), between keys, on them and past the ends.
TEST(AnimData, ShippedRotationsSampleTheSameWithTheirArcsWorkedOutAtLoad) {
  const std::filesystem::path root(eng::DataFolder());
  if (!std::filesystem::exists(root / "anim")) GTEST_SKIP() << "no data/anim yet";
  eng::AnimationLibrary library(root);
  int sampled = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "anim")) {
    if (!entry.is_regular_file() || entry.path().string().find(".clips.json") == std::string::npos) continue;
    const eng::ClipSetPtr set = library.Clips(std::filesystem::relative(entry.path(), root).generic_string());
    ASSERT_NE(set, nullptr);
    for (const eng::ClipPtr& clip : set->clips)
      for (const eng::ClipTrack& track : clip->tracks) {
        if (track.rotation.size() < 2) continue;
        SCOPED_TRACE(clip->name + " " + track.path);
        ASSERT_EQ(track.rotationArcs.size() + 1, track.rotation.size());
        eng::ClipTrack plain = track;
        plain.rotationArcs.clear();
        for (int k = -2; k <= 202; ++k) {
          const float s = clip->length * static_cast<float>(k) / 200.0f;
          const eng::Quaternion a = track.SampleRotation(s), b = plain.SampleRotation(s);
          ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << s;
          ++sampled;
        }
        for (const eng::RotationKey& key : track.rotation) {
          const eng::Quaternion a = track.SampleRotation(key.time), b = plain.SampleRotation(key.time);
          ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << key.time;
        }
      }
  }
  EXPECT_GT(sampled, 0);
}

}  // namespace
