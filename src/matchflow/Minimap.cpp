/*
 * Draws the radar by copying pitch positions to dots on each frame. `Start` finds the match and
 * launches `TimTeam`, which binds and colours the sides after a wait; until then `Update` keeps
 * the panel hidden. After that `Update` places the ball's dot and lets `Dots` place or hide each
 * player's.
 */
#include "matchflow/Minimap.h"

#include "clubs/TeamLineUp.h"
#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"

namespace {

constexpr float kColourAfter = 2.0f;  // seconds: the sides have been cloned
constexpr int kDots = 11;

void Show(eng::GameObject* go, bool on) {
  // Called each frame, so the state is set only when it changes.
  if (go && go->activeSelf() != on) go->SetActive(on);
}

ATeam* SideOf(const eng::Ref<eng::GameObject>& club) { return club ? club->GetComponent<ATeam>() : nullptr; }

// The side's kit colour, the first kit's for a kit number it does not have.
eng::Color KitColour(const ATeam& side) {
  const TeamLineUp* squad = side.GetComponent<TeamLineUp>();
  if (!squad || squad->colorA.empty()) return eng::Color::white();
  const size_t kit = squad->KitOf(false);
  return squad->colorA[kit < squad->colorA.size() ? kit : 0];
}

void Colour(const ATeam* side, const eng::Ref<eng::GameObject>& group) {
  if (!side || !group) return;
  const eng::Color c = KitColour(*side);
  for (int i = 0; i < kDots; ++i)
    if (eng::GameObject* dot = group->child(i))
      if (auto* image = dot->GetComponent<eng::Image>()) image->color = c;
}

}  // namespace

void Minimap::Start() {
  match = scene().FindObjectOfType<MatchMa>();
  StartRoutine(TimTeam());
}

eng::Routine Minimap::TimTeam() {
  co_await eng::Wait(kColourAfter);
  // Leaving here keeps `team1` empty, which by itself holds the panel hidden.
  if (!match || match->isTest) co_return;
  team1 = SideOf(match->team1);
  team2 = SideOf(match->team2);
  Colour(team1.get(), t1);
  Colour(team2.get(), t2);
}

void Minimap::Place(eng::GameObject* dot, const eng::GameObject& thing) const {
  const eng::Vector3 p = thing.transform()->position();
  // Pitch z becomes minimap y and the height is dropped: at a scale of 2, a player at (10, 0, −5)
  // has his dot at (20, −10).
  dot->transform()->SetLocalPosition({p.x * scalee, p.z * scalee, 0});
}

void Minimap::Dots(const eng::Ref<ATeam>& side, const eng::Ref<eng::GameObject>& group) const {
  if (!group) return;
  for (int i = 0; i < kDots; ++i) {
    eng::GameObject* dot = group->child(i);
    if (!dot) continue;
    // A side that is unbound or has fewer than eleven entries gives null here, which hides the
    // spare dots.
    const eng::GameObject* player =
        side && i < static_cast<int>(side->CauThu.size()) ? side->CauThu[static_cast<size_t>(i)].get() : nullptr;
    const bool on = player && player->activeInHierarchy();
    Show(dot, on);
    if (on) Place(dot, *player);
  }
}

void Minimap::Update() {
  // Looked up again whenever the reference is empty, since the ball may appear after this
  // component starts.
  if (!Breal) Breal = scene().FindWithTag(MatchTags::kBall);
  // Until the sides are bound there is nothing to draw (the intro can end
  // before that).
  if (!match || !match->isStart || match->SutLuanLuu || match->isTest || !team1) {
    Show(Plmini.get(), false);
    return;
  }
  if (Bmini && Breal) Place(Bmini.get(), *Breal);
  Dots(team1, t1);
  Dots(team2, t2);
  Show(Plmini.get(), true);
}
