/*
 * Reads the club file and builds from it the registry, the clubs and their players in the shared
 * world. It works in two stages: ReadFile parses and checks the whole file into plain structs, and
 * only if that succeeds does Load create objects, so a faulty file leaves the world untouched.
 * During reading one Reader is passed down from root to club to player and keeps the first fault.
 * During building BuildClub and BuildPlayer copy the checked values without testing them again, so
 * a new field needs its range check in the first stage.
 */
#include "clubs/ClubsLoader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "clubs/KitArt.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "clubs/goalCup.h"
#include "clubs/goalLeague.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/render/ImageFile.h"

namespace ClubsLoader {

namespace {

using Json = nlohmann::json;

struct PlayerData {
  std::string object;
  float stats = 0, height = 0, weight = 0;
  std::string ten, vitri, soAo;
  int value = 0;
};

struct KitData {
  eng::Color primary, secondary, lettering, colour;
  KitArt::Pattern pattern = KitArt::Pattern::Plain;
};

// One club as checked values, before an object exists for it. A bench entry without a value is a
// place left empty on purpose; it stays in the list so that the players after it keep their slots.
struct ClubData {
  std::string ten, tenShort, tenSave, sponsor1, sponsor2, logo;
  float size1 = 0, size2 = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, power = 0, formation = 0;
  std::array<KitData, 3> kits;
  std::vector<int> roleDefault, chuLuc;
  std::vector<PlayerData> starters;
  std::vector<std::optional<PlayerData>> bench;
};

struct FileData {
  int epl = 0, liga = 0, seri = 0, oth = 0;
  std::vector<ClubData> clubs;
};

// Reads fields of one JSON object, remembering the first fault with the
// place it was found ("club 12 (Ashcombe Rovers), CauThu[3]: ...").
class Reader {
 public:
  // Empty means no fault so far; failed() rests on that, so a message must never be empty.
  std::string fault;
  bool failed() const { return !fault.empty(); }

  void Fail(const std::string& where, const std::string& what) {
    // Later faults are often consequences of the first, and they are dropped. That is why callers
    // may go on reading after a failure: the getters return an empty or zero value and the first
    // message survives.
    if (fault.empty()) fault = where.empty() ? what : where + ": " + what;
  }

  // The pointer leads into the parsed document and lasts only as long as it does. Null always
  // comes with a recorded fault, so callers can return at once without adding their own.
  const Json* Field(const Json& obj, const char* key, const std::string& where) {
    if (!obj.is_object()) {
      Fail(where, "is not an object");
      return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
      Fail(where, std::string("\"") + key + "\" is missing");
      return nullptr;
    }
    return &*it;
  }

  std::string String(const Json& obj, const char* key, const std::string& where, bool nonEmpty = false) {
    const Json* f = Field(obj, key, where);
    if (!f) return {};
    if (!f->is_string()) {
      Fail(where, std::string("\"") + key + "\" must be a string");
      return {};
    }
    std::string s = f->get<std::string>();
    if (nonEmpty && s.empty()) Fail(where, std::string("\"") + key + "\" must not be empty");
    return s;
  }

  int Int(const Json& obj, const char* key, const std::string& where, int low, int high) {
    const Json* f = Field(obj, key, where);
    if (!f) return 0;
    // Judged by how the number is written: 3 passes, while 3.0 is parsed as a floating-point
    // number and refused.
    if (!f->is_number_integer()) {
      Fail(where, std::string("\"") + key + "\" must be a whole number");
      return 0;
    }
    // Taken as 64 bits so the range is checked before narrowing; 4294967297 cut to 32 bits would
    // otherwise turn into 1 and pass.
    auto v = f->get<std::int64_t>();
    if (v < low || v > high) {
      Fail(where, std::string("\"") + key + "\" = " + std::to_string(v) + " is outside " + std::to_string(low) +
                      " to " + std::to_string(high));
      return 0;
    }
    return static_cast<int>(v);
  }

  // Every number a game can use has a range; 1e308 would show as "inf".
  float Number(const Json& obj, const char* key, const std::string& where, double low, double high) {
    const Json* f = Field(obj, key, where);
    if (!f) return 0;
    if (!f->is_number()) {
      Fail(where, std::string("\"") + key + "\" must be a number");
      return 0;
    }
    const double v = f->get<double>();
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    if (!(v >= low && v <= high)) {
      Fail(where, std::string("\"") + key + "\" = " + f->dump() + " is outside " + Json(low).dump() + " to " +
                      Json(high).dump());
      return 0;
    }
    return static_cast<float>(v);
  }

  eng::Color Colour(const Json& obj, const char* key, const std::string& where) {
    std::string s = String(obj, key, where);
    // Looks at any fault so far, not just this field's, so after an earlier failure the default
    // colour is returned unread.
    if (failed()) return {};
    bool ok = s.size() == 7 && s[0] == '#';
    // Position 0 is the '#', so the digits start at 1: "#1A2B3C" passes and "#1A2B3G" stops at its
    // last character. The cast matters because isxdigit is undefined for negative char values, as
    // bytes of non-ASCII text can be.
    for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!ok) {
      Fail(where, std::string("\"") + key + "\" = " + eng::Quoted(s) + " is not a colour \"#RRGGBB\"");
      return {};
    }
    return eng::Color::FromHex(s.c_str());
  }

  // An empty list passes here; callers that need entries check the size themselves. At the first
  // bad element the values read before it are returned along with the fault.
  std::vector<int> Ints(const Json& obj, const char* key, const std::string& where, int low, int high) {
    std::vector<int> out;
    const Json* f = Field(obj, key, where);
    if (!f) return out;
    if (!f->is_array()) {
      Fail(where, std::string("\"") + key + "\" must be a list of whole numbers");
      return out;
    }
    for (size_t i = 0; i < f->size(); ++i) {
      const Json& e = (*f)[i];
      if (!e.is_number_integer() || e.get<std::int64_t>() < low || e.get<std::int64_t>() > high) {
        Fail(where, std::string("\"") + key + "\"[" + std::to_string(i) + "] must be a whole number from " +
                        std::to_string(low) + " to " + std::to_string(high));
        return out;
      }
      out.push_back(e.get<int>());
    }
    return out;
  }
};

// Shirt numbers are painted on the shirt and form save keys: one or two digits.
bool IsShirtNumber(const std::string& s) {
  // "7", "07" and "0" pass; "", "100" and "7a" do not. The text is kept as written, so "7" and
  // "07" remain different numbers.
  return !s.empty() && s.size() <= 2 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads on after a fault instead of leaving early, so the result is usable only if the reader has
// not failed by the end.
PlayerData ReadPlayer(Reader& r, const Json& p, const std::string& where) {
  PlayerData d;
  d.object = r.String(p, "object", where, true);
  d.stats = r.Number(p, "stats", where, 0, 100);
  // Centimetres above one metre, and kilograms: what a footballer can be.
  d.height = r.Number(p, "height", where, 40, 120);
  d.weight = r.Number(p, "weight", where, 40, 150);
  d.ten = r.String(p, "ten", where, true);
  d.vitri = r.String(p, "vitri", where);
  d.soAo = r.String(p, "soAo", where);
  if (!r.failed() && !IsShirtNumber(d.soAo))
    r.Fail(where, "\"soAo\" = " + eng::Quoted(d.soAo) + " is not a shirt number of one or two digits");
  d.value = r.Int(p, "value", where, 0, 1000000);
  return d;
}

ClubData ReadClub(Reader& r, const Json& c, int index) {
  ClubData d;
  std::string where = "club " + std::to_string(index);
  d.ten = r.String(c, "ten", where, true);
  // From here on messages carry the name as well as the index, which helps find the club in the
  // file.
  if (!d.ten.empty()) where += " " + eng::Quoted(d.ten);
  d.tenShort = r.String(c, "tenShort", where, true);
  d.tenSave = r.String(c, "tenSave", where, true);
  d.sponsor1 = r.String(c, "tenNhaTaiTro", where);
  d.sponsor2 = r.String(c, "tenNhaTaiTro2", where);
  // Sponsor lettering as a share of the font's size.
  d.size1 = r.Number(c, "taiTroSize1", where, 0.01, 2);
  d.size2 = r.Number(c, "taiTroSize2", where, 0.01, 2);
  d.x1 = r.Int(c, "kcX1", where, -100000, 100000);
  d.y1 = r.Int(c, "kcY1", where, -100000, 100000);
  d.x2 = r.Int(c, "kcX2", where, -100000, 100000);
  d.y2 = r.Int(c, "kcY2", where, -100000, 100000);
  d.power = r.Int(c, "power", where, 0, 100);
  d.logo = r.String(c, "logo", where);
  // The data folder is not known at this point, so the name is checked against an empty base.
  // BuildClub resolves it against the real folder and relies on this check having passed.
  if (!r.failed() && !d.logo.empty() && !eng::FileInside("", d.logo))
    r.Fail(where, "\"logo\" = " + eng::Quoted(d.logo) + " must be a file inside the data folder");
  d.formation = r.Int(c, "FormmMacDinh", where, 0, 99);
  // Roles and scorers name lineup slots; a slot past the 29 would index
  // outside the squad.
  d.roleDefault = r.Ints(c, "roleDefault", where, 0, TeamLineUp::kSlots - 1);
  if (!r.failed() && d.roleDefault.size() != 4) r.Fail(where, "\"roleDefault\" must hold 4 slots");
  d.chuLuc = r.Ints(c, "ChuLucDefault", where, 0, TeamLineUp::kSlots - 1);
  if (!r.failed() && d.chuLuc.empty()) r.Fail(where, "\"ChuLucDefault\" must hold at least one slot");
  // Stops before the nested lists, whose loops below index straight into the document.
  if (r.failed()) return d;

  const Json* kits = r.Field(c, "kits", where);
  if (kits && (!kits->is_array() || kits->size() != 3)) r.Fail(where, "\"kits\" must hold 3 kits (home, away, keeper)");
  // The failed() test guards the dereference: `kits` is null, not a list or of the wrong size only
  // when a fault has been recorded, and then the loop body is not entered. The starters and bench
  // loops below rely on the same order of tests.
  for (size_t k = 0; !r.failed() && k < 3; ++k) {
    const Json& kj = (*kits)[k];
    std::string kw = where + ", kits[" + std::to_string(k) + "]";
    KitData& kd = d.kits[k];
    kd.primary = r.Colour(kj, "primary", kw);
    kd.secondary = r.Colour(kj, "secondary", kw);
    kd.lettering = r.Colour(kj, "colorSoA", kw);
    kd.colour = r.Colour(kj, "colorA", kw);
    std::string pattern = r.String(kj, "pattern", kw);
    if (!r.failed() && !KitArt::ParsePattern(pattern, kd.pattern))
      r.Fail(kw, "\"pattern\" = " + eng::Quoted(pattern) + " is not plain, stripes, hoops, halves or sash");
  }
  if (r.failed()) return d;

  const Json* starters = r.Field(c, "CauThu", where);
  if (starters && (!starters->is_array() || starters->size() != 11)) r.Fail(where, "\"CauThu\" must hold 11 players");
  for (size_t i = 0; !r.failed() && i < 11; ++i)
    d.starters.push_back(ReadPlayer(r, (*starters)[i], where + ", CauThu[" + std::to_string(i) + "]"));
  const Json* bench = r.Field(c, "DuBi", where);
  if (bench && (!bench->is_array() || bench->size() > 9)) r.Fail(where, "\"DuBi\" must be a list of at most 9 players");
  for (size_t j = 0; !r.failed() && j < bench->size(); ++j) {
    const Json& e = (*bench)[j];
    // A null keeps its place. With a bench of player, null, player, the last one is still at index
    // 2 and gets slot kBenchFirst + 2.
    if (e.is_null())
      d.bench.emplace_back();
    else
      d.bench.emplace_back(ReadPlayer(r, e, where + ", DuBi[" + std::to_string(j) + "]"));
  }
  // A simulated goal goes to the player in one of these slots of the club's
  // default squad: each must hold one, a starter or a filled bench place.
  for (int slot : d.chuLuc) {
    // Negative for a starter's slot, but then the first half of the test below is already true and
    // j is not used as an index.
    const int j = slot - TeamLineUp::kBenchFirst;
    const bool filled = slot < TeamLineUp::kBenchFirst ||
                        (j < static_cast<int>(d.bench.size()) && d.bench[static_cast<size_t>(j)].has_value());
    if (!r.failed() && !filled)
      r.Fail(where, "\"ChuLucDefault\" names slot " + std::to_string(slot) + ", which holds no player of the squad");
  }
  return d;
}

// Declared ahead because ReadFile, which comes first, hands the parsed document to it.
bool ReadRoot(const Json& root, FileData& out, std::string& fault);

bool ReadFile(const std::string& path, FileData& out, std::string& fault) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault = "the file cannot be opened";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json root;
  try {
    root = Json::parse(text.str());
  } catch (const Json::exception& e) {
    // The whole family: a number past a double's range is not a parse error.
    fault = "not valid JSON: " + eng::Quoted(e.what(), 160);
    return false;
  }
  // A second try of its own, so that a value the library refuses to convert is reported
  // differently from text that is not JSON at all.
  try {
    return ReadRoot(root, out, fault);
  } catch (const Json::exception& e) {
    fault = "unreadable value: " + eng::Quoted(e.what(), 160);
    return false;
  }
}

bool ReadRoot(const Json& root, FileData& out, std::string& fault) {
  Reader r;
  // The root has no place name, so an empty `where` makes Fail give the message alone. Each count
  // may run from 0 to 20, the size of a block.
  out.epl = r.Int(root, "epl", "", 0, ALLTem::kBlockSize);
  out.liga = r.Int(root, "liga", "", 0, ALLTem::kBlockSize);
  out.seri = r.Int(root, "seri", "", 0, ALLTem::kBlockSize);
  out.oth = r.Int(root, "oth", "", 0, ALLTem::kBlockSize);
  const Json* clubs = r.failed() ? nullptr : r.Field(root, "clubs", "");
  if (clubs && (!clubs->is_array() || clubs->size() != ALLTem::kClubs))
    r.Fail("", "\"clubs\" must hold " + std::to_string(ALLTem::kClubs) + " clubs");
  for (size_t i = 0; !r.failed() && i < clubs->size(); ++i)
    out.clubs.push_back(ReadClub(r, (*clubs)[i], static_cast<int>(i)));
  // On failure `out` may hold the clubs read before the fault; callers must go by the result and
  // not use it.
  fault = r.fault;
  return !r.failed();
}

// Creates a player as a child of his club. The slot becomes his `pos`, and his number is stored
// twice, because `soAo` may change later while `authoredNumber` keeps the one used for save keys.
// The hook runs last, so it finds the record and both goal components in place.
eng::GameObject* BuildPlayer(eng::Scene& world, eng::GameObject& club, const PlayerData& d, int slot,
                             const std::string& clubName, const Hooks& hooks) {
  eng::GameObject* go = world.CreateGameObject(d.object, &club);
  auto* cs = go->AddComponent<ChiSo>();
  cs->stats = d.stats;
  cs->height = d.height;
  cs->weight = d.weight;
  cs->ten = d.ten;
  cs->vitri = d.vitri;
  cs->soAo = d.soAo;
  cs->authoredNumber = d.soAo;
  cs->value = d.value;
  cs->pos = slot;
  cs->CLB = clubName;
  go->AddComponent<goalLeague>();
  go->AddComponent<goalCup>();
  if (hooks.onPlayer) hooks.onPlayer(*go);
  return go;
}

eng::SpritePtr LoadCrest(const std::filesystem::path& file, const std::string& clubName) {
  // The error_code form does not throw; a path that cannot be examined counts as missing. A
  // missing crest costs the club its logo but does not stop the load.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    eng::Log::Warning("crest '" + file.string() + "' of " + eng::Quoted(clubName) + " is missing; the club has no logo");
    return nullptr;
  }
  eng::TexturePtr tex = eng::LoadCheckedPng(file.string());
  return tex ? eng::Sprite::FromTexture(tex) : nullptr;
}

// Expects data that has passed ReadClub: the sizes of the kits and squads and the slot numbers are
// used here without checks.
void BuildClub(eng::Scene& world, const ClubData& d, const std::filesystem::path& dataDir, ALLTem& registry,
               eng::GameObject& extra, const Hooks& hooks) {
  eng::GameObject* go = world.CreateGameObject(d.tenSave);
  auto* info = go->AddComponent<TeamInfo>();
  info->ten = d.ten;
  info->tenShort = d.tenShort;
  info->tenSave = d.tenSave;
  info->tenNhaTaiTro = d.sponsor1;
  info->tenNhaTaiTro2 = d.sponsor2;
  info->taiTroSize1 = d.size1;
  info->taiTroSize2 = d.size2;
  info->kcX1 = d.x1;
  info->kcY1 = d.y1;
  info->kcX2 = d.x2;
  info->kcY2 = d.y2;
  info->power = d.power;
  if (!d.logo.empty()) info->logo = LoadCrest(*eng::FileInside(dataDir, d.logo), d.ten);
  info->buc = std::make_shared<eng::Material>("Lit");
  info->buc->name = d.tenSave + "_podium";
  info->buc->SetColor(d.kits[0].primary);

  auto* lineup = go->AddComponent<TeamLineUp>();
  // The default and the current formation start out equal, as do the default and current roles
  // below; later changes to the current ones leave the defaults to return to.
  lineup->FormmMacDinh = d.formation;
  lineup->Formm = d.formation;
  lineup->roleDefault = d.roleDefault;
  lineup->rolee = d.roleDefault;
  lineup->ChuLucDefault = d.chuLuc;
  lineup->ExtraT = &extra;
  for (size_t k = 0; k < 3; ++k) {
    const KitData& kit = d.kits[k];
    // Two materials per kit go into one flat list, so part p of kit k is at 2 * k + p: part 1 of
    // the away kit (k = 1) is at index 3, and a club has 6 in total.
    for (int part = 0; part < 2; ++part) {
      auto m = std::make_shared<eng::Material>("Shirt");
      m->name = d.tenSave + "_kit" + std::to_string(k) + "_" + std::to_string(part);
      m->SetColor("_Color", eng::Color::white());
      lineup->Kits.push_back(m);
    }
    auto text = std::make_shared<eng::Material>("Text");
    text->name = d.tenSave + "_name" + std::to_string(k);
    text->SetColor("_Color", kit.lettering);
    lineup->soAos.push_back(text);
    lineup->AoQuan[k] = KitArt::ShirtIcon(kit.primary, kit.secondary, kit.pattern);
    lineup->colorA[k] = kit.colour;
    lineup->colorSoA[k] = kit.lettering;
    // Only the path is stored; the image is neither opened nor looked for here. A club whose
    // `tenSave` is "abc" gets "kits/abc_2.png" under the data folder for its keeper kit.
    lineup->kitTextures[k] = (dataDir / "kits" / (d.tenSave + "_" + std::to_string(k) + ".png")).string();
  }

  // Starter i is placed at index i of both `CauThu` and `CaT`, and the same i is his `pos`; the
  // three must stay in step.
  for (size_t i = 0; i < d.starters.size(); ++i) {
    eng::GameObject* p = BuildPlayer(world, *go, d.starters[i], static_cast<int>(i), d.ten, hooks);
    info->CauThu.emplace_back(p);
    lineup->CaT[i] = p;
  }
  for (size_t j = 0; j < d.bench.size(); ++j) {
    // An empty bench place is entered as null in both lists, so `DuBi[j]` and `CaT[kBenchFirst +
    // j]` keep naming the same place. Code that walks the squad must therefore expect nulls.
    eng::GameObject* p = nullptr;
    if (d.bench[j]) p = BuildPlayer(world, *go, *d.bench[j], TeamLineUp::kBenchFirst + static_cast<int>(j), d.ten, hooks);
    info->DuBi.emplace_back(p);
    lineup->CaT[TeamLineUp::kBenchFirst + j] = p;
  }
  go->AddComponent<ChisoLeague>();
  go->AddComponent<ChisoCup>();
  // Clubs are appended in file order, so a club's place in the file is its registry index and
  // decides its block: the club at index 45 is place 5 of block 2.
  registry.AllClub.emplace_back(go);
  // Called once the club is complete and registered, but before later clubs exist and before
  // `Team` is filled.
  if (hooks.onClub) hooks.onClub(*go);
}

}  // namespace

std::string DefaultPath() { return eng::DataFolder() + "/clubs.json"; }

// Each successful call creates a fresh set of objects in the shared world; an earlier set is
// neither looked for nor removed.
Result Load(eng::Engine& engine, const std::string& path, const Hooks& hooks) {
  Result result;
  FileData data;
  std::string fault;
  if (!ReadFile(path, data, fault)) {
    result.error = "club data '" + path + "': " + fault;
    return result;
  }
  // Crests and kit images are found relative to the club file itself, so a file loaded from
  // another folder brings its own images.
  const std::filesystem::path dataDir = std::filesystem::path(path).parent_path();
  eng::Scene& world = engine.sharedWorld();

  eng::GameObject* registryObject = world.CreateGameObject("AllTeam");
  auto* registry = registryObject->AddComponent<ALLTem>();
  registry->epl = data.epl;
  registry->liga = data.liga;
  registry->seri = data.seri;
  registry->oth = data.oth;
  // Must exist before the clubs, because each lineup is given a pointer to it.
  eng::GameObject* extraObject = world.CreateGameObject("TeamExtra");
  auto* extra = extraObject->AddComponent<TeamExtra>();
  // ReadRoot has made sure of exactly 80 clubs, and each call adds one, so taking the first 20
  // below stays within the list.
  for (const ClubData& club : data.clubs) BuildClub(world, club, dataDir, *registry, *extraObject, hooks);
  // Until a season screen picks a block, the competition is the first one.
  registry->Team.assign(registry->AllClub.begin(), registry->AllClub.begin() + ALLTem::kBlockSize);

  result.ok = true;
  result.registry = registry;
  result.extra = extra;
  return result;
}

}  // namespace ClubsLoader
