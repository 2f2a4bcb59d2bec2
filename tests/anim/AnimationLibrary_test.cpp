// Loading: every file is parsed once and shared; a bad file is named in one
// log line and leaves its animators at rest.

#include "AnimTestKit.h"

namespace {

using animtest::Stage;
using eng::Vector3;

// Checks a library of animation data from two sides. Direct lookups compare the pointers it hands
// out, which shows what is cached and shared. A table of broken data sets then runs through one
// test body: a row's files go into a scratch folder, an animator is given the row's controller by
// name, half a second is played, and the log and the rig are inspected. Rows that need a sound
// clip file reuse kGoodClips, so their fault lies in the controller text alone.
const std::string kGoodClips =
    animtest::ClipFile({animtest::LinearClip("idle", 1, true, "Arm", {0, 0, 0}, {1, 0, 0})});

TEST(AnimationLibrary, ParsesEachFileOnceAndSharesIt) {
  animtest::DataDir dir;
  dir.Write("anim/rig.clips.json", kGoodClips);
  // The clip file is named without its folder, yet it was written under anim/, so a controller's
  // clip names are taken from the controller's own folder.
  const std::string ctrl = R"({"clipFiles": ["rig.clips.json"], "entry": "idle",
                               "states": [{"name": "idle", "clip": "idle"}]})";
  dir.Write("anim/a.json", ctrl);
  // The same text under a second name: controllers are told apart by file, not by content, so b
  // must be a different object.
  dir.Write("anim/b.json", ctrl);
  Stage s(dir.path());

  eng::ControllerPtr a = s.library.Controller("anim/a.json");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(s.library.Controller("anim/a.json"), a);
  // A path spelled with "./" has to end up at the same cache entry, or the file would be parsed a
  // second time.
  EXPECT_EQ(s.library.Controller("anim/./a.json"), a);
  eng::ControllerPtr b = s.library.Controller("anim/b.json");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->states[0].motions[0].clip, a->states[0].motions[0].clip);  // one clip file, one parse

  // Files are read once: a change on disk is not seen again.
  dir.Write("anim/a.json", "not json");
  // The new text does not parse, so a second read could not produce a controller equal to a.
  EXPECT_EQ(s.library.Controller("anim/a.json"), a);

  // Animators share the controller; each keeps its own state.
  eng::Animator* x = s.Rig("X", {"Arm"});
  eng::Animator* y = s.Rig("Y", {"Arm"});
  // x starts half a second before y. On a clip of 1 s that gives x 0.5 + 0.25 = 0.75 passes and y
  // 0.25, which fails if play time were kept in the shared controller.
  x->SetController(a);
  s.Seconds(0.5);
  y->SetController(a);
  s.Seconds(0.25);
  EXPECT_NEAR(x->normalizedTime(), 0.75f, 1e-3f);
  EXPECT_NEAR(y->normalizedTime(), 0.25f, 1e-3f);
}

// No library is added to this engine, so Of has to supply one. The second call must return the
// same object, and its root is the folder compiled in as FOOTBALL_DATA_DIR.
TEST(AnimationLibrary, EngineWithoutOneGetsALibraryOnTheDataFolder) {
  eng::Engine engine;
  eng::AnimationLibrary& lib = eng::AnimationLibrary::Of(engine);
  EXPECT_EQ(&eng::AnimationLibrary::Of(engine), &lib);
  EXPECT_EQ(lib.root(), std::filesystem::path(FOOTBALL_DATA_DIR));
}

// One row of the table. The name also becomes the test's name, so it must be unique and made of
// letters, digits and underscores, as GoogleTest requires.
struct BadCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  const char* controller;  // file handed to the animator
  const char* fault;       // expected in the log line, with the file's name
  // The text expected right after "anim: " in the log. It differs from the controller when the
  // fault sits in a clip file (c.json), and it carries quotes where the log quotes the name.
  const char* faultyFile;
};

class BadFiles : public ::testing::TestWithParam<BadCase> {};

// The rig must come through a failed load untouched and usable: no controller, no state, time 0,
// and calls on it that do nothing.
TEST_P(BadFiles, AreNamedInOneLogLineAndLeaveTheRigAtRest) {
  const BadCase& c = GetParam();
  animtest::DataDir dir;
  for (const auto& [name, text] : c.files) dir.Write(name, text);
  Stage s(dir.path());
  eng::Animator* a = s.Rig("Keeper", {"Arm"});
  // A pose that is neither zero nor anything in the clips, so a part that was reset or animated
  // would show.
  animtest::Bone(a, "Arm")->SetLocalPosition({0, 5, 0});

  // Must exist before the first SetController, because the load and its log line happen there.
  eng::Log::Capture cap;
  a->SetController(c.controller);
  s.Seconds(0.5);
  a->SetController(std::string(c.controller));  // asked again: cached, no second line
  // These calls may log lines of their own; the count below matches on the faulty file's prefix
  // and is not disturbed by them.
  a->Play("idle");
  a->SetFloat("speed", 1);
  s.Frames(2);

  EXPECT_EQ(a->controller(), nullptr);
  EXPECT_EQ(cap.Count(std::string("anim: ") + c.faultyFile + ": "), 1) << "log:\n" << ::testing::PrintToString(cap.lines());
  EXPECT_TRUE(cap.Contains(c.fault)) << "log:\n" << ::testing::PrintToString(cap.lines());
  EXPECT_EQ(a->currentStateName(), "");
  EXPECT_EQ(a->normalizedTime(), 0.0f);
  const Vector3 arm = animtest::Bone(a, "Arm")->localPosition();
  EXPECT_TRUE(animtest::Finite(arm));
  EXPECT_EQ(arm, Vector3(0, 5, 0));
}

// Wraps members of a controller object: body goes in without outer braces or a leading comma. The
// result names c.json and has one float parameter, "speed".
std::string Controller(const std::string& body) {
  return R"({"clipFiles": ["c.json"], "parameters": [{"name": "speed", "type": "float"}], )" + body + "}";
}
// A sound entry and state list for rows whose fault lies elsewhere; such rows append further
// members starting with a comma.
const std::string kStates = R"("entry": "idle", "states": [{"name": "idle", "clip": "idle"}])";

// The near misses are deliberate: "idel" and "sped" are misspelled, a key at 2 lies past a length
// of 1, and 0.2 follows 0.5. The value 1e300 still fits a double but not a float, so it passes the
// parser and fails as out of range, while 1e400 already fails in the parser.
INSTANTIATE_TEST_SUITE_P(
    Anim, BadFiles,
    ::testing::Values(
        BadCase{"missing_file", {}, "nowhere.json", "cannot open", "nowhere.json"},
        BadCase{"bad_json", {{"x.json", "{\"clipFiles\": [\"c.json\"], "}}, "x.json", "bad JSON", "x.json"},
        BadCase{"state_names_missing_clip",
                {{"c.json", kGoodClips},
                 {"x.json", Controller(R"("entry": "idle", "states": [{"name": "idle", "clip": "idel"}])")}},
                "x.json", "names clip \"idel\"", "x.json"},
        BadCase{"condition_on_unknown_parameter",
                {{"c.json", kGoodClips},
                 {"x.json", Controller(kStates + R"(, "transitions": [{"from": "idle", "to": "idle",
                    "conditions": [{"parameter": "sped", "mode": "greater", "threshold": 1}]}])")}},
                "x.json", "unknown parameter \"sped\"", "x.json"},
        BadCase{"transition_to_missing_state",
                {{"c.json", kGoodClips},
                 {"x.json", Controller(kStates + R"(, "anyState": [{"to": "run"}])")}},
                "x.json", "no state named \"run\"", "x.json"},
        BadCase{"entry_missing",
                {{"c.json", kGoodClips},
                 {"x.json", Controller(R"("entry": "run", "states": [{"name": "idle", "clip": "idle"}])")}},
                "x.json", "no state named \"run\"", "x.json"},
        BadCase{"condition_mode_for_other_type",
                {{"c.json", kGoodClips},
                 {"x.json", Controller(kStates + R"(, "transitions": [{"from": "idle", "to": "idle",
                    "conditions": [{"parameter": "speed", "mode": "true"}]}])")}},
                "x.json", "needs a bool parameter", "x.json"},
        BadCase{"negative_speed",
                {{"c.json", kGoodClips},
                 {"x.json", Controller(R"("entry": "idle", "states": [{"name": "idle", "clip": "idle", "speed": -1}])")}},
                "x.json", "speed must not be negative", "x.json"},
        BadCase{"missing_clip_file",
                {{"x.json", Controller(kStates)}}, "x.json", "cannot open", "c.json"},
        BadCase{"clip_file_climbs_out",
                {{"x.json", R"({"clipFiles": ["../../c.json"], "entry": "idle", "states": []})"}},
                "x.json", "clip file \"../../c.json\" cannot be used", "x.json"},
        // The JSON library reports this as a range error, not a parse error.
        BadCase{"number_past_a_double",
                {{"c.json", kGoodClips},
                 {"x.json", Controller(R"("entry": "idle", "states": [{"name": "idle", "clip": "idle", "speed": 1e400}])")}},
                "x.json", "bad JSON", "x.json"},
        BadCase{"key_outside_clip",
                {{"c.json", R"({"clips": [{"name": "idle", "length": 1, "tracks": [
                    {"path": "Arm", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 2, "v": [1, 0, 0]}]}]}]})"},
                 {"x.json", Controller(kStates)}},
                "x.json", "outside the clip's length", "c.json"},
        BadCase{"keys_out_of_order",
                {{"c.json", R"({"clips": [{"name": "idle", "length": 1, "tracks": [
                    {"path": "Arm", "rotation": [{"t": 0.5, "euler": [0, 0, 0]}, {"t": 0.2, "euler": [0, 90, 0]}]}]}]})"},
                 {"x.json", Controller(kStates)}},
                "x.json", "key times must increase", "c.json"},
        BadCase{"zero_length",
                {{"c.json", R"({"clips": [{"name": "idle", "length": 0, "tracks": []}]})"},
                 {"x.json", Controller(kStates)}},
                "x.json", "length must be above 0", "c.json"},
        BadCase{"zero_quaternion",
                {{"c.json", R"({"clips": [{"name": "idle", "length": 1, "tracks": [
                    {"path": "Arm", "rotation": [{"t": 0, "q": [0, 0, 0, 0]}]}]}]})"},
                 {"x.json", Controller(kStates)}},
                "x.json", "zero quaternion", "c.json"},
        BadCase{"huge_number",
                {{"c.json", R"({"clips": [{"name": "idle", "length": 1, "tracks": [
                    {"path": "Arm", "position": [{"t": 0, "v": [1e300, 0, 0]}]}]}]})"},
                 {"x.json", Controller(kStates)}},
                "x.json", "out of range", "c.json"},
        BadCase{"absolute_name", {}, "/etc/x.json", "must be relative", "\"/etc/x.json\""}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

}  // namespace
