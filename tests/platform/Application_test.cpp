// Application services: URL opening, screen settings, frame rate, quit.

#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/render/NullRenderer.h"

using namespace eng;

namespace {

// Checks which addresses count as openable, how one is handed to an outside opener program, how
// screen and frame-rate settings travel from Application to the renderer, and how ads and quitting
// behave without a display. The opener tests share a fixture that writes a small shell script into
// a fresh temporary folder. Application starts that script, the script records its arguments in a
// file, and the test polls for the file, because the script runs on its own time.
TEST(ApplicationUrlTest, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
  const std::pair<const char*, bool> cases[] = {
      {"https://store.example.org/app?id=org.example.football", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"-https://example.org", false},
      {"", false},
      {"example.org", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(Application::IsOpenableUrl(url), ok) << url;
  // 20 characters of valid address plus 3000 make 3020, so length alone causes this refusal.
  EXPECT_FALSE(Application::IsOpenableUrl("https://example.org/" + std::string(3000, 'a'))) << "overlong";
}

class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/opener_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
    script = folder + "/opener.sh";
    // The list goes to a .tmp file that is then renamed. WaitForOutput takes the file's existence
    // as the sign that it is complete, so writing it directly could yield half a list.
    out = folder + "/argv.txt";
    // Writes each argument on its own line, so the test sees how many came.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out << ".tmp\nmv "
                          << out << ".tmp " << out << "\n";
    // The temporary stream above closes at the end of its statement, so the script is whole before
    // it is made executable.
    chmod(script.c_str(), 0755);
  }
  // rmdir removes just an empty folder, so the files go first. Removing one that was not created
  // fails harmlessly.
  void TearDown() override {
    std::remove(out.c_str());
    std::remove(script.c_str());
    std::remove((folder + "/pwned").c_str());
    rmdir(folder.c_str());
  }
  // Polls up to 200 times, 10 ms apart, so it gives up after about two seconds. The empty result
  // then fails the caller's comparison.
  std::string WaitForOutput() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(out);
      if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
  Engine engine;
  std::string folder, script, out;
};

TEST_F(OpenerTest, UrlReachesTheOpenerAsOneArgumentWithNoShell) {
  Application app(engine, nullptr, script);
  // Substitutions, a semicolon, an ampersand and both kinds of quotes would be changed or split by
  // a shell. Getting the same text back on a single line shows it arrived as one argument.
  const std::string url = "https://example.org/?q=$(touch%20" + folder + "/pwned);x=`id`&y='a'\"b\"";
  ASSERT_TRUE(app.OpenURL(url));
  EXPECT_EQ(WaitForOutput(), url + "\n");
  EXPECT_NE(access((folder + "/pwned").c_str(), F_OK), 0) << "nothing in the URL ran";
  app.Shutdown();
}

TEST_F(OpenerTest, RefusedUrlsStartNothingAndSayWhy) {
  Log::Capture log;
  Application app(engine, nullptr, script);
  EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(app.OpenURL("https://example.org/\x1b[31mred"));
  EXPECT_EQ(log.Count("refused"), 2);
  EXPECT_FALSE(log.Contains("\x1b")) << "control characters never reach the log";
  // A script started by mistake would write its file a little later, so the absence check waits
  // first.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(access(out.c_str(), F_OK), 0);
}

TEST_F(OpenerTest, MissingOpenerFailsWithALogLineAndNoOpenerOnlyLogs) {
  Log::Capture log;
  Application missing(engine, nullptr, folder + "/no-such-opener");
  EXPECT_FALSE(missing.OpenURL("https://example.org"));
  EXPECT_TRUE(log.Contains("cannot start"));
  Application headless(engine, nullptr, "");
  // True here comes with just a log line, so the result alone does not prove that a program was
  // started.
  EXPECT_TRUE(headless.OpenURL("https://example.org"));
  EXPECT_TRUE(log.Contains("would open"));
}

TEST(ApplicationHeadlessTest, SettingsReachTheRendererAndReadBack) {
  Engine engine;
  Renderer& r = engine.AddService<Renderer>(std::make_unique<NullRenderer>());
  Application app(engine);
  EXPECT_STREQ(app.identifier(), Application::kIdentifier);
  EXPECT_EQ(app.nativeHeight(), Renderer::kDefaultHeight);
  EXPECT_EQ(app.refreshRate(), 60);
  EXPECT_EQ(app.targetFrameRate(), 60) << "follows the display by default";
  app.SetTargetFrameRate(30);
  EXPECT_EQ(app.targetFrameRate(), 30);
  // A negative rate drops the 30 set above and returns to the display's 60.
  app.SetTargetFrameRate(-1);
  EXPECT_EQ(app.targetFrameRate(), 60);

  // The graphics setting's own example: 8 tenths of 2340 × 1080.
  app.SetResolution(2340 * 8 / 10, 1080 * 8 / 10, true);
  // The multiplication comes first: 2340 × 8 / 10 is 1872, while 8 / 10 on its own would be 0 in
  // whole numbers.
  EXPECT_EQ(r.screenWidth(), 1872);
  EXPECT_EQ(app.screenHeight(), 864);
  EXPECT_TRUE(app.fullScreen());
  EXPECT_EQ(app.nativeHeight(), Renderer::kDefaultHeight) << "the display does not follow the screen";
  EXPECT_EQ(app.nativeWidth(), Renderer::kDefaultWidth);
  app.SetResolution(0, 100000, false);
  // Each side is clamped separately: 0 rises to 16 and 100000 falls to 8192.
  EXPECT_EQ(app.screenWidth(), 16);
  EXPECT_EQ(app.screenHeight(), 8192);
  // A run that keeps its window's size (a screenshot) ignores resolutions.
  app.FixScreenSize();
  // Both values lie within the limits, so the unchanged size comes from the fixing and not from
  // clamping.
  app.SetResolution(640, 480, false);
  EXPECT_EQ(app.screenWidth(), 16);
  EXPECT_EQ(app.screenHeight(), 8192);

  app.SetTextureQualityLimit(1);
  EXPECT_EQ(r.textureQualityLimit(), 1);
  app.SetTextureQualityLimit(9);
  EXPECT_EQ(app.textureQualityLimit(), Renderer::kMaxTextureQualityLimit);

  EXPECT_FALSE(engine.quitRequested());
  app.Quit();
  EXPECT_TRUE(engine.quitRequested());
}

TEST(AdsTest, InterstitialsNeverLoadAndCloseAtOnce) {
  Log::Capture log;
  Ads ads;
  ads.Initialize("app-id");
  ads.RequestInterstitial("unit-1");
  EXPECT_FALSE(ads.IsInterstitialLoaded());
  bool closed = false;
  // The callback sets a local by reference and is checked on the next line, so it has to run
  // before ShowInterstitial returns.
  ads.ShowInterstitial([&] { closed = true; });
  EXPECT_TRUE(closed);
  EXPECT_GE(log.lines().size(), 3u);
}

}  // namespace
