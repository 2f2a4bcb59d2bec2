#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using eng::Rect;
using eng::Vector2;
using uitest::UiFixture;

void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.width, w, 1e-3f) << what;
  EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

// One small screen, laid out once and checked at several window sizes: the
// 1280×720 reference fits inside the canvas, which keeps 720 units of height
// when the window is wider than 16:9 and 1280 of width when it is narrower.
struct WindowCase {
  int width, height;
  float canvasWidth, canvasHeight, scale;
};

class LayoutAtWindowSize : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LayoutAtWindowSize, AnchorsPivotsAndScaleGiveTheExpectedRects) {
  const WindowCase wc = GetParam();
  UiFixture f(wc.width, wc.height);
  f.Frame();
  EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), wc.scale);
  EXPECT_NEAR(f.canvas->size().x, wc.canvasWidth, 1e-3f);
  EXPECT_NEAR(f.canvas->size().y, wc.canvasHeight, 1e-3f);

  // A close button 20 units in from the top-right corner.
  auto* close = f.Box(nullptr, "Close", {1, 1}, {-20, -20}, {60, 40})->GetComponent<eng::RectTransform>();
  // A panel stretched over the canvas with insets 100 left, 50 bottom, 100 right, 80 top.
  auto* panel = f.Box(nullptr, "Panel", {0.5f, 0.5f}, {}, {10, 10})->GetComponent<eng::RectTransform>();
  panel->Stretch(100, 50, 100, 80);
  // A row inside the panel: full width minus 10 each side, 40 tall, 10 below the panel's top.
  eng::GameObject* rowObj = f.scene().CreateGameObject("Row", panel->gameObject());
  auto* row = rowObj->AddComponent<eng::RectTransform>();
  row->SetAnchors({0, 1}, {1, 1});
  row->SetPivot({0.5f, 1});
  row->SetSizeDelta({-20, 40});
  row->SetAnchoredPosition({0, -10});
  // A centred box with its pivot at the bottom-left.
  auto* badge = f.Box(nullptr, "Badge", {0.5f, 0.5f}, {0, 0}, {50, 30})->GetComponent<eng::RectTransform>();
  badge->SetPivot({0, 0});

  const float W = wc.canvasWidth, H = wc.canvasHeight, s = wc.scale;
  ExpectRect(close->canvasRect(), W - 80, H - 60, 60, 40, "close");
  ExpectRect(close->screenRect(), (W - 80) * s, (H - 60) * s, 60 * s, 40 * s, "close on screen");
  ExpectRect(panel->canvasRect(), 100, 50, W - 200, H - 130, "panel");
  ExpectRect(row->canvasRect(), 110, H - 80 - 10 - 40, W - 220, 40, "row");
  ExpectRect(badge->canvasRect(), W / 2, H / 2, 50, 30, "badge");
  EXPECT_NEAR(close->anchoredPosition().x, -20, 1e-3f);
  EXPECT_NEAR(row->anchoredPosition().y, -10, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutAtWindowSize,
                         ::testing::Values(WindowCase{1280, 720, 1280, 720, 1.0f}, WindowCase{1920, 1080, 1280, 720, 1.5f},
                                           WindowCase{2340, 1080, 1560, 720, 1.5f},
                                           WindowCase{800, 600, 1280, 960, 0.625f},
                                           WindowCase{1440, 1080, 1280, 960, 1.125f},
                                           WindowCase{2560, 1440, 1280, 720, 2.0f}));

TEST(RectTransform, AWindowResizeKeepsEdgeAnchoredLayouts) {
  UiFixture f(1280, 720);
  f.Frame();
  auto* close = f.Box(nullptr, "Close", {1, 1}, {-20, -20}, {60, 40})->GetComponent<eng::RectTransform>();
  auto* left = f.Box(nullptr, "Left", {0, 0.5f}, {30, 0}, {60, 40})->GetComponent<eng::RectTransform>();
  f.renderer->SetScreenSize(2340, 1080);
  f.Frame();
  ExpectRect(close->canvasRect(), 1560 - 80, 660, 60, 40, "close after resize");
  ExpectRect(left->canvasRect(), 30, 340, 60, 40, "left after resize");
}

TEST(RectTransform, MovingTheTransformMovesTheRectAndWorldPositionsAreCanvasUnits) {
  UiFixture f;
  auto* card = f.Box(nullptr, "Card", {0.5f, 0.5f}, {0, 0}, {80, 120})->GetComponent<eng::RectTransform>();
  // The pivot sits at the canvas centre, in canvas units.
  EXPECT_EQ(card->transform()->position(), (eng::Vector3{640, 360, 0}));
  card->transform()->SetPosition({100, 200, 0});
  EXPECT_NEAR(card->anchoredPosition().x, 100 - 640, 1e-3f);
  ExpectRect(card->canvasRect(), 60, 140, 80, 120, "moved card");
  // A layout child moved by an animation (local position) is just as visible.
  eng::GameObject* spot = f.scene().CreateGameObject("Spot", card->gameObject());
  spot->AddComponent<eng::RectTransform>();
  spot->transform()->SetLocalPosition({10, -5, 0});
  EXPECT_EQ(spot->transform()->position(), (eng::Vector3{110, 195, 0}));
}

TEST(RectTransform, NegativeScaleFlipsWithoutMovingTheBoundsOrTheHitArea) {
  UiFixture f;
  auto* arrow = f.Box(nullptr, "Arrow", {0, 0}, {100, 100}, {40, 20})->GetComponent<eng::RectTransform>();
  arrow->SetPivot({0.5f, 0.5f});
  arrow->SetAnchoredPosition({120, 110});
  const Rect before = arrow->canvasRect();
  arrow->transform()->SetLocalScale({1, -1, 1});
  ExpectRect(arrow->canvasRect(), before.x, before.y, before.width, before.height, "flipped");
  EXPECT_TRUE(arrow->ContainsCanvasPoint({121, 101}));
  EXPECT_FALSE(arrow->ContainsCanvasPoint({121, 125}));
  // Scaled to nothing: nothing to hit, no division by zero.
  arrow->transform()->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(arrow->ContainsCanvasPoint({120, 110}));
  Vector2 local;
  EXPECT_FALSE(arrow->ScreenPointToLocalPoint({120, 110}, local));
}

TEST(RectTransform, ScreenPointToLocalPointUsesTheCanvasScale) {
  UiFixture f(1920, 1080);
  f.Frame();
  // A joystick base centred 200 units from the bottom-left corner, 200 across.
  auto* base = f.Box(nullptr, "Base", {0, 0}, {100, 100}, {200, 200})->GetComponent<eng::RectTransform>();
  base->SetPivot({0.5f, 0.5f});
  base->SetAnchoredPosition({200, 200});
  Vector2 local;
  ASSERT_TRUE(base->ScreenPointToLocalPoint({300 * 1.5f, 200 * 1.5f}, local));
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

}  // namespace
