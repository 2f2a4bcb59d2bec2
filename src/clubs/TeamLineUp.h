#pragma once
// A club's squad, on every club object: the 29 lineup slots, formation, kit
// and home flag of the coming match, the four roles, and the lists the match
// keeps about substitutions, scorers and sent-off players.
//
// Slots (`CaT`): 0-9 the outfield starters, 10 the keeper, 11-19 the bench
// (slot 11 + j is `TeamInfo.DuBi[j]`), 20-28 the user's bought players. Slot i
// of 0-10 plays at spot i of the formation. Entries may be empty.
//
// The club objects live for the whole run, so what one screen writes here is
// what the next screen and the match see. A clone for the match copies the
// slots, formation, roles, kit, home flag and authored fields; its match
// lists start empty.
//
// When a club object is created in a scene (the match's two sides), a side
// the computer plays, or one with nothing in slot 0, is rebuilt from its
// defaults (SapVo), while the user's side keeps what the lineup screen set;
// every slotted player gets full stamina and his slot, and the scene's
// lettering component is looked up (none: substitutes stay unlettered).
//
// Bought players: a starter the user bought away is replaced from his old
// club's bench (CauThuThayThe) in every build of a league or cup lineup and
// of a simulated result; a bought bench player stays on the bench.
//
// In a match (TeamLineUpInMatch.cpp, the rule itself in SwapRule.cpp): the
// swap rule that moves a player onto another's slot and queues substitutions
// (at most five a match, pending ones included), and the three changes every
// restart makes: sent-off players leave (the side plays short), a side that
// plays itself queues its tired players' replacements, and every pending
// substitution is carried out. They act on the side on the pitch that the
// match hands out for this side object (SquadOnPitch); outside a match only
// the lineup lists change.
//
// Kit textures are loaded on first use (EnsureKitTextures): decoding 240
// shirt images at start-up would cost a third of a second, and a run only
// ever dresses a few clubs.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

class ChiSo;
class LineUpInGame;
class TeamExtra;
class themText;

class TeamLineUp : public eng::Component {
 public:
  ENG_COMPONENT(TeamLineUp)

  static constexpr int kSlots = 29;
  static constexpr int kKeeperSlot = 10;
  static constexpr int kBenchFirst = 11;
  static constexpr int kBoughtFirst = 20;

  std::vector<eng::Ref<eng::GameObject>> CaT = std::vector<eng::Ref<eng::GameObject>>(kSlots);  // lineup slots
  int subsNum = 0;                               // substitutions this match, made and pending; at most 5
  bool WaitingSubs = false;                      // a substitution waits for the next restart
  std::vector<eng::Ref<eng::GameObject>> OutCT;  // waiting to go off; entry k pairs with Subs[k]
  std::vector<eng::Ref<eng::GameObject>> Subs;   // waiting to come on
  std::vector<eng::Ref<eng::GameObject>> KoDung; // substituted off this match; cannot come back
  int FormmMacDinh = 0;  // the club's default formation index
  int Formm = 0;         // formation index in use
  bool Home = false;     // plays at home in the coming match
  int kitt = 0;          // kit in use: 0 first, 1 second
  std::vector<eng::MaterialPtr> Kits;   // 6 shirt materials: 2k and 2k + 1 for kit k (2 the keeper's)
  std::vector<eng::MaterialPtr> soAos;  // small name text material by kit (2 the keeper's)
  std::vector<eng::SpritePtr> AoQuan = std::vector<eng::SpritePtr>(3);  // shirt icons of the lineup cards by kit
  std::vector<eng::Color> colorA = std::vector<eng::Color>(3);    // kit colour: score bar, minimap
  std::vector<eng::Color> colorSoA = std::vector<eng::Color>(3);  // lettering and number colour by kit
  std::vector<int> ChuLucDefault;  // slots of the club's usual scorers (simulated goals)
  std::vector<int> roleDefault = std::vector<int>(4);  // the club's default role slots
  std::vector<int> rolee = std::vector<int>(4);        // role slots in use: captain, penalty, free kick, corner
  std::vector<eng::Ref<eng::GameObject>> cauthuGhiBan;  // scorers this match, each once
  std::vector<eng::Ref<eng::GameObject>> cauthuRed;     // sent off, not yet taken off the pitch
  int ctbd = 0;                       // players of this side sent off this match
  eng::Ref<eng::GameObject> ExtraT;   // the object carrying the bought-player list
  std::vector<std::string> kitTextures = std::vector<std::string>(3);  // base shirt image of each kit (path)

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(CaT, FormmMacDinh, Formm, Home, kitt, Kits, soAos, AoQuan, colorA, colorSoA, ChuLucDefault, roleDefault,
      rolee, ExtraT, kitTextures);
  }

  void Awake() override;

  // Lineup for a match or the lineup editor; `troph` is the stored match kind
  // (0 friendly, 1 league, 2 cup). Default formation, eleven, bench and
  // roles; outside friendlies bought-away starters are replaced and the
  // user's bought players fill slots 20 to 28.
  void SapVo(int troph);
  // Lineup for a simulated result: bought-away starters replaced whatever the
  // match, the whole bench, slots 20 to 28 empty; formation and roles kept.
  void SapAutoTiso();
  // The bench player who stands in for `CauthuDaBan`, a starter bought away
  // (`viiitri` his position): for a keeper the first free bench keeper; for
  // an outfield player the free bench outfield player with the best whole
  // rating, 15 more for his own position family, the earlier on a tie. None
  // free: `CauthuDaBan` himself.
  eng::GameObject* CauThuThayThe(eng::GameObject* CauthuDaBan, const std::string& viiitri);
  // The kit entry (of AoQuan, colorSoA, soAos) a player wears: keepers the
  // third whatever the side's kit, everyone else `kitt` (a negative one as 0).
  size_t KitOf(bool keeper) const { return keeper ? 2 : static_cast<size_t>(kitt < 0 ? 0 : kitt); }
  // Moves the roles after slots ro1 and ro2 swapped: a role follows its
  // holder into an outfield starting slot (0-9), otherwise stays with the slot.
  void CheckRole(int ro1, int ro2);

  // Gives kit `kit`'s two materials their base shirt texture, loading the
  // image the first time it is needed; a missing image becomes a plain shirt
  // of the kit colour, logged once. Without a kit, all three. A side wakes
  // with the two kits it wears (KitOf) and no more: a megabyte each. Screens
  // that show another kit call this before drawing it.
  void EnsureKitTextures();
  void EnsureKitTextures(size_t kit);
  // Letters `player`'s shirt (`ChiSo.Aoo`) through the lettering component
  // found at creation (else the one of the shirt's scene): name, number, the
  // club's short name, sponsors and crest, in the lettering colour of his
  // kit (the keeper's for a keeper). Does nothing without one.
  void LetterShirt(const ChiSo& player);

  // In the match: swaps, pending substitutions, the changes at restarts
  static constexpr int kMaxSubs = 5;             // substitutions a match, made and pending
  static constexpr int kMaxTiredPerRestart = 3;  // tired players the computer replaces at one restart
  static constexpr float kTiredBelow = 56.0f;    // stamina x rating / 100 under this is tired
  // `CauThu1` (the player moved) onto the slot of `CauThu2`: between the
  // bench and the pitch a pending pair (or a change to one), between two
  // pitch places an exchange the live side makes at once; roles follow.
  void SwapCauThu(eng::GameObject* CauThu1, eng::GameObject* CauThu2);
  // At every restart, in this order: sent-off players leave the pitch;
  // tired players are queued for replacement (sides that play themselves);
  // the pending pairs are carried out.
  void CheckRedPlayer();
  void CheckCtDuoiSuc();
  void Substitution();
  // Refills the eleven and the bench from the club record.
  void SapVao();
  // Whether a player of this stamina and rating counts as tired: the
  // product is taken in single precision and compared strictly.
  static bool Tired(float stamin, float stats) { return stamin * stats / 100.0f < kTiredBelow; }
  // The pending pair `player` goes off (OutCT) or comes on (Subs) in, or -1;
  // whether he was substituted off this match.
  int PendingOut(const eng::GameObject* player) const;
  int PendingIn(const eng::GameObject* player) const;
  bool SubstitutedOff(const eng::GameObject* player) const;

 private:
  TeamExtra* boughtList() const;
  bool IsBought(const eng::GameObject* player) const;
  bool IsUsedStandIn(const eng::GameObject* player) const;

  std::vector<eng::Ref<eng::GameObject>> cauthuThayRoi;  // bench players already standing in for bought ones
  eng::Ref<themText> themm;                               // the scene's lettering component
  eng::Ref<LineUpInGame> linue;                           // the scene's in-match lineup panel

  // The two steps of bringing on `susb` in slot `vt`: his spot and side set
  // before he is copied; the copy dressed and lettered.
  void SapChisoTrc(eng::GameObject* susb, int vt);
  void SapChiSoSau(eng::GameObject* susb, int vt);
};
