#pragma once
// The match scene as the game builds it, headless: the real club data, the
// match values and the formation layouts, a seeded engine and the keys a
// pre-match screen would leave. Frames run at the headless 1/60 s.
//
//   matchtest::Match m;                 // nothing loaded yet
//   m.Friendly(0, 1, /*watch=*/true);   // keys and club flags, then the scene
//   m.RunSeconds(3.1f);
//   m.side(0)->CauThu[0] ...

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "clubs/ALLTem.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

namespace matchtest {

// Runs `call` inside the next frame's Update pass, where a button's handler
// runs, so what it starts sees the frame's later steps (the animation
// sample) as the game would. Runs that frame.
class InFrame : public eng::Component {
 public:
  ENG_COMPONENT(InFrame)
  std::function<void()> call;
  void Update() override {
    if (!call) return;
    auto f = std::move(call);
    call = nullptr;
    f();
  }
};
inline void CallInFrame(eng::Engine& engine, std::function<void()> call) {
  auto* c = engine.activeScene().CreateGameObject("InFrame")->AddComponent<InFrame>();
  c->call = std::move(call);
  engine.RunFrames(1);
}

// The game loaded into an engine a test built itself (the screenshot tests'
// GL engine), then the watched friendly between registry positions `home`
// and `away`.
inline ::testing::AssertionResult OpenWatchedFriendly(eng::Engine& engine, int home = 0, int away = 1) {
  std::string error;
  if (!scenes::LoadGame(engine, error)) return ::testing::AssertionFailure() << error;
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  if (!registry || !scenes::PrepareFriendly(engine.store(), *registry, home, away, true))
    return ::testing::AssertionFailure() << "no friendly between " << home << " and " << away;
  engine.LoadSceneNow(scenes::SceneNames::kMatch);
  return ::testing::AssertionSuccess();
}

// A renderer that says it draws, to nowhere: what only a drawn match does
// (shirt lettering) runs as in a window.
class DrawingNowhere final : public eng::Renderer {
 public:
  void Render(eng::Scene& /*scene*/) override {}
};

class Match {
 public:
  explicit Match(std::uint64_t seed = 1, bool drawn = false) : engine(nullptr, seed) {
    std::unique_ptr<eng::Renderer> renderer;
    if (drawn)
      renderer = std::make_unique<DrawingNowhere>();
    else
      renderer = std::make_unique<eng::NullRenderer>();
    engine.AddService<eng::Renderer>(std::move(renderer)).SetScreenSize(1280, 720);
    std::string error;
    EXPECT_TRUE(scenes::LoadGame(engine, error)) << error;
    registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  }

  // A friendly between registry positions `home` and `away`, as the
  // friendly screen leaves it, then the match scene.
  void Friendly(int home, int away, bool watch) {
    ASSERT_TRUE(scenes::PrepareFriendly(engine.store(), *registry, home, away, watch));
    Open();
  }
  // A training match of the club at `club` (what the lineup screen's
  // training button stores).
  void Training(int club) {
    engine.store().SetInt("select1", club);
    engine.store().SetInt("isTest", 1);
    Open();
  }
  void Open() { engine.LoadSceneNow(scenes::SceneNames::kMatch); }

  void RunFrames(int n) { engine.RunFrames(n); }
  void RunSeconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  eng::Scene& scene() { return engine.activeScene(); }
  MatchMa& match() { return *scene().FindObjectOfType<MatchMa>(); }
  // Side A (0) or side B (1); null before the set-up has cloned it.
  ATeam* side(int i) {
    const eng::Ref<eng::GameObject>& s = i == 0 ? match().team1 : match().team2;
    return s && s->scene().name() == scene().name() ? s->GetComponent<ATeam>() : nullptr;
  }

  eng::Engine engine;
  ALLTem* registry = nullptr;
};

}  // namespace matchtest
