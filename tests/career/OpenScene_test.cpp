/*
 * Drives the OpenScene component inside a bare engine to check its scene switching, its wiping of
 * the store and its two links. The fixture registers three empty scenes and a Start scene that
 * holds the component, and a test opens Start before calling its methods. A scene change is
 * checked one frame after the call that asks for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "career/OpenScene.h"
#include "career/StoreLinks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace {

// An engine with a "Start" scene holding one switcher, and two empty scenes
// it can switch to.
class Switcher : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Season", "Friendly", "AfterWipe"})
      engine.scenes().Register(name, [](eng::Scene& s) { s.CreateGameObject("Empty"); });
    engine.scenes().Register("Start", [this](eng::Scene& s) {
      auto* os = s.CreateGameObject("Switch")->AddComponent<OpenScene>();
      // The builder runs when Start is loaded and reads list at that time. The authored links give
      // the component's start step something to replace, so a link left alone would show.
      os->open = list;
      os->StoreUrl = "authored";
      os->linkURL = "authored";
    });
  }
  OpenScene& Open() {
    engine.LoadSceneNow("Start");
    engine.RunFrames(1);
    return *engine.activeScene().FindObjectOfType<OpenScene>();
  }
  std::string Current() { return engine.activeScene().name(); }

  eng::Engine engine;
  std::vector<std::string> list = {"Season", "Friendly", "AfterWipe", "Missing"};
};

TEST_F(Switcher, OpennSStartsTheNextSceneAtNormalSpeedWhateverTheLastOneSet) {
  // At scale 0 game time stands still: the switch must still happen within one frame and bring the
  // speed back to 1.
  for (float scale : {0.0f, 0.25f, 3.0f}) {
    OpenScene& os = Open();
    engine.time().SetTimeScale(scale);
    os.OpennS(1);
    engine.RunFrames(1);
    EXPECT_EQ(Current(), "Friendly") << "from time scale " << scale;
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "from time scale " << scale;
  }
}

TEST_F(Switcher, AnUnknownSceneOrAPositionOffTheListIsLoggedAndTheSceneStays) {
  struct Case {
    int position;
    const char* logged;
  };
  // Position 3 is on the list but names no registered scene; 4 is one past the four names and -1
  // is before them.
  for (const Case& c : {Case{3, "\"Missing\" is not registered"}, Case{4, "its scene list has 4 names"},
                        Case{-1, "its scene list has 4 names"}}) {
    OpenScene& os = Open();
    eng::Log::Capture log;
    os.OpennS(c.position);
    engine.RunFrames(1);
    EXPECT_EQ(Current(), "Start") << "position " << c.position;
    EXPECT_TRUE(log.Contains(c.logged)) << "position " << c.position;
  }
}

TEST_F(Switcher, DeleteKeyyLeavesNoKeyAtAllAndOpensPositionTwoWithoutTouchingTheSpeed) {
  OpenScene& os = Open();
  eng::Store& store = engine.store();
  store.SetInt("TeamToPlay", 12);
  store.SetInt("WeekOfLeague", 7);
  store.SetFloat("Volume", 4.5f);
  store.SetString("ENGYARTatic", "0123456789ABCDEFGHIKLMNOPQRST");
  store.SetString("ExtraCT0", "Somebody");
  engine.time().SetTimeScale(0.0f);
  os.DeleteKeyy();
  // The store is checked before a frame runs, so the keys must be gone when DeleteKeyy returns.
  EXPECT_EQ(store.size(), 0u);
  for (const char* key : {"TeamToPlay", "WeekOfLeague", "Volume", "ENGYARTatic", "ExtraCT0"})
    EXPECT_FALSE(store.HasKey(key)) << key;
  engine.RunFrames(1);
  EXPECT_EQ(Current(), "AfterWipe");
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(Switcher, LinksAreComposedAtStartWithTheIdentifierAppendedAsReported) {
  // The service has to be added before Open, because the links are composed when the component
  // starts and take the identifier from it.
  auto& app = engine.AddService(std::make_unique<eng::Application>(engine, nullptr, ""));
  OpenScene& os = Open();
  EXPECT_EQ(os.StoreUrl, std::string(StoreLinks::kDeveloperPage) + StoreLinks::kDeveloperId);
  EXPECT_EQ(os.linkURL, std::string(StoreLinks::kAppDetails) + app.identifier());

  eng::Log::Capture log;
  os.SetRating();
  os.SetMore();
  ASSERT_EQ(log.Count("application: would open"), 2);
  EXPECT_TRUE(log.Contains(os.linkURL));
  EXPECT_TRUE(log.Contains(os.StoreUrl));
}

TEST_F(Switcher, WithoutAnApplicationTheLinksStillFormAndOpeningIsLogged) {
  OpenScene& os = Open();
  // With no service to ask, the identifier comes from the static kIdentifier.
  EXPECT_EQ(os.linkURL, std::string(StoreLinks::kAppDetails) + eng::Application::kIdentifier);
  eng::Log::Capture log;
  os.SetRating();
  EXPECT_TRUE(log.Contains("no application service to open " + os.linkURL));
}

}  // namespace
