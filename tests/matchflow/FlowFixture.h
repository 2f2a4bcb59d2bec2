#pragma once
// The match flow on the smallest scene that runs it: the manager object
// (MatchMa held disabled, so no set-up runs; SelectTeam held disabled, so
// nothing is read from the store), two side objects whose ATeam stays
// disabled (they spawn no players), a ball standing loose on the centre spot
// and the match screen's real widgets, built by the game's own HUD and pause
// builders, a camera and a light. `Start()` enables the flow as the match manager would.
//
//   flowtest::Flow f;
//   f.Start();
//   f.InPlay(); f.flow->timer = f.flow->timeOver;
//   f.Frames(1);  // the period ends

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "common/MatchValues.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"
#include "matchflow/Replayer.h"
#include "matchflow/SelectTeam.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchSceneParts.h"

namespace flowtest {

class Flow {
 public:
  explicit Flow(std::uint64_t seed = 1) : engine(nullptr, seed) {
    engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>()).SetScreenSize(1280, 720);
    engine.AddService<eng::Audio>(std::make_unique<eng::NullAudio>(engine.time()));
    eng::Scene& s = scene();
    eng::GameObject* cameraObject = s.CreateGameObject("MainCamera");
    camera = cameraObject->AddComponent<eng::Camera>();
    camera->fieldOfView = values[MatchValue::CameraFieldOfView];
    cameraMove = cameraObject->AddComponent<CameraMove>();
    cameraMove->SetEnabled(false);
    cameraMove->distanceToBall = camera->fieldOfView;
    light = s.CreateGameObject("Sun")->AddComponent<eng::Light>();
    light->intensity = values[MatchValue::LightIntensity];
    manager = s.CreateGameObject("MatchManager");
    match = manager->AddComponent<MatchMa>();
    match->SetEnabled(false);
    setup = manager->AddComponent<SelectTeam>();
    setup->SetEnabled(false);
    setup->gd = "Cup";
    flow = manager->AddComponent<PausM>();
    flow->SetEnabled(false);
    replay = manager->AddComponent<Replayer>();
    for (int i = 0; i < 2; ++i) {
      eng::GameObject* side = s.CreateGameObject(i == 0 ? "SideA" : "SideB");
      auto* info = side->AddComponent<TeamInfo>();
      info->ten = i == 0 ? "Alder Athletic" : "Brookfield Rovers";
      info->tenShort = i == 0 ? "ALD" : "BRO";
      side->AddComponent<TeamLineUp>()->Home = i == 0;
      auto* team = side->AddComponent<ATeam>();
      team->SetEnabled(false);
      team->BenTrai = i == 0;  // opposite ends
      team->KickOf = i == 0;
      (i == 0 ? match->team1 : match->team2) = side;
    }
    ballObject = s.CreateGameObject("Ball");
    ball = ballObject->AddComponent<Bongg>();
    ball->SetEnabled(false);
    match->bong = ballObject;
    scenes::MatchBuild b(s, values);
    b.manager = manager;
    b.match = match;
    scenes::BuildMatchHud(b, *flow);
    scenes::BuildMatchPause(b, *flow);
  }

  // The flow's start-up, as the match manager's set-up enables it.
  void Start() {
    flow->SetEnabled(true);
    Frames(1);
  }
  void Frames(int n) { engine.RunFrames(n); }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The ball in play, as a kick puts it.
  void InPlay() {
    match->isStart = true;
    match->isPlay = true;
  }
  // Plays on until the current period ends (the clock jumped to its end).
  void EndPeriod() {
    InPlay();
    flow->timer = flow->timeOver;
    Frames(1);
  }

  // Which side's club plays at home (the displays list it first).
  void SetHome(bool sideA) {
    lineup(0).Home = sideA;
    lineup(1).Home = !sideA;
  }

  eng::Scene& scene() { return engine.activeScene(); }
  ATeam& side(int i) { return *(i == 0 ? match->team1 : match->team2)->GetComponent<ATeam>(); }
  TeamLineUp& lineup(int i) { return *(i == 0 ? match->team1 : match->team2)->GetComponent<TeamLineUp>(); }
  static std::string Text(eng::GameObject* go) {
    const eng::Text* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  float timeScale() { return engine.time().timeScale(); }
  // Presses the button named `name` below `root`, as a click on it would;
  // false when it is not on screen.
  static bool Press(eng::GameObject* root, std::string_view name) {
    eng::GameObject* go = root ? root->FindChild(name) : nullptr;
    eng::Button* b = go ? go->GetComponent<eng::Button>() : nullptr;
    if (!b || !go->activeInHierarchy()) return false;
    b->OnPointerClick({});
    return true;
  }

  eng::Engine engine;
  MatchValues values = MatchValues::Defaults();
  eng::GameObject* manager = nullptr;
  MatchMa* match = nullptr;
  SelectTeam* setup = nullptr;
  PausM* flow = nullptr;
  Replayer* replay = nullptr;
  eng::GameObject* ballObject = nullptr;
  Bongg* ball = nullptr;
  eng::Camera* camera = nullptr;
  CameraMove* cameraMove = nullptr;
  eng::Light* light = nullptr;
};

}  // namespace flowtest
