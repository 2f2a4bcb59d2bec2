// Cost of the UI on a list screen like the transfer market: 20 rows of four
// texts and a badge in a scroll view, 20 club buttons, a card with three
// texts. Measures the per-frame work (pointer gathering, dispatch, looks) and
// building the draw list, and reports the draw commands the list needs, the
// number the software renderer is bound by.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiSystem.h"
#include "scenes/UiKit.h"

namespace {

using scenes::UiRect;

void BuildMarket(eng::Scene& scene) {
  eng::GameObject* root = scenes::MakeCanvas(scene)->gameObject();
  eng::GameObject* bg = scenes::MakePanel(root, UiRect::Fill(), eng::Color(0.05f, 0.1f, 0.2f))->gameObject();
  eng::ScrollView* list = scenes::MakeScrollView(bg, UiRect::At({0, 1}, {20, -80}, {700, 560}), 20 * 60);
  for (int k = 0; k < 20; ++k) {
    eng::GameObject* row = scenes::MakeListRow(list->content->gameObject(), k, 60, [] {});
    scenes::MakeLabel(row, UiRect::At({0, 0.5f}, {10, 0}, {220, 40}), "  Player Name " + std::to_string(k), 22,
                      eng::Color::white(), eng::TextAnchor::MiddleLeft);
    scenes::MakeLabel(row, UiRect::At({0, 0.5f}, {240, 0}, {200, 40}), "  Fictional FC", 22);
    scenes::MakeLabel(row, UiRect::At({0, 0.5f}, {450, 0}, {60, 40}), "85.5", 22);
    eng::Image* badge = scenes::MakePanel(row, UiRect::At({0, 0.5f}, {520, 0}, {60, 40}), eng::Color::blue());
    scenes::MakeLabel(badge->gameObject(), UiRect::Fill(), "GK", 20);
    scenes::MakeLabel(row, UiRect::At({1, 0.5f}, {-10, 0}, {100, 40}), "$ 45M", 22);
  }
  for (int i = 0; i < 20; ++i)
    scenes::MakeButton(bg, UiRect::At({1, 1}, {-20 - (i % 4) * 110.0f, -80 - (i / 4) * 60.0f}, {100, 50}),
                       "Club " + std::to_string(i), [] {}, 18);
  eng::GameObject* card = scenes::MakePanel(bg, UiRect::At({1, 0}, {-20, 20}, {440, 220}), eng::Color::gray())
                              ->gameObject();
  scenes::MakeLabel(card, UiRect::At({0, 1}, {10, -10}, {420, 40}), "Player Name", 30);
  scenes::MakeLabel(card, UiRect::At({0, 1}, {10, -60}, {300, 150}), "w: 75kg\nh: 182cm\novr: 85.5\npos: GK", 20,
                    eng::Color::white(), eng::TextAnchor::UpperLeft);
  scenes::MakeLabel(card, UiRect::At({1, 0}, {-10, 10}, {200, 40}), "$ 45,000,000", 24);
}

void BM_UiFrameHeadless(benchmark::State& state) {
  eng::Engine engine;
  BuildMarket(engine.activeScene());
  engine.input().SetMousePosition({300, 400});
  for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_UiFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiBuildDrawList(benchmark::State& state) {
  eng::Engine engine;
  BuildMarket(engine.activeScene());
  engine.Frame(1.0 / 60.0);
  auto& ui = engine.activeScene().System<eng::UiSystem>();
  eng::DrawList2D list;
  for (auto _ : state) {
    list.Clear();
    ui.BuildOverlay(list, 1920, 1080);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

// A drag across the list every frame: raycasts, bubbling and scrolling.
void BM_UiDragScroll(benchmark::State& state) {
  eng::Engine engine;
  BuildMarket(engine.activeScene());
  eng::Input& in = engine.input();
  in.SetMousePosition({300, 300});
  in.SetMouseButton(true);
  engine.Frame(1.0 / 60.0);
  float y = 300;
  float dir = 5;
  for (auto _ : state) {
    y += dir;
    if (y > 600 || y < 150) dir = -dir;
    in.SetMousePosition({300, y});
    engine.Frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_UiDragScroll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
