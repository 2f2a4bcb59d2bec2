#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace {

using eng::GameObject;
using eng::Vector2;
using uitest::UiFixture;
using Journal = std::vector<std::string>;

TEST(Button, HandlersRunInOrderAndPressReleaseBracketTheHold) {
  UiFixture f;
  Journal j;
  GameObject* go = f.Box(nullptr, "Pass", {0, 0}, {0, 0}, {100, 100});
  auto* b = go->AddComponent<eng::Button>();
  b->AddListener([&] { j.push_back("first"); });
  b->onClick.AddListener([&] {
    j.push_back("second");
    // Rebinding inside a handler waits for the next click.
    b->onClick.AddListener([&] { j.push_back("late"); });
  });
  b->onClick.AddListener([&] { j.push_back("third"); });
  b->onPress.AddListener([&] { j.push_back("press"); });
  b->onRelease.AddListener([&] { j.push_back("release"); });

  f.Click({50, 50});
  EXPECT_EQ(j, (Journal{"press", "release", "first", "second", "third"}));

  // Released off the button: the release still comes, the click does not.
  j.clear();
  f.MouseDown({50, 50});
  f.MouseUp({400, 400});
  EXPECT_EQ(j, (Journal{"press", "release"}));

  j.clear();
  b->interactable = false;
  f.Click({50, 50});
  EXPECT_TRUE(j.empty());
}

TEST(Button, LooksFollowTheStateAndMultiplyTheImageColour) {
  UiFixture f;
  GameObject* go = f.Box(nullptr, "Ok", {0, 0}, {0, 0}, {100, 100});
  auto* img = go->GetComponent<eng::Image>();
  img->color = eng::Color(0, 0.5f, 1, 1);
  auto* b = go->AddComponent<eng::Button>();
  b->pressedColor = eng::Color(0.5f, 0.5f, 0.5f, 1);
  f.MouseTo({500, 500});
  EXPECT_EQ(b->state(), eng::Button::State::Normal);
  f.MouseTo({50, 50});
  EXPECT_EQ(b->state(), eng::Button::State::Highlighted);
  f.MouseDown({50, 50});
  EXPECT_EQ(b->state(), eng::Button::State::Pressed);
  EXPECT_EQ(img->tint(), b->pressedColor);
  EXPECT_EQ(img->color, eng::Color(0, 0.5f, 1, 1));  // the authored colour stays
  f.MouseUp({50, 50});
  b->interactable = false;
  f.Frame();
  EXPECT_EQ(b->state(), eng::Button::State::Disabled);
  EXPECT_EQ(img->tint(), b->disabledColor);
}

// Shows a button from inside a frame's updates.
class ShowButton : public eng::Component {
 public:
  ENG_COMPONENT(ShowButton)
  eng::Button* button = nullptr;
  void Update() override {
    if (button) button->SetEnabled(true);
    button = nullptr;
  }
};

TEST(Button, HoverNeedsAMovedMouseAndReachesAButtonShownMidFrame) {
  UiFixture f;
  GameObject* go = f.Box(nullptr, "Ok", {0, 0}, {0, 0}, {100, 100});
  auto* b = go->AddComponent<eng::Button>();
  // A mouse nobody has moved rests at the origin, over the button, and hovers nothing.
  f.Frame();
  EXPECT_EQ(b->state(), eng::Button::State::Normal);
  b->SetEnabled(false);
  // The mouse rests over the hidden button: no button is shown while it moves there.
  f.MouseTo({50, 50});
  f.Frame();
  // Shown during the updates of a frame in which the mouse does not move.
  go->AddComponent<ShowButton>()->button = b;
  f.Frame();
  EXPECT_EQ(b->state(), eng::Button::State::Highlighted);
  f.MouseTo({500, 500});
  EXPECT_EQ(b->state(), eng::Button::State::Normal);
  // Hidden and shown again at rest under the mouse.
  b->SetEnabled(false);
  f.MouseTo({50, 50});
  b->SetEnabled(true);
  f.Frame();
  EXPECT_EQ(b->state(), eng::Button::State::Highlighted);
}

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float set, expected;
};

TEST(Slider, ValuesAreClampedAndWholeWhenAsked) {
  const SliderCase cases[] = {
      {"inside", 0, 10, false, 3.25f, 3.25f},
      {"below", 0, 10, false, -4, 0},
      {"above", 0, 10, false, 12, 10},
      {"whole rounds", 30, 90, true, 47.6f, 48},
      {"whole halves to even", 0, 10, true, 2.5f, 2},
      {"whole clamps", 30, 90, true, 120, 90},
      {"whole inside a fractional range", 0.5f, 2.5f, true, 0.6f, 1},
      {"reversed range", 10, 0, false, 12, 10},
      {"nan", 0, 10, false, NAN, 0},
  };
  UiFixture f;
  for (const SliderCase& c : cases) {
    auto* s = f.Box(nullptr, c.name, {0, 0}, {0, 0}, {100, 20})->AddComponent<eng::Slider>();
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.name;
  }
}

TEST(Slider, DraggingPicksWholeValuesAndNotifiesOnlyOnChange) {
  UiFixture f(1920, 1080);  // 1.5 pixels per unit: the pointer maths must use the canvas scale
  f.Frame();
  GameObject* go = f.Box(nullptr, "Light", {0, 0}, {100, 100}, {200, 20});
  GameObject* fill = f.Box(go, "Fill", {0, 0}, {0, 0}, {0, 0});
  auto* s = go->AddComponent<eng::Slider>();
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  s->fillRect = fill->GetComponent<eng::RectTransform>();
  s->fillRect->SetSizeDelta({0, 0});
  std::vector<float> changes;
  s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  auto screen = [](float x) { return Vector2{x * 1.5f, 110 * 1.5f}; };
  f.MouseDown(screen(100 + 200 * 0.26f));  // 2.6 → 3
  EXPECT_FLOAT_EQ(s->value(), 3);
  f.MouseTo(screen(100 + 200 * 0.28f));  // still 3: no call
  f.MouseTo(screen(100 + 200 * 0.74f));  // 7.4 → 7
  f.MouseTo(screen(500));                // past the end → 10
  f.MouseUp(screen(500));
  EXPECT_EQ(changes, (std::vector<float>{3, 7, 10}));
  EXPECT_NEAR(s->fillRect->canvasRect().width, 200, 1e-3f);
  s->SetValueWithoutNotify(5);
  EXPECT_NEAR(s->fillRect->canvasRect().width, 100, 1e-3f);
  EXPECT_EQ(changes.size(), 3u);
}

// A list of 10 rows of 60 in a 300-unit viewport: 300 units to scroll.
class ScrollList : public ::testing::Test {
 protected:
  void SetUp() override {
    view = f.Box(nullptr, "View", {0, 0}, {100, 100}, {400, 300});
    content = f.Box(view, "Content", {0, 1}, {0, 0}, {400, 600}, false)->GetComponent<eng::RectTransform>();
    sv = view->AddComponent<eng::ScrollView>();
    sv->content = content;
    sv->horizontal = false;
  }
  float ContentTop() const { return content->canvasRect().yMax(); }

  UiFixture f;
  GameObject* view = nullptr;
  eng::RectTransform* content = nullptr;
  eng::ScrollView* sv = nullptr;
};

TEST_F(ScrollList, NormalisedPositionIsClampedBothWays) {
  struct Case {
    Vector2 set;
    float y, top;
  };
  const Case cases[] = {{{0, 1}, 1, 400}, {{0, 0}, 0, 700}, {{0, 0.5f}, 0.5f, 550}, {{0, 3}, 1, 400},
                        {{0, -2}, 0, 700}, {{5, 1}, 1, 400}};
  for (const Case& c : cases) {
    sv->SetNormalizedPosition(c.set);
    EXPECT_NEAR(sv->normalizedPosition().y, c.y, 1e-4f) << c.set.y;
    EXPECT_NEAR(ContentTop(), c.top, 1e-3f) << c.set.y;
    EXPECT_FLOAT_EQ(sv->normalizedPosition().x, 0);  // content fits across: reads 0
  }
  // Content moved out of range by hand reads clamped.
  content->transform()->SetPosition({100, 2000, 0});
  EXPECT_FLOAT_EQ(sv->normalizedPosition().y, 0);
}

TEST_F(ScrollList, DragAndWheelScrollWithinTheBounds) {
  f.Drag({300, 300}, {300, 400});  // finger up 100: the list follows
  EXPECT_NEAR(ContentTop(), 500, 1e-3f);
  f.Drag({300, 300}, {300, 900});  // far past the end: stops at the bottom
  EXPECT_NEAR(ContentTop(), 700, 1e-3f);
  EXPECT_FLOAT_EQ(sv->normalizedPosition().y, 0);
  f.Wheel({300, 300}, {0, 2});  // two notches away from the user: back up 60
  EXPECT_NEAR(ContentTop(), 640, 1e-3f);
  f.Wheel({300, 300}, {0, 100});
  EXPECT_NEAR(ContentTop(), 400, 1e-3f);
  // Vertical scrolling off: the same drag moves nothing.
  sv->vertical = false;
  f.Drag({300, 300}, {300, 400});
  EXPECT_NEAR(ContentTop(), 400, 1e-3f);
}

TEST_F(ScrollList, ShortContentDoesNotScroll) {
  content->SetSizeDelta({400, 200});
  const float top = ContentTop();
  f.Drag({300, 300}, {300, 380});
  f.Wheel({300, 300}, {0, -3});
  sv->SetNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(ContentTop(), top);
  EXPECT_FLOAT_EQ(sv->normalizedPosition().y, 1);
}

}  // namespace
