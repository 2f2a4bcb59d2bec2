/*
 * Handles the menu buttons that change scene, quit, wipe the save or open a store page. Scene
 * changes go through Load, which checks the position in the scene's own list of names. The two
 * links are put together in Start, so it has to run before SetMore or SetRating.
 */
#include "career/OpenScene.h"

#include "career/StoreLinks.h"
#include "clubs/CareerStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

void OpenScene::Start() {
  const eng::Application* app = engine().service<eng::Application>();
  StoreUrl = std::string(StoreLinks::kDeveloperPage) + StoreLinks::kDeveloperId;
  // Without an application service the built-in identifier completes the link.
  linkURL = std::string(StoreLinks::kAppDetails) + (app ? app->identifier() : eng::Application::kIdentifier);
}

void OpenScene::OpennS(int i) {
  // Time goes back to normal speed first, whatever scale the current scene ran at.
  time().SetTimeScale(1.0f);
  Load(i, "OpennS");
}

void OpenScene::Exiti() {
  if (eng::Application* app = engine().service<eng::Application>())
    app->Quit();
  else
    engine().RequestQuit();
}

void OpenScene::DeleteKeyy() {
  CareerStore::WipeSave(store());
  Load(2, "DeleteKeyy");
}

void OpenScene::SetMore() { OpenLink(StoreUrl); }

void OpenScene::SetRating() { OpenLink(linkURL); }

void OpenScene::Load(int i, const char* operation) {
  // With three names, positions 0 to 2 pass; `operation` only tells the log which button asked.
  if (i < 0 || i >= static_cast<int>(open.size())) {
    eng::Log::Error(std::string(operation) + "(" + std::to_string(i) + ") in scene \"" + scene().name() +
                    "\": its scene list has " + std::to_string(open.size()) +
                    " names; staying on the current scene");
    return;
  }
  // An unregistered name is logged by the scene manager, and nothing changes.
  engine().LoadScene(open[static_cast<size_t>(i)]);
}

void OpenScene::OpenLink(const std::string& url) {
  if (eng::Application* app = engine().service<eng::Application>()) {
    app->OpenURL(url);
    return;
  }
  eng::Log::Warning("no application service to open " + url);
}
