/*
 * Holds the fixed word tables that the club generator draws from. Each function builds its tables
 * on the first call and hands out a reference that stays valid until the program's statics are
 * destroyed. Run walks the seeds block by block, MakeClub picks the sponsor words, and NameMaker
 * asks PoolFor for the syllables of a club's flavour. The tables feed a seeded random generator,
 * so changing their order or length can alter the generated data well beyond the entry touched.
 */
#include "NamePools.h"

namespace genclubs {

// Run finds a club at block * kBlockSize plus a shuffled offset, so each country's entries must
// stay together and fill their block exactly. It checks only the total, so a club moved across a
// block boundary would go unnoticed and take the wrong block label.
const std::vector<ClubSeed>& ClubSeeds() {
  using F = Flavour;
  // The town must match a word of the name letter for letter, because Initials compares the two.
  // ShortName cuts a code from it and keeps codes unique over all blocks: Valdemora takes VAL, so
  // Valdoria becomes VAD and Vallebruna VAE. Spellings stay in plain ASCII since both helpers work
  // byte by byte.
  static const std::vector<ClubSeed> seeds = {
      // England
      {"Ashcombe Rovers", "Ashcombe", F::English},
      {"Brackwell Athletic", "Brackwell", F::English},
      {"Cindermoor United", "Cindermoor", F::English},
      {"Dunhollow Town", "Dunhollow", F::English},
      {"Elderbrook City", "Elderbrook", F::English},
      {"Fernleigh Albion", "Fernleigh", F::English},
      {"Gorsebury Wanderers", "Gorsebury", F::English},
      {"Hollinmere Rangers", "Hollinmere", F::English},
      {"Kestlewick County", "Kestlewick", F::English},
      {"Larkhaven Harriers", "Larkhaven", F::English},
      {"Marrowby United", "Marrowby", F::English},
      {"Nethercliff Athletic", "Nethercliff", F::English},
      {"Oakendell Rovers", "Oakendell", F::English},
      {"Pellingford Town", "Pellingford", F::English},
      {"Quarrydene City", "Quarrydene", F::English},
      {"Rookmoor Borough", "Rookmoor", F::English},
      {"Saltwhistle Albion", "Saltwhistle", F::English},
      {"Thistlegate Wanderers", "Thistlegate", F::English},
      {"Wexborough Rangers", "Wexborough", F::English},
      {"Yarrowmede County", "Yarrowmede", F::English},
      // Spain
      {"Real Valdemora", "Valdemora", F::Spanish},
      {"CD Sierraluz", "Sierraluz", F::Spanish},
      {"Atletico Montalbar", "Montalbar", F::Spanish},
      {"UD Puertoclaro", "Puertoclaro", F::Spanish},
      {"Villaserena CF", "Villaserena", F::Spanish},
      {"Racing Almazuela", "Almazuela", F::Spanish},
      {"Deportivo Calaverde", "Calaverde", F::Spanish},
      {"SD Penagris", "Penagris", F::Spanish},
      {"Rionegral CF", "Rionegral", F::Spanish},
      {"CP Torremiel", "Torremiel", F::Spanish},
      {"Real Castrobello", "Castrobello", F::Spanish},
      {"UD Alcarrubia", "Alcarrubia", F::Spanish},
      {"Fuentedora CF", "Fuentedora", F::Spanish},
      {"Sporting Losarena", "Losarena", F::Spanish},
      {"CD Navaluna", "Navaluna", F::Spanish},
      {"Atletico Olmedal", "Olmedal", F::Spanish},
      {"Ribadorna CF", "Ribadorna", F::Spanish},
      {"Racing Santabrisa", "Santabrisa", F::Spanish},
      {"Deportivo Zafrinal", "Zafrinal", F::Spanish},
      {"UD Doradilla", "Doradilla", F::Spanish},
      // Italy
      {"AC Valdoria", "Valdoria", F::Italian},
      {"US Borgofiume", "Borgofiume", F::Italian},
      {"Castelbruno Calcio", "Castelbruno", F::Italian},
      {"AS Roccaverde", "Roccaverde", F::Italian},
      {"Virtus Sanfiorano", "Sanfiorano", F::Italian},
      {"SS Montelupara", "Montelupara", F::Italian},
      {"Pro Pietrascura", "Pietrascura", F::Italian},
      {"Lagomarro FC", "Lagomarro", F::Italian},
      {"AC Vallebruna", "Vallebruna", F::Italian},
      {"US Torremonte", "Torremonte", F::Italian},
      {"Acquaviola Calcio", "Acquaviola", F::Italian},
      {"AS Serrafonda", "Serrafonda", F::Italian},
      {"Sporting Campolisso", "Campolisso", F::Italian},
      {"Portobiondo FC", "Portobiondo", F::Italian},
      {"Virtus Collescuro", "Collescuro", F::Italian},
      {"SS Vignalba", "Vignalba", F::Italian},
      {"AC Rivascura", "Rivascura", F::Italian},
      {"Ventorso Calcio", "Ventorso", F::Italian},
      {"US Aquilora", "Aquilora", F::Italian},
      {"Pro Belcorvo", "Belcorvo", F::Italian},
      // Rest of Europe
      {"FC Drevenhaal", "Drevenhaal", F::Dutch},
      {"SV Kaltenbruck", "Kaltenbruck", F::German},
      {"Sporting Lunares", "Lunares", F::Portuguese},
      {"Olympique Vaubrecourt", "Vaubrecourt", F::French},
      {"IF Nordvika", "Nordvika", F::Nordic},
      {"Dynamo Zelnitsa", "Zelnitsa", F::Slavic},
      {"Slavia Brodek", "Brodek", F::Slavic},
      {"AE Kalvoria", "Kalvoria", F::Greek},
      {"Racing Ostermeer", "Ostermeer", F::Dutch},
      {"BK Fjellholm", "Fjellholm", F::Nordic},
      {"Vitoria Serranova", "Serranova", F::Portuguese},
      {"Union Sankt Aldorf", "Aldorf", F::German},
      {"FC Grauhafen", "Grauhafen", F::German},
      {"Spartak Veresk", "Veresk", F::Slavic},
      {"Lokomotiv Tarnevo", "Tarnevo", F::Slavic},
      {"Stade Montrevaux", "Montrevaux", F::French},
      {"IF Hafnarvik", "Hafnarvik", F::Nordic},
      {"Panathlitikos Dorion", "Dorion", F::Greek},
      {"SC Blauwdijk", "Blauwdijk", F::Dutch},
      {"KS Wolnogrod", "Wolnogrod", F::Slavic},
  };
  return seeds;
}

// NameMaker joins one onset and one ending, and draws again if the result is outside 3 to 9
// letters or was already used by any club. That loop has no limit, so a pool must offer clearly
// more names than its clubs need, at 18 to 20 players each. All the pools are built on the first
// call, whichever flavour is asked for.
const SurnamePool& PoolFor(Flavour f) {
  // 45 onsets and 22 endings make 990 pairs, of which 24 are too long, such as Black + worth with
  // 10 letters. The twenty English clubs need at most 400.
  static const SurnamePool english{
      {"Ash", "Black", "Brad", "Brook", "Cal", "Carr", "Cole", "Dal", "Dun", "Ell", "Fair", "Fen", "Gar", "Hal",
       "Hart", "Hol", "Kel", "Lang", "Mar", "Mil", "Nor", "Oak", "Pem", "Rad", "Rom", "Shel", "Stan", "Thorn",
       "Wad", "Wel", "Whit", "Wy", "Brom", "Cress", "Dray", "Fal", "Grim", "Hask", "Lud", "Mox", "Pry", "Rook",
       "Sax", "Tull", "Ver"},
      {"by", "ford", "ley", "ton", "well", "wick", "man", "ham", "field", "wood", "more", "son", "ridge", "den",
       "worth", "ling", "combe", "hurst", "stone", "gate", "cott", "ner"}};
  // The tightest of the large pools for its size: 30 by 20 gives 600 pairs for up to 400 players,
  // so shortening either list soon makes redraws frequent.
  static const SurnamePool spanish{
      {"Al", "Bar", "Cal", "Cas", "Del", "Es", "Gal", "Ibar", "Lar", "Mar", "Men", "Mor", "Nav", "Or", "Pal",
       "Par", "Ram", "Ruv", "San", "Tor", "Val", "Vel", "Zab", "Zu", "Ech", "Gor", "Ir", "Ol", "Quin", "Sol"},
      {"ado", "ares", "ero", "illo", "ez", "ondo", "uela", "ino", "aga", "ano", "azo", "era", "illa", "oz",
       "uren", "ada", "ueta", "ejo", "arra", "on"}};
  // Some pairs also exist in the Spanish pool, such as Mar + ino. Spanish clubs are generated
  // first, so a name they took is refused here and drawn again.
  static const SurnamePool italian{
      {"Bel", "Bor", "Cal", "Cap", "Cor", "Del", "Fal", "Fer", "Gal", "Lom", "Man", "Mar", "Mon", "Pel", "Ros",
       "San", "Ser", "Tor", "Val", "Vit", "Zan", "Bru", "Car", "Pan", "Gua", "Lup", "Orl", "Sca", "Ter", "Ugo"},
      {"ini", "etti", "ano", "one", "ucci", "ari", "elli", "otto", "ese", "ino", "asso", "ato", "enzi", "occhi",
       "uzzi", "ardi", "ieri", "olo"}};
  static const SurnamePool dutch{
      {"Berk", "Hoog", "Kamp", "Ver", "Wil", "Hen", "Mol", "Rijk", "Bos", "Stee", "Oost", "Dek", "Jan", "Kuip",
       "Lub", "Smeu", "Wou", "Zee"},
      {"hout", "man", "ens", "inga", "stra", "ema", "ink", "kamp", "veld", "sma", "beek", "dam"}};
  // Brand, Schon and Stein cannot take "inger", which would make 10 letters.
  static const SurnamePool german{
      {"Brand", "Eich", "Hart", "Kess", "Lind", "Rau", "Schon", "Stein", "Wald", "Zimm", "Feld", "Grun", "Hof",
       "Kern", "Mohr", "Roth", "Vogt"},
      {"mann", "ler", "berg", "inger", "hoff", "ke", "er", "bach", "el", "auer", "rich"}};
  static const SurnamePool portuguese{
      {"Alv", "Bar", "Cor", "Fon", "Gou", "Lour", "Mac", "Pin", "Quar", "Ros", "Sil", "Tav", "Vie", "Ama", "Cab",
       "Mour"},
      {"eiro", "inho", "ares", "oso", "ado", "ela", "ao", "ante", "es", "uda", "ira"}};
  static const SurnamePool french{
      {"Bel", "Cha", "Dur", "Four", "Gir", "Lam", "Mar", "Pel", "Rou", "Tess", "Vau", "Bre", "Leb", "Mor", "Gau"},
      {"ier", "and", "ot", "eau", "elle", "in", "ac", "ert", "ault", "enne", "ois"}};
  // Strand has 6 letters, so only by, sen, dal and vik fit after it. Lind + berg can also come
  // from the German pool, and whichever club draws it first keeps it.
  static const SurnamePool nordic{
      {"Berg", "Dahl", "Lind", "Sol", "Hol", "Ny", "Fjel", "Strand", "Sand", "Vik", "Ek", "Sten", "Alm", "Hag",
       "Lund"},
      {"gren", "strom", "by", "sen", "qvist", "berg", "lund", "dal", "vik", "heim", "ness"}};
  static const SurnamePool slavic{
      {"Kov", "Petr", "Nov", "Vuk", "Jan", "Mil", "Rad", "Dra", "Bor", "Zel", "Stan", "Vel", "Kras", "Lis", "Hor",
       "Pav"},
      {"ic", "ov", "ak", "ski", "ek", "enko", "in", "cev", "ar", "uk", "an", "ev", "ko"}};
  // The smallest pool, with 12 by 9 = 108 pairs, against at most 40 players in its two clubs.
  static const SurnamePool greek{
      {"Pap", "Kar", "Nik", "Dim", "Ant", "Yan", "Stav", "Lef", "Kos", "Mar", "Vas", "Chr"},
      {"idis", "akis", "ou", "as", "os", "is", "atos", "elis", "inas"}};
  // With no default label, a compiler can warn when a new flavour has no case here.
  switch (f) {
    case Flavour::English: return english;
    case Flavour::Spanish: return spanish;
    case Flavour::Italian: return italian;
    case Flavour::Dutch: return dutch;
    case Flavour::German: return german;
    case Flavour::Portuguese: return portuguese;
    case Flavour::French: return french;
    case Flavour::Nordic: return nordic;
    case Flavour::Slavic: return slavic;
    case Flavour::Greek: return greek;
  }
  // Reached only by a value outside the enumerators; it gives the function a valid reference to
  // return.
  return english;
}

// A stem and an ending are joined without a separator, as in KORV + ALE = KORVALE. The 16 stems
// and 8 endings give 128 words, and nothing stops two clubs from drawing the same one.
const std::vector<std::string>& SponsorStems() {
  static const std::vector<std::string> v = {"KORV", "VELT", "QUIL", "ZANT", "MERV", "ORBI", "TALV", "PRYX",
                                             "LUMB", "GRAV", "NEXO", "DURV", "HALC", "FENT", "BRIX", "OSKE"};
  return v;
}

// Endings have 2 to 4 letters and stems 4, so the first shirt line is 6 to 8 letters long.
const std::vector<std::string>& SponsorEndings() {
  static const std::vector<std::string> v = {"ALE", "ARA", "EX", "ONA", "ICO", "UMA", "ENTO", "AX"};
  return v;
}

// Drawn independently of the first line. The longest entry, LOGISTIC, has 8 letters, the same as
// the longest first line; both lines are given the same size setting, so a longer word would take
// more room on the shirt.
const std::vector<std::string>& SponsorSecondLines() {
  static const std::vector<std::string> v = {"MOTORS", "FOODS", "MOBILE", "ENERGY", "BANK", "TRAVEL", "DAIRY",
                                             "TOOLS", "LOGISTIC", "HOMES", "OPTICS", "CIDER"};
  return v;
}

}  // namespace genclubs
