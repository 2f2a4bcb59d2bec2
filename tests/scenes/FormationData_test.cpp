#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ScratchDir.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "scenes/FormationCatalog.h"
#include "scenes/LineUpScreen.h"

namespace {

using scenes::FormationCatalog;

// Distance from point `p` to the lineup card centred on `c`.
float DistanceToCard(eng::Vector2 p, eng::Vector2 c) {
  const eng::Vector2 half = scenes::LineUpLayout::kCardSize * 0.5f;
  const float dx = std::fmax(0.0f, std::fabs(p.x - c.x) - half.x);
  const float dy = std::fmax(0.0f, std::fabs(p.y - c.y) - half.y);
  return std::sqrt(dx * dx + dy * dy);
}

TEST(FormationData, EveryFormationHasItsPictureStateAndElevenPlacesOnThePitch) {
  eng::Log::Capture log;
  const FormationCatalog cat = FormationCatalog::Load();
  ASSERT_TRUE(log.lines().empty()) << log.lines().front();
  ASSERT_TRUE(cat.pitch);
  ASSERT_GE(cat.formations.size(), 1u);

  eng::Engine engine;
  eng::ControllerPtr controller = eng::AnimationLibrary::Of(engine).Controller(cat.controller);
  ASSERT_TRUE(controller) << cat.controller;
  std::set<std::string> names;
  for (const auto& f : cat.formations) {
    EXPECT_TRUE(names.insert(f.name).second) << "two formations named " << f.name;
    EXPECT_TRUE(f.picture) << f.name;
    const int state = controller->FindState(f.name);
    ASSERT_GE(state, 0) << "the layout has no state " << f.name;
    // The state's clip puts every place exactly where the catalogue says.
    const eng::AnimationClip& clip = controller->states[static_cast<size_t>(state)].firstClip();
    for (size_t i = 0; i < f.places.size(); ++i) {
      const std::string path = "Places/" + std::to_string(i);
      const eng::ClipTrack* track = nullptr;
      for (const auto& t : clip.tracks)
        if (t.path == path) track = &t;
      ASSERT_NE(track, nullptr) << f.name << " leaves " << path << " where it was";
      const eng::Vector3 p = track->SamplePosition(0);
      EXPECT_NEAR(p.x, f.places[i].x, 1e-3) << f.name << " " << path;
      EXPECT_NEAR(p.y, f.places[i].y, 1e-3) << f.name << " " << path;
      const eng::Vector2 half = scenes::LineUpLayout::kCardSize * 0.5f;
      EXPECT_LE(std::fabs(f.places[i].x) + half.x, cat.placesSize.x / 2) << f.name << " card " << i << " off the pitch";
      EXPECT_LE(std::fabs(f.places[i].y) + half.y, cat.placesSize.y / 2) << f.name << " card " << i << " off the pitch";
    }
  }
}

// A drop swaps with a card whose place is within 40 of the dropped card's
// centre, and a tap drops the card where it was pressed: two places so close
// that a tap on one card reaches the other's would swap players on a tap.
TEST(FormationData, NoTapOnACardReachesAnotherCardsPlace) {
  const FormationCatalog cat = FormationCatalog::Load();
  for (const auto& f : cat.formations)
    for (size_t i = 0; i < f.places.size(); ++i)
      for (size_t j = 0; j < f.places.size(); ++j)
        if (i != j) {
          EXPECT_GE(DistanceToCard(f.places[j], f.places[i]), 40.0f)
              << f.name << ": a tap on card " << i << " can land within 40 of place " << j;
        }
}

TEST(FormationData, EveryClubsDefaultFormationIsOffered) {
  const FormationCatalog cat = FormationCatalog::Load();
  std::ifstream in(eng::DataFolder() + "/clubs.json");
  const nlohmann::json clubs = nlohmann::json::parse(in);
  for (const auto& c : clubs.at("clubs")) {
    const int f = c.at("FormmMacDinh").get<int>();
    EXPECT_TRUE(f >= 0 && f < static_cast<int>(cat.formations.size())) << c.at("ten") << " plays formation " << f;
  }
}

TEST(FormationData, AMissingOrDamagedFileLeavesAnEmptyCatalogueWithALogLine) {
  const std::string dir = testing::TempDir();
  const std::string broken = dir + "/formations_broken.json";
  std::ofstream(broken) << R"({"placesSize": [600, 620], "controller": "c", "pitch": "none.png",
                              "formations": [{"name": "short", "picture": "none.png", "places": [[0, 0]]}]})";
  for (const std::string& path : {dir + "/no_such_formations.json", broken}) {
    eng::Log::Capture log;
    const FormationCatalog cat = FormationCatalog::Load(path);
    EXPECT_TRUE(cat.formations.empty()) << path;
    EXPECT_TRUE(log.Contains("formations: ")) << path;
  }
}

// Damaged files that once crashed the game or read outside data/: each is
// refused in one line naming the file, and the catalogue keeps what came
// before the fault.
TEST(FormationData, HostileFilesAreRefusedInOneLine) {
  testfiles::ScratchDir dir;
  const std::string good = testfiles::ScratchDir::Read(FormationCatalog::DefaultPath());
  nlohmann::json shipped = nlohmann::json::parse(good);
  for (const std::string& p : {shipped["pitch"].get<std::string>(), shipped["formations"][0]["picture"].get<std::string>()})
    std::filesystem::copy_file(eng::DataFolder() + "/" + p, dir.File(p.substr(p.find('/') + 1)));
  auto with = [&](auto change) {
    nlohmann::json j = shipped;
    j["pitch"] = "pitch.png";
    j["formations"][0]["picture"] = "442.png";
    change(j);
    return j.dump();
  };
  // A value the JSON above cannot hold, written into the text in place of a marker.
  auto withText = [&](int formation, const std::string& text) {
    std::string t = with([&](nlohmann::json& j) { j["formations"][formation]["places"][3] = "@@"; });
    return t.replace(t.find("\"@@\""), 4, text);
  };
  std::string pgm = "P5\n2 2\n65535\n" + std::string(8, '\x7f');
  dir.Write("grey.png", pgm);
  struct Case {
    const char* what;
    std::string text;
    const char* fault;
    size_t formationsKept;
  };
  const Case cases[] = {
      // A million nested arrays: printing the value in the message overflowed the stack.
      {"deep nesting", withText(1, std::string(1000000, '[') + std::string(1000000, ']')),
       "pair of numbers, found an array", 1},
      // The JSON library reports this as a range error, not a parse error.
      {"a number past a double", withText(2, "[1e400, 0]"), "number overflow", 0},
      {"picture outside data", with([](nlohmann::json& j) { j["formations"][1]["picture"] = "../../../etc/passwd"; }),
       "inside the data folder", 1},
      {"picture by absolute path", with([](nlohmann::json& j) { j["formations"][0]["picture"] = "/etc/passwd"; }),
       "inside the data folder", 0},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("formations.json", c.text);
    eng::Log::Capture log;
    const FormationCatalog cat = FormationCatalog::Load(path);
    EXPECT_EQ(cat.formations.size(), c.formationsKept) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(path)) << c.what << ": " << log.lines()[0];
    EXPECT_TRUE(log.Contains(c.fault)) << c.what << ": " << log.lines()[0];
    EXPECT_LT(log.lines()[0].size(), 400u) << c.what;
  }

  // A picture that is another image format is not decoded: that formation has no picture.
  const std::string path = dir.Write("formations.json", with([](nlohmann::json& j) { j["formations"][0]["picture"] = "grey.png"; }));
  eng::Log::Capture log;
  const FormationCatalog cat = FormationCatalog::Load(path);
  ASSERT_FALSE(cat.formations.empty());
  EXPECT_FALSE(cat.formations[0].picture);
  EXPECT_TRUE(log.Contains("not a PNG"));
}

}  // namespace
