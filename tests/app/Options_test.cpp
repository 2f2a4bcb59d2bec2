#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Options.h"

namespace {

using app::ParseOptions;

TEST(Options, GoodFlagsParse) {
  auto r = ParseOptions({"--headless", "--scene", "LineUp", "--frames", "120", "--seed", "42", "--store", "/tmp/s.db",
                         "--screenshot", "out.png"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "LineUp");
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.storePath, "/tmp/s.db");
  EXPECT_EQ(r.options.screenshot, "out.png");
}

TEST(Options, BadInputGivesOneLineAndExitCodeTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--seed", "abc"},
      {"--scene"}, {"--scene", "--headless"}, {"extra"},
  };
  for (const auto& args : bad) {
    auto r = ParseOptions(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    EXPECT_EQ(app::Run(args), 2) << args[0];
  }
}

TEST(Options, HelpVersionAndAShortHeadlessRunSucceed) {
  EXPECT_EQ(app::Run({"--help"}), 0);
  EXPECT_EQ(app::Run({"--version"}), 0);
  EXPECT_EQ(app::Run({"--headless", "--frames", "30", "--seed", "1"}), 0);
  EXPECT_EQ(app::Run({"--headless", "--frames", "1", "--scene", "NoSuchScene"}), 2);
}

}  // namespace

#include <cstdio>
#include <filesystem>

#include "engine/render/Texture2D.h"
#include "render/GLContext.h"

namespace {

TEST(Program, ScreenshotWritesTheLastFrameAsPng) {
  {
    rendertest::GLContext probe(64, 64);
    if (!probe.available()) GTEST_SKIP() << rendertest::kNoGL;
  }
  std::string out = (std::filesystem::temp_directory_path() / "football_app_shot.png").string();
  std::remove(out.c_str());
  ASSERT_EQ(app::Run({"--screenshot", out, "--frames", "3", "--seed", "1", "--store",
                      (std::filesystem::temp_directory_path() / "football_app_shot.db").string()}),
            0);
  auto shot = eng::Texture2D::LoadPNG(out);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1280);
  EXPECT_EQ(shot->height(), 720);
  EXPECT_EQ(app::Run({"--headless", "--screenshot", out}), 2);  // needs rendering
}

}  // namespace
