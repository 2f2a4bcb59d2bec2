// The data folder and the paths data files may name inside it.

#include "engine/core/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

TEST(DataFolder, FollowsTheEnvironmentWhenSet) {
  const char* old = getenv("FOOTBALL_DATA_DIR");
  const std::string saved = old ? old : "";
  setenv("FOOTBALL_DATA_DIR", "/elsewhere/data", 1);
  EXPECT_EQ(eng::DataFolder(), "/elsewhere/data");
  setenv("FOOTBALL_DATA_DIR", "", 1);
  EXPECT_EQ(eng::DataFolder(), FOOTBALL_DATA_DIR) << "empty means unset";
  unsetenv("FOOTBALL_DATA_DIR");
  EXPECT_EQ(eng::DataFolder(), FOOTBALL_DATA_DIR);
  if (old) setenv("FOOTBALL_DATA_DIR", saved.c_str(), 1);
}

TEST(DataFolder, FilesInsideStayInside) {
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
  EXPECT_FALSE(eng::FileInside("/data", std::string("a.png\0/../../x", 14))) << "a NUL names no file";
}

}  // namespace
