// World-to-screen projection and screen rays of the left-handed camera.

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"

using namespace eng;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera* MakeCamera(Vector3 pos, Quaternion rot, float fov) {
    GameObject* go = engine.activeScene().CreateGameObject("Camera");
    go->transform()->SetPositionAndRotation(pos, rot);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->nearClipPlane = 0.3f;
    return cam;
  }
  Engine engine;
};

struct ScreenCase {
  const char* what;
  Vector3 world;
  float x, y;  // expected, in units of the half width / half height from the centre
};

// A camera at the origin looking along +z with a 90° vertical view: a point at
// (x, y, z) lands at (x / (z · aspect), y / z) of the half screen.
TEST_F(CameraTest, WorldToScreenPointFollowsTheLeftHandedFrame) {
  Camera* cam = MakeCamera({0, 0, 0}, {}, 90);
  const int w = 1280, h = 720;
  const float aspect = 1280.0f / 720.0f;
  const ScreenCase cases[] = {
      {"straight ahead", {0, 0, 10}, 0, 0},
      {"+x is to the right", {2, 0, 4}, 2 / (4 * aspect), 0},
      {"+y is up", {0, 3, 6}, 0, 0.5f},
      {"top edge of the view", {0, 5, 5}, 0, 1},
      {"left corner", {-5 * aspect, -5, 5}, -1, -1},
  };
  for (const ScreenCase& c : cases) {
    Vector3 s = cam->WorldToScreenPoint(c.world, w, h);
    EXPECT_NEAR(s.x, (c.x + 1) * w / 2, 0.05f) << c.what;
    EXPECT_NEAR(s.y, (c.y + 1) * h / 2, 0.05f) << c.what;
    EXPECT_NEAR(s.z, c.world.z, 1e-4f) << c.what << ": depth along the view";
  }
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}, w, h).z, 0) << "behind the camera";
}

// The broadcast camera of the match, 25° down at (0, 5.64, -13.65) with 30°:
// the centre spot sits 0.17 of the half height above the middle, and a 0.72
// player there spans about 9 % of the screen height.
TEST_F(CameraTest, BroadcastCameraFramesTheCentreSpotAsMeasured) {
  Camera* cam = MakeCamera({0, 5.64f, -13.65f}, Quaternion::Euler(25, 0, 0), 30);
  const int w = 1600, h = 900;
  Vector3 ball = cam->WorldToScreenPoint({0, 0.035f, 0}, w, h);
  EXPECT_NEAR(ball.x, w / 2.0f, 0.01f);
  EXPECT_NEAR((ball.y - h / 2.0f) / (h / 2.0f), 0.17f, 0.01f);
  float feet = cam->WorldToScreenPoint({0, 0, 0}, w, h).y;
  float head = cam->WorldToScreenPoint({0, 0.72f, 0}, w, h).y;
  EXPECT_NEAR((head - feet) / h, 0.09f, 0.006f);
}

TEST_F(CameraTest, ViewportRectMapsIntoItsPartOfTheScreen) {
  Camera* cam = MakeCamera({0, 0, 0}, {}, 60);
  cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 10}, 800, 600);
  EXPECT_NEAR(centre.x, 600, 0.05f);
  EXPECT_NEAR(centre.y, 300, 0.05f);
  EXPECT_NEAR(cam->Aspect(800, 600), 400.0f / 300.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenRayPassesThroughTheProjectedPoint) {
  Camera* cam = MakeCamera({1, 4, -8}, Quaternion::Euler(20, -35, 0), 40);
  cam->rect = {0.1f, 0, 0.8f, 1};
  const Vector3 points[] = {{0, 0, 0}, {3, 1, 2}, {-6, 0.5f, 9}};
  for (Vector3 p : points) {
    Vector3 s = cam->WorldToScreenPoint(p, 1280, 720);
    Ray r = cam->ScreenPointToRay({s.x, s.y}, 1280, 720);
    Vector3 along = r.GetPoint(Vector3::Dot(p - r.origin, r.direction));
    EXPECT_LT(Vector3::Distance(along, p), 1e-3f);
    EXPECT_NEAR(Vector3::Dot(r.origin - cam->transform()->position(), cam->transform()->forward()), 0.3f, 1e-4f)
        << "the ray starts on the near plane";
  }
}

TEST_F(CameraTest, ScreenSizeComesFromTheRendererService) {
  Camera* cam = MakeCamera({0, 0, 0}, {}, 60);
  Vector3 c = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(c.x, Renderer::kDefaultWidth / 2.0f, 0.01f) << "no renderer: the default screen";
  engine.AddService<Renderer>(std::make_unique<NullRenderer>()).SetScreenSize(400, 200);
  c = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(c.x, 200, 0.01f);
  EXPECT_NEAR(c.y, 100, 0.01f);
}

TEST_F(CameraTest, DegenerateSettingsStayFinite) {
  Camera* cam = MakeCamera({0, 0, 0}, {}, 0);
  cam->nearClipPlane = 0;
  cam->farClipPlane = -1;
  Vector3 s = cam->WorldToScreenPoint({1, 1, 0}, 640, 480);
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  Ray r = cam->ScreenPointToRay({10, 10}, 0, 0);
  EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.direction.y) && std::isfinite(r.direction.z));
}

}  // namespace
