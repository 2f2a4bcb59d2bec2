// Loading the club data: what ends up in the shared world, the hooks, and
// the one clear message for a file that cannot be used.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "clubs/TeamExtra.h"
#include "clubs/goalCup.h"
#include "clubs/goalLeague.h"
#include "clubs/ClubsLoader.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A scratch folder holding a copy of the shipped data, to be spoilt by a test.
class DataCopy {
 public:
  // The process id keeps test programs running at the same time apart, and the counter separates
  // several copies within one process. The parsed data stays in memory until Write, so a test can
  // change it first.
  DataCopy() : dir_(fs::temp_directory_path() / ("clubs_loader_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
    fs::create_directories(dir_);
    std::ifstream in(ClubsLoader::DefaultPath());
    json_ = Json::parse(in);
  }
  ~DataCopy() {
    // With an error code the removal reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Json& json() { return json_; }
  std::string Write() {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the path is returned and the loader opens it.
    std::ofstream(path()) << json_.dump();
    return path();
  }
  // Takes raw text, for content that a parsed document cannot hold, such as broken JSON.
  std::string WriteText(const std::string& text) {
    std::ofstream(path()) << text;
    return path();
  }
  std::string path() const { return (dir_ / "clubs.json").string(); }
  const fs::path& dir() const { return dir_; }

 private:
  static inline int counter_ = 0;
  fs::path dir_;
  Json json_;
};

TEST(ClubsLoader, BuildsTheRegistryClubsAndPlayersInTheSharedWorld) {
  eng::Engine engine;
  int players = 0, clubs = 0;
  ClubsLoader::Hooks hooks;
  hooks.onPlayer = [&](eng::GameObject& p) {
    ++players;
    EXPECT_NE(p.GetComponent<ChiSo>(), nullptr);
    // A player already hangs under a parent when his hook runs.
    EXPECT_NE(p.parent(), nullptr);
  };
  hooks.onClub = [&](eng::GameObject& c) {
    ++clubs;
    EXPECT_EQ(c.GetComponent<TeamInfo>()->CauThu.size(), 11u) << "the club is complete when its hook runs";
  };
  auto r = ClubsLoader::Load(engine, ClubsLoader::DefaultPath(), hooks);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(clubs, 80);
  // This is a lower bound of 1440, or 18 players for each club on average; the exact number
  // depends on how full the benches are.
  EXPECT_GT(players, 80 * 18);
  EXPECT_EQ(&r.registry->scene(), &engine.sharedWorld());

  // The competition starts as the first block; slots hold the default squad.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.registry->Team[i], r.registry->AllClub[i]);
  // Club 41 lies outside the first block, so the details are checked on a club that is not in the
  // starting competition.
  const eng::GameObject* club = r.registry->AllClub[41];
  const auto* info = club->GetComponent<TeamInfo>();
  const auto* lineup = club->GetComponent<TeamLineUp>();
  EXPECT_EQ(club->name, info->tenSave);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(lineup->CaT[i], info->CauThu[i]);
  // Bench place j goes to slot 11 + j. With nine on the bench that fills slots 11 to 19, and the
  // slots from there up to 28 must be empty.
  for (size_t j = 0; j < info->DuBi.size(); ++j) EXPECT_EQ(lineup->CaT[11 + j], info->DuBi[j]);
  for (int s = 11 + static_cast<int>(info->DuBi.size()); s < 29; ++s) EXPECT_FALSE(lineup->CaT[s]);
  // The working formation and roles start as copies of the defaults in the data.
  EXPECT_EQ(lineup->Formm, lineup->FormmMacDinh);
  EXPECT_EQ(lineup->rolee, lineup->roleDefault);
  // The pos of a starter is his index in the eleven, so the keeper has 10.
  EXPECT_EQ(info->CauThu[10]->GetComponent<ChiSo>()->pos, 10);
  EXPECT_EQ(info->CauThu[3]->GetComponent<ChiSo>()->CLB, info->ten);
  // Both materials of a kit take that kit's shirt; nothing is decoded yet.
  ASSERT_EQ(lineup->Kits.size(), 6u);
  for (const auto& m : lineup->Kits) {
    EXPECT_EQ(m->shader, "Shirt");
    EXPECT_EQ(m->color(), eng::Color::white());
    // The shirt texture is still absent after loading, because it is only made when
    // EnsureKitTextures is called.
    EXPECT_EQ(m->mainTexture(), nullptr);
  }
  EXPECT_EQ(lineup->soAos[2]->color(), lineup->colorSoA[2]);

  // Records on every club and player; every squad points at the one list of
  // bought players.
  ASSERT_NE(r.extra, nullptr);
  for (const auto& c : r.registry->AllClub) {
    EXPECT_NE(c->GetComponent<ChisoLeague>(), nullptr);
    EXPECT_NE(c->GetComponent<ChisoCup>(), nullptr);
    // The comparison is by address: each line-up must refer to the one object that carries the
    // extra component.
    EXPECT_EQ(c->GetComponent<TeamLineUp>()->ExtraT.get(), r.extra->gameObject());
  }
  EXPECT_NE(info->DuBi[0]->GetComponent<goalLeague>(), nullptr);
  EXPECT_NE(info->DuBi[0]->GetComponent<goalCup>(), nullptr);
}

TEST(ClubsLoader, AMissingKitImageBecomesAPlainShirtOfTheKitColourLoggedOnce) {
  DataCopy copy;  // crests and kit images are not copied: all are missing
  copy.json()["clubs"][5]["DuBi"][2] = nullptr;  // an empty bench place is allowed
  std::string path = copy.Write();
  eng::Engine engine;
  // The load runs inside a lambda so that its capture ends with it. The lines about missing crests
  // are swallowed there and do not count in the capture opened below.
  auto r = [&] {
    eng::Log::Capture quiet;
    return ClubsLoader::Load(engine, path);
  }();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.registry->AllClub[0]->GetComponent<TeamInfo>()->logo, nullptr);

  auto* lineup = r.registry->AllClub[5]->GetComponent<TeamLineUp>();
  EXPECT_FALSE(r.registry->AllClub[5]->GetComponent<TeamInfo>()->DuBi[2]);
  // Bench place 2 belongs to slot 11 + 2 = 13. The gap stays where it is, and later bench players
  // do not move up.
  EXPECT_FALSE(lineup->CaT[13]);
  eng::Log::Capture log;
  lineup->EnsureKitTextures();
  // The second call must find the textures in place and log no further line.
  lineup->EnsureKitTextures();
  EXPECT_EQ(log.lines().size(), 3u) << "one line per kit, not per call";
  for (int k = 0; k < 3; ++k) {
    // Materials 2k and 2k + 1 belong to kit k, so kit 2 uses materials 4 and 5. Both must share
    // one texture, not hold equal copies.
    auto tex = lineup->Kits[2 * k]->mainTexture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(lineup->Kits[2 * k + 1]->mainTexture(), tex);
    EXPECT_EQ(tex->GetPixel32(10, 10), lineup->colorA[k].ToColor32());
  }
}

TEST(ClubsLoader, AnUnusableFileStopsWithOneMessageAndLeavesTheWorldEmpty) {
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* fault;  // expected in the message
  };
  // Each case spoils one thing in otherwise good data, and fault is a piece of text that only has
  // to occur somewhere in the message. Several values lie just past a limit: erasing one club
  // leaves 79, role slot 29 follows the last slot 28, and the shirt number 100 has one digit too
  // many.
  const Case cases[] = {
      {"too few clubs", [](Json& j) { j["clubs"].erase(3); }, "80 clubs"},
      {"player missing a name", [](Json& j) { j["clubs"][7]["CauThu"][2].erase("ten"); }, "club 7"},
      {"ten starters", [](Json& j) { j["clubs"][2]["CauThu"].erase(0); }, "11 players"},
      {"ten on the bench", [](Json& j) { j["clubs"][2]["DuBi"].push_back(j["clubs"][2]["DuBi"][0]); }, "at most 9"},
      {"power as text", [](Json& j) { j["clubs"][0]["power"] = "80"; }, "\"power\""},
      {"bad colour", [](Json& j) { j["clubs"][9]["kits"][1]["primary"] = "red"; }, "kits[1]"},
      {"unknown pattern", [](Json& j) { j["clubs"][9]["kits"][0]["pattern"] = "zigzag"; }, "zigzag"},
      {"role past the squad", [](Json& j) { j["clubs"][4]["roleDefault"][1] = 29; }, "roleDefault"},
      {"no scorers", [](Json& j) { j["clubs"][4]["ChuLucDefault"] = Json::array(); }, "ChuLucDefault"},
      {"scorer slot past the bench", [](Json& j) { j["clubs"][4]["ChuLucDefault"][0] = 22; }, "slot 22"},
      {"block count missing", [](Json& j) { j.erase("seri"); }, "\"seri\""},
      // Numbers no game can use: each names the club and the field.
      {"rating past any scale", [](Json& j) { j["clubs"][3]["CauThu"][1]["stats"] = 1e308; }, "club 3 \""},
      {"negative rating", [](Json& j) { j["clubs"][3]["DuBi"][0]["stats"] = -1; }, "\"stats\" = -1"},
      {"giant", [](Json& j) { j["clubs"][6]["CauThu"][4]["height"] = 900; }, "\"height\" = 900"},
      {"weightless", [](Json& j) { j["clubs"][6]["CauThu"][4]["weight"] = 0; }, "\"weight\""},
      {"sponsor letters too big", [](Json& j) { j["clubs"][8]["taiTroSize2"] = 1e9; }, "\"taiTroSize2\""},
      // A shirt number is painted on the shirt: one or two digits.
      {"path as shirt number", [](Json& j) { j["clubs"][1]["CauThu"][0]["soAo"] = "../../etc/passwd"; }, "\"soAo\""},
      {"three digits", [](Json& j) { j["clubs"][1]["CauThu"][0]["soAo"] = "100"; }, "\"100\""},
      {"no shirt number", [](Json& j) { j["clubs"][1]["CauThu"][0]["soAo"] = ""; }, "one or two digits"},
      {"a number and a letter", [](Json& j) { j["clubs"][1]["CauThu"][0]["soAo"] = "7a"; }, "\"7a\""},
      // Pictures come from the data folder and nowhere else.
      {"crest climbing out", [](Json& j) { j["clubs"][2]["logo"] = "../../secret.png"; }, "inside the data folder"},
      {"crest by absolute path", [](Json& j) { j["clubs"][2]["logo"] = "/etc/hostname"; }, "inside the data folder"},
      {"crest past its folder", [](Json& j) { j["clubs"][2]["logo"] = "crests/../../x.png"; }, "\"logo\""},
  };
  for (const Case& c : cases) {
    // A fresh copy for every case keeps the faults from piling up, so the message can only be
    // about the one just made.
    DataCopy copy;
    c.spoil(copy.json());
    eng::Engine engine;
    auto r = ClubsLoader::Load(engine, copy.Write());
    EXPECT_FALSE(r.ok) << c.what;
    // The message has to name the file as well as the fault.
    EXPECT_NE(r.error.find(copy.path()), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.fault), std::string::npos) << c.what << ": " << r.error;
    // A fault in a late club must not leave earlier ones behind: after a failed load the shared
    // world holds no object at all.
    EXPECT_TRUE(engine.sharedWorld().objects().empty()) << c.what;
  }

  // Faults in the text itself; the message stays one line whatever the file holds.
  const std::pair<const char*, const char*> texts[] = {
      {"{\"epl\": 10, \"clubs\": [ {", "not valid JSON"},
      // The JSON library reports this one as a range error, not a parse error.
      {"{\"epl\": 1e400, \"clubs\": []}", "not valid JSON"},
  };
  // One folder serves both texts, since opening the stream again replaces the old content. The
  // engine can be shared too, because a failed load leaves its world empty.
  DataCopy broken;
  eng::Engine engine;
  for (const auto& [text, fault] : texts) {
    auto r = ClubsLoader::Load(engine, broken.WriteText(text));
    EXPECT_FALSE(r.ok) << text;
    EXPECT_NE(r.error.find(fault), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(broken.path()), std::string::npos) << r.error;
    // Parser messages can contain line breaks, so the loader's message is checked to have none.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
  DataCopy named;
  // The name holds a real line break, while the message must show it as a backslash and an n. The
  // rating of 500 gives the loader a reason to complain about this club and quote its name.
  named.json()["clubs"][4]["ten"] = "Two\nLines";
  named.json()["clubs"][4]["CauThu"][0]["stats"] = 500;
  auto r = ClubsLoader::Load(engine, named.Write());
  EXPECT_NE(r.error.find("club 4 \"Two\\nLines\""), std::string::npos) << r.error;

  // The folder exists and the file does not, so this is the case of a failed open and not of bad
  // content.
  auto missing = ClubsLoader::Load(engine, (broken.dir() / "nowhere.json").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("nowhere.json"), std::string::npos);
  EXPECT_NE(missing.error.find("cannot be opened"), std::string::npos);
  EXPECT_TRUE(engine.sharedWorld().objects().empty());
}

TEST(ClubsLoader, ACrestThatIsNoPngLeavesTheClubWithoutALogo) {
  DataCopy copy;
  // The header gives 2 by 2 pixels with a maximum of 65535, so each sample takes two bytes and the
  // pixel data is 2 * 2 * 2 = 8 bytes. The image is well formed, so it has to be refused for its
  // format and not for being damaged.
  std::string pgm = "P5\n2 2\n65535\n" + std::string(8, '\x7f');  // a valid 16-bit PGM
  // The folder must be made first, because an output stream does not create missing folders.
  fs::create_directories(copy.dir() / "crests");
  std::ofstream(copy.dir() / copy.json()["clubs"][0]["logo"].get<std::string>(), std::ios::binary) << pgm;
  const std::string path = copy.Write();
  eng::Engine engine;
  eng::Log::Capture log;
  auto r = ClubsLoader::Load(engine, path);
  // A crest that cannot be used is no reason to fail the load; the club just has no logo.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.registry->AllClub[0]->GetComponent<TeamInfo>()->logo, nullptr);
  // The other crests are missing from this folder as well, so the count looks only for lines with
  // this text and expects the one for club 0.
  EXPECT_EQ(log.Count("not a PNG"), 1);
}

}  // namespace
