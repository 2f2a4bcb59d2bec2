// `football --headless --watch ... --check --events FILE`: one seed run twice
// writes the same events, frame for frame; a few seeded matches between
// other clubs hold every invariant; the two options' misuse is refused
// before anything runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "app/App.h"

namespace {

int RunQuietly(const std::vector<std::string>& args, std::string* err = nullptr) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int rc = app::Run(args);
  testing::internal::GetCapturedStdout();
  const std::string e = testing::internal::GetCapturedStderr();
  if (err) *err = e;
  return rc;
}

TEST(SeededMatch, OneSeedTwiceWritesTheSameEventsWithTheChecksOn) {
  testfiles::ScratchDir dir;
  std::string texts[2];
  for (int run = 0; run < 2; ++run) {
    const std::string file = dir.File("events" + std::to_string(run) + ".txt");
    std::string err;
    ASSERT_EQ(RunQuietly({"--headless", "--watch", "12:45", "--frames", "6000", "--seed", "7", "--check", "--events",
                          file},
                         &err),
              0)
        << err;
    texts[run] = testfiles::ScratchDir::Read(file);
  }
  EXPECT_EQ(texts[0], texts[1]);
  const std::string& t = texts[0];
  const size_t hash = t.rfind("hash ");
  ASSERT_NE(hash, std::string::npos);
  EXPECT_EQ(t.find('\n', hash), t.size() - 1) << "the hash is the last line";
  EXPECT_NE(t.find("\tkick-off\t"), std::string::npos) << t;
  EXPECT_GE(std::count(t.begin(), t.end(), '\n'), 3) << "100 s of play bring more than the kick-off: " << t;
}

TEST(SeededMatch, SeededMatchesBetweenOtherClubsHoldEveryInvariant) {
  // Clubs and seeds as the soak draws them; short, for the suite's time.
  const std::vector<std::vector<std::string>> runs = {
      {"--headless", "--watch", "61:4", "--frames", "4000", "--seed", "1001", "--check"},
      {"--headless", "--watch", "33:79", "--frames", "4000", "--seed", "2024", "--check"},
      // A whole match, to its end: with this seed the ball once came to rest on
      // two chasers' heads and the match never ended.
      {"--headless", "--watch", "71:73", "--seed", "896", "--check"},
  };
  for (const auto& args : runs) {
    std::string err;
    EXPECT_EQ(RunQuietly(args, &err), 0) << args[2] << ": " << err;
    EXPECT_EQ(err.find("check failed"), std::string::npos) << err;
  }
}

TEST(SeededMatch, ChecksWithAWindowAndAnEventLogThatCannotBeWrittenAreRefusedAtOnce) {
  testfiles::ScratchDir dir;
  std::string err;
  EXPECT_EQ(RunQuietly({"--watch", "0:1", "--check", "--frames", "3"}, &err), 2);
  EXPECT_NE(err.find("--check"), std::string::npos) << err;
  EXPECT_EQ(RunQuietly({"--headless", "--watch", "0:1", "--frames", "3", "--events", dir.File("no/such/dir/e.txt")},
                       &err),
            2);
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(RunQuietly({"--headless", "--events"}, &err), 2) << "the file is wanted";
}

}  // namespace
