/*
 * Deactivates the side's listed sent-off players, then clears the list so a second call finds
 * nobody.
 */
#include "match/SentOffStandIn.h"

#include "clubs/TeamLineUp.h"
#include "match/ATeam.h"

void TakeSentOffPlayersOff(ATeam& side) {
  TeamLineUp* lineup = side.GetComponent<TeamLineUp>();
  if (!lineup) return;
  for (const eng::Ref<eng::GameObject>& player : lineup->cauthuRed)
    if (player) player->SetActive(false);
  lineup->cauthuRed.clear();
}
