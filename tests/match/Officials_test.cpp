// The officials on the small pitch, with the bodies and controllers the
// match gives them: the referee keeping 3 to 5 from the ball (his target
// held within x ±9), the linesmen level with their side's offside marker
// along their touchlines, and nobody steered while the ball is dead.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "match/AnimNames.h"
#include "match/TrongTai.h"

namespace {

class Officials : public matchtest::PlayerPitch {
 protected:
  void SetUp() override {
    PlayerPitch::SetUp();
    for (int k = 0; k < TrongTai::kKits + 1; ++k) kits.push_back(std::make_shared<eng::Material>());
    match->isPlay = true;
    body->SetKinematic(true);  // the ball stays where a test puts it
    for (int i = 0; i < 2; ++i) side[i]->OffS = scene.CreateGameObject("OffS", side[i]->gameObject());
  }

  // An official standing at `at`; a linesman follows `followed`'s line
  // along the z of his marker, which is where he stands.
  TrongTai* Official(eng::Vector3 at, bool linesman, ATeam* followed = nullptr) {
    eng::GameObject* root = scenes::BuildOfficial(scene, linesman ? "Linesman" : "Referee", *kit, kits,
                                                  linesman ? values[MatchValue::LinesmanStats]
                                                           : values[MatchValue::RefereeStats],
                                                  linesman);
    // As the match spawns him: the template written, then cloned at his marker.
    root->GetComponent<TrongTai>()->trongtaiBien = linesman;
    eng::GameObject* marker = scene.CreateGameObject("Marker");
    marker->transform()->SetPosition(at);
    eng::GameObject* clone = scene.Instantiate(*root, at, eng::Quaternion::identity());
    auto* t = clone->GetComponent<TrongTai>();
    t->vit = marker;
    t->match = match;
    t->team = followed;
    clone->SetActive(true);
    return t;
  }
  void PutBall(eng::Vector3 at) { ballObject->transform()->SetPosition(at); }
  static eng::Vector3 At(const TrongTai* t) { return t->transform()->position(); }
  static eng::Rigidbody* Body(TrongTai* t) { return t->GetComponent<eng::Rigidbody>(); }
  // The model's facing in the ground plane, degrees (0 = +z, 90 = +x).
  static float Facing(const TrongTai* t) {
    const eng::Vector3 f = t->PlaCon->transform()->forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
  static float Bearing(eng::Vector3 from, eng::Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f; }

  std::vector<eng::MaterialPtr> kits;
};

TEST_F(Officials, TheRefereeRunsInBacksOffOrCoastsByHisDistanceFromTheBallHeldWithinNine) {
  const float h = 0.035f;
  const struct {
    const char* what;
    eng::Vector3 ball, referee;
    eng::Vector3 runs;  // unit direction of the run; zero: he keeps what he had
  } cases[] = {
      {"6 away: in", {0, h, 0}, {6, 0, 0}, {-1, 0, 0}},
      {"5.1 away: in", {0, h, 0}, {0, 0, 5.1f}, {0, 0, -1}},
      {"4.9 away: coasts", {0, h, 0}, {0, 0, 4.9f}, {}},
      {"3.1 away: coasts", {0, h, 0}, {3.1f, 0, 0}, {}},
      {"2.9 away: backs off", {0, h, 0}, {2.9f, 0, 0}, {1, 0, 0}},
      {"1 away: backs off", {2, h, 2}, {2, 0, 1}, {0, 0, -1}},
      {"ball at x 9: followed", {9, h, 0}, {3.5f, 0, 0}, {1, 0, 0}},
      {"ball at x 12: the target is x 9, 4 away", {12, h, 0}, {5, 0, 0}, {}},
      {"ball at x 12: 6 from x 9", {12, h, 1}, {9, 0, 7}, {0, 0, -1}},
      {"ball at x -12: the target is x -9, 2 away", {-12, h, 0}, {-7, 0, 0}, {1, 0, 0}},
      {"ball at x -14: 5.5 from x -9", {-14, h, 0}, {-3.5f, 0, 0}, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrongTai* ref = Official(c.referee, false);
    PutBall(c.ball);
    const eng::Vector3 before{0, 0, 0.5f};
    Step();
    Body(ref)->SetVelocity(before);
    Step();
    const eng::Vector3 v = Body(ref)->velocity();
    if (c.runs.magnitude() > 0) {
      EXPECT_NEAR(v.x, c.runs.x * ref->speed * 0.3f, 0.02f);
      EXPECT_NEAR(v.z, c.runs.z * ref->speed * 0.3f, 0.02f);
    } else {
      EXPECT_NEAR(v.x, 0, 1e-3f);
      EXPECT_GT(v.z, 0.3f) << "still coasting as the physics leaves him";
      EXPECT_LT(v.z, 0.5f);
    }
    EXPECT_NEAR(Facing(ref), Bearing(c.referee, c.ball), 1.0f) << "he faces the ball";
    ref->gameObject()->SetActive(false);
  }
}

TEST_F(Officials, TheRefereeSettlesInsideHisBandAndNeverFollowsTheBallPastNine) {
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    TrongTai* ref = Official({0, 0, 3.3f}, false);
    // The ball in front of a goal, then moving along the area's edge.
    PutBall({14 * side, 0.035f, -4});
    Run(4.0f);
    const eng::Vector3 target{9 * side, 0.035f, -4};
    const float d = eng::Vector3::Distance(At(ref), target);
    EXPECT_GE(d, 3.0f);
    EXPECT_LE(d, 5.0f);
    EXPECT_LT(std::fabs(At(ref).x), 9.0f - 2.9f) << "he keeps his distance from the x 9 point";
    float nearest = 1e9f, farthest = 0;
    for (int step = 0; step < 200; ++step) {
      PutBall({14 * side, 0.035f, -4.0f + 8.0f * static_cast<float>(step) / 200.0f});
      Step();
      const float e = eng::Vector3::Distance(At(ref), {9 * side, 0.035f, ballObject->transform()->position().z});
      nearest = std::min(nearest, e);
      farthest = std::max(farthest, e);
    }
    // Running at 0.3 of his speed he keeps up with a ball crossing at 2 u/s;
    // what he coasts after letting go takes him at most a little out.
    EXPECT_GT(nearest, 2.5f);
    EXPECT_LT(farthest, 5.6f);
    ref->gameObject()->SetActive(false);
  }
}

TEST_F(Officials, ALinesmanRunsAlongHisTouchlineLevelWithHisSidesLine) {
  TrongTai* right = Official({8, 0, -11.2f}, true, side[0]);
  TrongTai* left = Official({-8, 0, 11.2f}, true, side[1]);
  ASSERT_TRUE(right->co->activeSelf()) << "the flag shows on linesmen";
  for (const float line : {4.0f, -3.0f, 6.5f}) {
    SCOPED_TRACE(line);
    side[0]->OffS->transform()->SetPosition({line, 0, 0});
    side[1]->OffS->transform()->SetPosition({-line, 0, 0});
    Step();
    EXPECT_NEAR(std::fabs(Body(right)->velocity().x), right->speed * 0.3f, 0.02f) << "running at 0.3 of his speed";
    Run(5.0f);
    for (TrongTai* t : {right, left}) {
      const float want = t == right ? line : -line;
      EXPECT_LE(std::fabs(At(t).x - want), 0.3f) << (t == right ? "right" : "left");
      EXPECT_NEAR(At(t).z, t->vit->transform()->position().z, 0.02f) << "on his touchline";
      EXPECT_LT(Body(t)->velocity().magnitude(), 0.05f);
      // Standing, he faces straight across the pitch.
      EXPECT_NEAR(std::fabs(Facing(t)), At(t).z < 0 ? 0.0f : 180.0f, 1.0f);
    }
  }
}

TEST_F(Officials, OutOfPlayNobodyIsSteeredButTheRefereeWatchesTheBall) {
  TrongTai* ref = Official({0, 0, 0}, false);
  TrongTai* lines = Official({8, 0, -11.2f}, true, side[0]);
  side[0]->OffS->transform()->SetPosition({-2, 0, 0});
  match->isPlay = false;
  for (const eng::Vector3 ball : {eng::Vector3{6, 0.035f, 6}, eng::Vector3{-7, 0.035f, 1}}) {
    PutBall(ball);
    Run(0.5f);
    EXPECT_LT(Body(ref)->velocity().magnitude(), 1e-3f);
    EXPECT_LT(Body(lines)->velocity().magnitude(), 1e-3f);
    EXPECT_NEAR(Facing(ref), Bearing(At(ref), ball), 1.0f);
  }
  EXPECT_NEAR(At(lines).x, 8.0f, 1e-3f);
}

TEST_F(Officials, TheControllerSeesHisGroundSpeedAndHowHeRunsFromTheBall) {
  TrongTai* ref = Official({1.5f, 0, 0}, false);
  PutBall({0, 0.035f, 0});
  Run(0.2f);  // backing off, straight away from the ball
  eng::Animator* anim = ref->PlaCon->GetComponent<eng::Animator>();
  const eng::Vector3 v = Body(ref)->velocity();
  // The parameters are set first in his frame, from the velocity the step's
  // drag left, before he is steered again.
  const float coasted = std::exp(-values[MatchValue::OfficialDrag] * eng::Time::kFixedDeltaTime);
  EXPECT_NEAR(anim->GetFloat(AnimNames::kSpeed), (std::fabs(v.x) + std::fabs(v.z)) * coasted, 0.02f);
  EXPECT_LT(anim->GetFloat(AnimNames::kGocV), 5.0f) << "0 running straight away";
  EXPECT_EQ(anim->currentStateName(), std::string(AnimNames::kBack));
  PutBall({-6, 0.035f, 0});  // now far from him
  Step(2);
  EXPECT_FLOAT_EQ(anim->GetFloat(AnimNames::kGocV), 90.0f);
}

}  // namespace
