// Rendering without pacing (screenshots, tests) must not grow without bound:
// nothing waits for a display there, and the driver once queued every frame,
// 1.4 GB after 2,400 frames of the main menu.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "app/App.h"
#include "render/GLContext.h"

namespace {

// The process's peak resident size so far, in MB (Linux).
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

TEST(Memory, TwoThousandFourHundredUnpacedMenuFramesStayFlat) {
  {
    rendertest::GLContext probe(64, 64);
    if (!probe.available()) GTEST_SKIP() << rendertest::kNoGL;
  }
  testfiles::ScratchDir dir;
  auto run = [&](const char* frames) {
    return app::Run({"--screenshot", dir.File("menu.png"), "--frames", frames, "--size", "800x600", "--seed", "1",
                     "--store", dir.File("save.db")});
  };
  // The first run pays for the driver's start (shader compiles and all).
  ASSERT_EQ(run("100"), 0);
  const double warm = PeakResidentMb();
  ASSERT_GT(warm, 0) << "no /proc/self/status";
  ASSERT_EQ(run("2400"), 0);
  const double after = PeakResidentMb();
  // A frame's queue was about half a megabyte: 2,300 more frames would add a
  // gigabyte. Flat means a few megabytes of allocator noise.
  EXPECT_LT(after - warm, 64.0) << "peak " << warm << " MB after 100 frames, " << after << " MB after 2,400";
}

}  // namespace
