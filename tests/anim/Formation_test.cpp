// A formation object: eleven spot children moved by two controllers (with and
// without the ball) whose states are single poses, the way a side re-chooses
// its layout every frame during play.

#include "AnimTestKit.h"

namespace {

using animtest::Stage;
using eng::Vector3;

class FormationTest : public ::testing::Test {
 protected:
  FormationTest() : stage(animtest::kFixtures) {
    std::vector<std::string> spots;
    for (int i = 0; i < 11; ++i) spots.push_back("Spot" + std::to_string(i));
    forma = stage.Rig("Forma", spots);
    attack = stage.library.Controller("formation/attack.json");
    defend = stage.library.Controller("formation/defend.json");
  }

  // The layout a state's clip draws: spot i's position.
  std::vector<Vector3> Layout(const eng::ControllerPtr& c, const std::string& state) {
    const eng::AnimationClip& clip = c->states[c->FindState(state)].firstClip();
    std::vector<Vector3> out(11);
    for (const eng::ClipTrack& t : clip.tracks) out[std::stoi(t.path.substr(4))] = t.position.front().value;
    return out;
  }
  float Distance(const std::vector<Vector3>& layout) {
    float worst = 0;
    for (int i = 0; i < 11; ++i)
      worst = std::max(worst, Vector3::Distance(forma->gameObject()->child(i)->transform()->localPosition(), layout[i]));
    return worst;
  }

  Stage stage;
  eng::Animator* forma = nullptr;
  eng::ControllerPtr attack, defend;
};

TEST_F(FormationTest, ElevenSpotsSettleOnEachLayoutWithinAFifthOfASecond) {
  ASSERT_NE(attack, nullptr);
  ASSERT_NE(defend, nullptr);
  struct Step {
    const char* name;
    bool withBall;
    const char* state;
  };
  const Step steps[] = {
      {"kick-off", true, "0"},        {"ball in zone 0", true, "1"},    {"ball lost", false, "1"},
      {"ball won back", true, "1"},  {"corner", true, "Corner"},       {"defending a kick-off", false, "0"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const eng::ControllerPtr& c = s.withBall ? attack : defend;
    const std::vector<Vector3> layout = Layout(c, s.state);
    int settledAt = -1;
    for (int frame = 1; frame <= 30; ++frame) {
      // Every frame, as open play does: assign the controller, play the state.
      forma->SetController(c);
      forma->Play(s.state);
      stage.Frames(1);
      if (settledAt < 0 && Distance(layout) < 1e-4f) settledAt = frame;
    }
    ASSERT_GT(settledAt, 0);
    EXPECT_LE(settledAt * Stage::kDt, 0.2 + 1e-9);
    EXPECT_LT(Distance(layout), 1e-4f);  // and it stays there
    EXPECT_EQ(forma->currentStateName(), s.state);
  }
}

TEST_F(FormationTest, AuthoredCrossfadeMovesTheSpotsThereWithinAFifthOfASecond) {
  forma->SetController(attack);
  stage.Frames(1);
  const std::vector<Vector3> from = Layout(attack, "0"), to = Layout(attack, "1");
  ASSERT_LT(Distance(from), 1e-4f);

  forma->SetBool("pushUp", true);  // "0" -> "1" over 0.15 s
  stage.Frames(1);                 // the fade starts
  stage.Frames(6);                 // 0.1 s into it
  ASSERT_TRUE(forma->IsInTransition());
  for (int i = 0; i < 11; ++i) {
    Vector3 mid = Vector3::Lerp(from[i], to[i], 0.1f / 0.15f);
    EXPECT_LT(Vector3::Distance(forma->gameObject()->child(i)->transform()->localPosition(), mid), 1e-3f) << i;
  }
  stage.Frames(5);  // 12 frames, 0.2 s, since the parameter changed
  EXPECT_FALSE(forma->IsInTransition());
  EXPECT_LT(Distance(to), 1e-4f);
}

}  // namespace
