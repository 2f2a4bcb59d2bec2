// `football --headless --watch`: a whole watched friendly, seeded and
// headless, in the game's own match scene, that goes through extra time and
// a shoot-out to its ceremony, with the watching user's presses made on the
// screen's own buttons by the same watcher the program uses, and the one
// line it prints.
//
// Until the players and the restarts play the ball themselves, a stand-in
// does what they will: it kicks off once a period has started (as the
// kicker touching the ball), takes each shoot-out kick when one is up,
// opens the replay offer after each goal the test scores and, once a period
// may end, knocks the ball loose from the player who has it and, when play
// stays out of the middle band, sends it there.
// It acts only where nothing else has within a moment, so real play takes
// over as it arrives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/Watch.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "common/PitchFrame.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "match/Bongg.h"
#include "match/MatchFixture.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"

namespace {

// The players' part of the flow, for as long as they do not play it.
class StandIn {
 public:
  explicit StandIn(matchtest::Match& m) : m_(m) {
    foot_ = m.scene().CreateGameObject("StandInFoot");
    foot_->tag = std::string(MatchTags::kKick);
    foot_->transform()->SetPosition({0, -50, 0});  // far from everything: it touches the ball only when told
    foot_->AddComponent<eng::SphereCollider>()->isTrigger = true;
    leg_ = m.scene().CreateGameObject("StandInLeg");
    leg_->tag = std::string(MatchTags::kTackle);
    leg_->transform()->SetPosition({0, -50, 0});
    leg_->AddComponent<eng::SphereCollider>()->isTrigger = true;
  }

  // One frame's worth: kick when the ball has waited for a kick long enough;
  // once the period may end, knock it loose from whoever holds it.
  void Step() {
    MatchMa& match = m_.match();
    PausM& flow = *m_.scene().FindObjectOfType<PausM>();
    Bongg* ball = match.bong->GetComponent<Bongg>();
    const float now = m_.engine.time().frameTime();
    if (offerAt_ >= 0 && now >= offerAt_) {
      offerAt_ = -1;
      flow.buttonPau->SetActive(false);
      flow.xemGoal->SetActive(true);
      flow.GhiBan = true;
    }
    const bool mayEnd = match.isPlay && !match.SutLuanLuu && flow.timer >= flow.timeOver;
    if (mayEnd && ball->parentt) ball->OnTriggerEnter(*leg_->GetComponent<eng::SphereCollider>());
    // Play that stays out of the middle band: a long ball into it.
    if (!mayEnd || std::fabs(match.bong->transform()->position().x) < 8) {
      outside_ = now;
    } else if (now - outside_ >= kPatience) {
      outside_ = now;
      match.bong->transform()->SetPosition({0, 0.1f, 9});
    }
    // A shoot-out kick waits for its set-up to put the ball on the spot (held
    // there, kinematic): before that the last kick's ball may still be rolling.
    const bool onTheSpot = match.bong->GetComponent<eng::Rigidbody>()->isKinematic();
    const bool waiting = match.isStart && !match.isPlay && !match.isEnd && !flow.GhiBan &&
                         !flow.xemGoal->activeSelf() && offerAt_ < 0 &&
                         (!match.SutLuanLuu || (match.PenK && onTheSpot));
    if (!waiting) {
      since_ = now;
      return;
    }
    if (now - since_ < kPatience) return;
    since_ = now;
    ball->KoKick = false;  // the restart's set-up would have cleared it
    const bool kickerA = !match.SutLuanLuu || match.team1->GetComponent<ATeam>()->GetFoul;
    ball->OnTriggerEnter(*foot_->GetComponent<eng::SphereCollider>());
    if (match.SutLuanLuu) {
      // Side A scores every kick, side B misses its third: decided after B's third.
      const int kick = static_cast<int>((kickerA ? flow.pen1 : flow.pen2).size());
      if (kickerA || kick != 2) flow.ShowTisoPen(kickerA ? match.team1.get() : match.team2.get(), 1);
      ++kicks_;
    }
  }
  int shootOutKicks() const { return kicks_; }

  // A goal as the goal volume reports it: the ball goes out of play, and
  // 4 s later the replay offer opens (the pause button hidden meanwhile).
  void Goal(eng::GameObject* side, const std::string& scorer) {
    PausM& flow = *m_.scene().FindObjectOfType<PausM>();
    flow.ShowTiso(side, scorer, "");
    m_.match().isPlay = false;
    offerAt_ = m_.engine.time().frameTime() + 4.0f;
  }

  static constexpr float kPatience = 1.5f;  // scaled seconds a waiting ball waits for real play

 private:
  matchtest::Match& m_;
  eng::GameObject* foot_ = nullptr;
  eng::GameObject* leg_ = nullptr;
  float since_ = 0;
  float outside_ = 0;
  float offerAt_ = -1;
  int kicks_ = 0;
};

PausM& Flow(matchtest::Match& m) { return *m.scene().FindObjectOfType<PausM>(); }

// Past the intro (the camera's end of it starts the match).
void StartMatch(matchtest::Match& m) {
  m.RunSeconds(3.1f);
  m.scene().FindObjectOfType<CameraMove>()->DungLai();
}

// A seeded friendly watched to its end: level at full time, both periods of
// extra time, a shoot-out, the winner's ceremony, and the user leaves.
TEST(WatchedFriendly, LevelAtFullTimeItGoesThroughExtraTimeAndAShootOutToTheCeremony) {
  matchtest::Match m(7);
  m.Friendly(0, 1, true);
  PausM& flow = Flow(m);
  flow.RealTime = 0.5f;  // a short match: 90 minutes in half a minute of running clock
  app::WatchedMatch watcher(*m.registry, 0, 1);
  StandIn standIn(m);
  StartMatch(m);
  MatchMa& match = m.match();
  const std::string clubA = match.team1->GetComponent<TeamInfo>()->tenShort;
  auto player = [&](int side, int i) {
    return m.side(side)->CauThu[static_cast<size_t>(i)]->GetComponent<ChiSo>()->ten;
  };
  const std::string scorerA = player(0, 9), scorerB = player(1, 8);

  bool scored = false, leveledFullTime = false, leveledExtraTime = false, sawExtraTime = false;
  bool sawCeremony = false, offerOpen = false;
  int offersSkipped = 0;
  for (int frame = 0; frame < 60 * 600 && !watcher.left(); ++frame) {
    m.RunFrames(1);
    watcher.Observe(m.engine);
    if (watcher.left()) break;  // the match scene, and everything in it, is gone
    if (offerOpen && !flow.xemGoal->activeSelf()) ++offersSkipped;
    if (match.isStart && match.isPlay && !match.SutLuanLuu) {
      // One goal for side A in the first half; level (whatever real play
      // scored) just before the end of the second half and of extra time.
      if (!scored && flow.timer >= 20 && flow.timer < 45) {
        standIn.Goal(match.team1.get(), scorerA);
        scored = true;
      }
      const bool late = (flow.timer >= 88 && flow.timer < 90 && !leveledFullTime) ||
                        (flow.timer >= 119 && flow.timer < 120 && !leveledExtraTime);
      if (late) {
        (flow.timer < 90 ? leveledFullTime : leveledExtraTime) = true;
        while (match.goal1 != match.goal2) {
          const bool a = match.goal1 < match.goal2;
          standIn.Goal(a ? match.team1.get() : match.team2.get(), a ? scorerA : scorerB);
        }
      }
      sawExtraTime = sawExtraTime || flow.timer >= 91;
    }
    if (match.isEnd && !sawCeremony && m.engine.time().timeScale() == 1 && !flow.xemQC->activeSelf() &&
        !flow.GocPP->activeSelf()) {
      sawCeremony = true;
      // The winner's players stand on the podium and the captain holds the trophy.
      const bool aWon = match.goal1 + match.goalPen1 > match.goal2 + match.goalPen2;
      ATeam& winner = *m.side(aWon ? 0 : 1);
      ATeam& loser = *m.side(aWon ? 1 : 0);
      eng::GameObject* podium = nullptr;
      for (eng::GameObject* root : m.scene().roots())
        if (root->name == "Podium" && root->activeSelf()) podium = root;
      ASSERT_NE(podium, nullptr) << "the podium";
      EXPECT_EQ(podium->child(4)->child(0)->GetComponent<eng::TextMesh>()->text, "CHAMPION");
      EXPECT_FALSE(match.trongT->activeSelf()) << "the referee leaves";
      for (const auto& p : loser.CauThu) EXPECT_FALSE(p->activeSelf()) << "the losers go";
      CameraMove& camera = *m.scene().FindObjectOfType<CameraMove>();
      ASSERT_TRUE(camera.Player);
      eng::GameObject* captain = camera.Player->gameObject();
      EXPECT_NE(std::find_if(winner.CauThu.begin(), winner.CauThu.end(),
                             [&](const eng::Ref<eng::GameObject>& p) { return p.get() == captain; }),
                winner.CauThu.end())
          << "the camera is on the winners' captain";
      EXPECT_NEAR(captain->transform()->position().x, podium->child(6)->transform()->position().x, 1e-4f);
      EXPECT_EQ(camera.GetComponent<eng::Camera>()->fieldOfView, 15);
      bool trophy = false;
      std::function<void(eng::GameObject*)> look = [&](eng::GameObject* g) {
        trophy = trophy || (g->name == "FriendlyTrophy" && g->activeInHierarchy());
        for (eng::GameObject* c : g->children()) look(c);
      };
      look(captain);
      EXPECT_TRUE(trophy) << "the friendly's trophy in the captain's hands";
    }
    standIn.Step();
    offerOpen = flow.xemGoal->activeSelf();
  }
  ASSERT_TRUE(watcher.left()) << "the watcher left the match";
  EXPECT_TRUE(sawExtraTime);
  EXPECT_TRUE(match.SutLuanLuu) << "a shoot-out";
  EXPECT_TRUE(sawCeremony);
  EXPECT_EQ(offersSkipped, 2) << "the watcher skipped both goals' replay offers";
  EXPECT_GE(standIn.shootOutKicks(), 6) << "side B misses its third: at least six kicks";
  const std::string line = watcher.Line();
  const TeamInfo& home = *m.registry->AllClub[0]->GetComponent<TeamInfo>();
  const TeamInfo& away = *m.registry->AllClub[1]->GetComponent<TeamInfo>();
  EXPECT_EQ(line.rfind(home.ten + " ", 0), 0u) << line;
  EXPECT_NE(line.find(" " + away.ten), std::string::npos) << line;
  EXPECT_NE(line.find("on penalties"), std::string::npos) << line;
  EXPECT_NE(line.find("; goals: " + scorerA + " "), std::string::npos) << line;
  EXPECT_NE(line.find("' (" + clubA + "), " + scorerB + " 8"), std::string::npos) << line << ": the late equaliser";
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
