/*
 * Prepares the user's match of the week from fixtures already in the store. Start reads the lists
 * and ChonDoi searches them for the user's place, which sets the opponent and the venue. After
 * that te1 is the user's club and te2 the opponent wherever they play, while the cards and their
 * kit flags go by home and away, so the handlers translate between the two through HomePlay.
 */
#include "career/ListLeague.h"

#include "career/KitPreview.h"
#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/CupWeeks.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "lettering/themText.h"
#include "match/ATeam.h"

using SaveKeys::FixedKey;
using SaveKeys::IndexedKey;


void ListLeague::Start() {
  eng::Store& s = store();
  LC = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::LeagueOrCup)));
  // A league week has 10 fixtures; a cup week takes its number from the cup week, and a result of
  // 0 leaves SoCount alone.
  if (LC == 1)
    SoCount = 10;
  else if (const int n = CupWeeks::Fixtures(static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfCup))));
           n > 0)
    SoCount = n;  // once the cup is over the authored count stands
  // Entries are appended, so both lists must be empty when this runs. Entry i of Home and entry i
  // of Away are one fixture.
  for (int i = 0; i < SoCount; ++i)
    Home.push_back(static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(IndexedKey::HomeLeague, i))));
  for (int i = 0; i < SoCount; ++i)
    Away.push_back(static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(IndexedKey::AwayLeague, i))));
  // Cleared before ChonDoi, so a week without a match for the user leaves both keys at 0.
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::select1), 0);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::select2), 0);
  ChonDoi();
}

void ListLeague::ChonDoi() {
  eng::Store& s = store();
  if (LC == 1) {
    const int v = CareerStore::CareerClub(s).value_or(0);
    giaiDau = ALLTem::BlockOf(v);
    doiA = ALLTem::PlaceInBlock(v);
  } else {
    // In the cup the user's place is read from its own key, since it does not follow from the
    // career club's number.
    doiA = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::doiACup)));
  }
  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  // Null for a missing registry or a place out of range, which the check after the search relies
  // on.
  auto club = [&](int place) -> eng::GameObject* {
    if (!registry || place < 0 || place >= static_cast<int>(registry->Team.size())) return nullptr;
    return registry->Team[static_cast<size_t>(place)].get();
  };

  // With doiA = 4, Home {7, 4} and Away {2, 9}, the first loop stops at fixture 1: the user is at
  // home against 9. The second loop looks for him among the away clubs and turns HomePlay off if
  // it finds him.
  int fixture = -1;
  for (size_t i = 0; i < Home.size() && i < Away.size(); ++i)
    if (Home[i] == doiA) {
      HomePlay = true;
      doiB = Away[i];
      fixture = static_cast<int>(i);
      break;
    }
  for (size_t i = 0; i < Away.size() && i < Home.size(); ++i)
    if (Away[i] == doiA) {
      HomePlay = false;
      doiB = Home[i];
      fixture = static_cast<int>(i);
      break;
    }
  // Leaves before te1 and te2 are set, which is what keeps the buttons without effect in a week
  // with no match.
  if (fixture < 0 || !club(doiA) || !club(doiB)) return;

  te1 = club(doiA);
  te2 = club(doiB);
  eng::GameObject* userCard = HomePlay ? tt1.get() : tt2.get();
  eng::GameObject* otherCard = HomePlay ? tt2.get() : tt1.get();
  KitPreview::FillCard(userCard, te1.get());
  // Both kit flags end at 1, so it makes no difference here which card belongs to the user.
  homeKit1 = 1;
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::select1), doiA);
  KitPreview::DressShirt(GetComponent<themText>(), userCard, te1.get(), 0);
  KitPreview::FillCard(otherCard, te2.get());
  homeKit2 = 1;
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::select2), doiB);
  KitPreview::DressShirt(GetComponent<themText>(), otherCard, te2.get(), 0);
}

void ListLeague::Toggle(eng::GameObject* card, eng::GameObject* club, int& flag) {
  if (!club) return;
  flag = flag == 1 ? 0 : 1;
  KitPreview::DressShirt(GetComponent<themText>(), card, club, flag == 1 ? 0 : 1);
}

// The button belongs to the left card, so it acts on the home club: te1 if the user is at home,
// te2 if he is away.
void ListLeague::ChangeKit1() { Toggle(tt1.get(), HomePlay ? te1.get() : te2.get(), homeKit1); }

void ListLeague::ChangeKit2() { Toggle(tt2.get(), HomePlay ? te2.get() : te1.get(), homeKit2); }

void ListLeague::SimulateGame() {
  // te1 is the user's club at either venue, so no test of HomePlay is needed to choose who is
  // steered.
  if (ATeam* a = te1 ? te1->GetComponent<ATeam>() : nullptr) a->Autom = true;
  if (ATeam* b = te2 ? te2->GetComponent<ATeam>() : nullptr) b->Autom = false;
}

void ListLeague::PlayGame() {
  if (ATeam* a = te1 ? te1->GetComponent<ATeam>() : nullptr) a->Autom = false;
  if (ATeam* b = te2 ? te2->GetComponent<ATeam>() : nullptr) b->Autom = false;
}

void ListLeague::SaveChi() {
  if (!te1 || !te2) return;
  for (auto* club : {te1.get(), te2.get()}) {
    if (ATeam* t = club->GetComponent<ATeam>()) t->AI = false;
    // The two clubs get opposite values: if the user plays away, te1 gets false and te2 true.
    if (TeamLineUp* l = club->GetComponent<TeamLineUp>()) l->Home = club == te1.get() ? HomePlay : !HomePlay;
  }
  SetThongTinChoGame();
}

// The trophy and knock-out keys are left alone; for a league week the calendar has already written
// them with the fixtures.
void ListLeague::SetThongTinChoGame() { SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::isTest), 0); }
