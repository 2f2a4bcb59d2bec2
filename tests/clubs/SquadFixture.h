#pragma once
// A small side for the squad's in-match rules: a club of the small world
// (starters s0-s9 and the keeper k in slots 0-10, outfield substitutes
// b11-b16 and a bench keeper kb19 in their bench slots, bought players x20
// and x21 in 20 and 21), with a stand-in for the side on the pitch that
// keeps the eleven live players, the spot each runs to, who plays the side
// and a journal of the match's bookkeeping calls; and an in-match panel
// bound to the side, with a card for every slot.
//
//   squadtest::Side s;
//   s.Drop("b12", "s4");          // the panel's copy; s.squad().SwapCauThu for the other
//   EXPECT_EQ(s.Pairs(), "s4>b12");

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SmallClubs.h"
#include "clubs/ClubSceneHooks.h"
#include "clubs/DragInGame.h"
#include "clubs/LineUpInGame.h"
#include "clubs/SquadOnPitch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace squadtest {

using clubtest::P;
using eng::GameObject;

// What the match would hold about the side.
struct Field {
  std::vector<GameObject*> live = std::vector<GameObject*>(11);
  std::map<const GameObject*, int> spot;  // the formation spot each live outfield player runs to
  bool ai = false, autom = false;
  int formation = -1;  // taken by the layout; -1 none yet
  std::vector<std::string> journal;
};

class FieldPitch : public SquadOnPitch {
 public:
  explicit FieldPitch(Field& f) : f_(f) {}
  GameObject* Live(int slot) const override { return slot >= 0 && slot <= 10 ? f_.live[slot] : nullptr; }
  void SetLive(int slot, GameObject* p) override {
    if (slot >= 0 && slot <= 10) f_.live[slot] = p;
  }
  void ToSpot(int slot) override {
    if (GameObject* p = Live(slot); p && slot < 10) f_.spot[p] = slot;
  }
  void TakeFormation(int formm) override { f_.formation = formm; }
  bool ComputerPlays() const override { return f_.ai; }
  bool PlaysItself() const override { return f_.autom; }
  void Prepare(GameObject& in, int slot) override { f_.journal.push_back("prepare " + Ten(in) + " " + std::to_string(slot)); }
  void Join(GameObject& c) override { f_.journal.push_back("join " + Ten(c)); }
  void PassTeamMates(GameObject& o, GameObject& c) override { f_.journal.push_back("mates " + Ten(o) + ">" + Ten(c)); }
  void StopRecording() override { f_.journal.push_back("record off"); }
  void ForgetRecording(GameObject& p) override { f_.journal.push_back("forget " + Ten(p)); }
  void RestartRecording() override { f_.journal.push_back("clear, record on"); }
  void ReportSubstitutions(const std::string& on, const std::string& off) override {
    f_.journal.push_back("banner [" + on + "] [" + off + "]");
  }
  static std::string Ten(const GameObject& p) { return clubtest::SmallWorld::Ten(&p); }

 private:
  Field& f_;
};

// A card with the in-match panel's children.
inline GameObject* MakeCard(eng::Scene& world, const std::string& name) {
  GameObject* card = world.CreateGameObject(name);
  card->AddComponent<DragInGame>();
  GameObject* shirt = world.CreateGameObject("Shirt", card);
  shirt->AddComponent<eng::Image>();
  world.CreateGameObject("Number", shirt)->AddComponent<eng::Text>();
  world.CreateGameObject("NameText", world.CreateGameObject("Holder", card))->AddComponent<eng::Text>();
  world.CreateGameObject("Position", card)->AddComponent<eng::Text>();
  world.CreateGameObject("Rating", card)->AddComponent<eng::Text>();
  world.CreateGameObject("SubMarker", card)->AddComponent<eng::Image>();
  world.CreateGameObject("CardMarker", card)->AddComponent<eng::Image>();
  GameObject* frame = world.CreateGameObject("Stamina", card);
  frame->AddComponent<eng::Image>();
  world.CreateGameObject("Bar", frame)->AddComponent<eng::Image>();
  return card;
}

inline std::string NameOn(const GameObject* card) { return card->child(1)->child(0)->GetComponent<eng::Text>()->text; }

class Side {
 public:
  Side() {
    std::vector<P> starters;
    for (int i = 0; i < 10; ++i) starters.push_back({"cs" + std::to_string(i), "CM", 70});
    starters.push_back({"gk", "GK", 70});
    std::vector<std::optional<P>> bench;
    for (int j = 11; j <= 16; ++j) bench.push_back(P{"cb" + std::to_string(j), "CM", 70});
    bench.push_back(std::nullopt);
    bench.push_back(std::nullopt);
    bench.push_back(P{"gkb19", "GK", 70});
    club = w.AddClub("A", starters, bench);
    for (const char* x : {"cx20", "cx21"}) {
      GameObject* p = w.engine.sharedWorld().CreateGameObject(x, club);
      auto* cs = p->AddComponent<ChiSo>();
      cs->ten = std::string(x).substr(1);
      cs->vitri = "CM";
      cs->stats = 70;
      cs->pos = std::stoi(std::string(x).substr(2));
      squad().CaT[static_cast<size_t>(cs->pos)] = p;
    }
    for (int i = 0; i <= 10; ++i) {
      field.live[i] = squad().CaT[i].get();
      if (i < 10) field.spot[field.live[i]] = i;
    }
    initial.assign(squad().CaT.begin(), squad().CaT.end());
    auto& hooks = w.engine.sharedWorld().System<ClubSceneHooks>();
    hooks.onPitch = [this](GameObject& side) -> std::unique_ptr<SquadOnPitch> {
      return &side == club ? std::make_unique<FieldPitch>(field) : nullptr;
    };
    GameObject* panelObject = w.engine.sharedWorld().CreateGameObject("Panel");
    panel = panelObject->AddComponent<LineUpInGame>();
    for (int i = 0; i < TeamLineUp::kSlots; ++i)
      panel->CaT.emplace_back(MakeCard(w.engine.sharedWorld(), "Card" + std::to_string(i)));
    for (int r = 0; r < 4; ++r) panel->Role.emplace_back(MakeCard(w.engine.sharedWorld(), "Role" + std::to_string(r)));
    panel->Team = club;
  }

  TeamLineUp& squad() { return *club->GetComponent<TeamLineUp>(); }
  GameObject* Player(const std::string& ten) { return w.Player(ten); }
  ChiSo& Record(const std::string& ten) { return *Player(ten)->GetComponent<ChiSo>(); }
  // A drop of `moved`'s card on `onto`'s through the panel, or the squad's own copy.
  void Drop(const std::string& moved, const std::string& onto, bool throughPanel = true) {
    if (throughPanel)
      panel->SwapCauThu(Player(moved), Player(onto));
    else
      squad().SwapCauThu(Player(moved), Player(onto));
  }

  static std::string TenOf(const GameObject* p) { return p ? clubtest::SmallWorld::Ten(p) : "-"; }
  // The slots whose player is not the one they started with: "4:b12 12:s4".
  std::string Changed() {
    std::ostringstream o;
    for (size_t i = 0; i < squad().CaT.size(); ++i)
      if (squad().CaT[i].get() != initial[i].get()) o << (o.tellp() ? " " : "") << i << ":" << TenOf(squad().CaT[i].get());
    return o.str();
  }
  // Pending pairs, in order: "s4>b12 s7>b11".
  std::string Pairs() {
    std::ostringstream o;
    for (size_t k = 0; k < squad().OutCT.size(); ++k)
      o << (k ? " " : "") << TenOf(squad().OutCT[k].get()) << ">"
        << (k < squad().Subs.size() ? TenOf(squad().Subs[k].get()) : "?");
    return o.str();
  }
  // Places whose live player is not the starter who began there: "4:s6 6:s4".
  std::string LiveChanged() {
    std::ostringstream o;
    for (size_t i = 0; i <= 10; ++i)
      if (field.live[i] != initial[i].get()) o << (o.tellp() ? " " : "") << i << ":" << TenOf(field.live[i]);
    return o.str();
  }
  std::string Roles() {
    std::ostringstream o;
    for (size_t r = 0; r < squad().rolee.size(); ++r) o << (r ? " " : "") << squad().rolee[r];
    return o.str();
  }

  // The rule's invariants: every record's `pos` is his slot; a pending-out
  // player sits on the bench and plays live in his partner's place, running
  // to its spot; every other pitch place holds the same player in the
  // lineup and on the pitch, and every live outfield player runs to his
  // place's spot.
  ::testing::AssertionResult Invariants() {
    TeamLineUp& l = squad();
    for (size_t i = 0; i < l.CaT.size(); ++i)
      if (l.CaT[i] && l.CaT[i]->GetComponent<ChiSo>()->pos != static_cast<int>(i))
        return ::testing::AssertionFailure() << TenOf(l.CaT[i].get()) << " in slot " << i << " has pos "
                                             << l.CaT[i]->GetComponent<ChiSo>()->pos;
    if (l.OutCT.size() != l.Subs.size()) return ::testing::AssertionFailure() << "lists of different lengths";
    std::vector<bool> pending(11, false);
    for (size_t k = 0; k < l.OutCT.size(); ++k) {
      const int out = l.OutCT[k]->GetComponent<ChiSo>()->pos, s = l.Subs[k]->GetComponent<ChiSo>()->pos;
      if (out <= 10 || s > 10) return ::testing::AssertionFailure() << "pair " << k << " in slots " << out << ", " << s;
      if (field.live[s] != l.OutCT[k].get())
        return ::testing::AssertionFailure() << "place " << s << " plays " << TenOf(field.live[s]) << ", not "
                                             << TenOf(l.OutCT[k].get());
      pending[s] = true;
    }
    for (int i = 0; i <= 10; ++i) {
      if (!pending[i] && field.live[i] != l.CaT[i].get())
        return ::testing::AssertionFailure() << "place " << i << " plays " << TenOf(field.live[i]) << " but slot holds "
                                             << TenOf(l.CaT[i].get());
      if (i < 10 && field.spot[field.live[i]] != i)
        return ::testing::AssertionFailure() << TenOf(field.live[i]) << " plays in " << i << " but runs to spot "
                                             << field.spot[field.live[i]];
    }
    if (l.WaitingSubs != !l.OutCT.empty()) return ::testing::AssertionFailure() << "WaitingSubs " << l.WaitingSubs;
    return ::testing::AssertionSuccess();
  }

  clubtest::SmallWorld w;
  GameObject* club = nullptr;
  Field field;
  LineUpInGame* panel = nullptr;
  std::vector<eng::Ref<GameObject>> initial;
};

}  // namespace squadtest
