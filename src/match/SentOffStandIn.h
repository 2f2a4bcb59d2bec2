#pragma once
// Until the squad's restart rules are built, a sent-off player still leaves
// the pitch at the next restart: this stand-in, called once from
// `ATeam::ApplySquadRulesAtRestart`, deactivates every player in the side's
// `TeamLineUp.cauthuRed` and empties the list. He keeps his slot in `CaT`
// and `CauThu`; the side plays one short. The squad rules (with the replay
// and lineup-panel bookkeeping that goes with them) replace the call.

class ATeam;

void TakeSentOffPlayersOff(ATeam& side);
