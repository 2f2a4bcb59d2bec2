#include "clubs/SwapRule.h"

#include <algorithm>

#include "clubs/ChiSo.h"
#include "clubs/SquadOnPitch.h"
#include "clubs/TeamLineUp.h"

namespace SwapRule {

namespace {

using eng::GameObject;

constexpr int kKeeper = TeamLineUp::kKeeperSlot;

ChiSo* RecordOf(GameObject* player) { return player ? player->GetComponent<ChiSo>() : nullptr; }
bool IsKeeper(const ChiSo& p) { return p.vitri == "GK"; }
bool SentOff(const ChiSo& p) { return p.theVang >= 2; }

// The slots of two players exchange: each takes the other's place in `CaT`
// and his `pos`.
void Exchange(TeamLineUp& squad, GameObject* a, GameObject* b) {
  ChiSo* pa = RecordOf(a);
  ChiSo* pb = RecordOf(b);
  const int sa = pa->pos, sb = pb->pos;
  squad.CaT[static_cast<size_t>(sa)] = b;
  squad.CaT[static_cast<size_t>(sb)] = a;
  pa->pos = sb;
  pb->pos = sa;
}

void Erase(std::vector<eng::Ref<GameObject>>& list, size_t k) {
  if (k < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
}

int SlotOf(GameObject* player) {
  const ChiSo* p = RecordOf(player);
  return p ? p->pos : -1;
}

class Rule {
 public:
  Rule(TeamLineUp& squad, SquadOnPitch* pitch) : squad_(squad), pitch_(pitch) {}

  // Sets the live player of `slot` and sends him to its spot.
  void Live(int slot, GameObject* player) {
    if (!pitch_) return;
    pitch_->SetLive(slot, player);
    pitch_->ToSpot(slot);
  }

  // Bench player B and pitch player P. Returns whether the pending lists
  // were reached (every case but a substituted-off player).
  bool BenchMove(GameObject* B, GameObject* P) {
    if (squad_.SubstitutedOff(B)) return false;
    const int kB = squad_.PendingOut(B), kP = squad_.PendingIn(P);
    const int p = SlotOf(P);
    if (squad_.PendingOut(P) >= 0 || squad_.PendingIn(B) >= 0) return true;  // outside the invariants
    if (kB < 0 && kP < 0) {
      if (squad_.subsNum > TeamLineUp::kMaxSubs - 1) return true;
      Exchange(squad_, B, P);
      squad_.OutCT.emplace_back(P);
      squad_.Subs.emplace_back(B);
      ++squad_.subsNum;
    } else if (kB >= 0 && kP < 0) {
      // B stays on, P goes off in his place.
      const size_t k = static_cast<size_t>(kB);
      const int s = SlotOf(squad_.Subs[k].get());
      Exchange(squad_, B, P);
      Live(s, P);
      Live(p, B);
      squad_.OutCT[k] = P;
    } else if (kB >= 0 && kP >= 0) {
      Exchange(squad_, B, P);
      if (kB == kP) {
        Erase(squad_.OutCT, static_cast<size_t>(kB));
        Erase(squad_.Subs, static_cast<size_t>(kP));
        --squad_.subsNum;
      } else {
        // Two pairs become one: B back on in P's place, P's partner off
        // for B's substitute, in B's pair's place in the list.
        const int s = SlotOf(squad_.Subs[static_cast<size_t>(kB)].get());
        GameObject* partner = squad_.OutCT[static_cast<size_t>(kP)].get();
        Live(p, B);
        Live(s, partner);
        squad_.OutCT[static_cast<size_t>(kB)] = partner;
        Erase(squad_.OutCT, static_cast<size_t>(kP));
        Erase(squad_.Subs, static_cast<size_t>(kP));
        --squad_.subsNum;
      }
    } else {
      // B comes on in the pending-in P's place.
      Exchange(squad_, B, P);
      squad_.Subs[static_cast<size_t>(kP)] = B;
    }
    return true;
  }

  void PitchExchange(GameObject* c1, GameObject* c2) {
    const int ro1 = SlotOf(c1), ro2 = SlotOf(c2);
    const int k1 = squad_.PendingIn(c1), k2 = squad_.PendingIn(c2);
    Exchange(squad_, c1, c2);
    if (k1 >= 0 && k2 >= 0) {
      // Nobody on the pitch moves: each pending-out player keeps his place
      // and goes off for whoever now stands in it.
      squad_.Subs[static_cast<size_t>(k1)] = c2;
      squad_.Subs[static_cast<size_t>(k2)] = c1;
      return;
    }
    GameObject* live1 = k2 >= 0 ? squad_.OutCT[static_cast<size_t>(k2)].get() : c2;
    GameObject* live2 = k1 >= 0 ? squad_.OutCT[static_cast<size_t>(k1)].get() : c1;
    if (!pitch_) return;
    pitch_->SetLive(ro1, live1);
    pitch_->SetLive(ro2, live2);
    pitch_->ToSpot(ro1);
    pitch_->ToSpot(ro2);
  }

 private:
  TeamLineUp& squad_;
  SquadOnPitch* pitch_;
};

}  // namespace

void Apply(TeamLineUp& squad, SquadOnPitch* pitch, GameObject* CauThu1, GameObject* CauThu2, const Copy& copy) {
  struct RedrawAtEnd {
    const Copy& c;
    ~RedrawAtEnd() {
      if (c.redraw) c.redraw();
    }
  } redrawAtEnd{copy};

  ChiSo* p1 = RecordOf(CauThu1);
  ChiSo* p2 = RecordOf(CauThu2);
  if (!p1 || !p2 || p1 == p2) return;
  const int ro1 = p1->pos, ro2 = p2->pos;
  const int slots = static_cast<int>(squad.CaT.size());
  if (ro1 < 0 || ro2 < 0 || ro1 >= slots || ro2 >= slots) return;
  // A record whose `pos` names another player's slot is none of this
  // lineup's business; moving it would break the lineup.
  if (squad.CaT[static_cast<size_t>(ro1)].get() != CauThu1 || squad.CaT[static_cast<size_t>(ro2)].get() != CauThu2)
    return;
  const bool sameKind = IsKeeper(*p1) == IsKeeper(*p2);
  const bool noneSentOff = !SentOff(*p1) && !SentOff(*p2);
  auto roles = [&] {
    if (copy.checkRole) copy.checkRole(ro1, ro2);
  };

  Rule rule(squad, pitch);
  const bool benchToPitch = ro1 > kKeeper && ro2 <= kKeeper;
  const bool pitchToBench = ro1 <= kKeeper && ro2 > kKeeper;
  if ((benchToPitch || pitchToBench) && sameKind && noneSentOff) {
    GameObject* bench = benchToPitch ? CauThu1 : CauThu2;
    GameObject* onPitch = benchToPitch ? CauThu2 : CauThu1;
    if (rule.BenchMove(bench, onPitch)) squad.WaitingSubs = !squad.OutCT.empty();
    roles();
  } else if (ro1 <= kKeeper && ro2 <= kKeeper && sameKind) {
    rule.PitchExchange(CauThu1, CauThu2);
    roles();
  }
}

void CancelPair(TeamLineUp& squad, size_t k) {
  if (k >= squad.OutCT.size() || k >= squad.Subs.size()) return;
  GameObject* out = squad.OutCT[k].get();
  GameObject* in = squad.Subs[k].get();
  if (RecordOf(out) && RecordOf(in)) Exchange(squad, out, in);
  Erase(squad.OutCT, k);
  Erase(squad.Subs, k);
  --squad.subsNum;
  squad.WaitingSubs = !squad.OutCT.empty();
}

}  // namespace SwapRule
