// `football --watch HOME:AWAY`: naming the clubs, the friendly it prepares,
// and a headless run that ends with the one line (or a bad club, exit 2).

#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/Watch.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "match/ATeam.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"

namespace {

// gtest builds a new fixture for each test, so changes one test makes to the clubs or the store
// don't reach the next. registry points into the engine's shared world and is valid only as long
// as engine lives. A failed load in SetUp keeps the test body from running.
class Clubs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(scenes::LoadGame(engine, error)) << error;
    registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  }
  // The index is not checked: it must be from 0 to 79.
  std::string ShortName(int i) { return registry->AllClub[static_cast<size_t>(i)]->GetComponent<TeamInfo>()->tenShort; }
  eng::Engine engine;
  ALLTem* registry = nullptr;
};

TEST_F(Clubs, ClubsAreNamedByShortNameInAnyCaseOrByIndex) {
  std::string lower = ShortName(12);
  // tolower is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII letters, hence the cast to unsigned char first.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  struct Case {
    std::string text;
    int home, away;
    const char* error;  // a fragment of the message; "" for none
  };
  // With 80 clubs the last index is 79, so "79" resolves and "80" is reported like an unknown
  // name. A club may meet itself, as in "3:3". "0-1" has no colon, so the message shows the
  // expected form instead of a club. The -1 values are never compared.
  const Case cases[] = {
      {"0:1", 0, 1, ""},
      {ShortName(5) + ":79", 5, 79, ""},
      {lower + ":" + ShortName(40), 12, 40, ""},
      {"3:3", 3, 3, ""},
      {"80:1", -1, -1, "no club '80'"},
      {"-1:1", -1, -1, "no club '-1'"},
      {"0:NOPE", -1, -1, "no club 'NOPE'"},
      {"0-1", -1, -1, "HOME:AWAY"},
      {":1", -1, -1, "no club ''"},
  };
  for (const Case& c : cases) {
    const app::WatchedClubs w = app::ResolveWatch(*registry, c.text);
    // An empty fragment starts with its terminating zero, so this test is false for the cases that
    // should succeed.
    if (*c.error) {
      EXPECT_NE(w.error.find(c.error), std::string::npos) << c.text << ": " << w.error;
      EXPECT_EQ(w.error.find('\n'), std::string::npos) << "one line";
    } else {
      EXPECT_EQ(w.error, "") << c.text;
      EXPECT_EQ(w.home, c.home) << c.text;
      EXPECT_EQ(w.away, c.away) << c.text;
    }
  }
}

TEST_F(Clubs, AWatchedFriendlyIsStoredAsTheFriendlyScreenLeavesIt) {
  ASSERT_TRUE(scenes::PrepareFriendly(engine.store(), *registry, 0, 1, true));
  for (const char* key : {"trophy", "isTest"}) EXPECT_EQ(engine.store().GetInt(key), 0) << key;
  for (const char* key : {"MathIsKnockOut", "MathIsFinal"}) EXPECT_EQ(engine.store().GetInt(key), 1) << key;
  EXPECT_EQ(engine.store().GetInt("select1"), 0);
  EXPECT_EQ(engine.store().GetInt("select2"), 1);
  const auto* home = registry->AllClub[0]->GetComponent<ATeam>();
  const auto* away = registry->AllClub[1]->GetComponent<ATeam>();
  // AI is false on both sides; Autom alone tells the watched user's side from the other.
  EXPECT_TRUE(!home->AI && home->Autom) << "the computer plays the user's side too";
  EXPECT_TRUE(!away->AI && !away->Autom);
  const auto* homeSquad = registry->AllClub[0]->GetComponent<TeamLineUp>();
  const auto* awaySquad = registry->AllClub[1]->GetComponent<TeamLineUp>();
  EXPECT_TRUE(homeSquad->Home);
  EXPECT_FALSE(awaySquad->Home);
  EXPECT_EQ(homeSquad->kitt, 0);
  EXPECT_FALSE(scenes::PrepareFriendly(engine.store(), *registry, 0, 80, true)) << "no club 80";
}

TEST(WatchRun, HeadlessEndsWithTheLineAndABadClubExitsTwo) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::Run({"--headless", "--watch", "0:1", "--frames", "300", "--seed", "1"}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // The text is dropped, but the capture has to end: gtest allows one stderr capture at a time,
  // and another starts below.
  testing::internal::GetCapturedStderr();
  // A second engine loads the clubs only to read their full names, so the expected line follows
  // the data. It uses ten, not the tenShort by which clubs can be picked.
  eng::Engine engine;
  std::string error;
  ASSERT_TRUE(scenes::LoadGame(engine, error));
  const auto* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  const std::string expected = registry->AllClub[0]->GetComponent<TeamInfo>()->ten + " 0 - 0 " +
                               registry->AllClub[1]->GetComponent<TeamInfo>()->ten + "\n";
  EXPECT_EQ(out, expected);

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::Run({"--headless", "--watch", "0:Nowhere", "--frames", "3"}), 2);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // Standard output carries only the result line, so a refused run leaves it empty and reports on
  // stderr.
  EXPECT_EQ(printed, "");
  EXPECT_NE(err.find("no club 'Nowhere'"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
