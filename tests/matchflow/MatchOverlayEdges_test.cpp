// The match's overlays keep to the window's edges at every shape of window:
// the score box at the top left, the minimap and the pause button at the
// top right, the goal-replay offer at the bottom, the pause menu and the
// match card under the top row, each at its own distance from its edge in
// canvas units (the canvas is scaled from 1280x720 to fit the window whole,
// so a window of another shape has room beyond that reference on two sides).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "match/MatchFixture.h"
#include "matchflow/Minimap.h"
#include "matchflow/PausM.h"
#include "matchflow/ShowFist.h"

namespace {

struct Window {
  int width, height;
};

eng::Rect OnScreen(const eng::GameObject* go) { return go->GetComponent<eng::RectTransform>()->screenRect(); }

TEST(MatchOverlay, KeepsToTheWindowsEdgesAtEveryShape) {
  for (const Window w : {Window{800, 600}, Window{1280, 720}, Window{2560, 1080}, Window{1280, 1024}}) {
    const std::string where = std::to_string(w.width) + "x" + std::to_string(w.height);
    SCOPED_TRACE(where);
    matchtest::Match m;
    m.engine.service<eng::Renderer>()->SetScreenSize(w.width, w.height);
    m.Friendly(0, 1, /*watch=*/true);
    m.RunFrames(2);
    m.scene().FindObjectOfType<ShowFist>()->Des();
    m.RunSeconds(2.5f);
    PausM& flow = *m.scene().FindObjectOfType<PausM>();
    const Minimap& map = *m.scene().FindObjectOfType<Minimap>();
    ASSERT_TRUE(map.Plmini->activeInHierarchy());
    flow.xemGoal->SetActive(true);
    m.RunFrames(1);

    const float s = std::min(w.width / 1280.0f, w.height / 720.0f);  // screen pixels per canvas unit
    const float top = static_cast<float>(w.height), right = static_cast<float>(w.width);
    constexpr float kPx = 1.0f;
    const eng::Rect score = OnScreen(flow.GocPP.get());
    EXPECT_NEAR(score.xMin(), 24 * s, kPx) << "score box from the left edge";
    EXPECT_NEAR(score.yMax(), top - 16 * s, kPx) << "score box from the top";
    const eng::Rect pause = OnScreen(flow.buttonPau.get());
    EXPECT_NEAR(pause.xMax(), right - 24 * s, kPx) << "pause button from the right edge";
    EXPECT_NEAR(pause.yMax(), top - 16 * s, kPx) << "pause button from the top";
    const eng::Rect minimap = OnScreen(map.Plmini.get());
    EXPECT_NEAR(minimap.xMax(), right - 100 * s, kPx) << "minimap beside the pause button";
    EXPECT_NEAR(minimap.yMax(), top - 16 * s, kPx) << "minimap from the top";
    EXPECT_LT(minimap.xMax(), pause.xMin()) << "the minimap clear of the pause button";
    const eng::Rect offer = OnScreen(flow.xemGoal.get());
    EXPECT_NEAR(offer.yMin(), 36 * s, kPx) << "the replay offer from the bottom";
    EXPECT_NEAR(offer.center().x, right / 2, kPx) << "the replay offer in the middle";

    flow.xemGoal->SetActive(false);
    flow.OpenPauMenu();
    m.RunFrames(1);
    const eng::Rect menu = OnScreen(flow.PauseM.get());
    EXPECT_NEAR(menu.xMin(), 40 * s, kPx) << "pause menu from the left edge";
    EXPECT_NEAR(menu.yMax(), top - 92 * s, kPx) << "pause menu under the top row";
    const eng::Rect card = OnScreen(flow.Possesion->parent());
    EXPECT_NEAR(card.xMax(), right - 40 * s, kPx) << "match card from the right edge";
    EXPECT_NEAR(card.yMax(), top - 92 * s, kPx) << "match card under the top row";
  }
}

}  // namespace
