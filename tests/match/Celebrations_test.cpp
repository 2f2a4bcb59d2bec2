// Celebrations on real bodies with the shipped controllers: a goal's runs
// and closing states, the scorer's run and the camera on him, an own goal,
// a player in the air, the losers' sad states and the winners' end-of-match
// and ceremony celebrations.
//
// Every draw is scripted with one value v, repeated: a float draw clamps v
// into its range and an int draw takes it (clamped), so v = 0 and v = 9 put
// every stop radius and variant at the two ends of its range and v = 2 in
// between. The ball is dead throughout, so nothing else draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "FoulFixture.h"
#include "match/AnimNames.h"
#include "match/GKA.h"
#include "matchflow/CameraMove.h"

namespace {

class Celebration : public matchtest::FoulPitch {
 protected:
  void SetUp() override {
    FoulPitch::SetUp();
    match->isPlay = false;
    // Side A attacks +x; its celebration point lies in front of that goal.
    celeb = scene.CreateGameObject("Celeb", side[0]->gameObject());
    celeb->transform()->SetPosition({12, 0, 0});
    side[0]->Celeb = celeb;
    eng::GameObject* camera = scene.CreateGameObject("Camera");
    cam = camera->AddComponent<CameraMove>();
    cam->SetEnabled(false);  // only its target is read
    side[0]->CameraM = camera;
    for (int i = 0; i < 10; ++i)
      Named(0, {3.0f + 0.8f * static_cast<float>(i), 0, -3.0f}, "P" + std::to_string(i), i);
    Step();
  }

  PlaA* P(int i) { return side[0]->CauThu[static_cast<size_t>(i)]->GetComponent<PlaA>(); }
  float ToCeleb(int i) { return Ground(At(P(i)), celeb->transform()->position()); }
  // Enough of v for every draw of `seconds` of celebrating.
  void ScriptAll(double v, float seconds) {
    const int draws = static_cast<int>(seconds / eng::Time::kFixedDeltaTime + 1) * 12;
    for (int k = 0; k < draws; ++k) engine.random().Script({v});
  }
  GKA* AddKeeper() {
    eng::GameObject* root = scene.CreateGameObject("gKeeper");
    root->SetActive(false);
    auto* record = root->AddComponent<ChiSo>();
    record->stats = 80;
    record->height = 80;
    record->weight = 80;
    record->vitri = "GK";
    scenes::DressKeeper(scene, *root, *kit, {});
    GKA* k = root->GetComponent<GKA>();
    eng::GameObject* spot = scene.CreateGameObject("KeeperSpot");
    spot->transform()->SetPosition({-15.9f, 0, 0});
    k->spot = spot;
    k->team1 = side[0];
    k->BenT = true;
    root->transform()->SetPosition({-15.9f, 0, 0});
    side[0]->CauThu[10] = root;
    root->SetActive(true);
    return k;
  }
  static std::string KeeperState(GKA* k) {
    return k->PlaCon->GetComponent<eng::Animator>()->currentStateName();
  }

  eng::GameObject* celeb = nullptr;
  CameraMove* cam = nullptr;
};

std::string Win(int digit) { return "win" + std::to_string(std::clamp(digit, 1, 3)); }

TEST_F(Celebration, AGoalByNumberSevenSendsTheFirstSixToThePointAndTheScorerAfterHalfASecond) {
  for (const double v : {0.0, 2.0, 9.0}) {
    SCOPED_TRACE("every draw " + std::to_string(v));
    const float othersStop = std::clamp(static_cast<float>(v), 1.5f, 2.5f);
    const float scorerStop = std::clamp(static_cast<float>(v), 0.3f, 0.5f);
    const int digit = static_cast<int>(v);
    for (int i = 0; i < 10; ++i) P(i)->transform()->SetPosition({3.0f + 0.8f * static_cast<float>(i), 0, -3.0f});
    cam->Player = nullptr;
    Step();
    ScriptAll(v, 8);
    side[0]->Vui(std::string("P7"));

    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(P(i)->gameObject()->tag, "TeamB") << "the scorers' side wears the other identity";
      EXPECT_EQ(P(i)->gameObject()->layer, 9);
      EXPECT_EQ(P(i)->chayAM, i != 7);
      EXPECT_EQ(P(i)->celeb, i != 7);
      if (i != 7) EXPECT_EQ(P(i)->pointCele.get(), i <= 5 ? celeb : P(i)->gameObject());
      EXPECT_FALSE(P(i)->ghiB);
    }
    Step();
    for (int i : {6, 8, 9}) EXPECT_EQ(State(P(i)), Win(digit)) << i << " celebrates where he stands";
    for (int i : {6, 8, 9}) EXPECT_FALSE(P(i)->celeb) << i;

    // Team-mates run at a quarter of their speed.
    const eng::Vector3 v0 = P(0)->mybody->velocity();
    EXPECT_NEAR(std::hypot(v0.x, v0.z), P(0)->speed * 0.25f, 0.02f);

    Run(0.46f);
    EXPECT_FALSE(P(7)->ghiB);
    EXPECT_FALSE(P(7)->celeb);
    Run(0.06f);
    EXPECT_TRUE(P(7)->ghiB && P(7)->celeb && P(7)->chayAM);
    EXPECT_EQ(P(7)->pointCele.get(), celeb);
    Step();
    const eng::Vector3 v7 = P(7)->mybody->velocity();
    EXPECT_NEAR(std::hypot(v7.x, v7.z), P(7)->speed * 0.3f, 0.02f) << "the scorer runs at 0.3 of his speed";
    Run(0.1f);
    EXPECT_EQ(State(P(7)), std::string(AnimNames::kCeleRun)) << "the scorer's run";
    Run(0.28f);
    EXPECT_EQ(cam->Player.get(), nullptr) << "the camera still on the ball";
    Run(0.06f);
    EXPECT_EQ(cam->Player.get(), P(7)->transform()) << "on the scorer a second after the goal";
    EXPECT_TRUE(cam->ghiB);

    // Each stops on his first frame within his radius and plays his state
    // (later the crowd at the point may jostle him).
    struct Stop {
      std::string state;
      float distance = -1, speed = -1;
    } stops[10];
    const bool allStopped = RunUntil(8.0f, [&] {
      bool any = false;
      for (int i = 0; i < 10; ++i) {
        if (stops[i].state.empty() && !P(i)->celeb)
          stops[i] = {State(P(i)), ToCeleb(i), P(i)->mybody->velocity().magnitude()};
        any = any || P(i)->celeb;
      }
      return !any;
    });
    ASSERT_TRUE(allStopped);
    for (int i = 0; i <= 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_LE(stops[i].distance, othersStop);
      EXPECT_GT(stops[i].distance, othersStop - 0.06f);
      EXPECT_EQ(stops[i].state, Win(digit));
      EXPECT_LT(stops[i].speed, 1e-3f);
      EXPECT_TRUE(P(i)->chayAM) << "the closing state lasts until the next set-up";
    }
    EXPECT_LE(stops[7].distance, scorerStop);
    EXPECT_GT(stops[7].distance, scorerStop - 0.07f);
    EXPECT_EQ(stops[7].state, std::string(AnimNames::kCele));
    EXPECT_EQ(P(7)->myanim->GetFloat(AnimNames::kCe), static_cast<float>(std::clamp(digit, 0, 6)));
    EXPECT_FALSE(P(7)->ghiB);
    EXPECT_TRUE(P(7)->chayAM);

    // What the next set-up does to end it.
    engine.random().ClearScript();
    for (int i = 0; i < 10; ++i) {
      P(i)->chayAM = false;
      P(i)->TagLayer();
      P(i)->myanim->Play(AnimNames::kIdle);
    }
  }
}

TEST_F(Celebration, AnOwnGoalHasNoScorerAndAHurtPlayerTakesNoPart) {
  ScriptAll(2, 3);
  P(2)->hurt = true;
  // A player who happens to bear the own-goal marker's old name is no scorer.
  P(4)->GetComponent<ChiSo>()->ten = "13";
  side[0]->Vui(std::nullopt);
  EXPECT_FALSE(P(2)->celeb || P(2)->chayAM);
  EXPECT_EQ(P(2)->gameObject()->tag, "TeamA");
  for (int i : {0, 1, 3, 4, 5}) EXPECT_EQ(P(i)->pointCele.get(), celeb) << i;
  Run(1.2f);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(P(i)->ghiB) << i;
  EXPECT_EQ(cam->Player.get(), nullptr) << "the camera stays";
  EXPECT_LT(ToCeleb(0), Ground(eng::Vector3{3, 0, -3}, celeb->transform()->position()) - 1.0f) << "running to the point";
}

TEST_F(Celebration, APlayerOffTheGroundStopsAtOnce) {
  ScriptAll(3, 1);
  side[0]->Vui(std::string("nobody here"));
  P(0)->transform()->SetPosition({3, 0.2f, -3});
  Step();
  EXPECT_FALSE(P(0)->celeb) << "off the ground: his closing state at once";
  EXPECT_EQ(State(P(0)), Win(3));
  EXPECT_TRUE(P(1)->celeb) << "on the ground: still running";
}

TEST_F(Celebration, TheLosersDropTheirHeadsASecondLaterExceptThoseInTheAir) {
  ScriptAll(1, 2);
  P(3)->hurt = true;
  side[0]->Buon();
  Run(0.96f);
  for (int i = 0; i < 10; ++i) EXPECT_NE(State(P(i)), "sad1") << i;
  P(5)->transform()->SetPosition({7, 0.2f, -3});
  Run(0.06f);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(State(P(i)) == "sad1", i != 3 && i != 5) << i << (i == 3 ? " hurt" : i == 5 ? " in the air" : "");
}

TEST_F(Celebration, TheCeremonyLeavesTheActingCaptainOutAndTheKeeperJoinsIn) {
  GKA* keeper = AddKeeper();
  Step();
  const struct {
    const char* what;
    int cupK;
    int captainSlot;
    bool captainOff;
    int leftOut;  // -1: nobody
    bool keeperCelebrates;
  } cases[] = {
      {"the trophy ceremony", 1, 4, false, 4, true},
      {"the ceremony, the captain sent off: the first on the pitch lifts it", 1, 4, true, 0, true},
      {"a plain win: everyone but the keeper", 0, 4, false, -1, false},
      {"nobody at all", -1, 4, false, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lineup[0]->rolee[0] = c.captainSlot;
    P(c.captainSlot)->gameObject()->SetActive(!c.captainOff);
    const int lifter = side[0]->CheckCauthu(c.captainSlot);
    if (c.cupK > 0) P(lifter)->myanim->Play(AnimNames::kLiftCup);
    keeper->PlaCon->GetComponent<eng::Animator>()->Play(AnimNames::kIdle);
    ScriptAll(2, 2);
    side[0]->VuiThang(c.cupK);
    Run(0.96f);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(P(i)->celeb) << i << ": a second passes first";
    Run(0.06f);
    for (int i = 0; i < 10; ++i) {
      if (!P(i)->gameObject()->activeSelf()) continue;
      const bool included = c.cupK >= 0 && i != c.leftOut;
      EXPECT_EQ(P(i)->chayAM, included) << i;
      if (included) EXPECT_EQ(State(P(i)), Win(2)) << i << " where he stands";
    }
    if (c.leftOut >= 0) EXPECT_EQ(State(P(c.leftOut)), std::string(AnimNames::kLiftCup)) << "still lifting the cup";
    EXPECT_EQ(KeeperState(keeper) == Win(2), c.keeperCelebrates);

    engine.random().ClearScript();
    P(c.captainSlot)->gameObject()->SetActive(true);
    for (int i = 0; i < 10; ++i) P(i)->chayAM = P(i)->celeb = false;
  }
}

}  // namespace
