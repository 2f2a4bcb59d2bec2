// The replay in the real match scene, a watched friendly of clubs 0 and 1
// with all 26 moving objects recorded, driven through the match flow's own
// operations: the pause menu's replay switches every object's logic off and
// its stop returns every object to the paused moment; the restart after a
// goal re-enables everything at rest; watching a goal's replay offer shows
// the ball going in again, and skipping it plays on; the development keys
// act after the side's own keys in the same frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/MatchFixture.h"
#include "match/PlaA.h"
#include "match/TrongTai.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"
#include "matchflow/Replayer.h"

namespace {

constexpr int kRecorded = 11 + 11 + 3 + 1;  // both sides, the officials, the ball

class LiveMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    m.Friendly(0, 1, /*watch=*/true);
    replay = m.scene().FindObjectOfType<Replayer>();
    flow = m.scene().FindObjectOfType<PausM>();
    // Play runs from the intro's end (about 20 s); wait for the ball in play
    // and loose, when the pause menu offers its replay.
    for (int f = 0; f < 60 * 60 && !LooseInPlay(); ++f) m.RunFrames(1);
    ASSERT_TRUE(LooseInPlay()) << "the ball never came loose in play";
    m.RunSeconds(1.5f);
    for (int f = 0; f < 60 * 30 && !LooseInPlay(); ++f) m.RunFrames(1);
    ASSERT_TRUE(LooseInPlay());
  }
  bool LooseInPlay() {
    const MatchMa& match = m.match();
    return match.isPlay && match.bong && !match.bong->GetComponent<Bongg>()->parentt;
  }
  std::vector<Recorder*> Recorders() const {
    std::vector<Recorder*> out;
    for (const eng::Ref<Recorder>& r : replay->Playerr)
      if (r) out.push_back(r.get());
    return out;
  }
  static bool LogicOn(const Recorder& r) {
    const eng::GameObject* go = r.gameObject();
    if (auto* p = go->GetComponent<PlaA>()) return p->enabled();
    if (auto* k = go->GetComponent<GKA>()) return k->enabled();
    if (auto* t = go->GetComponent<TrongTai>()) return t->enabled();
    return go->GetComponent<Bongg>()->enabled() && go->GetComponent<eng::Collider>()->enabled();
  }
  static bool ReplayFlag(const Recorder& r) { return r.animsyon && r.animsyon->GetBool("replay"); }

  struct Moment {
    eng::Vector3 position, velocity;
    eng::Quaternion rotation;
    std::string state;
    float time = 0;
  };
  static Moment Now(const Recorder& r) {
    Moment s;
    s.position = r.transform()->position();
    s.velocity = r.GetComponent<eng::Rigidbody>()->velocity();
    s.rotation = (r.Rotati ? r.Rotati->transform() : r.transform())->rotation();
    if (r.animsyon) {
      s.state = r.animsyon->currentStateName();
      s.time = r.animsyon->normalizedTime();
    }
    return s;
  }

  matchtest::Match m;
  Replayer* replay = nullptr;
  PausM* flow = nullptr;
};

TEST_F(LiveMatch, AReplayFromThePauseSwitchesEveryObjectOffAndTheRestoreReturnsToThePausedMoment) {
  flow->OpenPauMenu();  // stills the game and takes one extra sample
  ASSERT_EQ(m.engine.time().timeScale(), 0.0f);
  const std::vector<Recorder*> recs = Recorders();
  ASSERT_EQ(recs.size(), static_cast<size_t>(kRecorded));
  std::vector<Moment> paused;
  int moving = 0;
  const int window = recs.front()->sampleCount();
  EXPECT_GE(window, 100) << "at least 2 s of play since the recording last restarted";
  for (const Recorder* r : recs) {
    paused.push_back(Now(*r));
    moving += paused.back().velocity.magnitude() > 0.1f ? 1 : 0;
    EXPECT_EQ(r->sampleCount(), window) << r->gameObject()->name << ": every object sampled in the same steps";
  }
  EXPECT_GE(moving, 5) << "a moment of play, not a still";

  flow->RePlayInPause();
  ASSERT_TRUE(replay->play);
  EXPECT_EQ(m.engine.time().timeScale(), 1.0f);
  const auto* camera = m.scene().FindObjectOfType<CameraMove>();
  EXPECT_EQ(camera->Player.get(), m.match().bong->transform()) << "the camera follows the ball";
  for (const Recorder* r : recs) {
    SCOPED_TRACE(r->gameObject()->name);
    EXPECT_FALSE(LogicOn(*r));
    EXPECT_TRUE(r->GetComponent<eng::Rigidbody>()->isKinematic());
    if (r->animsyon) EXPECT_TRUE(ReplayFlag(*r));
    if (auto* p = r->GetComponent<PlaA>()) EXPECT_FALSE(p->Poin->activeSelf()) << "the marker is hidden";
    if (auto* k = r->GetComponent<GKA>()) EXPECT_FALSE(k->poin->activeSelf());
  }
  m.RunSeconds(2.0f);
  ASSERT_TRUE(replay->play);
  int elsewhere = 0;
  for (size_t i = 0; i < recs.size(); ++i)
    elsewhere += (recs[i]->transform()->position() - paused[i].position).magnitude() > 0.5f ? 1 : 0;
  EXPECT_GE(elsewhere, 5) << "2 s into the window the objects are back in the past";

  flow->DungReplayInPause();
  EXPECT_EQ(m.engine.time().timeScale(), 0.0f) << "still paused";
  EXPECT_TRUE(replay->record);
  EXPECT_FALSE(replay->play);
  for (size_t i = 0; i < recs.size(); ++i) {
    const Recorder& r = *recs[i];
    SCOPED_TRACE(r.gameObject()->name);
    const Moment now = Now(r);
    EXPECT_EQ(now.position, paused[i].position);
    EXPECT_LT(eng::Quaternion::Angle(now.rotation, paused[i].rotation), 0.01f);
    EXPECT_LT((now.velocity - paused[i].velocity).magnitude(), 1e-4f) << "moving on as it was";
    if (r.animsyon && !r.tenAnim.empty()) {
      EXPECT_EQ(now.state, paused[i].state);
      EXPECT_NEAR(now.time, paused[i].time, 1e-5f);
    }
    EXPECT_TRUE(LogicOn(r));
    EXPECT_FALSE(r.GetComponent<eng::Rigidbody>()->isKinematic());
    if (r.animsyon) EXPECT_FALSE(ReplayFlag(r));
  }
  // Resumed, the match plays on and the window grows from the paused moment.
  m.engine.time().SetTimeScale(1);
  const auto steps = m.engine.time().fixedStepCount();
  m.RunSeconds(0.5f);
  const int grown = static_cast<int>(m.engine.time().fixedStepCount() - steps);
  EXPECT_EQ(recs.front()->sampleCount(), std::min(window + grown, Recorder::kWindow));
}

TEST_F(LiveMatch, TheRestartAfterAGoalReplayTurnsEverythingBackOnAtRestWithEmptyWindows) {
  replay->Replay();
  m.RunSeconds(1.0f);
  replay->RecordSauGoal();
  EXPECT_TRUE(replay->record);
  EXPECT_FALSE(replay->play);
  EXPECT_EQ(m.engine.time().timeScale(), 1.0f);
  for (const Recorder* r : Recorders()) {
    SCOPED_TRACE(r->gameObject()->name);
    EXPECT_TRUE(LogicOn(*r));
    EXPECT_EQ(r->sampleCount(), 0);
    const auto* body = r->GetComponent<eng::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->velocity(), eng::Vector3{});
    if (r->animsyon) EXPECT_FALSE(ReplayFlag(*r));
    if (r->GetComponent<PlaA>()) EXPECT_EQ(r->animsyon->currentStateName(), "idle");
  }
  const auto steps = m.engine.time().fixedStepCount();
  m.RunFrames(10);
  EXPECT_EQ(Recorders().front()->sampleCount(), static_cast<int>(m.engine.time().fixedStepCount() - steps))
      << "recording afresh, one sample a step";
}

TEST_F(LiveMatch, TheReplayKeysActAfterTheSidesOwnInTheSameFrame) {
  eng::Input& in = m.engine.input();
  auto press = [&](eng::Key k) {
    in.SetKey(k, true);
    m.RunFrames(1);
    in.SetKey(k, false);
    m.RunFrames(1);
  };
  // Space: both sides set the speed back to 1 during the frame; the
  // replay's Space comes after them and stills the game.
  in.SetKey(eng::Key::Space, true);
  m.RunFrames(1);
  in.SetKey(eng::Key::Space, false);
  EXPECT_EQ(m.engine.time().timeScale(), 0.0f);
  m.engine.time().SetTimeScale(1);

  press(eng::Key::S);
  EXPECT_TRUE(replay->play);
  EXPECT_FALSE(replay->record);
  m.RunSeconds(0.5f);
  press(eng::Key::D);
  EXPECT_FALSE(replay->play);
  EXPECT_TRUE(replay->record);
  EXPECT_EQ(m.engine.time().timeScale(), 0.0f);
  m.engine.time().SetTimeScale(1);
  press(eng::Key::B);
  EXPECT_FALSE(replay->record);
}

TEST_F(LiveMatch, WatchingAGoalsReplayShowsTheBallGoingInAgainAndSkippingPlaysOn) {
  MatchMa& match = m.match();
  eng::GameObject* ball = match.bong.get();
  const int goals = match.goal1 + match.goal2;
  // A shot already past the +x keeper, wide of him: nothing he does can
  // keep it out.
  ball->GetComponent<Bongg>()->parentt = nullptr;
  ball->transform()->SetPosition({16.05f, 0.3f, 0.9f});
  ball->GetComponent<eng::Rigidbody>()->SetVelocity({9, 0, 0});
  m.RunSeconds(2.5f);
  ASSERT_EQ(match.goal1 + match.goal2, goals + 1) << "the shot went in";
  EXPECT_FALSE(replay->record) << "the recording stops 2 s after the goal";
  m.RunSeconds(2.0f);
  ASSERT_TRUE(flow->GhiBan) << "the offer is open";
  const float goalLine = 16.4f;

  flow->Replay();  // WATCH
  ASSERT_TRUE(replay->play);
  float furthest = -100;
  bool crossed = false;
  for (int f = 0; f < 60 * 8 && replay->play; ++f) {
    m.RunFrames(1);
    const float x = ball->transform()->position().x;
    crossed = crossed || (furthest < goalLine && x > goalLine);
    furthest = std::max(furthest, x);
  }
  EXPECT_FALSE(replay->play) << "the window played out";
  EXPECT_TRUE(crossed) << "the ball crossed the goal line again during the replay";
  EXPECT_EQ(m.engine.time().timeScale(), 0.0f) << "the ball's recorder stills the game at the end";
  EXPECT_TRUE(flow->xemGoal->activeSelf()) << "the offer waits for skip";
  EXPECT_EQ(match.goal1 + match.goal2, goals + 1) << "a replayed goal is not counted again";

  flow->SkipGoal();
  EXPECT_EQ(m.engine.time().timeScale(), 1.0f);
  m.RunSeconds(0.2f);
  EXPECT_TRUE(replay->record) << "recording afresh 0.1 s after the offer";
  for (const Recorder* r : Recorders()) {
    SCOPED_TRACE(r->gameObject()->name);
    EXPECT_TRUE(LogicOn(*r));
    // (The ball waits on the centre spot for the kick-off, held still.)
    if (!r->GetComponent<Bongg>()) EXPECT_FALSE(r->GetComponent<eng::Rigidbody>()->isKinematic());
  }
}

}  // namespace
