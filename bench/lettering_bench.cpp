// Lettering every shirt of a match: both clubs' starting elevens, each shirt
// dressed with its kit and lettered with name, number, short name, sponsors
// and logo, as a side's spawn does. Target: all 22 in under 20 ms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "lettering/ShirtLayout.h"
#include "lettering/themText.h"

namespace {

struct Player {
  std::string name, number;
  eng::GameObject* shirt;
};

// A club's lettering values, read from the JSON once, as a club object holds
// them: the timed loop letters shirts and does nothing else.
struct Side {
  eng::TexturePtr kit;
  eng::SpritePtr logo;
  eng::Color ink;
  std::string sponsor1, sponsor2, shortName;
  int x1, y1, x2, y2;
  float size1, size2;
  std::vector<Player> players;
};

void LetterMatch(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  const std::string data = eng::DataFolder();
  std::ifstream in(data + "/clubs.json");
  const nlohmann::json clubs = nlohmann::json::parse(in, nullptr, false);
  if (clubs.is_discarded()) {
    state.SkipWithError("no data/clubs.json");
    return;
  }
  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  auto* lettering = scene.CreateGameObject("Lettering")->AddComponent<themText>();
  if (!ApplyShirtLayout(*lettering, data)) {
    state.SkipWithError("lettering fonts missing");
    return;
  }
  engine.RunFrames(1);

  std::vector<Side> sides(2);
  for (int s = 0; s < 2; ++s) {
    Side& side = sides[static_cast<size_t>(s)];
    const nlohmann::json& c = clubs["clubs"][static_cast<size_t>(s)];
    side.kit = eng::Texture2D::LoadPNG(KitTexturePath(data, c["tenSave"], s));
    side.logo = eng::Sprite::FromTexture(eng::Texture2D::LoadPNG(data + "/" + c["logo"].get<std::string>()));
    side.ink = eng::Color::FromHex(c["kits"][s]["colorSoA"].get<std::string>().c_str());
    side.sponsor1 = c["tenNhaTaiTro"], side.sponsor2 = c["tenNhaTaiTro2"], side.shortName = c["tenShort"];
    side.x1 = c["kcX1"], side.y1 = c["kcY1"], side.x2 = c["kcX2"], side.y2 = c["kcY2"];
    side.size1 = c["taiTroSize1"], side.size2 = c["taiTroSize2"];
    for (const auto& p : c["CauThu"]) {
      eng::GameObject* shirt = scene.CreateGameObject("Shirt");
      auto* r = shirt->AddComponent<eng::MeshRenderer>();
      for (int i = 0; i < 2; ++i) r->sharedMaterials.push_back(std::make_shared<eng::Material>("Shirt"));
      side.players.push_back({p["ten"], p["soAo"], shirt});
    }
  }

  for (auto _ : state) {
    for (const Side& side : sides) {
      for (const Player& p : side.players) {
        // Dressed with the kit just before lettering, as the spawn does.
        auto& mats = p.shirt->GetComponent<eng::MeshRenderer>()->materials();
        for (auto& m : mats) m->SetMainTexture(side.kit);
        lettering->ApplyText(p.name, p.number, p.shirt, side.ink, side.sponsor1, side.sponsor2, side.x1, side.y1,
                             side.x2, side.y2, side.size1, side.size2, side.shortName, side.logo);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["shirts"] = static_cast<double>(sides[0].players.size() + sides[1].players.size());
}
BENCHMARK(LetterMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
