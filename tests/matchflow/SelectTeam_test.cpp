// The match set-up: which registry list the two sides come from, the mode
// flags written on the match, the label, the lineup panel's side 2 s later,
// and a stored position outside its list.

#include <gtest/gtest.h>

#include <string>

#include "clubs/ALLTem.h"
#include "clubs/LineUpInGame.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "match/MatchMa.h"
#include "matchflow/SelectTeam.h"
#include "scenes/SceneCatalog.h"

namespace {

// Each test gets a fresh engine with the full game loaded, then writes the match keys to the
// store, calls Open() and reads what the set-up left on MatchMa. Open() comes last because the
// keys are read while the scene starts.
class SetUpScene : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failed load is fatal here, so gtest skips the test body and the registry pointer is not
    // used while null.
    ASSERT_TRUE(scenes::LoadGame(engine, error)) << error;
    registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
    registry->ChonTeamChoLeague(2);  // the competition: clubs 40 to 59
    // The manager object alone: the set-up, the match it enables, the panel.
    engine.scenes().Register("SetUpOnly", [this](eng::Scene& s) {
      eng::GameObject* manager = s.CreateGameObject("Manager");
      manager->AddComponent<SelectTeam>()->AllT = registry->gameObject();
      // Added disabled, so finding it enabled after Open() shows that the set-up switched it on.
      manager->AddComponent<MatchMa>()->SetEnabled(false);
      auto* panel = manager->AddComponent<LineUpInGame>();
      panel->SetEnabled(false);
      panel->buttonExtra = s.CreateGameObject("Extra");
    });
  }
  // Loading builds new objects from the registered scene, and the one frame lets the set-up run.
  // Pointers from an earlier Open() must not be kept, which is why match() and select() search the
  // active scene at every call.
  void Open() {
    engine.LoadSceneNow("SetUpOnly");
    engine.RunFrames(1);
  }
  // Clubs are compared by save name, since the match holds a copy and not the registry's own
  // object.
  std::string SaveNameOf(const eng::Ref<eng::GameObject>& club) {
    return club ? club->GetComponent<TeamInfo>()->tenSave : "(none)";
  }
  std::string RegistryName(int i) { return registry->AllClub[static_cast<size_t>(i)]->GetComponent<TeamInfo>()->tenSave; }
  MatchMa& match() { return *engine.activeScene().FindObjectOfType<MatchMa>(); }
  SelectTeam& select() { return *engine.activeScene().FindObjectOfType<SelectTeam>(); }

  eng::Engine engine;
  ALLTem* registry = nullptr;
};

TEST_F(SetUpScene, TheSidesComeFromTheListTheMatchKindNames) {
  struct Case {
    const char* what;
    int trophy, isTest, select1, select2, knockOut, final;
    int clubA, clubB;  // registry positions; -1: no side B
    const char* label;
  };
  const Case cases[] = {
      {"a friendly", 0, 0, 3, 44, 1, 1, 3, 44, "Friendly"},
      {"a league match", 1, 0, 3, 7, 0, 0, 43, 47, "League"},
      {"a cup match", 2, 0, 3, 7, 5, 0, 43, 47, "Cup"},
      {"training after a league week", 1, 1, 44, 7, 0, 0, 44, -1, "League"},
      {"an empty store", 0, 0, 0, 0, 0, 0, 0, 0, "Friendly"},
  };
  for (const Case& c : cases) {
    // The engine is shared by all the cases, so a key left by the previous one would leak into the
    // next.
    engine.store().DeleteAll();
    // The last case has zero in all three fields, so no key is written and the set-up runs on
    // absent keys instead of stored zeros.
    if (c.trophy || c.select1 || c.select2) {
      engine.store().SetInt("trophy", c.trophy);
      engine.store().SetInt("isTest", c.isTest);
      engine.store().SetInt("select1", c.select1);
      engine.store().SetInt("select2", c.select2);
      engine.store().SetInt("MathIsKnockOut", c.knockOut);
      engine.store().SetInt("MathIsFinal", c.final);
    }
    eng::Log::Capture log;
    Open();
    MatchMa& m = match();
    EXPECT_TRUE(m.enabled()) << c.what;
    EXPECT_EQ(SaveNameOf(m.team1), RegistryName(c.clubA)) << c.what;
    EXPECT_EQ(m.callB, c.clubB >= 0) << c.what;
    EXPECT_EQ(m.isTest, c.isTest != 0) << c.what;
    if (c.clubB >= 0) {
      EXPECT_EQ(SaveNameOf(m.team2), RegistryName(c.clubB)) << c.what;
    } else {
      EXPECT_FALSE(m.team2) << c.what << ": side B left unset";
    }
    // The knock-out key is a flag of 0 or 1; a damaged 5 reads as absent.
    EXPECT_EQ(m.isKnockOUT, c.knockOut == 1) << c.what;
    EXPECT_EQ(m.isFinal, c.final != 0) << c.what;
    EXPECT_EQ(select().gd, c.label) << c.what;
    EXPECT_EQ(m.team1->scene().name(), "SetUpOnly") << c.what << ": the match plays its own copy";

    auto* panel = engine.activeScene().FindObjectOfType<LineUpInGame>();
    engine.RunFrames(100);
    EXPECT_FALSE(panel->enabled()) << c.what << ": not before 2 s";
    engine.RunFrames(30);
    EXPECT_TRUE(panel->enabled()) << c.what;
    EXPECT_EQ(panel->Team.get(), m.team1.get()) << c.what;
    EXPECT_EQ(panel->buttonExtra->activeSelf(), c.trophy != 0) << c.what;
  }
}

TEST_F(SetUpScene, APositionOutsideItsListPlaysAFriendlyBetweenValidClubs) {
  struct Case {
    int select1, select2;
    // Once one position is invalid, both are read as places in the full registry: with 25 and 7
    // side B is club 7, not the league's 47. Two equal positions would pit a club against itself,
    // so 25 and 25 give 25 against 26.
    int clubA, clubB;
  };
  // A league's list holds 20 places: 25 lies outside it, though it names a club.
  for (const Case c : {Case{25, 7, 25, 7}, Case{3, 30, 3, 30}, Case{25, 25, 25, 26}}) {
    engine.store().SetInt("trophy", 1);
    engine.store().SetInt("isTest", 0);
    engine.store().SetInt("select1", c.select1);
    engine.store().SetInt("select2", c.select2);
    eng::Log::Capture log;
    Open();
    // One line per set-up, even when both positions are outside the list.
    EXPECT_EQ(log.Count("lie outside"), 1) << c.select1 << ":" << c.select2;
    EXPECT_EQ(SaveNameOf(match().team1), RegistryName(c.clubA));
    EXPECT_EQ(SaveNameOf(match().team2), RegistryName(c.clubB));
    EXPECT_EQ(select().gd, "Friendly");
    EXPECT_EQ(select().cup, 0) << "nothing of the league is simulated or saved";
  }
}

}  // namespace
