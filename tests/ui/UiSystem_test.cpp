/*
 * Checks which object lies under a pointer and which components then receive its events, on a
 * headless engine with a 1280x720 screen. The raycast tests set up overlapping or clipped boxes
 * and ask UiSystem directly, with no frame run. The event tests queue mouse or touch input, run
 * frames and check the callbacks that follow, mainly through a journal. An event starts at the
 * object hit and climbs to an ancestor that takes its kind, which the last test examines class by
 * class through TakesPointerEvent.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using eng::GameObject;
using eng::Vector2;
using uitest::PointerProbe;
using uitest::UiFixture;
using Journal = std::vector<std::string>;

// Two overlapping boxes and a second canvas, the situations a raycast must sort out.
class RaycastScene : public ::testing::Test {
 protected:
  // Each box is placed by its lower left corner, so Back covers 100 to 300 on both axes, Front 200
  // to 400 and Popup 350 to 450. That puts (150, 150) in Back alone, (250, 250) in Back and Front,
  // and (370, 370) in Front and Popup.
  void SetUp() override {
    back = f.Box(nullptr, "Back", {0, 0}, {100, 100}, {200, 200});
    front = f.Box(nullptr, "Front", {0, 0}, {200, 200}, {200, 200});  // later sibling: on top
    overlayObject = f.scene().CreateGameObject("Overlay");
    overlay = overlayObject->AddComponent<eng::Canvas>();
    overlay->sortingOrder = 5;
    popup = f.Box(overlayObject, "Popup", {0, 0}, {350, 350}, {100, 100});
  }
  GameObject* Hit(Vector2 p) { return f.ui().Raycast(p); }

  UiFixture f;
  GameObject *back = nullptr, *front = nullptr, *overlayObject = nullptr, *popup = nullptr;
  eng::Canvas* overlay = nullptr;
};

TEST_F(RaycastScene, TopmostTargetWinsAcrossSiblingsAndCanvases) {
  EXPECT_EQ(Hit({150, 150}), back);
  EXPECT_EQ(Hit({250, 250}), front);
  EXPECT_EQ(Hit({370, 370}), popup);  // higher sorting order, though the main canvas was made first
  EXPECT_EQ(Hit({600, 600}), nullptr);
  // Sorting order, not creation, decides: put the overlay under the main canvas.
  overlay->sortingOrder = -1;
  // No frame runs after the change, so Raycast has to read the sorting order at the time of the
  // call.
  EXPECT_EQ(Hit({370, 370}), front);
}

TEST_F(RaycastScene, InactiveDisabledAndNonTargetsArePassedOver) {
  struct Case {
    const char* name;
    std::function<void()> change, undo;
    Vector2 at;
    GameObject* expected;
  };
  const Case cases[] = {
      {"inactive object", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }, {250, 250}, back},
      {"inactive parent hides a child",
       [&] { overlayObject->SetActive(false); }, [&] { overlayObject->SetActive(true); }, {370, 370}, front},
      {"disabled canvas", [&] { overlay->SetEnabled(false); }, [&] { overlay->SetEnabled(true); }, {370, 370}, front},
      {"disabled image", [&] { front->GetComponent<eng::Image>()->SetEnabled(false); },
       [&] { front->GetComponent<eng::Image>()->SetEnabled(true); }, {250, 250}, back},
      {"not a raycast target", [&] { front->GetComponent<eng::Image>()->raycastTarget = false; },
       [&] { front->GetComponent<eng::Image>()->raycastTarget = true; }, {250, 250}, back},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(Hit(c.at), c.expected) << c.name;
    c.undo();
    // Shows that the point gives another answer without the change, so a case cannot pass for no
    // reason. It also confirms the shared scene is restored for the next case.
    EXPECT_NE(Hit(c.at), c.expected) << c.name << " (undone)";
  }
}

TEST(Raycast, ScrollViewClipsItsContentForHits) {
  UiFixture f;
  GameObject* view = f.Box(nullptr, "View", {0, 0}, {100, 100}, {200, 100});
  // Content hangs from the top left of the view, whose top is y = 200, and Row starts 150 below
  // that, so Row covers y 0 to 50 while the view covers 100 to 200.
  GameObject* content = f.Box(view, "Content", {0, 1}, {0, 0}, {200, 400}, false);
  GameObject* row = f.Box(content, "Row", {0, 1}, {0, -150}, {200, 50});
  auto* sv = view->AddComponent<eng::ScrollView>();
  sv->content = content->GetComponent<eng::RectTransform>();
  // The row lies below the viewport: it is there, but clipped away.
  EXPECT_TRUE(row->GetComponent<eng::RectTransform>()->ContainsCanvasPoint({150, 0}));
  EXPECT_EQ(f.ui().Raycast({150, 0}), nullptr);
  // Position 1 is the top and 0 the bottom. The content is 300 taller than the view, so 0.5 lifts
  // it by 150 and Row now covers y 150 to 200.
  sv->SetNormalizedPosition({0, 0.5f});  // scroll it into view
  EXPECT_EQ(f.ui().Raycast({150, 175}), row);
}

// The card of a lineup screen: follows the pointer while dragged.
TEST(PointerEvents, ClickAndDragSequencesWithBubbling) {
  UiFixture f;
  Journal j;
  GameObject* card = f.Box(nullptr, "Card", {0, 0}, {100, 100}, {80, 120});
  GameObject* face = f.Box(card, "Face", {0, 0}, {10, 10}, {60, 60});  // the raycast hits this child
  auto* probe = card->AddComponent<PointerProbe>();
  probe->journal = &j;
  // Box sets the pivot to the anchor, here (0, 0), so each drag event moves the card's lower left
  // corner to the pointer.
  probe->onDrag = [](PointerProbe& p, const eng::PointerEvent& e) {
    p.transform()->SetPosition({e.canvasPosition.x, e.canvasPosition.y, 0});
  };

  f.Click({130, 130});
  EXPECT_EQ(j, (Journal{"probe.Down", "probe.Up", "probe.Click"}));
  // The object that took the press is the ancestor, while hit stays the child the raycast found.
  EXPECT_EQ(probe->last.pressed, card);
  EXPECT_EQ(probe->last.hit, face);

  j.clear();
  // Less than the threshold: still a click, not a drag.
  f.MouseDown({130, 130});
  f.MouseTo({135, 133});
  f.MouseUp({135, 133});
  EXPECT_EQ(j, (Journal{"probe.Down", "probe.Up", "probe.Click"}));

  j.clear();
  f.Drag({130, 130}, {530, 330});
  ASSERT_GE(j.size(), 5u);
  EXPECT_EQ(j.front(), "probe.Down");
  EXPECT_EQ(j[1], "probe.BeginDrag");
  EXPECT_EQ(j[j.size() - 2], "probe.Up");
  EXPECT_EQ(j.back(), "probe.EndDrag");  // and no click after a drag
  EXPECT_EQ(card->transform()->position(), (eng::Vector3{530, 330, 0}));
  EXPECT_EQ(probe->last.pressPosition, (Vector2{130, 130}));
}

TEST(PointerEvents, DragStartingOnAButtonInAScrollViewScrollsAndReleasesTheButton) {
  UiFixture f;
  Journal j;
  GameObject* view = f.Box(nullptr, "View", {0, 0}, {0, 0}, {300, 200});
  GameObject* content = f.Box(view, "Content", {0, 1}, {0, 0}, {300, 600}, false);
  GameObject* row = f.Box(content, "Row", {0, 1}, {0, 0}, {300, 60});
  auto* sv = view->AddComponent<eng::ScrollView>();
  sv->content = content->GetComponent<eng::RectTransform>();
  sv->horizontal = false;
  auto* button = row->AddComponent<eng::Button>();
  button->AddListener([&] { j.push_back("clicked"); });
  // This sits on the view beside the ScrollView and takes clicks, so an empty journal also shows
  // that no click climbed from the button to the view.
  auto* clickOnly = view->AddComponent<uitest::ClickOnly>();
  clickOnly->journal = &j;

  f.MouseDown({150, 170});
  EXPECT_TRUE(button->isPressed());
  f.MouseTo({150, 220});  // 50 up: a drag, which the scroll view takes
  EXPECT_FALSE(button->isPressed());
  f.MouseTo({150, 270});
  f.MouseUp({150, 270});
  EXPECT_TRUE(j.empty()) << j.front();
  // The pointer rises from 170 to 270 and the content follows by the full 100, including the step
  // that turned the press into a drag.
  EXPECT_NEAR(content->GetComponent<eng::RectTransform>()->canvasRect().yMax(), 200 + 100, 1e-3f);
}

TEST(PointerEvents, TouchesAndTheMouseAreIndependentPointers) {
  UiFixture f;
  Journal j;
  GameObject* a = f.Box(nullptr, "A", {0, 0}, {0, 0}, {100, 100});
  GameObject* b = f.Box(nullptr, "B", {0, 0}, {200, 0}, {100, 100});
  for (auto [go, tag] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
    auto* p = go->AddComponent<PointerProbe>();
    p->journal = &j;
    p->tag = tag;
  }
  f.Queue([](eng::Input& in) {
    in.SetMousePosition({50, 50});
    in.SetMouseButton(true);
    in.TouchDown(7, {250, 50});
  });
  f.Frame();
  EXPECT_EQ(j, (Journal{"a.Down", "b.Down"}));
  EXPECT_EQ(b->GetComponent<PointerProbe>()->last.pointerId, 7);
  f.Queue([](eng::Input& in) { in.TouchUp(7, {250, 50}); });
  f.Frame();
  EXPECT_EQ(j, (Journal{"a.Down", "b.Down", "b.Up", "b.Click"}));
  // Input fed between frames reaches the next frame: a touch lifted far from
  // where it went down ends its drag there and is no click.
  f.Queue([](eng::Input& in) { in.TouchDown(9, {260, 60}); });
  f.Frame();
  f.engine.input().TouchUp(9, {900, 600});
  f.Frame();
  // Touch 9 went down on B, so B gets the end of the drag although the finger lifts at (900, 600),
  // outside both boxes. The single click counted next is that of touch 7.
  EXPECT_EQ(j.back(), "b.EndDrag");
  EXPECT_EQ(std::count(j.begin(), j.end(), "b.Click"), 1);
}

TEST(PointerEvents, WorkAtTimeScaleZero) {
  UiFixture f;
  int clicks = 0;
  GameObject* resume = f.Box(nullptr, "Resume", {0, 0}, {0, 0}, {100, 100});
  resume->AddComponent<eng::Button>()->AddListener([&] {
    ++clicks;
    f.engine.time().SetTimeScale(1);
  });
  // The click takes two frames, press and release, with scaled time stopped; the button must still
  // fire, or a paused game could not be resumed by it.
  f.engine.time().SetTimeScale(0);
  f.Click({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.engine.time().timeScale(), 1.0f);
}

TEST(PointerEvents, EventsSkipObjectsHiddenAndComponentsDisabledMeanwhile) {
  UiFixture f;
  Journal j;
  GameObject* panel = f.Box(nullptr, "Panel", {0, 0}, {0, 0}, {400, 400});
  GameObject* knob = f.Box(panel, "Knob", {0, 0}, {0, 0}, {100, 100});
  auto* panelProbe = panel->AddComponent<PointerProbe>();
  panelProbe->journal = &j;
  panelProbe->tag = "panel";
  auto* knobProbe = knob->AddComponent<PointerProbe>();
  knobProbe->journal = &j;
  knobProbe->tag = "knob";

  // A disabled component does not take events: the press bubbles to the panel.
  knobProbe->SetEnabled(false);
  // The knob is still what the raycast hits, as its Image stays enabled; only its probe is off.
  f.Click({50, 50});
  EXPECT_EQ(j, (Journal{"panel.Down", "panel.Up", "panel.Click"}));
  knobProbe->SetEnabled(true);

  // Hidden while held: neither up nor click reaches it.
  j.clear();
  f.MouseDown({50, 50});
  knob->SetActive(false);
  f.MouseUp({50, 50});
  // The panel lies under the release too but gets nothing, since it did not take the press.
  EXPECT_EQ(j, (Journal{"knob.Down"}));
}

// Bubbling rests on knowing which callbacks a class overrides.
TEST(PointerHandlers, EachWidgetTakesExactlyTheKindsItOverrides) {
  using K = eng::PointerEventKind;
  UiFixture f;
  GameObject* go = f.Box(nullptr, "W", {0, 0}, {0, 0}, {10, 10});
  const eng::Component* image = go->GetComponent<eng::Image>();
  const eng::Component* button = go->AddComponent<eng::Button>();
  const eng::Component* scroll = go->AddComponent<eng::ScrollView>();
  const eng::Component* clickOnly = go->AddComponent<uitest::ClickOnly>();
  struct Case {
    const char* name;
    const eng::Component* c;
    std::vector<K> takes;
  };
  // A kind absent from takes must be reported as not taken, so the loop asks about all seven kinds
  // for each component, though the four share one object.
  const Case cases[] = {
      {"image", image, {}},
      {"button", button, {K::Down, K::Up, K::Click}},
      {"scroll view", scroll, {K::BeginDrag, K::Drag, K::EndDrag, K::Scroll}},
      {"click only", clickOnly, {K::Click}},
  };
  for (const Case& c : cases)
    for (K k : {K::Down, K::Up, K::Click, K::BeginDrag, K::Drag, K::EndDrag, K::Scroll}) {
      const bool expected = std::find(c.takes.begin(), c.takes.end(), k) != c.takes.end();
      EXPECT_EQ(eng::TakesPointerEvent(*c.c, k), expected) << c.name << " kind " << static_cast<int>(k);
    }
}

}  // namespace
