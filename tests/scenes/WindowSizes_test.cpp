// Every screen fits every window from 800×600 to 2560×1440: each button on
// it lies wholly inside the window and a click on its middle reaches it.
// (A button inside a scroll list only has to be inside the list's view.)

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

namespace {

struct WindowSize {
  int width, height;
};

class EveryScreenAt : public ::testing::TestWithParam<WindowSize> {};

// The scroll view `go` sits in, if any.
const eng::ScrollView* ScrollViewAbove(const eng::GameObject* go) {
  for (const eng::GameObject* g = go->parent(); g; g = g->parent())
    if (const auto* sv = g->GetComponent<eng::ScrollView>()) return sv;
  return nullptr;
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
  constexpr float kSlack = 0.5f;  // rounding of a pixel edge
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

TEST_P(EveryScreenAt, ShowsEveryButtonWhollyInsideAndClickable) {
  const WindowSize size = GetParam();
  eng::Engine engine;
  engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>()).SetScreenSize(size.width, size.height);
  gametest::Game g(&engine);
  const eng::Rect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  int checked = 0;
  // Every scene, the season screen twice: with no career its club picker
  // covers it, and only the picker's buttons can be reached.
  std::vector<std::string> visits = engine.scenes().names();
  visits.push_back(std::string(scenes::SceneNames::kSeason) + " with a career");
  for (const std::string& visit : visits) {
    const std::string name = visit.substr(0, visit.find(' '));
    SCOPED_TRACE(visit + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
    if (visit != name) engine.store().SetInt("TeamToPlay", 3);
    if (name == scenes::SceneNames::kLineUp) {
      g.OpenLineUp(1, 0);
    } else {
      engine.LoadSceneNow(name);
      engine.RunFrames(3);
    }
    eng::UiSystem& ui = engine.activeScene().System<eng::UiSystem>();
    const eng::GameObject* picker = engine.activeScene().Find("ClubPicker");
    for (eng::Button* b : engine.activeScene().FindObjectsOfType<eng::Button>()) {
      eng::GameObject* go = b->gameObject();
      if (!go->activeInHierarchy()) continue;
      if (picker && picker->activeInHierarchy() && !go->IsChildOf(picker)) continue;
      const eng::Rect r = go->GetComponent<eng::RectTransform>()->screenRect();
      const eng::ScrollView* list = ScrollViewAbove(go);
      if (list) {
        const eng::Rect view = list->GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_TRUE(Inside(view, window)) << "the list holding " << go->name << " leaves the window";
        if (!Inside(r, view)) continue;  // scrolled out of view, by design
      }
      ++checked;
      EXPECT_TRUE(Inside(r, window)) << go->name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
      eng::GameObject* hit = ui.Raycast(r.center());
      EXPECT_TRUE(hit && hit->IsChildOf(go)) << go->name << ": a click on its middle reaches "
                                             << (hit ? hit->name : std::string("nothing"));
    }
  }
  EXPECT_GT(checked, 20) << "the screens have buttons";
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryScreenAt,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1024, 768}, WindowSize{1280, 720},
                                           WindowSize{1280, 1024}, WindowSize{1366, 768}, WindowSize{1920, 1080},
                                           WindowSize{2560, 1080}, WindowSize{2560, 1440}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
