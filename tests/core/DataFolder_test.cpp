// The data folder and the paths data files may name inside it.

#include "engine/core/DataFolder.h"

#include <gtest/gtest.h>

#include <optional>

#include "ScopedEnv.h"

namespace {

TEST(DataFolder, FollowsTheEnvironmentWhenSet) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {"/elsewhere/data", "/elsewhere/data"},
      {"", FOOTBALL_DATA_DIR},  // empty means unset
      {std::nullopt, FOOTBALL_DATA_DIR},
  };
  for (const auto& [value, expected] : cases) {
    // The quoted name is the environment variable; the bare one in the table is a compile-time
    // macro holding the fallback folder.
    testfiles::ScopedEnv env("FOOTBALL_DATA_DIR", value);
    EXPECT_EQ(eng::DataFolder(), expected) << value.value_or("(unset)");
  }
}

TEST(DataFolder, FilesInsideStayInside) {
  // A null expectation means the path is refused. Going up is allowed while the result stays below
  // the folder; "../data2/x.png" would pass a plain prefix comparison, since "/data2" starts with
  // "/data".
  const std::pair<const char*, const char*> cases[] = {
      {"crests/A.png", "/data/crests/A.png"},
      {"./crests//A.png", "/data/crests/A.png"},
      {"crests/../kits/B.png", "/data/kits/B.png"},
      {"", nullptr},
      {"/etc/passwd", nullptr},
      {"../data2/x.png", nullptr},
      {"crests/../../x.png", nullptr},
      {"crests/..", nullptr},
      {".", nullptr},
  };
  for (const auto& [relative, expected] : cases) {
    const auto got = eng::FileInside("/data", relative);
    if (expected) {
      ASSERT_TRUE(got) << relative;
      EXPECT_EQ(got->generic_string(), expected) << relative;
    } else {
      EXPECT_FALSE(got) << relative << " -> " << got->string();
    }
  }
  // The length of 14 keeps the NUL and the text after it; without it the string would end at
  // "a.png", an acceptable name.
  EXPECT_FALSE(eng::FileInside("/data", std::string("a.png\0/../../x", 14))) << "a NUL names no file";
}

}  // namespace
