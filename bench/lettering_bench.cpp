// Lettering every shirt of a match: both clubs' starting elevens, each shirt
// dressed with its kit and lettered with name, number, short name, sponsors
// and logo, as a side's spawn does. Target: all 22 in under 20 ms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

struct Side {
  nlohmann::json club;
  eng::TexturePtr kit;
  eng::SpritePtr logo;
  std::vector<Player> players;
};

void LetterMatch(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  const std::string data = FOOTBALL_DATA_DIR;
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
    side.club = clubs["clubs"][static_cast<size_t>(s)];
    side.kit = eng::Texture2D::LoadPNG(KitTexturePath(data, side.club["tenSave"], s));
    side.logo = eng::Sprite::FromTexture(eng::Texture2D::LoadPNG(data + "/" + side.club["logo"].get<std::string>()));
    for (const auto& p : side.club["CauThu"]) {
      eng::GameObject* shirt = scene.CreateGameObject("Shirt");
      auto* r = shirt->AddComponent<eng::MeshRenderer>();
      for (int i = 0; i < 2; ++i) r->sharedMaterials.push_back(std::make_shared<eng::Material>("Shirt"));
      side.players.push_back({p["ten"], p["soAo"], shirt});
    }
  }

  for (auto _ : state) {
    for (int s = 0; s < 2; ++s) {
      const Side& side = sides[static_cast<size_t>(s)];
      const auto& c = side.club;
      const eng::Color ink = eng::Color::FromHex(c["kits"][s]["colorSoA"].get<std::string>().c_str());
      for (const Player& p : side.players) {
        // Dressed with the kit just before lettering, as the spawn does.
        auto& mats = p.shirt->GetComponent<eng::MeshRenderer>()->materials();
        for (auto& m : mats) m->SetMainTexture(side.kit);
        lettering->ApplyText(p.name, p.number, p.shirt, ink, c["tenNhaTaiTro"], c["tenNhaTaiTro2"], c["kcX1"],
                             c["kcY1"], c["kcX2"], c["kcY2"], c["taiTroSize1"], c["taiTroSize2"], c["tenShort"],
                             side.logo);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["shirts"] = static_cast<double>(sides[0].players.size() + sides[1].players.size());
}
BENCHMARK(LetterMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
