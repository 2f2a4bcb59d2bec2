/*
 * Checks the command line at two levels. ParseOptions turns arguments into options or an error
 * text, and app::Run takes the same arguments in-process and returns the exit code: 0 for a
 * finished run, 2 for refused input. Output is captured where the wording matters. The last test
 * renders, so it first probes for a GL context and skips without one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedEnv.h"
#include "ScratchDir.h"
#include "app/App.h"
#include "app/Options.h"
#include "engine/core/SceneManager.h"
#include "scenes/SceneCatalog.h"

namespace {

using app::ParseOptions;

TEST(Options, GoodFlagsParse) {
  auto r = ParseOptions({"--headless", "--scene", "LineUp", "--frames", "120", "--seed", "42", "--store", "/tmp/s.db",
                         "--screenshot", "out.png", "--size", "800x600"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.scene, "LineUp");
  // frames is dereferenced like an optional, so it has to hold a value; the ASSERT above stops the
  // test first when parsing failed.
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.storePath, "/tmp/s.db");
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.width, 800);
  EXPECT_EQ(r.options.height, 600);
  EXPECT_EQ(ParseOptions({}).options.width, 1280) << "the reference screen by default";
  EXPECT_EQ(ParseOptions({}).options.height, 720);
}

TEST(Options, BadInputGivesOneLineAndExitCodeTwo) {
  // Some sizes are well formed but out of range: 8 is too narrow and 9000 too wide. The x must be
  // lower case, and a flag is no value for another flag, so "--scene --headless" is an error
  // rather than a scene of that name.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--seed", "abc"},
      {"--scene"}, {"--scene", "--headless"}, {"extra"},
      {"--size", "800"}, {"--size", "800x"}, {"--size", "x600"}, {"--size", "800x600x2"}, {"--size", "8x600"},
      {"--size", "800X600"}, {"--size", "9000x600"}, {"--size", "-800x600"},
  };
  for (const auto& args : bad) {
    auto r = ParseOptions(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    // The same arguments go through the whole program too, so a parse error has to reach the exit
    // code.
    EXPECT_EQ(app::Run(args), 2) << args[0];
  }
}

TEST(Options, PlainHeadlessRunsShareTheDefaultSeedAndTheHelpSaysWhichItIs) {
  auto plain = ParseOptions({"--headless"}).options;
  // The second argument stands for the clock. Two different values, 111 and 222, must give one
  // seed, which shows that a headless run ignores the clock.
  EXPECT_EQ(app::SeedOf(plain, 111), app::kDefaultHeadlessSeed);
  EXPECT_EQ(app::SeedOf(plain, 222), app::kDefaultHeadlessSeed);
  EXPECT_EQ(app::SeedOf(ParseOptions({"--headless", "--seed", "42"}).options, 111), 42u);
  EXPECT_EQ(app::SeedOf(ParseOptions({}).options, 111), 111u);  // a windowed run takes the clock's
  // The expected text is built from the constant, so the help fails here if it names another seed.
  EXPECT_NE(app::UsageText().find("headless default: " + std::to_string(app::kDefaultHeadlessSeed)), std::string::npos);
}

TEST(Options, HelpVersionAndAShortHeadlessRunSucceed) {
  EXPECT_EQ(app::Run({"--help"}), 0);
  EXPECT_EQ(app::Run({"--version"}), 0);
  EXPECT_EQ(app::Run({"--headless", "--frames", "30", "--seed", "1"}), 0);
}

// A wrong scene name is refused before the store is opened or any data is
// read: the save file is not created, and a data folder with nothing in it
// would otherwise have failed first (exit 1).
TEST(Options, AnUnknownSceneIsRefusedBeforeAnythingIsOpened) {
  testfiles::ScratchDir dir;
  testfiles::ScopedEnv env("FOOTBALL_DATA_DIR", dir.File("empty"));
  const std::string store = dir.File("save.db");
  testing::internal::CaptureStderr();
  const int rc = app::Run({"--store", store, "--scene", "NoSuchScene"});
  // Capturing ends before the first check, so the text can be attached to each failure below.
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 2);
  EXPECT_FALSE(std::filesystem::exists(store));
  EXPECT_NE(err.find("unknown scene 'NoSuchScene'"), std::string::npos) << err;
  EXPECT_NE(err.find("MainMenu"), std::string::npos) << "the message lists the scenes: " << err;
  EXPECT_NE(err.find("LineUp"), std::string::npos) << err;
}

TEST(Options, HelpListsTheScenes) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::Run({"--help"}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("--size WxH"), std::string::npos);
  eng::SceneManager known;
  scenes::RegisterScenes(known);
  // The names come from RegisterScenes itself, so a newly registered scene that the help leaves
  // out fails without any change to this test.
  for (const std::string& name : known.names()) EXPECT_NE(out.find(name), std::string::npos) << name << " in " << out;
}

}  // namespace

#include <cstdio>
#include <filesystem>

#include "engine/render/Texture2D.h"
#include "render/GLContext.h"

namespace {

TEST(Program, ScreenshotWritesTheLastFrameAsPng) {
  {
    // The inner block destroys the probe before app::Run needs a context of its own.
    rendertest::GLContext probe(64, 64);
    if (!probe.available()) GTEST_SKIP() << rendertest::kNoGL;
  }
  std::string out = (std::filesystem::temp_directory_path() / "football_app_shot.png").string();
  // A picture left by an earlier run would let the load below pass even if nothing was written. A
  // missing file is no error here.
  std::remove(out.c_str());
  ASSERT_EQ(app::Run({"--screenshot", out, "--frames", "3", "--seed", "1", "--store",
                      (std::filesystem::temp_directory_path() / "football_app_shot.db").string()}),
            0);
  auto shot = eng::Texture2D::LoadPNG(out);
  ASSERT_TRUE(shot);
  // No --size is given, so the picture has the default 1280x720.
  EXPECT_EQ(shot->width(), 1280);
  EXPECT_EQ(shot->height(), 720);
  EXPECT_EQ(app::Run({"--headless", "--screenshot", out}), 2);  // needs rendering
}

}  // namespace
