// Every animation file shipped in data/anim loads without a fault: clip files
// parse, and each controller's states, clips, parameters and transition
// targets resolve.

#include <nlohmann/json.hpp>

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

}  // namespace
