// tool_gen_clubs: writes data/clubs.json (the 80 clubs, their kits, lineup
// defaults and players) and data/crests/<tenSave>.png. Deterministic: the same
// build writes the same bytes.
//
//   tool_gen_clubs [data-folder]     (default: the build's data folder)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "CrestPainter.h"
#include "NamePools.h"
#include "Rng.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"

namespace genclubs {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kClubs = ALLTem::kClubs;
constexpr int kBlockSize = ALLTem::kBlockSize;
constexpr int kCrestSize = 64;

struct Rgb {
  int r, g, b;
  std::string Hex() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r, g, b);
    return buf;
  }
  double Luma() const { return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0; }
  eng::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
};

double Distance(const Rgb& a, const Rgb& b) {
  double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

const std::vector<Rgb>& ShirtPalette() {
  static const std::vector<Rgb> v = {
      {200, 16, 46},  {139, 26, 26},  {122, 38, 58},  {242, 140, 40}, {255, 184, 28}, {255, 230, 0},
      {141, 198, 63}, {0, 132, 61},   {11, 93, 30},   {0, 128, 127},  {108, 171, 221}, {28, 79, 161},
      {20, 33, 61},   {0, 51, 160},   {91, 44, 131},  {142, 68, 173}, {232, 90, 154}, {17, 17, 17},
      {245, 245, 245}, {140, 140, 140}, {107, 62, 38}, {109, 26, 54},  {201, 162, 39}, {31, 181, 214}};
  return v;
}

const std::vector<Rgb>& KeeperPalette() {
  static const std::vector<Rgb> v = {{57, 255, 20}, {228, 255, 26}, {255, 111, 0}, {26, 26, 26},
                                     {90, 90, 90},  {106, 13, 173}, {255, 79, 163}, {0, 229, 238}};
  return v;
}

struct Kit {
  Rgb primary, secondary;
  std::string pattern;
  Rgb lettering;
};

Rgb Contrasting(Rng& rng, const Rgb& primary) {
  // Mostly white or black trims, sometimes a second palette colour that
  // still stands apart from the body.
  if (rng.Unit() < 0.35) {
    for (int tries = 0; tries < 12; ++tries) {
      const Rgb& c = rng.Pick(ShirtPalette());
      if (Distance(c, primary) > 200 && std::fabs(c.Luma() - primary.Luma()) > 0.3) return c;
    }
  }
  return primary.Luma() < 0.55 ? Rgb{245, 245, 245} : Rgb{17, 17, 17};
}

Rgb LetteringFor(const Rgb& primary, const Rgb& secondary) {
  if (std::fabs(secondary.Luma() - primary.Luma()) >= 0.45) return secondary;
  return primary.Luma() < 0.55 ? Rgb{255, 255, 255} : Rgb{10, 10, 10};
}

std::string PickPattern(Rng& rng, bool keeper) {
  double u = rng.Unit();
  if (keeper) return u < 0.8 ? "plain" : (u < 0.9 ? "hoops" : "halves");
  if (u < 0.4) return "plain";
  if (u < 0.6) return "stripes";
  if (u < 0.75) return "hoops";
  if (u < 0.85) return "halves";
  return "sash";
}

std::vector<Kit> MakeKits(Rng& rng) {
  std::vector<Kit> kits(3);
  kits[0].primary = rng.Pick(ShirtPalette());
  kits[0].secondary = Contrasting(rng, kits[0].primary);
  kits[0].pattern = PickPattern(rng, false);
  for (int tries = 0;; ++tries) {
    kits[1].primary = rng.Pick(ShirtPalette());
    if (Distance(kits[1].primary, kits[0].primary) > 220 || tries > 40) break;
  }
  kits[1].secondary = Contrasting(rng, kits[1].primary);
  kits[1].pattern = PickPattern(rng, false);
  for (int tries = 0;; ++tries) {
    kits[2].primary = rng.Pick(KeeperPalette());
    if ((Distance(kits[2].primary, kits[0].primary) > 150 && Distance(kits[2].primary, kits[1].primary) > 150) ||
        tries > 40)
      break;
  }
  kits[2].secondary = Contrasting(rng, kits[2].primary);
  kits[2].pattern = PickPattern(rng, true);
  for (Kit& k : kits) k.lettering = LetteringFor(k.primary, k.secondary);
  return kits;
}

// Position codes of the default eleven by slot: two forwards, four
// midfielders, four defenders, the keeper in slot 10.
const char* const kStarterPositions[11] = {"ST", "CF", "LM", "CM", "CM", "RM", "LB", "CB", "CB", "RB", "GK"};
// A bench covers every line before it doubles up on one.
const std::vector<std::vector<std::string>> kBenchCover = {{"CB"}, {"LB", "RB"}, {"CM", "DM"}, {"AM", "CM"},
                                                            {"LW", "RW"}, {"ST", "CF"}, {"CB", "RB"}, {"CM", "AM"}};

char FamilyOf(const std::string& vitri) {
  if (vitri == "GK") return 'g';
  if (vitri == "ST" || vitri == "CF" || vitri == "LW" || vitri == "RW") return 'a';
  if (vitri == "CB" || vitri == "LB" || vitri == "RB") return 'd';
  return 'c';
}

class NameMaker {
 public:
  explicit NameMaker(Rng& rng) : rng_(rng) {}
  // A surname of the flavour, at most 9 letters, never used before.
  std::string Next(Flavour f) {
    const SurnamePool& pool = PoolFor(f);
    for (;;) {
      // Two statements: the order of the draws must not depend on the compiler.
      std::string name = rng_.Pick(pool.onsets);
      name += rng_.Pick(pool.endings);
      if (name.size() > 9 || name.size() < 3) continue;
      if (used_.insert(name).second) return name;
    }
  }

 private:
  Rng& rng_;
  std::set<std::string> used_;
};

double Round1(double x) { return std::round(x * 10.0) / 10.0; }

Json MakePlayer(Rng& rng, NameMaker& names, Flavour f, const std::string& vitri, int number, double level) {
  const bool keeper = vitri == "GK";
  std::string ten = names.Next(f);
  double stats = std::clamp(Round1(level + (rng.Unit() * 10.0 - 5.0)), 55.0, 92.0);
  int height = keeper ? rng.Int(84, 96) : rng.Int(68, 93);
  int weight = std::clamp(static_cast<int>(std::lround(62 + (height - 68) * 0.7 + rng.Int(-5, 6))), 58, 96);
  // Price in millions, steep at the top as a market would be.
  double t = (stats - 55.0) / 37.0;
  int value = std::max(1, static_cast<int>(std::lround(t * t * 60.0)));
  Json p;
  p["object"] = std::string(1, FamilyOf(vitri)) + ten;
  p["stats"] = stats;
  p["height"] = height;
  p["weight"] = weight;
  p["ten"] = ten;
  p["vitri"] = vitri;
  p["soAo"] = std::to_string(number);
  p["value"] = value;
  return p;
}

std::string Initials(const std::string& clubName, const std::string& town) {
  // The town's initial, plus the first letter of the other word when the
  // name has one ("Ashcombe Rovers" -> "AR", "Real Valdemora" -> "RV").
  std::vector<std::string> words;
  size_t i = 0;
  while (i < clubName.size()) {
    size_t j = clubName.find(' ', i);
    if (j == std::string::npos) j = clubName.size();
    if (j > i) words.push_back(clubName.substr(i, j - i));
    i = j + 1;
  }
  std::string out;
  for (const std::string& w : words) {
    if (w == town || out.size() < 2) out += static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    if (out.size() == 2) break;
  }
  return out.empty() ? std::string(1, town[0]) : out;
}

std::string ShortName(const std::string& town, std::set<std::string>& used) {
  std::string up;
  for (char c : town) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // First three letters, else the first two and a later one.
  std::string s = up.substr(0, 3);
  for (size_t k = 3; used.count(s) && k < up.size(); ++k) s = up.substr(0, 2) + up[k];
  used.insert(s);
  return s;
}

Json MakeClub(Rng& rng, NameMaker& names, const ClubSeed& seed, int block, int power, std::set<std::string>& shorts,
              std::vector<Kit>& kitsOut) {
  Json c;
  const std::string shortName = ShortName(seed.town, shorts);
  const std::string tenSave = std::string(ALLTem::kBlockLabels[static_cast<size_t>(block)]) + shortName;
  c["ten"] = seed.name;
  c["tenShort"] = shortName;
  c["tenSave"] = tenSave;
  std::string sponsor = rng.Pick(SponsorStems());
  sponsor += rng.Pick(SponsorEndings());
  c["tenNhaTaiTro"] = sponsor;
  c["tenNhaTaiTro2"] = rng.Pick(SponsorSecondLines());
  // Every club wears the house sponsor layout, as the squad-data checker writes it.
  c["taiTroSize1"] = TeamInfo::kHouseSponsorSize;
  c["taiTroSize2"] = TeamInfo::kHouseSponsorSize;
  c["kcX1"] = TeamInfo::kHouseX1;
  c["kcY1"] = TeamInfo::kHouseY1;
  c["kcX2"] = TeamInfo::kHouseX2;
  c["kcY2"] = TeamInfo::kHouseY2;
  c["power"] = power;
  c["logo"] = "crests/" + tenSave + ".png";

  kitsOut = MakeKits(rng);
  Json kits = Json::array();
  for (const Kit& k : kitsOut) {
    Json kj;
    kj["primary"] = k.primary.Hex();
    kj["secondary"] = k.secondary.Hex();
    kj["pattern"] = k.pattern;
    kj["colorSoA"] = k.lettering.Hex();
    kj["colorA"] = k.primary.Hex();
    kits.push_back(kj);
  }
  c["kits"] = kits;

  c["FormmMacDinh"] = rng.Int(0, 2);
  // Captain anywhere in the eleven (a keeper can lead the side); penalties to
  // a forward; free kicks and corners to midfielders, corners from the wings.
  const int captainChoices[] = {3, 4, 7, 8, 10};
  c["roleDefault"] = {captainChoices[rng.Int(0, 4)], rng.Int(0, 1), rng.Int(2, 5), rng.Int(0, 1) ? 2 : 5};
  c["ChuLucDefault"] = {0, 1, rng.Int(3, 4)};

  // Shirt numbers: keeper 1, the rest of the eleven mostly 2 to 11 with the
  // odd squad number, the bench from what is left.
  std::vector<int> starterNumbers = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  rng.Shuffle(starterNumbers);
  std::set<int> taken = {1};
  for (int& n : starterNumbers) {
    if (rng.Unit() < 0.15) n = rng.Int(14, 33);
    while (taken.count(n)) n = rng.Int(12, 40);
    taken.insert(n);
  }
  auto freeNumber = [&](int lo, int hi) {
    int n = rng.Int(lo, hi);
    while (taken.count(n)) n = rng.Int(lo, hi);
    taken.insert(n);
    return n;
  };

  Json starters = Json::array();
  for (int slot = 0; slot < 11; ++slot) {
    int number = slot == 10 ? 1 : starterNumbers[static_cast<size_t>(slot)];
    starters.push_back(MakePlayer(rng, names, seed.flavour, kStarterPositions[slot], number, power - 2.0));
  }
  c["CauThu"] = starters;

  int benchSize = rng.Unit() < 0.6 ? 9 : rng.Int(7, 8);
  std::vector<std::string> benchPositions;
  for (int j = 0; j < benchSize - 1; ++j) benchPositions.push_back(rng.Pick(kBenchCover[static_cast<size_t>(j)]));
  rng.Shuffle(benchPositions);
  benchPositions.insert(benchPositions.begin() + rng.Int(0, benchSize - 1), "GK");
  Json bench = Json::array();
  for (const std::string& v : benchPositions) {
    int number = v == "GK" ? freeNumber(12, 40) : freeNumber(12, 45);
    bench.push_back(MakePlayer(rng, names, seed.flavour, v, number, power - 7.0));
  }
  c["DuBi"] = bench;
  return c;
}

// One club per few lines: scalar fields one per line, each kit and each
// player on a line of its own, so a diff of the data stays readable.
void WriteClub(std::ostream& out, const Json& club, bool last) {
  out << "    {\n";
  size_t i = 0, n = club.size();
  for (auto it = club.begin(); it != club.end(); ++it, ++i) {
    out << "      " << Json(it.key()).dump() << ": ";
    const Json& v = it.value();
    if (v.is_array() && !v.empty() && (v.front().is_object() || v.front().is_null())) {
      out << "[\n";
      for (size_t k = 0; k < v.size(); ++k) out << "        " << v[k].dump() << (k + 1 < v.size() ? ",\n" : "\n");
      out << "      ]";
    } else {
      out << v.dump();
    }
    out << (i + 1 < n ? ",\n" : "\n");
  }
  out << "    }" << (last ? "\n" : ",\n");
}

int Run(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  fs::create_directories(dataDir / "crests");
  auto painter = CrestPainter::Create(eng::Font::DefaultPath(true));
  if (!painter) {
    std::fprintf(stderr, "gen_clubs: cannot open the DejaVu Sans Bold font\n");
    return 1;
  }

  Rng rng(0x5EA5011C1B5ull);
  NameMaker names(rng);
  const auto& seeds = ClubSeeds();
  if (static_cast<int>(seeds.size()) != kClubs) {
    std::fprintf(stderr, "gen_clubs: %zu club seeds, expected %d\n", seeds.size(), kClubs);
    return 1;
  }

  std::set<std::string> shorts;
  std::vector<Json> clubs;
  for (int block = 0; block < 4; ++block) {
    // Each block's strongest clubs come first: the season's random final
    // places of the other blocks go to a block's first clubs.
    std::vector<int> powers;
    for (int i = 0; i < kBlockSize; ++i)
      powers.push_back(std::clamp(89 - (i * 23) / (kBlockSize - 1) + rng.Int(-1, 1), 65, 90));
    std::sort(powers.rbegin(), powers.rend());
    std::vector<int> order(kBlockSize);
    for (int i = 0; i < kBlockSize; ++i) order[static_cast<size_t>(i)] = i;
    rng.Shuffle(order);
    for (int i = 0; i < kBlockSize; ++i) {
      const ClubSeed& seed = seeds[static_cast<size_t>(block * kBlockSize + order[static_cast<size_t>(i)])];
      std::vector<Kit> kits;
      Json club = MakeClub(rng, names, seed, block, powers[static_cast<size_t>(i)], shorts, kits);
      const Kit& home = kits[0];
      eng::Color ink = LetteringFor(home.primary, home.secondary).ToColor();
      auto crest = painter->Paint(kCrestSize, home.primary.ToColor(), home.secondary.ToColor(), ink,
                                  Initials(seed.name, seed.town), (block * kBlockSize + i) % 3 == 1);
      fs::path crestPath = dataDir / club["logo"].get<std::string>();
      if (!crest->SavePNG(crestPath.string())) {
        std::fprintf(stderr, "gen_clubs: cannot write %s\n", crestPath.string().c_str());
        return 1;
      }
      clubs.push_back(std::move(club));
    }
  }

  fs::path jsonPath = dataDir / "clubs.json";
  std::ofstream out(jsonPath, std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "gen_clubs: cannot write %s\n", jsonPath.string().c_str());
    return 1;
  }
  out << "{\n";
  out << "  \"epl\": 10,\n  \"liga\": 8,\n  \"seri\": 8,\n  \"oth\": 12,\n";
  out << "  \"clubs\": [\n";
  for (size_t i = 0; i < clubs.size(); ++i) WriteClub(out, clubs[i], i + 1 == clubs.size());
  out << "  ]\n}\n";
  std::printf("gen_clubs: wrote %s and %zu crests\n", jsonPath.string().c_str(), clubs.size());
  return 0;
}

}  // namespace
}  // namespace genclubs

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : eng::DataFolder();
  return genclubs::Run(dir);
}
