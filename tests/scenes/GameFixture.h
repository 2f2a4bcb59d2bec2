#pragma once
// The game as `football --headless` runs it: the real club data and
// formations in an engine with a 1280×720 screen (so canvas units are
// pixels), every scene the game has registered, mouse input fed
// between frames and the keys the pre-match screens would leave.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/ClubsLoader.h"
#include "clubs/DragPlayer.h"
#include "clubs/LineUpFriend.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "scenes/LineUpScreen.h"
#include "scenes/MainMenu.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"
#include "ui/UiFixture.h"

namespace gametest {

// Input changes applied where a platform applies them (the start of a frame).
using FeedInput = uitest::FeedInput;

class Game {
 public:
  // On `external` (an engine that already renders, say), or on an engine of its own.
  explicit Game(eng::Engine* external = nullptr)
      : owned(external ? nullptr : std::make_unique<eng::Engine>()), engine(external ? *external : *owned) {
    if (!engine.service<eng::Renderer>())
      engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>()).SetScreenSize(1280, 720);
    feed = &engine.AddService(std::make_unique<FeedInput>());
    const ClubsLoader::Result r = ClubsLoader::Load(engine, ClubsLoader::DefaultPath(), scenes::ClubHooks());
    EXPECT_TRUE(r.ok) << r.error;
    registry = r.registry;
    extra = r.extra;
    scenes::RegisterScenes(engine.scenes());
  }

  eng::Store& store() { return engine.store(); }

  // A screen with nothing on it, standing in for one not built yet.
  void RegisterStandIn(std::string_view name) {
    engine.scenes().Register(std::string(name), [](eng::Scene& s) { s.CreateGameObject("StandIn"); });
  }

  // The lineup screen as a pre-match screen opens it, after the cards have
  // moved onto their places.
  LineUpFriend& OpenLineUp(int trophy, int select1, int isTest = 0) {
    store().SetInt("trophy", trophy);
    store().SetInt("select1", select1);
    store().SetInt("isTest", isTest);
    engine.LoadSceneNow(scenes::SceneNames::kLineUp);
    Settle();
    return editor();
  }
  // Long enough for the card arrangement that follows a formation change.
  void Settle() { engine.RunFrames(30); }

  LineUpFriend& editor() { return *engine.activeScene().FindObjectOfType<LineUpFriend>(); }
  TeamLineUp& squad() { return *editor().Team->GetComponent<TeamLineUp>(); }
  const TeamInfo& club() { return *editor().Team->GetComponent<TeamInfo>(); }
  eng::GameObject* slot(int i) { return squad().CaT[static_cast<size_t>(i)].get(); }
  eng::GameObject* card(int i) { return editor().CaT[static_cast<size_t>(i)].get(); }
  eng::GameObject* roleCard(int r) { return editor().Role[static_cast<size_t>(r)].get(); }
  static const std::string& Ten(const eng::GameObject* player) { return player->GetComponent<ChiSo>()->ten; }
  // The name a card shows.
  static std::string NameOn(const eng::GameObject* card) {
    return card->child(1)->child(0)->GetComponent<eng::Text>()->text;
  }
  static eng::Vector2 At(const eng::GameObject* go) {
    const eng::Vector3 p = go->transform()->position();
    return {p.x, p.y};
  }

  // What a drag of `card` that ends with its centre at `to` sends it.
  void Drop(eng::GameObject* card, eng::Vector2 to) {
    auto* drag = card->GetComponent<DragPlayer>();
    ASSERT_NE(drag, nullptr) << card->name << " is not draggable";
    eng::PointerEvent e;
    e.canvasPosition = At(card);
    drag->OnPointerDown(e);
    e.canvasPosition = to;
    drag->OnDrag(e);
    drag->OnPointerUp(e);
  }

  // The real mouse, through the scene's UI.
  void Mouse(eng::Vector2 p, bool down) {
    feed->pending.push_back([p, down](eng::Input& in) {
      in.SetMousePosition(p);
      in.SetMouseButton(down);
    });
    engine.Frame(1.0 / 60.0);
  }
  void MouseDrag(eng::Vector2 from, eng::Vector2 to, int steps = 6) {
    Mouse(from, true);
    for (int i = 1; i <= steps; ++i) Mouse(from + (to - from) * (static_cast<float>(i) / steps), true);
    Mouse(to, false);
  }

  std::unique_ptr<eng::Engine> owned;
  eng::Engine& engine;
  FeedInput* feed = nullptr;
  ALLTem* registry = nullptr;
  TeamExtra* extra = nullptr;
};

}  // namespace gametest
