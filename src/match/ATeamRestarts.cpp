// The step every dead ball begins with.

#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "match/ATeam.h"

void ATeam::ApplySquadRulesAtRestart() {
  // Sent-off players leave, the computer replaces tired players on a side it
  // plays, pending substitutions are carried out: the squad's restart rules
  // (TeamLineUp.CheckRedPlayer, CheckCtDuoiSuc, Substitution) come with the
  // substitutions issue and are called from here, in that order.
}

void ATeam::ThayDoiNguoi() {
  ApplySquadRulesAtRestart();
  // The armband goes on after the substitutions, so a substitute who came on
  // in the captain's slot wears it.
  const TeamLineUp* lineup = GetComponent<TeamLineUp>();
  const int captain = lineup && !lineup->rolee.empty() ? lineup->rolee[0] : 0;
  const int a = CheckCauthu(captain);
  for (size_t i = 0; i < CauThu.size(); ++i) {
    if (!CauThu[i]) continue;
    const ChiSo* record = CauThu[i]->GetComponent<ChiSo>();
    if (record && record->Capp) record->Capp->SetActive(static_cast<int>(i) == a);
  }
}
