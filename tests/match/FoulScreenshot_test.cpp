// One watched friendly drawn offscreen at four moments, each written to the
// working folder for a person to look at: the linesmen level with the
// offside lines (the whole pitch from high up, then the far one close), a
// slide tackle in the
// broadcast view, the booking that follows it (the card banner, and the
// tackler's name above him, shown for the picture, in yellow) and the goal
// celebration in the scorer view. The test checks that what each picture is
// of stands in it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MatchFixture.h"
#include "clubs/ChiSo.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"
#include "match/TrongTai.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"
#include "render/GLContext.h"

namespace {

constexpr int kWidth = 960, kHeight = 540;

// Play runs with the camera off, so that only the pictures are drawn: on a
// software rasteriser every drawn frame of the pitch costs tens of
// milliseconds, and the play between the pictures is over twenty seconds.
void RunFor(eng::Engine& e, float s) {
  eng::Camera* camera = e.activeScene().FindWithTag("MainCamera")->GetComponent<eng::Camera>();
  camera->SetEnabled(false);
  e.RunFrames(static_cast<int>(s * 60.0f + 0.5f), 1.0 / 60.0);
  camera->SetEnabled(true);
}

TEST(FoulScreenshot, TheLinesmenATackleABookingAndACelebration) {
  rendertest::GLContext gl(kWidth, kHeight);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  eng::Engine& engine = *gl.engine;
  ASSERT_TRUE(matchtest::OpenWatchedFriendly(engine));
  RunFor(engine, 3.2f);
  eng::Scene& scene = gl.scene();
  MatchMa& m = *scene.FindObjectOfType<MatchMa>();
  ATeam& a = *m.team1->GetComponent<ATeam>();
  ATeam& b = *m.team2->GetComponent<ATeam>();
  Bongg& ball = *m.bong->GetComponent<Bongg>();
  eng::GameObject* cameraObject = scene.FindWithTag("MainCamera");
  auto* mover = cameraObject->GetComponent<CameraMove>();
  const eng::Camera& camera = *cameraObject->GetComponent<eng::Camera>();
  mover->DungLai();
  auto onScreen = [&](eng::Vector3 world) {
    const eng::Vector3 p = camera.WorldToScreenPoint(world, kWidth, kHeight);
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight;
  };
  auto carry = [&](eng::GameObject* player, eng::Vector3 at) {
    player->transform()->SetPosition(at);
    ball.parentt = player->GetComponent<PlaA>()->Hold->child(0);
    m.isPlay = true;
  };

  // 1. Play on with side A's number 6 on the ball at midfield: the linesmen
  // run level with the lines.
  m.isStart = true;
  carry(a.CauThu[6].get(), {-1.0f, 0, 0});
  // They start on their markers, 8 from the middle, and may have the pitch
  // to cross: the left one follows side B's line, wherever side B defends.
  auto level = [&] {
    for (const eng::Ref<eng::GameObject>& o : {m.trongTL, m.trongTR}) {
      const TrongTai& t = *o->GetComponent<TrongTai>();
      if (std::fabs(o->transform()->position().x - t.team->OffS->transform()->position().x) > 0.3f) return false;
    }
    return true;
  };
  for (int f = 0; f < 12 * 60 && !(f > 60 && level()); ++f) RunFor(engine, 1.0f / 60.0f);
  m.isStart = false;  // nothing more happens by itself before the pictures
  mover->SetEnabled(false);
  cameraObject->transform()->SetPosition({0, 20, -20});
  cameraObject->transform()->LookAt({0, 0, 1});
  const float fov = camera.fieldOfView;
  cameraObject->GetComponent<eng::Camera>()->fieldOfView = 50;
  for (const eng::Ref<eng::GameObject>& o : {m.trongTL, m.trongTR}) {
    const TrongTai& t = *o->GetComponent<TrongTai>();
    EXPECT_LE(std::fabs(o->transform()->position().x - t.team->OffS->transform()->position().x), 0.3f) << o->name;
    EXPECT_TRUE(onScreen(o->transform()->TransformPoint({0, 0.5f, 0}))) << o->name;
  }
  ASSERT_TRUE(gl.Draw()->SavePNG("officials_linesmen.png"));
  // Closer, along the far touchline: the left linesman facing the pitch.
  const eng::Vector3 far = m.trongTL->transform()->position();
  cameraObject->transform()->SetPosition({far.x - 4, 3, far.z - 9});
  cameraObject->transform()->LookAt(far + eng::Vector3{0, 0.4f, 0});
  cameraObject->GetComponent<eng::Camera>()->fieldOfView = 30;
  EXPECT_TRUE(onScreen(far + eng::Vector3{0, 0.5f, 0}));
  ASSERT_TRUE(gl.Draw()->SavePNG("officials_linesman_far.png"));
  cameraObject->GetComponent<eng::Camera>()->fieldOfView = fov;
  mover->SetEnabled(true);
  mover->KhoiPhuc();
  mover->DungLai();

  // 2. Side B's number 4 slides into the carrier from behind.
  PlaA* carrier = a.CauThu[6]->GetComponent<PlaA>();
  PlaA* tackler = b.CauThu[4]->GetComponent<PlaA>();
  ChiSo& card = *tackler->GetComponent<ChiSo>();
  carry(carrier->gameObject(), {1.0f, 0, -2.0f});
  RunFor(engine, 0.5f);  // the camera settles on the ball
  ASSERT_EQ(ball.Bo.get(), carrier->gameObject());
  ASSERT_FALSE(b.TA);
  // First a slide into open grass in front of the camera, to be seen
  // whole: a quarter of a second in, he is down.
  PlaA* slider = b.CauThu[8]->GetComponent<PlaA>();
  slider->transform()->SetPosition(carrier->transform()->position() + eng::Vector3{-2.5f, 0, -1.5f});
  slider->mybody->SetVelocity({0, 0, 0});
  slider->PlaCon->transform()->SetLocalEulerAngles({0, -90, 0});
  slider->TacBong();
  RunFor(engine, 0.25f);
  EXPECT_TRUE(slider->isTackling);
  EXPECT_EQ(slider->myanim->currentStateName(), "tackle");
  EXPECT_TRUE(onScreen(slider->transform()->TransformPoint({0, 0.3f, 0})));
  ASSERT_TRUE(gl.Draw()->SavePNG("foul_tackle.png"));

  // Then number 4's, into the carrier.
  for (int k = 0; k < 400; ++k) engine.random().Script({2});
  for (PlaA* p : {carrier, tackler}) p->mybody->SetVelocity({0, 0, 0});
  tackler->transform()->SetPosition(carrier->transform()->position() - eng::Vector3{0, 0, 0.5f});
  tackler->PlaCon->transform()->SetLocalEulerAngles({0, 0, 0});
  tackler->TacBong();

  // 3. The booking: the card banner, and his name in yellow.
  for (int f = 0; f < 30 && !carrier->hurt; ++f) RunFor(engine, 1.0f / 60.0f);
  engine.random().ClearScript();
  ASSERT_TRUE(carrier->hurt);
  EXPECT_EQ(card.theVang, 1);
  PausM& flow = *scene.FindObjectOfType<PausM>();
  EXPECT_TRUE(flow.baoCaoThe->activeSelf());
  card.Tenn->SetActive(true);
  EXPECT_EQ(card.Tenn->GetComponent<eng::TextMesh>()->color, eng::Color::yellow());
  mover->xlook = 4;  // the two aside from the banners in the middle of the top
  RunFor(engine, 0.6f);
  EXPECT_TRUE(flow.baoCaoThe->activeSelf());
  ASSERT_TRUE(gl.Draw()->SavePNG("foul_booking.png"));
  card.Tenn->SetActive(false);

  // 4. The free kick is set up; it goes straight in: the scorer runs to his
  // point with the camera on him.
  RunFor(engine, 2.4f);
  ASSERT_TRUE(a.CauDK);
  PlaA* scorer = a.CauDK->GetComponent<PlaA>();
  m.isPlay = true;
  ball.Bo = ball.LastPlayer = a.CauDK;
  auto* body = m.bong->GetComponent<eng::Rigidbody>();
  body->SetKinematic(false);
  const bool attacksPlusX = a.BenTrai;
  m.bong->transform()->SetPosition({attacksPlusX ? 16.3f : -16.3f, 0.4f, 0.3f});
  body->SetVelocity({attacksPlusX ? 6.0f : -6.0f, 0, 0});
  RunFor(engine, 2.5f);
  EXPECT_EQ(mover->Player.get(), scorer->transform()) << "the scorer view";
  EXPECT_TRUE(scorer->chayAM);
  EXPECT_TRUE(onScreen(scorer->transform()->TransformPoint({0, 0.5f, 0})));
  ASSERT_TRUE(gl.Draw()->SavePNG("goal_celebration.png"));
}

}  // namespace
