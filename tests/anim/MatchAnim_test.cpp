// The shipped match animation (data/anim/player, keeper, referee, linesman),
// checked against the names the match code uses (match/AnimNames.h) and the
// timing table written beside it (data/humanoid_timings.json, whose volumes
// are placed by data/match.json): every state the code plays exists, the
// clips have their lengths, a body volume is at its strike position exactly
// inside its window and parked under the pitch everywhere else, the
// parameters drive the states the code expects, and the body stays above the
// ground while it visibly moves.

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "AnimTestKit.h"
#include "common/MatchValues.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/MeshRenderer.h"
#include "match/AnimNames.h"

namespace {

using eng::Vector3;
using nlohmann::json;
namespace N = AnimNames;

const std::filesystem::path kData(FOOTBALL_DATA_DIR);

json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

struct Rig {
  std::string_view controller;
  std::span<const N::ParameterName> parameters;
  std::span<const std::string_view> states;
};

const Rig kRigs[] = {{N::kPlayerController, N::kPlayerParameters, N::kPlayerStates},
                     {N::kKeeperController, N::kKeeperParameters, N::kKeeperStates},
                     {N::kRefereeController, N::kOfficialParameters, N::kRefereeStates},
                     {N::kLinesmanController, N::kOfficialParameters, N::kLinesmanStates}};

// The timing table's entry for one controller.
json TimingsOf(std::string_view controller) {
  const json doc = ReadJson(kData / "humanoid_timings.json");
  for (const json& c : doc["controllers"])
    if (c["controller"] == controller) return c;
  return json();
}

// The match's value that a timing row names ("player.shotStrike"): the
// volumes' strike and park positions are the ones the match builds with.
Vector3 MatchValueNamed(const json& name) {
  const MatchValues values = MatchValues::Load((kData / "match.json").string());
  EXPECT_TRUE(values.faults().empty()) << ::testing::PrintToString(values.faults());
  for (const MatchValueInfo& row : MatchValues::Table())
    if (row.name == name.get<std::string>()) return values.Vec(row.id);
  ADD_FAILURE() << "no match value " << name;
  return {};
}

// The clip sets a controller file lists.
std::vector<eng::ClipSetPtr> ClipSetsOf(eng::AnimationLibrary& library, std::string_view controller) {
  const std::filesystem::path file(controller);
  std::vector<eng::ClipSetPtr> sets;
  const json doc = ReadJson(kData / file);
  for (const json& f : doc["clipFiles"])
    sets.push_back(library.Clips((file.parent_path() / f.get<std::string>()).generic_string()));
  return sets;
}

eng::ClipPtr FindClip(const std::vector<eng::ClipSetPtr>& sets, const std::string& name) {
  for (const eng::ClipSetPtr& s : sets)
    if (s)
      if (eng::ClipPtr c = s->Find(name)) return c;
  return nullptr;
}

class MatchAnim : public ::testing::Test {
 protected:
  MatchAnim() : stage(kData) {}

  // A model as the match builds it: "PlaCon" with the rig and the controller's
  // body volumes (parked), and the facing marker no clip moves.
  eng::Animator* Model(std::string_view controller) {
    eng::GameObject* placon = stage.scene().CreateGameObject(std::string(N::kModel));
    eng::HumanoidRig::Build(stage.scene(), placon);
    const json timings = TimingsOf(controller);
    const Vector3 park = MatchValueNamed(ReadJson(kData / "humanoid_timings.json")["park"]);
    for (const json& v : timings["volumes"])
      stage.scene().CreateGameObject(v["path"].get<std::string>(), placon)->transform()->SetLocalPosition(park);
    stage.scene().CreateGameObject("Go", placon)->transform()->SetLocalPosition({0, 0, 0.35f});
    auto* a = placon->AddComponent<eng::Animator>();
    a->SetController(std::string(controller));
    return a;
  }

  static float Lowest(eng::Animator* a) {
    float lowest = std::numeric_limits<float>::max();
    for (eng::MeshRenderer* mr : a->gameObject()->GetComponentsInChildren<eng::MeshRenderer>())
      for (const Vector3& v : mr->mesh->vertices) lowest = std::min(lowest, mr->transform()->TransformPoint(v).y);
    return lowest;
  }

  animtest::Stage stage;
};

TEST_F(MatchAnim, EveryControllerHoldsTheParametersAndStatesTheMatchUses) {
  eng::Log::Capture cap;
  for (const Rig& rig : kRigs) {
    SCOPED_TRACE(rig.controller);
    const eng::ControllerPtr c = stage.library.Controller(rig.controller);
    ASSERT_NE(c, nullptr);
    for (const N::ParameterName& p : rig.parameters) {
      const int i = c->FindParameter(p.name);
      ASSERT_GE(i, 0) << p.name;
      EXPECT_EQ(c->parameters[i].type, p.isBool ? eng::ParameterType::Bool : eng::ParameterType::Float) << p.name;
    }
    for (std::string_view s : rig.states) EXPECT_GE(c->FindState(s), 0) << s;
    // The replay records a state's first clip and plays it back as a state.
    for (const eng::AnimatorState& s : c->states) EXPECT_EQ(s.firstClip().name, s.name);
    EXPECT_EQ(c->states[c->entryState].name, N::kIdle);
    // The code turns the model itself (and the keeper's facing marker rides
    // on the rig's root): clips move only the bones and the body volumes.
    const json timings = TimingsOf(rig.controller);
    std::vector<std::string> volumes;
    for (const json& v : timings["volumes"]) volumes.push_back(v["path"]);
    const std::string bones = std::string(N::kRig) + "/";
    for (const eng::AnimatedPath& p : c->paths)
      EXPECT_TRUE(p.path.starts_with(bones) || std::find(volumes.begin(), volumes.end(), p.path) != volumes.end())
          << p.path;
  }
  EXPECT_TRUE(cap.lines().empty()) << ::testing::PrintToString(cap.lines());
}

TEST_F(MatchAnim, ClipsHaveTheLengthsAndLoopsOfTheTimingTable) {
  for (const Rig& rig : kRigs) {
    SCOPED_TRACE(rig.controller);
    const json timings = TimingsOf(rig.controller);
    ASSERT_FALSE(timings.is_null()) << "no timings for the controller";
    const auto sets = ClipSetsOf(stage.library, rig.controller);
    std::size_t listed = 0;
    for (const json& t : timings["clips"]) {
      const std::string name = t["clip"];
      const eng::ClipPtr clip = FindClip(sets, name);
      ASSERT_NE(clip, nullptr) << name;
      EXPECT_FLOAT_EQ(clip->length, t["length"].get<float>()) << name;
      EXPECT_EQ(clip->loop, t["loop"].get<bool>()) << name;
      ++listed;
    }
    std::size_t shipped = 0;
    for (const eng::ClipSetPtr& s : sets) shipped += s->clips.size();
    EXPECT_EQ(shipped, listed) << "a shipped clip has no timing";
  }
}

// Sampled through the clips themselves: strike inside each window (ends
// included), park everywhere else; only the half-millisecond jump at each end
// lies between.
TEST_F(MatchAnim, BodyVolumesStrikeOnlyInsideTheirWindows) {
  const Vector3 park = MatchValueNamed(ReadJson(kData / "humanoid_timings.json")["park"]);
  for (const Rig& rig : kRigs) {
    const json timings = TimingsOf(rig.controller);
    const auto sets = ClipSetsOf(stage.library, rig.controller);
    for (const json& t : timings["clips"]) {
      const eng::ClipPtr clip = FindClip(sets, t["clip"]);
      ASSERT_NE(clip, nullptr);
      for (const json& v : timings["volumes"]) {
        const std::string path = v["path"];
        const Vector3 strike = MatchValueNamed(v["strike"]);
        SCOPED_TRACE(std::string(rig.controller) + " " + clip->name + " " + path);
        const eng::ClipTrack* track = nullptr;
        for (const eng::ClipTrack& tr : clip->tracks)
          if (tr.path == path) track = &tr;
        ASSERT_TRUE(track && !track->position.empty()) << "the clip leaves the volume where it was";
        std::vector<std::pair<float, float>> windows;
        for (const json& w : t["windows"])
          if (w["volume"] == path) windows.emplace_back(w["from"].get<float>(), w["to"].get<float>());
        std::vector<float> at;
        for (int i = 0; i <= 400; ++i) at.push_back(static_cast<float>(i) / 400);
        for (auto [from, to] : windows) at.insert(at.end(), {from, to});
        const float jump = 0.001f / clip->length;
        for (float n : at) {
          const Vector3 p = track->SamplePosition(n * clip->length);
          bool inside = false, edge = false;
          for (auto [from, to] : windows) {
            inside = inside || (n >= from && n <= to);
            edge = edge || (n > from - jump && n < from) || (n > to && n < to + jump);
          }
          if (edge) continue;
          const Vector3 want = inside ? strike : park;
          EXPECT_LT(Vector3::Distance(p, want), 1e-3f) << "at normalised time " << n;
        }
      }
    }
  }
}

// Through the animator, frame by frame, as the match plays a kick: the
// volume strikes from the frame its window opens to the one it closes, and
// stays parked through the hand-back to locomotion.
TEST_F(MatchAnim, APlayedKickStrikesInItsWindowAndParksThroughTheReturn) {
  constexpr float kFrame = 1.0f / 60;
  const Vector3 park = MatchValueNamed(ReadJson(kData / "humanoid_timings.json")["park"]);
  for (std::string_view controller : {N::kPlayerController, N::kKeeperController}) {
    const json timings = TimingsOf(controller);
    for (const json& t : timings["clips"]) {
      if (t["windows"].empty()) continue;
      const json& w = t["windows"][0];
      const std::string state = t["clip"];
      SCOPED_TRACE(std::string(controller) + " " + state);
      eng::Animator* a = Model(controller);
      eng::Transform* volume = animtest::Bone(a, w["volume"].get<std::string>());
      Vector3 strike;
      for (const json& v : timings["volumes"])
        if (v["path"] == w["volume"]) strike = MatchValueNamed(v["strike"]);
      stage.Frames(1);
      a->Play(state);
      const float length = t["length"].get<float>();
      float first = -1, last = -1;
      for (int f = 0; f * kFrame < length + 0.5f; ++f) {
        stage.Frames(1);
        const Vector3 p = volume->localPosition();
        if (Vector3::Distance(p, strike) < 1e-3f) {
          ASSERT_EQ(a->currentStateName(), state) << "struck after the kick";
          if (first < 0) first = a->normalizedTime() * length;
          last = a->normalizedTime() * length;
        } else {
          EXPECT_LT(Vector3::Distance(p, park), 1e-3f)
              << "frame " << f << ", half-way at " << p.x << " " << p.y << " " << p.z;
        }
      }
      ASSERT_GE(first, 0) << "never struck";
      const float from = w["from"].get<float>() * length, to = w["to"].get<float>() * length;
      EXPECT_GE(first, from - 1e-4f);
      EXPECT_LE(first, from + kFrame + 1e-4f);
      EXPECT_LE(last, to + 1e-4f);
      EXPECT_GE(last, to - kFrame - 1e-4f);
      stage.scene().Destroy(a->gameObject());
    }
  }
}

// What the controllers do with the parameters the code sets each frame, and
// where a state the code plays leads.
struct Drive {
  std::string_view controller;
  std::string_view play;  // "" plays nothing
  std::vector<std::pair<std::string_view, float>> floats;
  std::vector<std::string_view> bools;  // set true
  float seconds;
  std::string_view expect;
};

TEST_F(MatchAnim, ParametersAndPlayedStatesLeadWhereTheMatchExpects) {
  const Drive kCases[] = {
      {N::kPlayerController, "", {}, {}, 0.5f, N::kIdle},
      {N::kPlayerController, "", {{N::kSpeed, 2}}, {}, 0.5f, N::kJog},
      {N::kPlayerController, "", {{N::kSpeed, 3.5f}}, {}, 0.5f, N::kRun},
      {N::kPlayerController, "", {{N::kSpeed, 1.25f}}, {}, 0.5f, N::kIdle},  // past the jog blend, short of the edge
      {N::kPlayerController, "", {{N::kSpeed, 2}, {N::kGocV, 20}}, {}, 0.5f, N::kBack},
      {N::kPlayerController, "", {{N::kSpeed, 2}, {N::kGocV, 60}}, {}, 0.5f, N::kJog},
      {N::kPlayerController, "", {{N::kSpeed, 2.5f}}, {N::kGhiB}, 0.5f, N::kCeleRun},
      {N::kPlayerController, N::kPassP, {}, {N::kHurt}, 0.3f, N::kHurtState},
      {N::kPlayerController, "", {{N::kSpeed, 3.5f}}, {N::kReplay}, 0.5f, N::kIdle},
      {N::kPlayerController, N::kShootT, {}, {}, 1.0f, N::kIdle},
      {N::kPlayerController, N::kTackle, {}, {}, 0.9f, N::kIdle},
      {N::kPlayerController, N::kCele, {{N::kCe, 4}}, {}, 2.8f, N::kIdle},
      {N::kPlayerController, N::kSad2, {}, {}, 3.0f, N::kSad2},
      {N::kPlayerController, N::kIdleThrow, {}, {}, 3.0f, N::kIdleThrow},
      {N::kKeeperController, "", {}, {N::kIsPlay}, 0.5f, N::kReady},
      {N::kKeeperController, "", {}, {N::kIsPlay, N::kCoBall}, 0.5f, N::kIdle},
      {N::kKeeperController, "", {{N::kSpeed, 2}}, {N::kIsPlay}, 0.5f, N::kJog},
      {N::kKeeperController, "", {}, {N::kHaveBall}, 0.5f, N::kHoldBall},
      {N::kKeeperController, N::kBatGiua, {}, {N::kHaveBall}, 0.3f, N::kBatGiua},
      {N::kKeeperController, N::kBatGiua, {}, {N::kHaveBall}, 0.8f, N::kHoldBall},
      {N::kKeeperController, N::kBatP, {}, {N::kIsPlay}, 1.2f, N::kReady},
      {N::kKeeperController, N::kNemLen, {}, {}, 1.1f, N::kIdle},
      {N::kRefereeController, "", {{N::kSpeed, 3.5f}}, {}, 0.5f, N::kRun},
      {N::kRefereeController, "", {{N::kSpeed, 2.6f}, {N::kGocV, 10}}, {}, 0.5f, N::kBack},
      {N::kLinesmanController, "", {{N::kSpeed, 2.6f}}, {}, 0.5f, N::kSide},
  };
  eng::Log::Capture cap;
  for (const Drive& d : kCases) {
    SCOPED_TRACE(std::string(d.controller) + " play '" + std::string(d.play) + "' expect " + std::string(d.expect));
    eng::Animator* a = Model(d.controller);
    stage.Frames(1);
    for (auto [name, v] : d.floats) a->SetFloat(name, v);
    for (std::string_view b : d.bools) a->SetBool(b, true);
    if (!d.play.empty()) a->Play(d.play);
    stage.Seconds(d.seconds);
    EXPECT_EQ(a->currentStateName(), d.expect);
    stage.scene().Destroy(a->gameObject());
    stage.Frames(1);
  }
  EXPECT_TRUE(cap.lines().empty()) << ::testing::PrintToString(cap.lines());
}

// Every state (and each celebration variant) sampled on the real rig: no part
// of the body sinks into the pitch, and each clip visibly moves some bone.
TEST_F(MatchAnim, EveryClipKeepsTheBodyAboveTheGroundAndMovesIt) {
  eng::Log::Capture cap;
  for (const Rig& rig : kRigs) {
    eng::Animator* a = Model(rig.controller);
    stage.Frames(1);
    const eng::ControllerPtr c = a->controller();
    ASSERT_NE(c, nullptr);
    std::vector<eng::Transform*> bones;
    for (const char* b : eng::HumanoidBones::kAll)
      bones.push_back(animtest::Bone(a, std::string(eng::HumanoidBones::kRoot) + "/" + b));
    for (const eng::AnimatorState& s : c->states) {
      const bool variants = s.blendParameter >= 0 && c->parameters[s.blendParameter].name == N::kCe;
      for (std::size_t m = 0; m < (variants ? s.motions.size() : 1); ++m) {
        SCOPED_TRACE(std::string(rig.controller) + " " + s.motions[m].clip->name);
        if (variants) a->SetFloat(N::kCe, s.motions[m].threshold);
        std::vector<std::vector<eng::Quaternion>> samples;
        for (int i = 0; i <= 24; ++i) {
          a->Play(s.name, static_cast<float>(i) / 24 * 0.999f);
          a->Advance(0);
          EXPECT_GT(Lowest(a), -0.01f) << "at " << i << "/24";
          std::vector<eng::Quaternion> pose;
          for (eng::Transform* b : bones) pose.push_back(b->localRotation());
          samples.push_back(pose);
        }
        float widest = 0;
        for (std::size_t b = 0; b < bones.size(); ++b)
          for (const auto& p : samples)
            for (const auto& q : samples) widest = std::max(widest, eng::Quaternion::Angle(p[b], q[b]));
        EXPECT_GT(widest, 10.0f) << "the clip barely moves";
      }
    }
    stage.scene().Destroy(a->gameObject());
    stage.Frames(1);
  }
  EXPECT_TRUE(cap.lines().empty()) << ::testing::PrintToString(cap.lines());
}

}  // namespace
