// A screen that does not change is drawn once, not every frame: on a software
// rasteriser a still menu kept two cores busy redrawing the same picture.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "render/GLContext.h"

namespace {

TEST(StillScreen, IsDrawnOnceAndAgainOnlyWhenSomethingChanges) {
  rendertest::GLContext gl(320, 180);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  eng::Scene& scene = gl.scene();
  eng::GameObject* canvas = scene.CreateGameObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* panel = scene.CreateGameObject("Panel", canvas);
  panel->AddComponent<eng::RectTransform>()->Place({0, 0}, {0, 0}, {400, 300}, {100, 100});
  auto* image = panel->AddComponent<eng::Image>();
  image->color = eng::Color::red();
  eng::GLRenderer& r = *gl.renderer;
  auto frame = [&] {
    gl.engine->Frame(1.0 / 60.0);
    return r.drewFrame();
  };

  EXPECT_TRUE(frame()) << "the first frame";
  EXPECT_FALSE(frame()) << "nothing changed";
  EXPECT_FALSE(frame());
  image->color = eng::Color::blue();
  EXPECT_TRUE(frame()) << "a colour changed";
  EXPECT_FALSE(frame());
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->texture = std::make_shared<eng::Texture2D>(4, 4);
  sprite->width = sprite->height = 4;
  image->sprite = sprite;
  EXPECT_TRUE(frame()) << "a picture appeared";
  EXPECT_FALSE(frame());
  sprite->texture->SetPixel32(1, 1, eng::Color32(0, 255, 0, 255));
  EXPECT_TRUE(frame()) << "the picture's pixels changed under the same texture";
  r.RequestCapture();
  EXPECT_TRUE(frame()) << "a screenshot is always drawn";
  EXPECT_TRUE(r.TakeCapture());
  r.RequestRedraw();
  EXPECT_TRUE(frame()) << "the window asked (it was uncovered)";
  r.SetScreenSize(640, 360);
  EXPECT_TRUE(frame()) << "another size";
  EXPECT_FALSE(frame());

  // A scene seen through a camera may move without any 2D change.
  scene.CreateGameObject("Camera")->AddComponent<eng::Camera>();
  EXPECT_TRUE(frame());
  EXPECT_TRUE(frame());
}

}  // namespace
