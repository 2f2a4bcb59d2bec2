/*
 * Lets the user pick two clubs from the league pages and leaves the choice in the store and on the
 * club objects. The stage `cho` decides which side a club button fills, and Yess moves it from the
 * first to the second. Choose, SetWatching, MarkSides and SetThongTinChoGame each write one part
 * of the set-up; the screen calls them as buttons are pressed, and PrepareMatch calls them in a
 * row.
 */
#include "career/ListFriendly.h"

#include "career/CareerWidgets.h"
#include "career/KitPreview.h"
#include "clubs/ALLTem.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "lettering/themText.h"
#include "match/ATeam.h"

using SaveKeys::FixedKey;
namespace W = CareerWidgets;

namespace {

// Gives null for a position outside the registry, so callers need just one test for a bad number
// and an empty place.
eng::GameObject* ClubAt(const ALLTem& registry, int k) {
  return k >= 0 && k < static_cast<int>(registry.AllClub.size()) ? registry.AllClub[static_cast<size_t>(k)].get()
                                                                 : nullptr;
}

}  // namespace

ALLTem* ListFriendly::registry() const { return AllT ? AllT->GetComponent<ALLTem>() : nullptr; }

void ListFriendly::Start() {
  giaiDau = 0;
  cho = 0;
  ShowPage();
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::select1), 0);
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::select2), 0);
}

void ListFriendly::Update() {
  // Checked on each update, so it does not matter which call chose club 2; the test of activeSelf
  // keeps SetActive from being called again once the object is on.
  if (te2 && NextN && !NextN->activeSelf()) NextN->SetActive(true);
}

void ListFriendly::ShowPage() { W::ShowLeaguePage(registry(), giaiDau, heade.get(), ListB); }

void ListFriendly::ChonGiai() {
  giaiDau = W::NextLeaguePage(giaiDau);
  ShowPage();
}

void ListFriendly::ChonDoi(int t) {
  ALLTem* r = registry();
  if (!r) return;
  // The club the button stands for must exist: a button number alone would
  // let t = 0, or a short registry, reach past the clubs.
  const int k = ALLTem::kBlockSize * giaiDau + t - 1;
  eng::GameObject* club = ClubAt(*r, k);
  if (!club) return;
  // Compared only in the second stage; in the first, pressing the same club again just fills card
  // 1 anew.
  if (cho == 1 && k == dac1) return;  // a club does not play itself
  const bool first = cho == 0;
  eng::GameObject* card = first ? tt1.get() : tt2.get();
  (first ? te1 : te2) = club;
  KitPreview::FillCard(card, club);
  (first ? homeKit1 : homeKit2) = 1;
  (first ? dac1 : dac2) = k;
  // Choose needs a club that is not null, which the check above ensures.
  Choose(store(), first ? 1 : 2, k, club);
  KitPreview::DressShirt(GetComponent<themText>(), card, club, 0);
}

void ListFriendly::Yess() {
  // From here on the club buttons fill card 2, and club 1 stays as it was confirmed.
  if (te1) cho = 1;
}

void ListFriendly::Toggle(eng::GameObject* card, eng::GameObject* club, int& flag) {
  if (!club) return;
  // The flag runs opposite to the kit number: 1 means the first kit, which is kit 0. From flag 1 a
  // press gives flag 0 and dresses the shirt in kit 1.
  flag = flag == 1 ? 0 : 1;
  KitPreview::DressShirt(GetComponent<themText>(), card, club, flag == 1 ? 0 : 1);
}

void ListFriendly::ChangeKit1() { Toggle(tt1.get(), te1.get(), homeKit1); }
void ListFriendly::ChangeKit2() { Toggle(tt2.get(), te2.get(), homeKit2); }

void ListFriendly::SimulateGame() {
  if (te1 && te2) SetWatching(te1.get(), te2.get(), true);
}

void ListFriendly::PlayGame() {
  if (te1 && te2) SetWatching(te1.get(), te2.get(), false);
}

// Stores nothing until both clubs are chosen. The kits and the watch flag are not touched here,
// because the earlier buttons have already put them on the club objects.
void ListFriendly::SaveChi() {
  if (!te1 || !te2) return;
  MarkSides(te1.get(), te2.get());
  SetThongTinChoGame(store());
}

void ListFriendly::Choose(eng::Store& store, int which, int k, eng::GameObject* club) {
  SaveKeys::WriteInt(store, SaveKeys::Key(which == 1 ? FixedKey::select1 : FixedKey::select2), k);
  // Every choice starts the club in its first kit.
  if (auto* lineup = club->GetComponent<TeamLineUp>()) lineup->kitt = 0;
}

// Only club 1 can be set to watch. Both flags are written each time, since the club objects are
// shared and may still hold the value of an earlier choice.
void ListFriendly::SetWatching(eng::GameObject* club1, eng::GameObject* club2, bool watch) {
  if (ATeam* a = club1->GetComponent<ATeam>()) a->Autom = watch;
  if (ATeam* b = club2->GetComponent<ATeam>()) b->Autom = false;
}

void ListFriendly::MarkSides(eng::GameObject* club1, eng::GameObject* club2) {
  // Neither side is the computer's yet: the match marks side B so itself.
  for (eng::GameObject* club : {club1, club2}) {
    if (ATeam* t = club->GetComponent<ATeam>()) t->AI = false;
    if (TeamLineUp* l = club->GetComponent<TeamLineUp>()) l->Home = club == club1;
  }
}

void ListFriendly::SetThongTinChoGame(eng::Store& store) {
  // A friendly is a knock-out final: level after 90 minutes it goes to extra
  // time and a shoot-out, and the winner lifts the trophy.
  SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::isTest), 0);
  SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::trophy), 0);
  SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::MathIsKnockOut), 1);
  SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::MathIsFinal), 1);
}

bool ListFriendly::PrepareMatch(eng::Store& store, ALLTem& registry, int home, int away, bool watch) {
  eng::GameObject* club1 = ClubAt(registry, home);
  eng::GameObject* club2 = ClubAt(registry, away);
  // All refusals come before the first write, so a false result leaves the store and both clubs as
  // they were.
  if (!club1 || !club2 || home == away) return false;
  Choose(store, 1, home, club1);
  Choose(store, 2, away, club2);
  SetWatching(club1, club2, watch);
  MarkSides(club1, club2);
  SetThongTinChoGame(store);
  return true;
}
