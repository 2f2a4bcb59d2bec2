// The replay's recording and playback on a few walking bodies: the window of
// the latest 320 steps, samples only while time runs, a playback that moves
// every object through its own samples and stops for all with the first to
// run out, the stilling rule whatever the order of the list, crossfade
// samples, and restores from an empty or a crossfade window.

#include <gtest/gtest.h>

#include <cmath>

#include "ReplayFixture.h"
#include "engine/core/Time.h"

namespace {

using replaytest::Rig;
using replaytest::World;

float AngleBetween(eng::Quaternion a, eng::Quaternion b) { return eng::Quaternion::Angle(a, b); }

TEST_F(World, TheWindowKeepsTheLatest320StepsAndNothingWhileTimeStands) {
  Recorder* r = Body("walker");
  replay->record = true;
  Steps(400);
  ASSERT_EQ(r->sampleCount(), Recorder::kWindow);
  EXPECT_EQ(r->max_frame, 320);
  for (int k = 1; k < r->sampleCount(); ++k) {
    ASSERT_FLOAT_EQ(r->sample(k).position.x - r->sample(k - 1).position.x, 1.0f) << "sample " << k;
    ASSERT_NEAR(AngleBetween(r->sample(k).rotation, r->sample(k - 1).rotation), 3.0f, 0.01f) << "sample " << k;
  }
  // Each step's sample is taken before anything of that step moves: the
  // newest is where the object stood when the last step began.
  EXPECT_FLOAT_EQ(r->sample(319).position.x, x(r) - 1);
  const float oldest = r->sample(0).position.x;

  engine.time().SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(r->sample(0).position.x, oldest) << "no step, no sample";
  engine.time().SetTimeScale(1);
  Steps(5);
  EXPECT_EQ(r->sampleCount(), 320);
  EXPECT_FLOAT_EQ(r->sample(0).position.x, oldest + 5) << "the five oldest made room";
}

TEST_F(World, APlaybackMovesEveryObjectThroughItsSamplesAndStopsForAllWithTheFirstToRunOut) {
  Recorder* player = Body("player", /*animated=*/true);
  Recorder* ball = Body("ball");
  replay->record = true;
  Steps(40);
  // A substitute registered after the windows were last emptied has fewer samples.
  Recorder* late = Body("late");
  Steps(20);
  const int shortest = late->sampleCount();
  ASSERT_GT(shortest, 10);
  ASSERT_EQ(player->sampleCount(), 60);
  for (int k = 0; k < ball->sampleCount(); ++k) {
    EXPECT_EQ(*ball->sample(k).clip, "") << "an object without an animator records no clip";
    EXPECT_EQ(ball->sample(k).value, 0.0f);
  }
  EXPECT_EQ(*player->sample(59).clip, "idle");

  Walk(false);
  replay->Replay();
  EXPECT_FALSE(replay->record);
  EXPECT_TRUE(replay->play);
  for (Recorder* r : {player, ball, late}) EXPECT_TRUE(r->GetComponent<eng::Rigidbody>()->isKinematic());
  for (int k = 0; k < shortest; ++k) {
    Steps(1);
    for (Recorder* r : {player, ball, late}) {
      SCOPED_TRACE(r->gameObject()->name + " at sample " + std::to_string(k));
      ASSERT_EQ(r->transform()->position(), r->sample(k).position);
      const eng::Transform* turned = r->Rotati ? r->Rotati->transform() : r->transform();
      ASSERT_LT(AngleBetween(turned->rotation(), r->sample(k).rotation), 0.01f);
    }
  }
  EXPECT_TRUE(replay->play);
  Steps(1);
  EXPECT_FALSE(replay->play) << "the late recorder ran out: the playback ends for all";
  for (Recorder* r : {player, ball, late}) {
    EXPECT_EQ(r->transform()->position(), r->sample(shortest - 1).position)
        << r->gameObject()->name << " stays at the last sample shown";
    EXPECT_TRUE(r->GetComponent<eng::Rigidbody>()->isKinematic()) << "until the recording restarts";
  }
  EXPECT_EQ(engine.time().timeScale(), 1.0f) << "no recorder stills the game here";
}

TEST(ReplayEnd, AnyRecorderThatRanOutWithTheFlagStillsTheGameWhateverTheOrder) {
  struct Case {
    const char* what;
    int samples[3];
    int flagged;  // -1: none
    bool stilled;
  };
  const Case cases[] = {
      {"all end together, the flag on the first in the list", {5, 5, 5}, 0, true},
      {"all end together, the flag on the last in the list", {5, 5, 5}, 2, true},
      {"the shortest ends it and carries the flag", {8, 3, 8}, 1, true},
      {"the flag on one with samples left", {8, 3, 8}, 2, false},
      {"no flag", {5, 5, 5}, -1, false},
      {"an empty window ends the playback at once", {5, 0, 5}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig w;
    Recorder* r[3];
    for (int i = 0; i < 3; ++i) r[i] = w.Body("body", false, i == c.flagged);
    w.Steps(1);
    for (int i = 0; i < 3; ++i)
      for (int n = 0; n < c.samples[i]; ++n) r[i]->GhiLaiFrame();
    w.Walk(false);
    w.replay->Replay();
    int shortest = 8;
    for (int n : c.samples) shortest = std::min(shortest, n);
    w.Steps(shortest);
    EXPECT_TRUE(w.replay->play) << "every sample of the shortest window is shown first";
    w.Steps(1);
    EXPECT_FALSE(w.replay->play);
    EXPECT_EQ(w.engine.time().timeScale(), c.stilled ? 0.0f : 1.0f);
  }
}

TEST_F(World, ACrossfadeIsRecordedAsItsSpeedAndReplayedWithoutChangingTheState) {
  Recorder* r = Body("player", /*animated=*/true);
  eng::Animator& a = *r->animsyon;
  replay->record = true;
  Steps(3);
  a.SetFloat("speed", 2.0f);  // idle → run, a 0.3 s crossfade
  Steps(5);
  a.SetFloat("speed", 2.5f);
  Steps(30);
  int fading = 0;
  for (int k = 0; k < r->sampleCount(); ++k)
    if (r->sample(k).clip->empty()) {
      ++fading;
      EXPECT_GE(r->sample(k).value, 2.0f) << "the speed parameter stands for the clip";
    }
  EXPECT_GE(fading, 10);
  EXPECT_EQ(*r->sample(r->sampleCount() - 1).clip, "run");

  // The match sets "replay" on its players: the recorded states, not the
  // controller's transitions, decide what shows.
  a.SetBool("replay", true);
  Walk(false);
  replay->Replay();
  int k = 0;
  for (;; ++k) {  // up to the first crossfade sample
    Steps(1);
    if (r->sample(k).clip->empty()) break;
  }
  EXPECT_EQ(a.currentStateName(), "idle") << "a crossfade sample keeps the state shown";
  EXPECT_EQ(a.GetFloat("speed"), r->sample(k).value);
  do {  // on to the first sample after it
    ++k;
    Steps(1);
  } while (r->sample(k).clip->empty());
  EXPECT_EQ(a.currentStateName(), "run");
  // Played at the sample's time, then one frame of 0.02 s into a 0.5 s clip.
  EXPECT_NEAR(a.normalizedTime(), r->sample(k).value + 0.04f, 1e-4f);
}

TEST_F(World, ARestoreNeedsASampleAndLeavesTheAnimationOfACrossfadeSampleAlone) {
  Recorder* r = Body("player", /*animated=*/true);
  Steps(1);
  Walk(false);
  eng::Rigidbody& body = *r->GetComponent<eng::Rigidbody>();
  eng::Animator& a = *r->animsyon;
  body.SetVelocity({0, 0, 3});
  const eng::Vector3 at = r->transform()->position();
  r->SetFinalFrame();
  EXPECT_EQ(r->transform()->position(), at) << "no sample: nothing moves";
  EXPECT_EQ(body.velocity(), eng::Vector3(0, 0, 3)) << "and the velocity stays";

  a.SetFloat("speed", 2.0f);
  Steps(3);  // into the crossfade
  ASSERT_TRUE(a.IsInTransition());
  body.SetVelocity({1, 0, 0});
  r->GhiLaiFrame();
  ASSERT_EQ(*r->sample(0).clip, "");
  const eng::Vector3 sampled = r->transform()->position();
  r->transform()->SetPosition({9, 0, 9});
  body.SetVelocity({});
  a.Play("kick", 0.5f);
  r->SetFinalFrame();
  EXPECT_EQ(r->transform()->position(), sampled);
  EXPECT_EQ(body.velocity(), eng::Vector3(1, 0, 0));
  EXPECT_EQ(a.currentStateName(), "kick") << "a crossfade sample restores no state";
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
}

}  // namespace
