/*
 * Starts a friendly without going through its screen. PrepareFriendly hands the two club positions
 * to ListFriendly, then compares the first-kit colours the squads hold and may switch the away
 * side's kit. OpenHeadlessFriendly builds the engine around that: services first, then LoadGame,
 * which fills the shared world that the registry is looked up in, then the preparation and last
 * the match scene.
 */
#include "scenes/MatchStart.h"

#include <cmath>
#include <memory>

#include "career/ListFriendly.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamLineUp.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/render/NullRenderer.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

namespace scenes {

namespace {

// Two kit colours closer than this (summed over the channels) are told
// apart only by their lettering; the away side changes.
constexpr float kClash = 0.45f;

float Distance(eng::Color a, eng::Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

}  // namespace

bool PrepareFriendly(eng::Store& store, ALLTem& registry, int home, int away, bool watch) {
  if (!ListFriendly::PrepareMatch(store, registry, home, away, watch)) return false;
  const auto* homeSquad = registry.AllClub[static_cast<size_t>(home)]->GetComponent<TeamLineUp>();
  auto* awaySquad = registry.AllClub[static_cast<size_t>(away)]->GetComponent<TeamLineUp>();
  // Example: {0.9, 0.1, 0.1} against {0.8, 0.2, 0.1} sums to 0.2, under kClash, so the away side
  // takes kit 1. A missing squad skips the test and the call still succeeds.
  if (homeSquad && awaySquad && Distance(homeSquad->colorA[0], awaySquad->colorA[0]) < kClash) awaySquad->kitt = 1;
  return true;
}

bool OpenHeadlessFriendly(eng::Engine& engine, int home, int away, std::string& error) {
  engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>()).SetScreenSize(1280, 720);
  engine.AddService<eng::Audio>(std::make_unique<eng::NullAudio>(engine.time()));
  engine.AddService(std::make_unique<eng::Application>(engine, nullptr, ""));
  engine.AddService(std::make_unique<eng::Ads>());
  if (!LoadGame(engine, error)) return false;
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  if (!registry || !PrepareFriendly(engine.store(), *registry, home, away, true)) {
    error = "clubs " + std::to_string(home) + " and " + std::to_string(away) + " cannot play";
    return false;
  }
  engine.LoadSceneNow(SceneNames::kMatch);
  return true;
}

}  // namespace scenes
