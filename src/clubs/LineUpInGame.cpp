/*
 * Draws side A's lineup during a match and passes the user's changes on to the squad and the live
 * side. Start sets a timed first fill, and SapDoiHinh, run on opening, makes that fill itself if
 * it comes sooner; `demm` keeps the two from doing it twice. Swaps go through SwapRule, which gets
 * callbacks for the role check and the redraw, while a new formation is stored in `Formm` and then
 * given to the side on the pitch.
 */
#include "clubs/LineUpInGame.h"

#include "clubs/ChiSo.h"
#include "clubs/ClubSceneHooks.h"
#include "clubs/LineUpCards.h"
#include "clubs/SwapRule.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "common/Hsv.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

// Card children past the four the pre-match editor's cards have.
constexpr int kSubMarker = 4, kCardMarker = 5, kStaminaFrame = 6;

eng::Image* ImageAt(eng::GameObject* go) { return go ? go->GetComponent<eng::Image>() : nullptr; }

// The substitution marker: one arrow, turned upside down for a player
// coming on.
void ShowSubMarker(eng::GameObject* marker, const TeamLineUp& squad, const eng::GameObject* p) {
  if (!marker) return;
  eng::Color colour;
  float yScale = 1;
  // The first match wins, so a player already taken off shows yellow even if a pending entry still
  // names him. A negative number from PendingOut or PendingIn means no entry.
  if (squad.SubstitutedOff(p)) {
    colour = eng::Color::yellow();
  } else if (squad.PendingOut(p) >= 0) {
    colour = eng::Color::red();
  } else if (squad.PendingIn(p) >= 0) {
    colour = eng::Color::green();
    yScale = -1;
  } else {
    marker->SetActive(false);
    return;
  }
  if (eng::Image* img = ImageAt(marker)) img->color = colour;
  // The scale is written for both directions, because the marker belongs to the card and may still
  // be flipped from the player shown there before.
  marker->transform()->SetLocalScale({1, yScale, 1});
  marker->SetActive(true);
}

void ShowCardMarker(eng::GameObject* marker, int theVang) {
  if (!marker) return;
  if (theVang < 1) {
    marker->SetActive(false);
    return;
  }
  if (eng::Image* img = ImageAt(marker)) img->color = theVang >= 2 ? eng::Color::red() : eng::Color::yellow();
  marker->SetActive(true);
}

void ShowStamina(eng::GameObject* frame, float stamin) {
  if (!frame) return;
  // The frame's own image is made transparent, leaving the bar in child 0 to carry the display.
  if (eng::Image* img = ImageAt(frame)) img->color = eng::Color::clear();
  if (eng::GameObject* bar = frame->child(0)) {
    bar->transform()->SetLocalScale(LineUpInGame::StaminaBarScale(stamin));
    if (eng::Image* img = ImageAt(bar)) img->color = LineUpInGame::StaminaBarColour(stamin);
  }
}

}  // namespace

// The height follows stamina: 50 gives 50 / 100 * 0.9 = 0.45 and 100 gives 0.9, while the width
// stays at 0.8.
eng::Vector3 LineUpInGame::StaminaBarScale(float stamin) { return {0.8f, stamin / 100.0f * 0.9f, 1.0f}; }

// Stamina 60 gives hue 0.6 * 0.25 = 0.15; 0 gives hue 0, which is red.
eng::Color LineUpInGame::StaminaBarColour(float stamin) { return Hsv::ToRgb(stamin / 100.0f * 0.25f, 1.0f, 1.0f); }

TeamLineUp* LineUpInGame::squad() const { return Team ? Team->GetComponent<TeamLineUp>() : nullptr; }

void LineUpInGame::Start() {
  demm = 0;
  if (const TeamLineUp* s = squad()) DoH = s->Formm;
  StartRoutine(SapvoForm());
}

eng::Routine LineUpInGame::SapvoForm() {
  co_await eng::Wait(kFirstFillSeconds);
  if (demm == 0) {
    SapVao();
    FirstFill();
  }
}

void LineUpInGame::FirstFill() {
  // Without a squad `demm` stays 0, so a later opening tries the fill again.
  if (!squad()) return;
  SapRole();
  FillHeader();
  ++demm;
}

void LineUpInGame::FillHeader() {
  const TeamInfo* info = Team ? Team->GetComponent<TeamInfo>() : nullptr;
  if (!Clubb || !info) return;
  if (eng::Image* logo = ImageAt(Clubb->child(0))) logo->sprite = info->logo;
  LineUpCards::SetText(Clubb->child(1), info->ten);
}

void LineUpInGame::SapDoiHinh() {
  SapVao();
  if (demm == 0) FirstFill();
  ShowFormation();
  StartRoutine(XepHang());
}

void LineUpInGame::TroLai() {
  if (Linee) Linee->SetActive(false);
}

void LineUpInGame::NextDoiHinh() {
  if (DoiH.empty()) return;
  DoH = DoH >= static_cast<int>(DoiH.size()) - 1 ? 0 : DoH + 1;
  // ShowFormation has to come first: it writes `Formm`, which is what the side on the pitch is
  // given below.
  ShowFormation();
  if (TeamLineUp* s = squad())
    if (const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*Team)) pitch->TakeFormation(s->Formm);
  StartRoutine(XepHang());
}

void LineUpInGame::ShowFormation() {
  TeamLineUp* s = squad();
  if (!s || DoH < 0 || DoH >= static_cast<int>(DoiHStr.size())) return;
  const std::string& name = DoiHStr[static_cast<size_t>(DoH)];
  if (eng::GameObject* label = Forma ? Forma->child(0) : nullptr) {
    LineUpCards::SetText(label->child(0), name);
    if (eng::Image* picture = ImageAt(label->child(1)))
      picture->sprite = DoH < static_cast<int>(DoiH.size()) ? DoiH[static_cast<size_t>(DoH)] : nullptr;
  }
  if (eng::Animator* anim = LineU ? LineU->GetComponent<eng::Animator>() : nullptr) anim->Play(name);
  s->Formm = DoH;
}

eng::Routine LineUpInGame::XepHang() {
  // One frame, so the layout has taken its new state; it shows it even while
  // the game stands still.
  co_await eng::NextFrame();
  LineUpCards::ToPlaces(LineU.get(), CaT);
}

void LineUpInGame::SapVao() {
  TeamLineUp* s = squad();
  if (!s) return;
  for (size_t i = 0; i < s->CaT.size() && i < CaT.size(); ++i) {
    eng::GameObject* card = CaT[i].get();
    if (!card) continue;
    eng::GameObject* player = s->CaT[i].get();
    ChiSo* p = player ? player->GetComponent<ChiSo>() : nullptr;
    // A player object without a ChiSo is treated like an empty slot, since the markers and the
    // stamina bar are drawn from that record.
    if (!p) {
      card->SetActive(false);
      continue;
    }
    LineUpCards::Fill(card, player, *s);
    p->pos = static_cast<int>(i);
    ShowSubMarker(card->child(kSubMarker), *s, player);
    ShowCardMarker(card->child(kCardMarker), p->theVang);
    ShowStamina(card->child(kStaminaFrame), p->stamin);
    // Brings back a card that was hidden while its slot was empty.
    card->SetActive(true);
  }
}

void LineUpInGame::SapRole() {
  TeamLineUp* s = squad();
  if (!s) return;
  for (size_t r = 0; r < Role.size(); ++r) LineUpCards::Fill(Role[r].get(), LineUpCards::RoleHolder(*s, r), *s);
}

void LineUpInGame::SwapCauThu(eng::GameObject* CauThu1, eng::GameObject* CauThu2) {
  TeamLineUp* s = squad();
  if (!s) return;
  // A squad was found, so `Team` is set and can be dereferenced. `pitch` owns the live side's
  // handle for the whole call, as Apply gets a bare pointer. The role check and the redraw are
  // passed as callbacks so that the rule decides when they run.
  const std::unique_ptr<SquadOnPitch> pitch = ClubSceneHooks::OnPitch(*Team);
  SwapRule::Apply(*s, pitch.get(), CauThu1, CauThu2,
                  {[this](int ro1, int ro2) { CheckRole(ro1, ro2); }, [this] { SapVao(); }});
}

void LineUpInGame::CheckRole(int ro1, int ro2) {
  TeamLineUp* s = squad();
  if (!s) return;
  s->CheckRole(ro1, ro2);
  if (LineUpCards::CrossesBenchLine(ro1, ro2)) SapRole();
}

void LineUpInGame::ChoRole(eng::GameObject* CauThu, int rr) {
  TeamLineUp* s = squad();
  const ChiSo* p = CauThu ? CauThu->GetComponent<ChiSo>() : nullptr;
  if (!s || !p || rr < 0 || rr >= static_cast<int>(s->rolee.size())) return;
  if (!LineUpCards::MayTakeRole(*p, rr)) return;
  // The role holds a slot number, not a player, so it depends on SapVao keeping `pos` equal to the
  // slot index.
  s->rolee[static_cast<size_t>(rr)] = p->pos;
  SapRole();
}
