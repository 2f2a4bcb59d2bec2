#pragma once
// Small clubs built by hand in a fresh engine's shared world, wired the way
// the loader wires the real ones, for the squad rules' tests.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "clubs/ChiSo.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "clubs/goalCup.h"
#include "clubs/goalLeague.h"
#include "engine/core/Engine.h"

namespace clubtest {

struct P {
  std::string object;  // first letter: position family
  std::string vitri = "CM";
  float stats = 70;
  std::string soAo = "";
};

class SmallWorld {
 public:
  SmallWorld() {
    extraObject = engine.sharedWorld().CreateGameObject("TeamExtra");
    extra = extraObject->AddComponent<TeamExtra>();
  }

  // A club whose eleven is `starters` (padded with plain outfield players and
  // a keeper up to 11) and whose bench is `bench` (nullopt: an empty place).
  // Player names are the object names without their family letter, prefixed
  // by the club's code; numbers count up from 1 unless given.
  eng::GameObject* AddClub(const std::string& code, std::vector<P> starters = {},
                           std::vector<std::optional<P>> bench = {}) {
    eng::Scene& world = engine.sharedWorld();
    eng::GameObject* club = world.CreateGameObject(code);
    auto* info = club->AddComponent<TeamInfo>();
    info->ten = code + " Town";
    info->tenShort = code;
    info->tenSave = code;
    auto* lineup = club->AddComponent<TeamLineUp>();
    lineup->ExtraT = extraObject;
    lineup->roleDefault = {3, 0, 2, 5};
    lineup->rolee = lineup->roleDefault;
    club->AddComponent<ChisoLeague>();
    club->AddComponent<ChisoCup>();
    const char* filler = "abcdefghij";
    for (size_t i = starters.size(); i < 10; ++i) starters.push_back({std::string("c") + code + filler[i]});
    if (starters.size() < 11) starters.push_back({"g" + code + "keeper", "GK"});
    // Automatic numbers skip the ones given explicitly, so a club never
    // wears a number twice unless a test says so.
    std::vector<std::string> given;
    for (const P& p : starters) given.push_back(p.soAo);
    for (const auto& p : bench)
      if (p) given.push_back(p->soAo);
    int number = 0;
    auto nextNumber = [&] {
      do ++number;
      while (std::find(given.begin(), given.end(), std::to_string(number)) != given.end());
      return std::to_string(number);
    };
    auto make = [&](const P& p, int slot) {
      eng::GameObject* go = world.CreateGameObject(p.object, club);
      auto* cs = go->AddComponent<ChiSo>();
      cs->ten = p.object.substr(1);
      cs->vitri = p.vitri;
      cs->stats = p.stats;
      cs->soAo = p.soAo.empty() ? nextNumber() : p.soAo;
      cs->authoredNumber = cs->soAo;
      cs->pos = slot;
      go->AddComponent<goalLeague>();
      go->AddComponent<goalCup>();
      lineup->CaT[slot] = go;
      return go;
    };
    for (size_t i = 0; i < starters.size(); ++i) info->CauThu.emplace_back(make(starters[i], static_cast<int>(i)));
    for (size_t j = 0; j < bench.size(); ++j)
      info->DuBi.emplace_back(bench[j] ? make(*bench[j], 11 + static_cast<int>(j)) : nullptr);
    clubs.emplace_back(club);
    return club;
  }

  // A player of any club by his name.
  eng::GameObject* Player(const std::string& ten) {
    for (eng::GameObject* go : engine.sharedWorld().objects())
      if (auto* cs = go->GetComponent<ChiSo>(); cs && cs->ten == ten) return go;
    return nullptr;
  }
  static const std::string& Ten(const eng::GameObject* player) { return player->GetComponent<ChiSo>()->ten; }

  eng::Engine engine;
  eng::GameObject* extraObject = nullptr;
  TeamExtra* extra = nullptr;
  std::vector<eng::Ref<eng::GameObject>> clubs;
};

}  // namespace clubtest
