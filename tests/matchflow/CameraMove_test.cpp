// The match cameras: the broadcast placement as a function of the target and
// the fields, the intro orbit that waits for the ball and ends in DungLai,
// the preset views and the free-camera buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "common/MatchValues.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "match/MatchMa.h"
#include "matchflow/CamZoom.h"
#include "matchflow/CameraMove.h"
#include "matchflow/Replayer.h"
#include "matchflow/ShowFist.h"

namespace {

using eng::Vector3;
using MV = MatchValue;

// The fixture stands up a manager object and a tagged main camera, and fills the CameraMove fields
// from the match values, so the expectations are written against those fields. MatchMa is held
// disabled and serves as a flag holder: the tests read its isStart after the intro. Some checks
// step the engine through Run, others call a camera method and look at the result at once.
class Cameras : public ::testing::Test {
 protected:
  void SetUp() override {
    const MatchValues& v = MatchValues::Of(engine);
    manager = scene.CreateGameObject("Manager");
    match = manager->AddComponent<MatchMa>();
    match->SetEnabled(false);
    replay = manager->AddComponent<Replayer>();
    eng::GameObject* cam = scene.CreateGameObject("MainCamera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<eng::Camera>();
    mover = cam->AddComponent<CameraMove>();
    mover->distance = v[MV::CameraDistance];
    mover->height = v[MV::CameraHeight];
    mover->heightDamping = v[MV::CameraHeightDamping];
    mover->zlook = v[MV::CameraZLook];
    mover->distanceToBall = v[MV::CameraFieldOfView];
    // The position is kept because the intro test later compares the camera with it to show that
    // nothing moved it.
    start = v.Vec(MV::CameraPreset0);
    cam->transform()->SetPosition(start);
  }
  // The ball is not part of SetUp: the intro test needs a stretch without one, and the other tests
  // choose its place.
  eng::GameObject* AddBall(Vector3 at) {
    eng::GameObject* b = scene.CreateGameObject("Ball");
    b->tag = "ball";
    b->transform()->SetPosition(at);
    return b;
  }
  // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, as the
  // cast alone would drop one when the product lands just below a whole number: 0.1 s gives 6.5,
  // cut to 6 frames.
  void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  eng::Engine engine;
  // Bound from engine, so engine must stay declared above it: members are initialised in the order
  // of declaration.
  eng::Scene& scene = engine.activeScene();
  eng::GameObject* manager = nullptr;
  MatchMa* match = nullptr;
  Replayer* replay = nullptr;
  eng::Camera* camera = nullptr;
  CameraMove* mover = nullptr;
  Vector3 start;
};

TEST_F(Cameras, TheBroadcastViewFollowsWithinItsClamps) {
  struct Case {
    const char* what;
    Vector3 camera, target;
    float xlook;
    bool scorer;
    float dt;
    Vector3 expected;
  };
  const float d = mover->distance, h = mover->height;
  // A dt of 1 allows a move of 500, so in those rows the limits decide the result and not the
  // speed. The last row turns this round: its target of 14 lies inside the limit of 15, and 500 ×
  // 0.01 s lets x go just 5 of the way.
  const Case cases[] = {
      {"centre", {0, h, -d}, {0, 0, 0}, 0, false, 1, {0, h, -d}},
      {"x follows the ball", {0, h, -d}, {6, 0, 0}, 0, false, 1, {6, h, -d}},
      {"x stops at 15", {0, h, -d}, {20, 0, 0}, 0, false, 1, {15, h, -d}},
      {"the set-piece offset shifts x", {0, h, -d}, {5, 0, 0}, -3, false, 1, {2, h, -d}},
      {"z stays off the near touchline", {0, h, -d}, {0, 0, 10}, 0, false, 1, {0, h, -7}},
      {"z stops at −20", {0, h, -d}, {0, 0, -10}, 0, false, 1, {0, h, -20}},
      {"the scorer view frees x and the far side", {0, h, -d}, {20, 0, 40}, 0, true, 1, {20, h, 21}},
      {"at most 500 a second", {0, h, -d}, {14, 0, 0}, 0, false, 0.01f, {5, h, -d}},
  };
  for (const Case& c : cases) {
    // Both fields are written for each row because one mover serves them all; a leftover offset or
    // scorer flag would shift the rows after it.
    mover->xlook = c.xlook;
    mover->ghiB = c.scorer;
    // The step takes the camera and target as arguments and returns the new place, so no ball and
    // no engine frame are needed here.
    const Vector3 p = mover->BroadcastStep(c.camera, c.target, c.dt);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.what;
  }
  // The height eases towards its mark: heightDamping × dt of the way.
  mover->xlook = 0;
  mover->ghiB = false;
  // The camera starts at height 3, off its mark, to make the easing visible. With a height of 8
  // and a damping of 2, for instance, 0.1 s would cover a fifth of the gap of 5 and give 4.
  const Vector3 p = mover->BroadcastStep({0, 3, -d}, {}, 0.1f);
  EXPECT_NEAR(p.y, 3 + (h - 3) * mover->heightDamping * 0.1f, 1e-3f);
}

// The order matters: a second without a ball comes first, and the orbit's time counts from
// AddBall. The checks at 19.5 s and 20.5 s after it bracket the end, so the orbit may vary by a
// few frames without failing.
TEST_F(Cameras, TheIntroWaitsForTheBallOrbitsAboutTwentySecondsAndStartsTheMatch) {
  eng::GameObject* ui = scene.CreateGameObject("IntroUi");
  scene.CreateGameObject("Lineups", ui)->AddComponent<ShowFist>();
  eng::GameObject* audio = scene.CreateGameObject("Sounds");
  audio->tag = "audio";
  for (int i = 0; i < 3; ++i) scene.CreateGameObject("S", audio)->AddComponent<eng::AudioSource>();
  Run(1.0f);
  EXPECT_EQ(camera->transform()->position(), start) << "no ball yet: the camera stands";
  EXPECT_EQ(mover->zOff, -20.0f) << "and the orbit has not begun";
  EXPECT_EQ(camera->fieldOfView, mover->distanceToBall);

  AddBall({0, 0.035f, 0});
  Run(10.0f);
  // zOff has gone from −20 to 0 while xOff stands at 20, a quarter turn of a circle of radius 20
  // that the message counts as half of the orbit.
  EXPECT_NEAR(mover->zOff, 0.0f, 0.1f) << "half way round after 10 s";
  EXPECT_NEAR(mover->xOff, 20.0f, 0.1f);
  Run(9.5f);
  EXPECT_FALSE(mover->run1);
  EXPECT_FALSE(match->isStart);
  Run(1.0f);
  EXPECT_TRUE(mover->run1) << "the orbit ended";
  EXPECT_TRUE(match->isStart);
  EXPECT_TRUE(replay->record);
  EXPECT_NEAR(camera->transform()->eulerAngles().x, CameraMove::kPitchDegrees, 0.01f);
  EXPECT_NEAR(camera->transform()->eulerAngles().y, 0.0f, 0.01f);
  EXPECT_FALSE(scene.Find("IntroUi")) << "the lineups are taken away";
  // From now on the broadcast view: the rotation stays.
  Run(1.0f);
  EXPECT_NEAR(camera->transform()->eulerAngles().x, CameraMove::kPitchDegrees, 0.01f);
  // The ball lies at z = 0, so the camera belongs at −distance, as in the centre row of the
  // broadcast test.
  EXPECT_NEAR(camera->transform()->position().z, -mover->distance, 0.05f);
}

TEST_F(Cameras, ScorerViewBallViewAndPresets) {
  eng::GameObject* ball = AddBall({1, 0, 1});
  eng::GameObject* scorer = scene.CreateGameObject("Scorer");
  // Calling DungLai directly ends the intro at once, which spares this test the twenty seconds of
  // orbit.
  mover->DungLai();
  Run(0.1f);
  // A value set by hand, so that the check below shows the scorer view putting the field of view
  // back to distanceToBall.
  camera->fieldOfView = 50;
  mover->NhinNguoiGhiBan(scorer->transform());
  EXPECT_EQ(mover->Player.get(), scorer->transform());
  EXPECT_TRUE(mover->ghiB);
  EXPECT_EQ(camera->fieldOfView, mover->distanceToBall);
  mover->TroLaivsBong();
  EXPECT_EQ(mover->Player.get(), ball->transform());
  EXPECT_FALSE(mover->ghiB);

  mover->offSmoth = {{0, 5, -10}};
  for (int i = 0; i < 3; ++i) {
    mover->ChinhGocNhin();
    EXPECT_EQ(mover->os, 0) << "one preset: always that one";
    EXPECT_TRUE(mover->runX);
  }
  mover->offSmoth = {{0, 5, -10}, {0, 3, -7}, {-9, 4, -9}};
  // Starting from 0, the four calls go 1, 2, 0, 1: three to get round the list and a fourth to
  // show that the round begins again.
  mover->os = 0;
  int seen[4];
  for (int& s : seen) {
    mover->ChinhGocNhin();
    s = mover->os;
  }
  EXPECT_EQ(seen[0], 1) << "the first call shows preset 1";
  EXPECT_EQ(seen[2], 0) << "preset 0 follows the last";
  EXPECT_EQ(seen[3], 1);
  Run(3.0f);
  // The camera nears its place by easing, hence 3 s of frames and a tolerance. For preset 1, {0,
  // 3, −7}, and the ball at (1, 0, 1), that place is (1, 3, −6).
  const Vector3 at = camera->transform()->position();
  EXPECT_LT(Vector3::Distance(at, ball->transform()->position() + mover->offSe), 0.05f) << "eased onto the preset";
}

TEST_F(Cameras, FreeCameraButtonsShowOnlyWhenAskedAndLastUntilTheViewMoves) {
  for (bool on : {false, true}) {
    eng::GameObject* holder = scene.CreateGameObject("FreeCamera");
    auto* zoom = holder->AddComponent<CamZoom>();
    zoom->isChup = on;
    zoom->smoothSpeed = 0.5f;
    zoom->Controll = scene.CreateGameObject("Buttons");
    Run(0.05f);
    EXPECT_EQ(zoom->Controll->activeSelf(), on);
    EXPECT_EQ(zoom->Cam.get(), camera);
    // Switched off so that this holder's CamZoom does not act on the shared camera beside the next
    // one.
    holder->SetActive(false);
  }
  auto* zoom = scene.CreateGameObject("FreeCamera")->AddComponent<CamZoom>();
  zoom->isChup = true;
  zoom->smoothSpeed = 0.5f;
  eng::GameObject* ball = AddBall({0, 0, 0});
  Run(0.05f);
  EXPECT_EQ(zoom->targett.get(), ball) << "the buttons work on the camera's target";
  const float fov = camera->fieldOfView;
  zoom->ZOOMIN();
  zoom->ZOOMIN();
  zoom->ZOOMOUT();
  // Two steps in and one out leave a single step of 1 in.
  EXPECT_EQ(camera->fieldOfView, fov - 1);
  const Vector3 before = camera->transform()->position();
  mover->SetEnabled(false);  // so the step shows before the view places the camera again
  zoom->RRTrue();
  const Vector3 after = camera->transform()->position();
  // Measured from the place before the step. For a unit vector (0, −0.6, 0.8) the ground part is
  // 0.8 long, so the step is 0.5 × 0.8 = 0.4 along x, and its product with the vector is 0.
  const Vector3 toTarget = (ball->transform()->position() - before).normalized();
  const Vector3 step = after - before;
  // The step is the ground part of the unit vector to the target, turned a
  // right angle, of which the smooth share is taken.
  EXPECT_NEAR(step.magnitude(), 0.5f * std::hypot(toTarget.x, toTarget.z), 1e-3f);
  EXPECT_NEAR(Vector3::Dot(step, toTarget), 0.0f, 1e-3f) << "sideways round the target";
  zoom->Lenn2();
  EXPECT_NEAR(camera->transform()->position().y, after.y + CamZoom::kLookStep, 1e-4f);
}

}  // namespace
