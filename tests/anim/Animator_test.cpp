// Animator behaviour on a small rig: an object with "Arm", "Leg" and "Head".
// "sway" loops over 1 s moving Arm.x from 0 to 1, so Arm.x reads the loop
// fraction; "kick" runs once over 0.5 s moving Arm.y from 0 to 2.

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "AnimTestKit.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/DrawnMarker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"

namespace {

using animtest::Bone;
using animtest::Stage;
using eng::Vector3;

// Plays JSON controllers through a real engine in fixed frames and reads back state names,
// normalised time, child positions, events and log lines. WriteRig supplies three controllers over
// one clip file; tests that need other data write it into the same folder before naming it in
// SetController. Requests such as Play and SetFloat are made between frames, and poses are read
// after a frame has run, since that is when they are written. The last tests add a null renderer
// and check which parts are still posed and that held poses match sampled ones.
void WriteRig(const animtest::DataDir& dir) {
  dir.Write("rig.clips.json",
            animtest::ClipFile({
                animtest::LinearClip("sway", 1.0, true, "Arm", {0, 0, 0}, {1, 0, 0},
                                     R"([{"name": "mid", "normalizedTime": 0.5}])"),
                animtest::LinearClip("kick", 0.5, false, "Arm", {0, 0, 0}, {0, 2, 0},
                                     R"([{"name": "start", "normalizedTime": 0}, {"name": "end", "normalizedTime": 1}])"),
                animtest::LinearClip("still", 1.0, false, "Leg", {0, 0, 5}, {0, 0, 5}),
            }));
  dir.Write("rig.json", R"({
    "clipFiles": ["rig.clips.json"],
    "parameters": [{"name": "go", "type": "bool"}, {"name": "power", "type": "float", "default": 0.5},
                   {"name": "hurt", "type": "bool", "default": false}],
    "entry": "sway",
    "states": [{"name": "sway", "clip": "sway"}, {"name": "fastSway", "clip": "sway", "speed": 2},
               {"name": "kick", "clip": "kick"}, {"name": "hold", "clip": "still"}],
    "transitions": [
      {"from": "sway", "to": "kick", "conditions": [{"parameter": "go", "mode": "true"}], "exitTime": 0.75},
      {"from": "kick", "to": "sway", "exitTime": 1.0},
      {"from": "sway", "to": "hold", "conditions": [{"parameter": "power", "mode": "greater", "threshold": 2}]},
      {"from": "hold", "to": "sway", "conditions": [{"parameter": "power", "mode": "less", "threshold": 1}]}
    ],
    "anyState": [{"to": "hold", "conditions": [{"parameter": "hurt", "mode": "true"}]}]
  })");
  // Transitions on a parameter alone, one of them faded: "walk" is entered by
  // a crossfade and leaves for "run" on the very condition that led into it.
  dir.Write("paced.json", R"({
    "clipFiles": ["rig.clips.json"],
    "parameters": [{"name": "pace", "type": "float"}],
    "entry": "rest",
    "states": [{"name": "rest", "clip": "still"}, {"name": "walk", "clip": "sway"},
               {"name": "run", "clip": "sway", "speed": 2}, {"name": "stand", "clip": "still"}],
    "transitions": [
      {"from": "rest", "to": "walk", "conditions": [{"parameter": "pace", "mode": "greater", "threshold": 1}],
       "duration": 0.2},
      {"from": "walk", "to": "run", "conditions": [{"parameter": "pace", "mode": "greater", "threshold": 1}]}
    ]
  })");
  // A transition on two parameters: "rest" leaves for "walk" only when both
  // hold, and "kick" plays once and comes back.
  dir.Write("gated.json", R"({
    "clipFiles": ["rig.clips.json"],
    "parameters": [{"name": "open", "type": "bool"}, {"name": "pace", "type": "float"}],
    "entry": "rest",
    "states": [{"name": "rest", "clip": "still"}, {"name": "walk", "clip": "sway"}, {"name": "kick", "clip": "kick"}],
    "transitions": [
      {"from": "rest", "to": "walk", "conditions": [{"parameter": "open", "mode": "true"},
                                                    {"parameter": "pace", "mode": "greater", "threshold": 1}]},
      {"from": "kick", "to": "rest", "exitTime": 1.0}
    ]
  })");
}

// A rig already playing rig.json, which enters "sway" with its parameters at their defaults.
class AnimatorTest : public ::testing::Test {
 protected:
  // The arm is moved before the controller is assigned, so (0, 5, 0) is the rest pose that later
  // tests expect to see restored.
  AnimatorTest() : stage(dir.path()) {
    WriteRig(dir);
    anim = stage.Rig("Player", {"Arm", "Leg", "Head"});
    Bone(anim, "Arm")->SetLocalPosition({0, 5, 0});  // the rest pose
    anim->SetController("rig.json");
  }
  Vector3 Arm() { return Bone(anim, "Arm")->localPosition(); }

  // Declared before stage because members are built in this order and stage takes its path; on the
  // way out the engine goes first and the folder last.
  animtest::DataDir dir;
  Stage stage;
  eng::Animator* anim = nullptr;
};

// One frame of Stage::kDt as a float. On a clip of 1 s it is also the normalised time gained per
// frame.
constexpr float kFrame = 1.0f / 60.0f;

// Play without a time is a request to be in a state, so game code can repeat it each frame without
// restarting the clip.
TEST_F(AnimatorTest, PlayOfTheCurrentStateKeepsItRunning) {
  ASSERT_NE(anim->controller(), nullptr);
  stage.Seconds(0.5);
  anim->Play("sway");
  EXPECT_EQ(anim->currentStateName(), "sway");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
  stage.Seconds(0.25);
  EXPECT_NEAR(Arm().x, 0.75f, 1e-4f);

  anim->Play("kick");  // another state starts from its beginning
  EXPECT_EQ(anim->currentStateName(), "kick");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
  // 8 frames plus 5 with a repeated request make 13, or 13/60/0.5 = 0.433 passes. Had the request
  // restarted the clip, one frame's worth, 0.033, would be left.
  stage.Frames(8);
  for (int i = 0; i < 5; ++i) {
    anim->Play("kick");
    stage.Frames(1);
  }
  EXPECT_NEAR(anim->normalizedTime(), 13 * kFrame / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeJumpsEvenInTheCurrentState) {
  struct Case {
    const char* state;
    float time;
    Vector3 arm;
  };
  const Case cases[] = {
      {"sway", 0.25f, {0.25f, 0, 0}},
      {"sway", 0.25f, {0.25f, 0, 0}},  // again, while it is current
      {"sway", 2.6f, {0.6f, 0, 0}},
      {"kick", 0.5f, {0, 1, 0}},
      {"kick", 3.0f, {0, 2, 0}},  // past the end of a clip that does not loop
  };
  // Moves the state off its beginning first, so the first jump starts from a time other than 0.
  stage.Seconds(0.4);
  // Frozen, so the frame samples exactly the requested time.
  stage.engine.time().SetTimeScale(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.time));
    anim->Play(c.state, c.time);
    // Read before the frame: Play changes the time at once, while the pose follows in the next
    // frame.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), c.time);
    stage.Frames(1);
    EXPECT_NEAR(Arm().x, c.arm.x, 1e-4f);
    EXPECT_NEAR(Arm().y, c.arm.y, 1e-4f);
    // A frame without elapsed time must not move the time, nor let "kick" at 3.0 leave through its
    // exit time of 1.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), c.time);
  }
}

// The two "kick" rows stop short of 1 pass, because rig.json sends the state back to "sway" there:
// 0.45 s over a length of 0.5 s is 0.9 passes, so y is 0.9 * 2 = 1.8.
TEST_F(AnimatorTest, NormalisedTimeCountsPassesAndLoopingDecidesThePose) {
  struct Case {
    const char* state;
    double seconds;
    float normalized;
    Vector3 arm;
  };
  const Case cases[] = {
      {"sway", 0.25, 0.25f, {0.25f, 0, 0}},
      {"sway", 2.25, 2.25f, {0.25f, 0, 0}},   // the integer part counts the loops
      {"fastSway", 0.25, 0.5f, {0.5f, 0, 0}},  // state speed 2
      {"kick", 0.25, 0.5f, {0, 1, 0}},
      {"kick", 0.45, 0.9f, {0, 1.8f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " after " + std::to_string(c.seconds) + " s");
    // The explicit 0 restarts a state that is already current. Without it the second "sway" row
    // would run on from 0.25 and end at 2.5.
    anim->Play(c.state, 0.0f);
    stage.Seconds(c.seconds);
    EXPECT_NEAR(anim->normalizedTime(), c.normalized, 1e-3f);
    EXPECT_NEAR(Arm().x, c.arm.x, 1e-3f);
    EXPECT_NEAR(Arm().y, c.arm.y, 1e-3f);
  }
}

TEST_F(AnimatorTest, NonLoopingClipHoldsItsEndWhileTimeRunsOn) {
  // A state with no way out keeps the last pose and keeps counting.
  dir.Write("once.json", R"({"clipFiles": ["rig.clips.json"], "entry": "kick",
                             "states": [{"name": "kick", "clip": "kick"}]})");
  // rig.json would leave "kick" at its exit time, so this controller has no transitions. 1.25 s
  // over a clip of 0.5 s gives 2.5 passes, with the arm still at the last key.
  anim->SetController("once.json");
  stage.Seconds(1.25);
  EXPECT_NEAR(anim->normalizedTime(), 2.5f, 1e-3f);
  EXPECT_NEAR(Arm().y, 2.0f, 1e-4f);
}

// Each row runs on its own stage: timed actions are applied between frames, and the test notes
// when the expected state first shows after the last of them.
TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTimes) {
  struct Action {
    // Game time at the start of a frame; the action runs before that frame does.
    double at;  // seconds
    std::function<void(eng::Animator&)> run;
  };
  struct Case {
    const char* name;
    std::vector<Action> actions;
    const char* expectState;
    // Compared with the end of the frame in which the state was seen, which is one frame after the
    // action for a transition that fires at once.
    double expectAt;  // seconds
    const char* controller = "rig.json";
  };
  // Some of the times follow from the clips. With "go" set at 0.8 the exit point 0.75 has gone by,
  // so the next is 1.75. "kick" played at 0.2 lasts 0.5 s and ends at 0.7. In paced.json the fade
  // begins at 1.0 and lasts 0.2 s, so "run" comes at 1.2. In the last row "kick" ends at 1.0 and
  // "rest" needs one more frame to leave for "walk".
  const Case cases[] = {
      {"exit time waits for its point in the loop",
       {{0.1, [](eng::Animator& a) { a.SetBool("go", true); }}}, "kick", 0.75},
      {"exit time already passed waits for the next loop",
       {{0.8, [](eng::Animator& a) { a.SetBool("go", true); }}}, "kick", 1.75},
      {"a float condition without exit time fires at once",
       {{0.3, [](eng::Animator& a) { a.SetFloat("power", 3); }}}, "hold", 0.3},
      {"and a less-than condition brings it back",
       {{0.3, [](eng::Animator& a) { a.SetFloat("power", 3); }},
        {0.6, [](eng::Animator& a) { a.SetFloat("power", 0.5f); }}}, "sway", 0.6},
      {"a clip that does not loop leaves at exit time 1",
       {{0.2, [](eng::Animator& a) { a.Play("kick"); }}}, "sway", 0.7},
      {"an any-state transition fires from any state",
       {{0.1, [](eng::Animator& a) { a.Play("kick"); }},
        {0.2, [](eng::Animator& a) { a.SetBool("hurt", true); }}}, "hold", 0.2},
      // Parameters set every frame to the same value: a state that found
      // nothing to start with them finds nothing again, and nothing more.
      {"a condition met after a long stretch of the same parameters",
       {{1.0, [](eng::Animator& a) { a.SetFloat("pace", 2); }}}, "walk", 1.0, "paced.json"},
      {"a state entered by a crossfade checks its own transitions once the fade is over",
       {{1.0, [](eng::Animator& a) { a.SetFloat("pace", 2); }}}, "run", 1.2, "paced.json"},
      {"a state played with parameters another state found nothing in",
       {{0.1, [](eng::Animator& a) {
          // Both calls come before the next frame, so "rest" never runs with this pace. "stand"
          // has no transitions and finds nothing; that result must not be carried over to "rest"
          // when it is played at 0.6.
          a.SetFloat("pace", 2);
          a.Play("stand");
        }},
        {0.6, [](eng::Animator& a) { a.Play("rest"); }}}, "walk", 0.6, "paced.json"},
      {"an any-state transition after a long stretch of the same parameters",
       {{1.0, [](eng::Animator& a) { a.SetBool("hurt", true); }}}, "hold", 1.0},
      // A condition that failed on a parameter which keeps its value fails
      // again; any other parameter's change must still be looked at.
      {"the second of two conditions met after a stretch where only it failed",
       {{0.1, [](eng::Animator& a) { a.SetBool("open", true); }},
        {1.0, [](eng::Animator& a) { a.SetFloat("pace", 2); }}}, "walk", 1.0, "gated.json"},
      {"the first of two conditions met after a stretch where both failed",
       {{0.1, [](eng::Animator& a) { a.SetFloat("pace", 2); }},
        {1.0, [](eng::Animator& a) { a.SetBool("open", true); }}}, "walk", 1.0, "gated.json"},
      {"a parameter set to the same value again and then changed",
       {{0.1, [](eng::Animator& a) { a.SetBool("open", true); }},
        {0.5, [](eng::Animator& a) { a.SetFloat("pace", 0); }},
        {1.0, [](eng::Animator& a) { a.SetFloat("pace", 1.5f); }}}, "walk", 1.0, "gated.json"},
      {"a condition met while another state plays is seen on the way back",
       {{0.1, [](eng::Animator& a) { a.SetBool("open", true); }},
        {0.5, [](eng::Animator& a) { a.Play("kick"); }},
        {0.7, [](eng::Animator& a) { a.SetFloat("pace", 2); }}}, "walk", 1.0 + Stage::kDt, "gated.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows run inside one test, and a DataDir takes its folder name from the test and clears
    // what is there. Without the row's index it would wipe the fixture's own folder.
    animtest::DataDir caseDir(std::string("_") + std::to_string(&c - cases));
    WriteRig(caseDir);
    Stage s(caseDir.path());
    eng::Animator* a = s.Rig("P", {"Arm", "Leg"});
    a->SetController(c.controller);
    std::size_t next = 0;
    // Negative means not reached yet. It also ends the loop once set, and fails the final
    // comparison if the state never shows.
    double reached = -1.0;
    // 150 frames are 2.5 s, enough for the latest expected time of 1.75 s.
    for (int frame = 1; frame <= 150 && reached < 0.0; ++frame) {
      // The time at which this frame starts. It comes from a multiplication, so the comparison
      // below allows a tiny margin; otherwise an action could slip a frame through rounding.
      const double now = (frame - 1) * Stage::kDt;
      while (next < c.actions.size() && c.actions[next].at <= now + 1e-9) c.actions[next++].run(*a);
      s.Frames(1);
      // Only a change made after the last action counts.
      if (next == c.actions.size() && a->currentStateName() == c.expectState) reached = frame * Stage::kDt;
    }
    // One frame of the allowance is the action's own frame, since the state is seen at its end;
    // the other half covers rounding.
    EXPECT_NEAR(reached, c.expectAt, 1.5 * Stage::kDt);
  }
}

// "hurt" stays true throughout, so the any-state condition holds in each frame that "hold" is
// playing and would reset its time if the target could re-enter itself.
TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  // "hold" leaves when power is below 1 and "sway" enters it above 2, so at 1.5 neither of these
  // transitions can fire.
  anim->SetFloat("power", 1.5f);  // between hold's ways in and out
  anim->SetBool("hurt", true);
  stage.Frames(1);
  ASSERT_EQ(anim->currentStateName(), "hold");
  stage.Seconds(0.5);
  // The frame that makes the transition leaves "hold" at 0, so the 30 frames after it count in
  // full.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, CrossfadeBlendsAndCanBeInterruptedFromThePoseShown) {
  // Both keys of a clip are equal here, so a part's position depends on the blend weights alone
  // and not on the time within the clips.
  dir.Write("fade.clips.json", animtest::ClipFile({
                                   animtest::LinearClip("at0", 1, true, "Arm", {0, 0, 0}, {0, 0, 0}),
                                   animtest::LinearClip("at1", 1, true, "Arm", {1, 0, 0}, {1, 0, 0}),
                                   animtest::LinearClip("at4", 1, true, "Arm", {0, 0, 4}, {0, 0, 4}),
                               }));
  dir.Write("fade.json", R"({
    "clipFiles": ["fade.clips.json"],
    "parameters": [{"name": "toB", "type": "bool"}, {"name": "toC", "type": "bool"}],
    "entry": "a",
    "states": [{"name": "a", "clip": "at0"}, {"name": "b", "clip": "at1"}, {"name": "c", "clip": "at4"}],
    "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "toB", "mode": "true"}], "duration": 0.2}],
    "anyState": [{"to": "c", "conditions": [{"parameter": "toC", "mode": "true"}], "duration": 0.2}]
  })");
  anim->SetController("fade.json");
  stage.Frames(1);
  anim->SetBool("toB", true);
  stage.Frames(1);  // the fade starts here
  EXPECT_TRUE(anim->IsInTransition());
  // The destination counts as the current state from the first frame of the fade.
  EXPECT_EQ(anim->currentStateName(), "b");
  // Half of the fade: the arm is halfway from x = 0 to x = 1.
  stage.Frames(6);  // 0.1 s of 0.2
  EXPECT_NEAR(Arm().x, 0.5f, 1e-3f);
  EXPECT_TRUE(anim->IsInTransition());

  anim->SetBool("toC", true);
  stage.Frames(1);  // interrupted: a new fade from (0.5, 0, 0)
  EXPECT_EQ(anim->currentStateName(), "c");
  // 0.1 s into the second fade, halfway from (0.5, 0, 0) to (0, 0, 4), which gives x = 0.25 and z
  // = 2. A fade starting from either state's own pose would give another x.
  stage.Frames(6);
  EXPECT_NEAR(Arm().x, 0.25f, 1e-3f);
  EXPECT_NEAR(Arm().z, 2.0f, 1e-3f);

  // 13 frames since the fade began, about 0.217 s, so the 0.2 s are over. "toC" is still set, but
  // "c" does not fade into itself.
  stage.Frames(7);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_NEAR(Arm().z, 4.0f, 1e-4f);
  EXPECT_NEAR(Arm().x, 0.0f, 1e-4f);
}

// Tells the two forms of Play apart during a fade: the plain one leaves a fade into the same state
// alone, the one with a time ends it.
TEST_F(AnimatorTest, PlayCutsACrossfade) {
  anim->SetBool("go", true);
  dir.Write("slow.json", R"({"clipFiles": ["rig.clips.json"], "entry": "sway",
    "parameters": [{"name": "go", "type": "bool"}],
    "states": [{"name": "sway", "clip": "sway"}, {"name": "kick", "clip": "kick"}],
    "transitions": [{"from": "sway", "to": "kick", "conditions": [{"parameter": "go", "mode": "true"}],
                     "duration": 0.5}]})");
  anim->SetController("slow.json");
  // Needed after SetController, because a new controller starts from its own defaults and "go" is
  // false there.
  anim->SetBool("go", true);
  // 0.05 s into a fade of 0.5 s, so it is still far from finished.
  stage.Frames(3);
  ASSERT_TRUE(anim->IsInTransition());
  anim->Play("kick");  // already current (the fade's destination): the fade runs on
  EXPECT_TRUE(anim->IsInTransition());
  anim->Play("kick", 0.5f);
  EXPECT_FALSE(anim->IsInTransition());
  stage.engine.time().SetTimeScale(0.0f);
  stage.Frames(1);
  // "kick" at half its length gives y = 1. With the fade cut, nothing of "sway" is left in x.
  EXPECT_NEAR(Arm().y, 1.0f, 1e-4f);
  EXPECT_NEAR(Arm().x, 0.0f, 1e-4f);
}

// The steps build on one another: each starts from the pose, state and weight the one before it
// left, so a pose kept too long shows up as a wrong arm position.
TEST_F(AnimatorTest, HeldPosesFollowStatesWeightsAndOutsideMoves) {
  // Clips of one key each hold a pose whatever the time: sampled once, it is
  // kept until the state, the weight or the posing changes.
  auto held = [](const char* name, float x) {
    return std::string(R"({"name": ")") + name + R"(", "length": 1, "loop": true, "tracks": [{"path": "Arm",
             "position": [{"t": 0, "v": [)" + std::to_string(x) + R"(, 0, 0]}]}], "events": []})";
  };
  // "low" and "same" hold x = 0 and "high" holds x = 4. The arm therefore reads 4 * speed in "mix"
  // and 0 in "pair" at any weight.
  dir.Write("held.clips.json", animtest::ClipFile({held("low", 0), held("same", 0), held("high", 4)}));
  dir.Write("held.json", R"({"clipFiles": ["held.clips.json"], "entry": "mix",
    "parameters": [{"name": "speed", "type": "float"}],
    "states": [{"name": "mix", "blend": {"parameter": "speed", "motions": [
                  {"clip": "low", "threshold": 0}, {"clip": "high", "threshold": 1}]}},
               {"name": "pair", "blend": {"parameter": "speed", "motions": [
                  {"clip": "low", "threshold": 0}, {"clip": "same", "threshold": 1}]}},
               {"name": "top", "clip": "high"}]})");
  anim->SetController("held.json");
  struct Step {
    const char* what;
    const char* play;  // "" keeps the state
    float speed;
    // NaN serves as the marker because any ordinary number, 0 included, could be a position to
    // move to.
    float moveArmTo;   // NaN: game code leaves it alone
    float arm;
  };
  const float none = std::numeric_limits<float>::quiet_NaN();
  // The third step changes neither state nor weight: moving the arm to 9 must alone be enough to
  // have the kept pose, x = 2, written again.
  const Step steps[] = {
      {"a blend of two poses", "mix", 0.25f, none, 1.0f},
      {"a new weight", "", 0.5f, none, 2.0f},
      {"game code moved the part", "", 0.5f, 9.0f, 2.0f},
      {"another state", "top", 0.5f, none, 4.0f},
      {"two equal poses", "pair", 0.3f, none, 0.0f},
      {"two equal poses, another weight", "", 0.7f, none, 0.0f},
      {"back to the blend", "mix", 0.75f, none, 3.0f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (*s.play) anim->Play(s.play);
    anim->SetFloat("speed", s.speed);
    // Done before the frame, as game code would, so that the animator's write comes last.
    if (!std::isnan(s.moveArmTo)) Bone(anim, "Arm")->SetLocalPosition({s.moveArmTo, 0, 0});
    stage.Frames(1);
    EXPECT_FLOAT_EQ(Arm().x, s.arm);
  }
}

// A held pose is written back over whatever game code sets, every frame, and
// a destroyed part leaves the others driven (a part made later under the same
// name is not one of them until the controller is assigned again).
TEST_F(AnimatorTest, AHeldPoseIsWrittenBackOverGameCodeAndOutlivesADestroyedPart) {
  // Each part has a single key, so the pose does not depend on time and nothing but outside code
  // can disturb it.
  dir.Write("pose.clips.json", animtest::ClipFile({R"({"name": "pose", "length": 1, "loop": true, "tracks": [
      {"path": "Arm", "position": [{"t": 0, "v": [1, 2, 3]}]},
      {"path": "Leg", "position": [{"t": 0, "v": [0, 0, 7]}]}], "events": []})"}));
  dir.Write("pose.json", R"({"clipFiles": ["pose.clips.json"], "entry": "pose",
                            "states": [{"name": "pose", "clip": "pose"}]})");
  anim->SetController("pose.json");
  stage.Frames(2);
  EXPECT_EQ(Arm(), Vector3(1, 2, 3));
  EXPECT_EQ(Bone(anim, "Leg")->localPosition(), Vector3(0, 0, 7));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Bone(anim, "Arm")->SetLocalPosition({9, 9, 9});
    Bone(anim, "Leg")->SetLocalPosition({0, 0, 9});
    // 1, 21 and 41 frames: the pose must be back after a single frame and still be there after a
    // longer run.
    stage.Frames(1 + i * 20);
    EXPECT_EQ(Arm(), Vector3(1, 2, 3));
    EXPECT_EQ(Bone(anim, "Leg")->localPosition(), Vector3(0, 0, 7));
  }
  stage.scene().Destroy(Bone(anim, "Leg")->gameObject());
  // Gives the destruction time to take effect before a new part of the same name is made.
  stage.Frames(2);
  Bone(anim, "Arm")->SetLocalPosition({9, 9, 9});
  eng::GameObject* leg = stage.scene().CreateGameObject("Leg", anim->gameObject());
  stage.Frames(2);
  EXPECT_EQ(Arm(), Vector3(1, 2, 3));
  // The clip would put a driven Leg at z = 7. The new one stays at its own zero position because
  // the animator's parts were found when the controller was assigned.
  EXPECT_EQ(leg->transform()->localPosition(), Vector3(0, 0, 0));
}

// Game code may assign the controller again and again, so doing so must not reset the state, the
// time or the parameters.
TEST_F(AnimatorTest, ReassigningTheSameControllerChangesNothing) {
  // Neither value causes a transition in this test: 1.5 is not above 2, and the exit time of 0.75
  // for "go" is not reached at 0.3 s.
  anim->SetFloat("power", 1.5f);
  anim->SetBool("go", true);
  stage.Seconds(0.3);
  const float t = anim->normalizedTime();
  const eng::ControllerPtr same = anim->controller();

  // The same controller by pointer, by name and by another spelling of that name; all three have
  // to be recognised as already assigned.
  anim->SetController(same);
  anim->SetController("rig.json");  // the library hands out the same controller
  anim->SetController("./rig.json");
  EXPECT_EQ(anim->controller(), same);
  EXPECT_EQ(anim->currentStateName(), "sway");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), t);
  EXPECT_FLOAT_EQ(anim->GetFloat("power"), 1.5f);
  EXPECT_TRUE(anim->GetBool("go"));
  stage.Frames(1);
  // One frame on from t, so playback has neither stalled nor skipped.
  EXPECT_NEAR(anim->normalizedTime(), t + kFrame, 1e-4f);
}

TEST_F(AnimatorTest, ReplacingTheControllerStartsItAndRestoresWhatItNoLongerDrives) {
  dir.Write("legs.clips.json",
            animtest::ClipFile({animtest::LinearClip("kneel", 1, true, "Leg", {0, -1, 0}, {0, -1, 0})}));
  // Uses the name "power" again with another default. If values were carried over by name, 1.5
  // would show instead of 7.
  dir.Write("legs.json", R"({"clipFiles": ["legs.clips.json"], "entry": "kneel",
    "parameters": [{"name": "power", "type": "float", "default": 7}],
    "states": [{"name": "kneel", "clip": "kneel"}]})");
  anim->SetFloat("power", 1.5f);
  stage.Seconds(0.3);
  // Makes sure the arm has left its rest position, or finding it there later would prove nothing.
  ASSERT_GT(Arm().x, 0.2f);

  anim->SetController("legs.json");
  // No frame has run since the assignment: the entry state and time 0 are in place at once, while
  // the poses below need a frame.
  EXPECT_EQ(anim->currentStateName(), "kneel");
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("power"), 7.0f);  // the new controller's default
  stage.Frames(1);
  EXPECT_EQ(Arm(), Vector3(0, 5, 0));  // back to rest: nothing drives it now
  EXPECT_EQ(Bone(anim, "Leg")->localPosition(), Vector3(0, -1, 0));

  // An empty pointer takes the controller away. State and clip names become empty at once, and the
  // leg returns to its rest position in the next frame.
  anim->SetController(eng::ControllerPtr{});
  EXPECT_EQ(anim->currentStateName(), "");
  EXPECT_EQ(anim->currentClipName(), "");
  stage.Frames(1);
  EXPECT_EQ(Bone(anim, "Leg")->localPosition(), Vector3(0, 0, 0));
}

// Separates two kinds of part. The arm is driven by some clip of the controller, so a state whose
// clip omits it shows its rest pose; the head is driven by none and keeps what game code gave it.
TEST_F(AnimatorTest, ChannelsTheStateLeavesOutShowRestAndUndrivenOnesStayFree) {
  anim->SetFloat("power", 1.5f);  // hold stays
  stage.Seconds(0.3);
  Bone(anim, "Head")->SetLocalPosition({0, 9, 0});  // game code's; no clip drives Head
  anim->Play("hold");
  stage.Frames(1);
  // "still" moves the leg alone. By now "sway" had brought the arm to about (0.3, 0, 0), which
  // must not linger.
  EXPECT_EQ(Arm(), Vector3(0, 5, 0));
  EXPECT_EQ(Bone(anim, "Leg")->localPosition(), Vector3(0, 0, 5));
  EXPECT_EQ(Bone(anim, "Head")->localPosition(), Vector3(0, 9, 0));
  EXPECT_EQ(anim->currentClipName(), "still");
}

// A frozen animator keeps both time and pose and does not catch up afterwards.
TEST_F(AnimatorTest, TimeScaleZeroAndInactivityFreezeIt) {
  struct Case {
    const char* name;
    std::function<void(Stage&, eng::Animator&)> freeze, thaw;
  };
  const Case cases[] = {
      {"time scale 0", [](Stage& s, eng::Animator&) { s.engine.time().SetTimeScale(0); },
       [](Stage& s, eng::Animator&) { s.engine.time().SetTimeScale(1); }},
      {"disabled", [](Stage&, eng::Animator& a) { a.SetEnabled(false); },
       [](Stage&, eng::Animator& a) { a.SetEnabled(true); }},
      {"object inactive", [](Stage&, eng::Animator& a) { a.gameObject()->SetActive(false); },
       [](Stage&, eng::Animator& a) { a.gameObject()->SetActive(true); }},
      {"parent inactive", [](Stage&, eng::Animator& a) { a.gameObject()->parent()->SetActive(false); },
       [](Stage&, eng::Animator& a) { a.gameObject()->parent()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* holder = stage.scene().CreateGameObject("Holder");
    eng::Animator* a = stage.Rig("Frozen", {"Arm", "Leg"});
    // The extra parent lets the last row switch off an ancestor without touching the rig's own
    // object.
    a->gameObject()->SetParent(holder);
    a->SetController("rig.json");
    stage.Seconds(0.2);
    c.freeze(stage, *a);
    stage.Seconds(0.5);
    // 30 frames have passed while frozen; if they counted, the time would be 0.7.
    EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-3f);
    EXPECT_NEAR(Bone(a, "Arm")->localPosition().x, 0.2f, 1e-3f);
    c.thaw(stage, *a);
    // 0.2 before the freeze plus 0.1 after it gives 0.3.
    stage.Seconds(0.1);
    EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-3f);
  }
}

// Reads Arm in Update and LateUpdate, after Update has played a state.
class PoseReader : public eng::Component {
 public:
  ENG_COMPONENT(PoseReader)
  eng::Animator* anim = nullptr;
  // A value the clip cannot produce, so a callback that was never called would be noticed.
  float inUpdate = -1, inLateUpdate = -1;
  void Update() override {
    anim->Play("kick", 0.5f);
    inUpdate = Bone(anim, "Arm")->localPosition().y;
  }
  void LateUpdate() override { inLateUpdate = Bone(anim, "Arm")->localPosition().y; }
};

TEST_F(AnimatorTest, LateUpdateSeesThisFramesPose) {
  // Lets the animator show "sway" first, which keeps the arm's y at 0, before the reader starts to
  // play "kick".
  stage.Frames(1);
  auto* reader = anim->gameObject()->AddComponent<PoseReader>();
  reader->anim = anim;
  stage.Frames(1);
  // Play moves nothing by itself, so Update still sees the previous frame's pose. The animator
  // writes the new one after Update and before LateUpdate.
  EXPECT_FLOAT_EQ(reader->inUpdate, 0.0f);
  // 0.5 played in Update, then one frame at 2 passes a second: y = 2 * (0.5 + 1/30).
  EXPECT_NEAR(reader->inLateUpdate, 2.0f * (0.5f + 2.0f * kFrame), 1e-4f);
}

class EventLog : public eng::Component, public eng::AnimationEventReceiver {
 public:
  ENG_COMPONENT(EventLog)
  std::vector<std::string> names;
  std::vector<std::string>* sink = nullptr;  // outlives the component when set
  // Keeps the names in the order of arrival. The copy in sink can still be read after this
  // component has been destroyed.
  void OnAnimationEvent(const std::string& name) override {
    names.push_back(name);
    if (sink) sink->push_back(name);
  }
  int Count(const std::string& n) const { return static_cast<int>(std::count(names.begin(), names.end(), n)); }
};

// Counts what one object hears while states loop, are requested again, stand still or have a
// disabled listener.
TEST_F(AnimatorTest, EventsFireOncePerPass) {
  auto* log = anim->gameObject()->AddComponent<EventLog>();
  auto* child = Bone(anim, "Head")->gameObject()->AddComponent<EventLog>();
  // The event at 0.5 is passed at 0.5, 1.5 and 2.5 s; the next would come at 3.5.
  stage.Seconds(3.2);  // "sway" passes 0.5 three times
  EXPECT_EQ(log->Count("mid"), 3);
  EXPECT_TRUE(child->names.empty());  // only the animator's own object hears them

  log->names.clear();
  anim->Play("kick");
  // 30 frames are the whole 0.5 s of "kick", so both of its events fall inside the loop. A restart
  // would fire "start" again and never reach "end".
  for (int i = 0; i < 30; ++i) {
    anim->Play("kick");  // repeated requests do not restart it
    stage.Frames(1);
  }
  EXPECT_EQ(log->Count("start"), 1);
  EXPECT_EQ(log->Count("end"), 1);  // fires in the frame the clip ends and the state leaves

  log->names.clear();
  // Just short of the event at 0.5, so the first frames with running time would cross it.
  anim->Play("sway", 0.4f);
  stage.engine.time().SetTimeScale(0);
  stage.Seconds(1.0);
  EXPECT_TRUE(log->names.empty());
  stage.engine.time().SetTimeScale(1);
  log->SetEnabled(false);
  // Takes the time from 0.4 to about 0.6, past the event, but a disabled listener hears nothing.
  stage.Seconds(0.2);
  EXPECT_TRUE(log->names.empty());
}

// An event at the very end of a clip: a looping clip's must not also fire when
// the state is entered, and a one-shot clip's fires once even when a frame
// ends exactly on it (frames of 0.25 s over clips of 1 s land on 1.0).
TEST_F(AnimatorTest, EventsAtTheEndOfAClipFireOncePerPass) {
  dir.Write("ends.clips.json",
            animtest::ClipFile({
                animtest::LinearClip("lap", 1.0, true, "Arm", {0, 0, 0}, {1, 0, 0},
                                     R"([{"name": "go", "normalizedTime": 0}, {"name": "lap", "normalizedTime": 1}])"),
                animtest::LinearClip("finish", 1.0, false, "Arm", {0, 0, 0}, {1, 0, 0},
                                     R"([{"name": "done", "normalizedTime": 1}])"),
            }));
  dir.Write("ends.json", R"({"clipFiles": ["ends.clips.json"], "entry": "lap",
                             "states": [{"name": "lap", "clip": "lap"}, {"name": "finish", "clip": "finish"}]})");
  anim->SetController("ends.json");
  auto* log = anim->gameObject()->AddComponent<EventLog>();
  std::vector<std::string> perFrame;
  auto frame = [&] {
    log->names.clear();
    // Steps of 0.25 add up without rounding in binary, so the fourth frame ends at exactly 1.0,
    // the boundary under test.
    stage.engine.RunFrames(1, 0.25);
    std::string heard;
    for (const auto& n : log->names) heard += (heard.empty() ? "" : "+") + n;
    perFrame.push_back(heard);
  };
  for (int i = 0; i < 8; ++i) frame();
  // The fourth frame closes one pass and opens the next, so it reports the end event before the
  // start event. The very first frame reports "go" alone.
  EXPECT_EQ(perFrame, (std::vector<std::string>{"go", "", "", "lap+go", "", "", "", "lap+go"}));

  perFrame.clear();
  anim->Play("finish");
  for (int i = 0; i < 6; ++i) frame();
  // The frame that lands on 1.0 fires "done". Time runs on after that, but a clip that does not
  // loop has no further pass and stays silent.
  EXPECT_EQ(perFrame, (std::vector<std::string>{"", "", "", "done", "", ""}));
}

// Replaces the controller and destroys its own object from inside the event.
class RudeListener : public eng::Component, public eng::AnimationEventReceiver {
 public:
  ENG_COMPONENT(RudeListener)
  void OnAnimationEvent(const std::string&) override {
    auto* a = GetComponent<eng::Animator>();
    // Runs while the animator is still handing out this event, so delivery cannot rely on the
    // controller staying assigned.
    a->SetController(eng::ControllerPtr{});
    Destroy(gameObject());
  }
};

// The rude listener is added first so that it acts before the log does. This shows that delivery
// goes on to the remaining listener after the controller was dropped and the object marked for
// destruction.
TEST_F(AnimatorTest, AnEventHandlerMayReplaceTheControllerAndDestroyTheObject) {
  anim->gameObject()->AddComponent<RudeListener>();
  std::vector<std::string> heardAfter;
  // The log component dies together with its object, so what it heard is kept in a vector owned by
  // the test.
  anim->gameObject()->AddComponent<EventLog>()->sink = &heardAfter;
  anim->Play("kick");
  // A Ref reads as null once its object is gone. The plain anim pointer gives no such sign and
  // must not be used after the next frame.
  eng::Ref<eng::GameObject> go(anim->gameObject());
  stage.Frames(1);
  EXPECT_EQ(go.get(), nullptr);  // gone at the end of that frame
  // The listener after the rude one still heard the event of that frame.
  EXPECT_EQ(heardAfter, std::vector<std::string>{"start"});
  // Further frames must run without the destroyed animator.
  stage.Frames(2);
}

// Game code may repeat a wrong call each frame. The loop makes four different mistakes three times
// over, and each may leave one log line.
TEST_F(AnimatorTest, BadNamesAndValuesAreLoggedOnceAndIgnored) {
  eng::Log::Capture cap;
  for (int i = 0; i < 3; ++i) {
    anim->SetFloat("nope", 1);
    anim->Play("nowhere");
    anim->SetBool("power", true);  // a float
    anim->SetFloat("power", std::numeric_limits<float>::quiet_NaN());
  }
  EXPECT_FALSE(anim->GetBool("nope"));
  EXPECT_EQ(cap.Count("\"nope\""), 1);
  EXPECT_EQ(cap.Count("\"nowhere\""), 1);
  EXPECT_EQ(cap.Count("is a float"), 1);
  EXPECT_EQ(cap.Count("not finite"), 1);
  // Still the default from rig.json: neither the bool nor the NaN written to "power" was stored.
  EXPECT_FLOAT_EQ(anim->GetFloat("power"), 0.5f);
  EXPECT_EQ(anim->currentStateName(), "sway");
  stage.Frames(2);
  EXPECT_TRUE(animtest::Finite(Arm()));
}

// An id is built from a name alone and reused across controllers, so its place in the parameter
// list has to be found anew after a change.
TEST_F(AnimatorTest, ParameterIdsFollowTheControllerAndFailAsNamesDo) {
  // The same names in another order, "go" a float: an index kept from the
  // first controller would set the wrong parameter.
  dir.Write("other.json", R"({"clipFiles": ["rig.clips.json"], "entry": "sway",
                              "parameters": [{"name": "hurt", "type": "bool"}, {"name": "go", "type": "float"},
                                             {"name": "power", "type": "float"}],
                              "states": [{"name": "sway", "clip": "sway"}]})");
  const eng::AnimatorParameterId power("power"), go("go"), nope("nope");
  anim->SetFloat(power, 3);
  anim->SetBool(go, true);
  EXPECT_FLOAT_EQ(anim->GetFloat("power"), 3);
  EXPECT_TRUE(anim->GetBool("go"));

  anim->SetController("other.json");
  anim->SetFloat(power, 7);
  // In rig.json the order is go, power, hurt; here it is hurt, go, power. A kept index for power
  // would write 7 into "go", and the one for go would reach "hurt", which is why both are checked
  // for being untouched.
  EXPECT_FLOAT_EQ(anim->GetFloat("power"), 7);
  EXPECT_FALSE(anim->GetBool("hurt"));
  EXPECT_FLOAT_EQ(anim->GetFloat("go"), 0);

  // Starts after the valid calls, so the lines counted come from the mistakes below.
  eng::Log::Capture cap;
  for (int i = 0; i < 3; ++i) {
    anim->SetBool(go, true);  // a float here
    anim->SetFloat(nope, 1);
    anim->SetFloat(power, std::numeric_limits<float>::infinity());
  }
  EXPECT_EQ(cap.Count("is a float"), 1);
  EXPECT_EQ(cap.Count("\"nope\""), 1);
  EXPECT_EQ(cap.Count("not finite"), 1);
  EXPECT_FLOAT_EQ(anim->GetFloat("go"), 0);
  EXPECT_FLOAT_EQ(anim->GetFloat("power"), 7);

  anim->SetController(eng::ControllerPtr{});
  anim->SetFloat(power, 1);
  // With no controller there is nothing to resolve the id against; the call is logged and dropped.
  EXPECT_EQ(cap.Count("without a controller"), 1);

  anim->SetController("rig.json");
  // The ids must work again after a spell with no controller at all.
  anim->SetBool(go, true);
  anim->SetFloat(power, 0.25f);
  EXPECT_TRUE(anim->GetBool("go"));
  EXPECT_FLOAT_EQ(anim->GetFloat("power"), 0.25f);
}

TEST_F(AnimatorTest, MissingPathIsLoggedOnceAndTheRestStillPlays) {
  dir.Write("tail.clips.json",
            animtest::ClipFile({"{\"name\": \"wag\", \"length\": 1, \"loop\": true, \"tracks\": ["
                                "{\"path\": \"Tail\", \"position\": [{\"t\": 0, \"v\": [1, 1, 1]}]},"
                                "{\"path\": \"Arm\", \"position\": [{\"t\": 0, \"v\": [0, 0, 0]}, {\"t\": 1, \"v\": [1, 0, 0]}]}]}"}));
  dir.Write("tail.json", R"({"clipFiles": ["tail.clips.json"], "entry": "wag",
                            "states": [{"name": "wag", "clip": "wag"}]})");
  // Has to come before the first assignment to catch the line about the missing child, wherever it
  // is logged from then on.
  eng::Log::Capture cap;
  anim->SetController("tail.json");
  stage.Seconds(0.5);
  // Switching away and back assigns tail.json a second time, which must not repeat the line about
  // "Tail".
  anim->SetController("rig.json");
  stage.Frames(1);
  anim->SetController("tail.json");
  stage.Frames(1);
  EXPECT_EQ(cap.Count("\"Tail\""), 1);
  // The second assignment started the clip afresh, so one frame puts the arm at 1/60. The arm's
  // track plays although the other track found no child.
  EXPECT_NEAR(Arm().x, kFrame, 1e-4f);
}

// The parameter picks the two neighbouring motions and their weights. The state's length is
// blended as well, which sets how fast normalised time runs.
TEST_F(AnimatorTest, BlendStateMixesClipsByItsParameter) {
  dir.Write("move.clips.json", animtest::ClipFile({
                                   animtest::LinearClip("idle", 1.0, true, "Arm", {0, 0, 0}, {0, 0, 0}),
                                   animtest::LinearClip("jog", 1.0, true, "Arm", {1, 0, 0}, {1, 0, 0}),
                                   animtest::LinearClip("run", 0.5, true, "Arm", {3, 0, 0}, {3, 0, 0}),
                               }));
  dir.Write("move.json", R"({"clipFiles": ["move.clips.json"], "entry": "move",
    "parameters": [{"name": "speed", "type": "float"}],
    "states": [{"name": "move", "blend": {"parameter": "speed", "motions": [
      {"clip": "idle", "threshold": 0.1}, {"clip": "jog", "threshold": 1.2}, {"clip": "run", "threshold": 3.0}]}}]})");
  anim->SetController("move.json");
  struct Case {
    float speed;
    float arm;
    float rate;  // passes per second
  };
  // Speed 2.1 is halfway from 1.2 to 3.0: the arm is at (1 + 3) / 2 = 2, and the length is (1 +
  // 0.5) / 2 = 0.75 s, hence the rate 1 / 0.75. Speeds below 0.1 or above 3.0 show the first or
  // last motion alone.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},   {0.1f, 0.0f, 1.0f}, {0.65f, 0.5f, 1.0f},
      {2.1f, 2.0f, 1.0f / 0.75f}, {3.0f, 3.0f, 2.0f}, {9.0f, 3.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed));
    anim->SetFloat("speed", c.speed);
    // The explicit time restarts the state, so each row measures its rate from 0.
    anim->Play("move", 0.0f);
    stage.Seconds(0.3);
    EXPECT_NEAR(Arm().x, c.arm, 1e-4f);
    EXPECT_NEAR(anim->normalizedTime(), 0.3f * c.rate, 1e-3f);
    EXPECT_EQ(anim->currentClipName(), "idle");  // the first listed, whatever the weights
  }
}

// A copied animator has to bind to the copy's own children. If it kept the template's, the arm
// checked last would move instead.
TEST_F(AnimatorTest, CloneGetsTheControllerAndDrivesItsOwnChildren) {
  eng::Scene& shared = stage.engine.sharedWorld();
  eng::GameObject* tmpl = shared.CreateGameObject("Template");
  shared.CreateGameObject("Arm", tmpl);
  shared.CreateGameObject("Leg", tmpl);
  // The children already exist here, so the template is a complete rig before it is copied.
  tmpl->AddComponent<eng::Animator>()->SetController(anim->controller());

  eng::GameObject* copy = stage.scene().Instantiate(*tmpl);
  auto* ca = copy->GetComponent<eng::Animator>();
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->controller(), anim->controller());
  stage.Seconds(0.25);
  EXPECT_NEAR(Bone(ca, "Arm")->localPosition().x, 0.25f, 1e-3f);
  EXPECT_EQ(tmpl->transform()->Find("Arm")->localPosition(), Vector3(0, 0, 0));
}

// Something besides drawing: a volume, a marker a game reads...
class Sensor : public eng::Component {
 public:
  // Has no behaviour: its presence on a part is what makes that part count as used by something
  // other than drawing.
  ENG_COMPONENT(Sensor)
};

// Runs one scene with and without a null renderer. Without one all parts move; with one, parts
// that serve drawing alone are skipped.
TEST(HeadlessAnimator, PosesOnlyThePartsSomethingBesidesDrawingUses) {
  animtest::DataDir dir;
  // One clip moving four parts along x from 0 to 1 over a second.
  std::string tracks;
  for (const char* part : {"Arm", "Leg", "Head", "Torso"})
    tracks += std::string(tracks.empty() ? "" : ",") + R"({"path": ")" + part +
              R"(", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [1, 0, 0]}]})";
  dir.Write("body.clips.json", R"({"clips": [{"name": "walk", "length": 1, "loop": false, "tracks": [)" + tracks +
                                   R"(], "events": []}]})");
  dir.Write("body.json", R"({"clipFiles": ["body.clips.json"], "parameters": [], "entry": "walk",
                             "states": [{"name": "walk", "clip": "walk"}]})");
  struct Run {
    const char* name;
    bool headless;
    bool arm, leg, head, torso;  // which parts move
  };
  // Arm: a drawn limb. Leg: drawn, with a sensor on its foot. Head: an empty
  // marker. Torso: no component itself, only a drawn child carrying a marker
  // that only drawing reads.
  const Run runs[] = {{"drawn (no null renderer)", false, true, true, true, true},
                      {"headless", true, false, true, true, false}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    Stage stage(dir.path());
    // Added before the rig gets its controller, so the animator can already see that nothing will
    // be drawn.
    if (r.headless) stage.engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>());
    eng::Animator* anim = stage.Rig("Body", {"Arm", "Leg/Foot", "Head", "Torso/Shirt/Badge"});
    Bone(anim, "Arm")->gameObject()->AddComponent<eng::MeshRenderer>();
    Bone(anim, "Leg")->gameObject()->AddComponent<eng::MeshRenderer>();
    Bone(anim, "Leg/Foot")->gameObject()->AddComponent<Sensor>();
    Bone(anim, "Torso/Shirt")->gameObject()->AddComponent<eng::MeshRenderer>();
    Bone(anim, "Torso/Shirt/Badge")->gameObject()->AddComponent<eng::DrawnMarker>();
    anim->SetController("body.json");
    stage.Seconds(0.5);
    // After half a second a posed part is at about 0.5 and a skipped one still at 0, so 0.4
    // separates them clearly.
    auto moved = [&](const char* part) { return Bone(anim, part)->localPosition().x > 0.4f; };
    EXPECT_EQ(moved("Arm"), r.arm);
    // The leg itself is merely drawn, but its foot carries a sensor and moves with it, so the leg
    // has to be posed too.
    EXPECT_EQ(moved("Leg"), r.leg);
    EXPECT_EQ(moved("Head"), r.head);
    EXPECT_EQ(moved("Torso"), r.torso);
    // A sensor put on the arm later is posed from the next frame on.
    Bone(anim, "Arm")->gameObject()->AddComponent<Sensor>();
    stage.Frames(1);
    // The clip's time ran on while the arm was skipped. One frame after the sensor arrives the arm
    // jumps to the current place, 31/60 or about 0.517, rather than starting from 0.
    EXPECT_GT(Bone(anim, "Arm")->localPosition().x, 0.5f);
  }
}

// Two rigs driven alike, headless: one plays clips of one key a channel
// (poses held whatever the time, sampled once and kept), the other the same
// poses as two equal keys (sampled every frame, to the same bits). Through
// crossfades, interrupted ones, blends whose weight moves mid-fade and a clip
// that takes a volume out of its park place and back, both show the same bits
// every frame. A drawn-only part is animated too and stays unposed.
TEST(HeadlessAnimator, HeldPosesShowThroughCrossfadesAsSampledOnes) {
  animtest::DataDir dir;
  struct Pose {
    const char* clip;
    Vector3 arm, leg;
  };
  // "b" and "b2" are the same pose under two names, so the "pair" state blends equal poses
  // whatever its weight.
  const Pose poses[] = {{"a", {1, 0, 0}, {0, 2, 0}},
                        {"b", {0, 0, 3}, {0, 1, 0}},
                        {"b2", {0, 0, 3}, {0, 1, 0}},
                        {"c", {-2, 0.5f, 0}, {0, 0, -1}}};
  // Writes the same clips in two forms: held gives each channel of the four poses one key,
  // otherwise the key is repeated at t = 1 with the same value. "strike" really moves and is the
  // same in both.
  auto clips = [&](bool held) {
    auto keys = [&](Vector3 v) {
      std::ostringstream k;
      k << "[{\"t\": 0, \"v\": [" << v.x << ", " << v.y << ", " << v.z << "]}";
      if (!held) k << ", {\"t\": 1, \"v\": [" << v.x << ", " << v.y << ", " << v.z << "]}";
      return k.str() + "]";
    };
    std::vector<std::string> out;
    for (const Pose& p : poses)
      out.push_back(std::string("{\"name\": \"") + p.clip + "\", \"length\": 1, \"loop\": true, \"tracks\": [" +
                    "{\"path\": \"Arm\", \"position\": " + keys(p.arm) + "}, {\"path\": \"Leg\", \"position\": " +
                    keys(p.leg) + "}, {\"path\": \"Skin\", \"position\": " + keys(p.arm) + "}], \"events\": []}");
    // The volume waits at (0, -5, 0), strikes at 0.2 s and is back by 0.4 s.
    out.push_back(R"({"name": "strike", "length": 0.5, "loop": false, "tracks": [{"path": "Arm", "position": [
      {"t": 0, "v": [0, -5, 0]}, {"t": 0.2, "v": [0, 1, 0.5]}, {"t": 0.4, "v": [0, -5, 0]}]}], "events": []})");
    return animtest::ClipFile(out);
  };
  dir.Write("held.clips.json", clips(true));
  dir.Write("sampled.clips.json", clips(false));
  // The part both controllers share, spliced in behind their clip file. The two differ in nothing
  // but the clips they load.
  const std::string states = R"(
    "parameters": [{"name": "go", "type": "bool"}, {"name": "kick", "type": "bool"},
                   {"name": "back", "type": "bool"}, {"name": "mixed", "type": "bool"},
                   {"name": "paired", "type": "bool"}, {"name": "speed", "type": "float"}],
    "entry": "a",
    "states": [{"name": "a", "clip": "a"}, {"name": "b", "clip": "b"}, {"name": "strike", "clip": "strike"},
               {"name": "mix", "blend": {"parameter": "speed", "motions": [
                  {"clip": "a", "threshold": 0}, {"clip": "c", "threshold": 1}]}},
               {"name": "pair", "blend": {"parameter": "speed", "motions": [
                  {"clip": "b", "threshold": 0}, {"clip": "b2", "threshold": 1}]}}],
    "transitions": [
      {"from": "a", "to": "b", "conditions": [{"parameter": "go", "mode": "true"}], "duration": 0.25},
      {"from": "b", "to": "a", "conditions": [{"parameter": "go", "mode": "false"}], "duration": 0.25},
      {"from": "strike", "to": "a", "exitTime": 1.0, "duration": 0.2},
      {"from": "a", "to": "mix", "conditions": [{"parameter": "mixed", "mode": "true"}], "duration": 0.2},
      {"from": "mix", "to": "a", "conditions": [{"parameter": "mixed", "mode": "false"}], "duration": 0.2},
      {"from": "b", "to": "pair", "conditions": [{"parameter": "paired", "mode": "true"}], "duration": 0.2}
    ],
    "anyState": [{"to": "strike", "conditions": [{"parameter": "kick", "mode": "true"}], "duration": 0.1},
                 {"to": "a", "conditions": [{"parameter": "back", "mode": "true"}], "duration": 0.1}]
  })";
  dir.Write("held.json", R"({"clipFiles": ["held.clips.json"],)" + states);
  dir.Write("sampled.json", R"({"clipFiles": ["sampled.clips.json"],)" + states);

  Stage stage(dir.path());
  stage.engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>());
  eng::Animator* rigs[2];
  for (int r = 0; r < 2; ++r) {
    rigs[r] = stage.Rig(r ? "Sampled" : "Held", {"Arm", "Leg", "Skin"});
    // Without these sensors the arm and leg would not be posed under the null renderer, and the
    // comparison would hold trivially.
    Bone(rigs[r], "Arm")->gameObject()->AddComponent<Sensor>();
    Bone(rigs[r], "Leg")->gameObject()->AddComponent<Sensor>();
    // Drawn and nothing else, so this part must stay where it is although the clips have a track
    // for it.
    Bone(rigs[r], "Skin")->gameObject()->AddComponent<eng::MeshRenderer>();
    rigs[r]->SetController(r ? "sampled.json" : "held.json");
  }
  struct Action {
    int frame;
    // Names the phase for failure messages; an empty text keeps the phase that is already showing.
    const char* what;
    std::function<void(eng::Animator&)> run;
  };
  // Must stay sorted by frame, since the loop walks it once and stops at the first entry for
  // another frame. The gaps matter too: a fade of 0.25 s is 15 frames, so one begun at frame 60 is
  // still running when "kick" interrupts it at 66, and one begun at 112 when "back" does at 116.
  const Action script[] = {
      {10, "a fade into a held pose", [](eng::Animator& a) { a.SetBool("go", true); }},
      {30, "the same fade again after the pose was shown", [](eng::Animator& a) { a.Play("a"); }},
      {60, "a fade back", [](eng::Animator& a) { a.SetBool("go", false); }},
      {66, "interrupted by a strike, from the pose shown", [](eng::Animator& a) { a.SetBool("kick", true); }},
      {68, "", [](eng::Animator& a) { a.SetBool("kick", false); }},
      {112, "a fade interrupted back into the pose it left", [](eng::Animator& a) { a.SetBool("go", true); }},
      {116, "", [](eng::Animator& a) { a.SetBool("back", true); }},
      {117, "and the same fade again once that is over", [](eng::Animator& a) { a.SetBool("back", false); }},
      {150, "", [](eng::Animator& a) { a.SetBool("go", false); }},
      {190, "a fade into a blend", [](eng::Animator& a) {
         a.SetFloat("speed", 0.25f);
         a.SetBool("mixed", true);
       }},
      {194, "its weight moves during the fade", [](eng::Animator& a) { a.SetFloat("speed", 0.5f); }},
      {220, "and after it", [](eng::Animator& a) { a.SetFloat("speed", 0.75f); }},
      {230, "out of the blend, a strike before the fade ends", [](eng::Animator& a) { a.SetBool("mixed", false); }},
      {235, "", [](eng::Animator& a) { a.SetBool("kick", true); }},
      {236, "", [](eng::Animator& a) { a.SetBool("kick", false); }},
      {300, "into a blend of two equal poses", [](eng::Animator& a) {
         a.SetBool("go", true);
         a.SetBool("paired", true);
         a.SetFloat("speed", 0.3f);
       }},
      {335, "whose weight moves", [](eng::Animator& a) { a.SetFloat("speed", 0.9f); }},
  };
  // Compares the stored bits, which is stricter than comparing floats: 0 and -0 count as different
  // here.
  auto bits = [](Vector3 v) {
    return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                        std::bit_cast<std::uint32_t>(v.z)};
  };
  std::size_t next = 0;
  const char* phase = "start";
  bool struck = false;
  for (int frame = 0; frame < 360; ++frame) {
    // Applies the actions due before the frame runs, and to both rigs, so they see the same
    // parameters in the same frame.
    for (; next < std::size(script) && script[next].frame == frame; ++next) {
      if (*script[next].what) phase = script[next].what;
      for (eng::Animator* a : rigs) script[next].run(*a);
    }
    stage.Frames(1);
    SCOPED_TRACE(std::string(phase) + ", frame " + std::to_string(frame));
    for (const char* part : {"Arm", "Leg"})
      ASSERT_EQ(bits(Bone(rigs[0], part)->localPosition()), bits(Bone(rigs[1], part)->localPosition())) << part;
    ASSERT_EQ(rigs[0]->currentStateName(), rigs[1]->currentStateName());
    struck |= Bone(rigs[0], "Arm")->localPosition().y > 0.0f;
    EXPECT_EQ(Bone(rigs[0], "Skin")->localPosition(), Vector3(0, 0, 0));
  }
  EXPECT_TRUE(struck);  // the volume came out of its park place
  // The script ends in the blend of equal poses, which takes two fades in a row from frame 300:
  // "a" to "b", then "b" to "pair". Arriving there shows that both rigs followed the script to its
  // end.
  EXPECT_EQ(rigs[0]->currentStateName(), "pair");
}

}  // namespace
