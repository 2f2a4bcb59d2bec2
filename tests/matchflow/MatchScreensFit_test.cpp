// The match's frozen screens with real clubs on them: at the end of a league
// match of each of the four leagues, the period-end screen and then the
// pause menu (the round's other results as rows and as one line, both
// clubs' full names, the scorers) show every text whole at the smallest,
// the usual and the largest window. The round is simulated by the match's
// own set-up, so the line holds what a player sees.

#include <gtest/gtest.h>

#include <string>

#include "clubs/ALLTem.h"
#include "engine/core/Transform.h"
#include "match/Bongg.h"
#include "match/MatchFixture.h"
#include "matchflow/PausM.h"
#include "matchflow/SelectTeam.h"
#include "matchflow/ShowFist.h"
#include "ui/TextsFit.h"

namespace {

TEST(MatchScreens, ALeagueMatchsEndShowsTheRoundAndBothClubsWhole) {
  for (int block = 0; block < 4; ++block) {
    SCOPED_TRACE("league " + std::to_string(block));
    matchtest::Match m;
    m.registry->ChonTeamChoLeague(block);
    eng::Store& s = m.engine.store();
    // Round 3 of the league: the user's club (place 0) at home to place 19.
    s.SetInt("trophy", 1);
    s.SetInt("select1", 0);
    s.SetInt("select2", 19);
    s.SetInt("WeekOfLeague", 3);
    for (int i = 0; i < 10; ++i) {
      s.SetInt("HomeLeague" + std::to_string(i), i);
      s.SetInt("AwayLeague" + std::to_string(i), 19 - i);
    }
    m.Open();
    m.RunFrames(2);
    m.scene().FindObjectOfType<ShowFist>()->Des();
    m.RunSeconds(1.0f);
    PausM& flow = *m.scene().FindObjectOfType<PausM>();
    MatchMa& match = m.match();
    ASSERT_FALSE(m.scene().FindObjectOfType<SelectTeam>()->listTiso.empty());
    // The longest names among the scorers: a goal each way.
    flow.ShowTiso(match.team1.get(), "Featherstonehaugh", "");
    flow.ShowTiso(match.team2.get(), "Wolstenholme-Barrington", "og");
    // Both halves played out: each ends with the ball loose in the middle.
    for (int half = 0; half < 2; ++half) {
      match.isPlay = true;
      match.bong->GetComponent<Bongg>()->parentt = nullptr;
      match.bong->transform()->SetPosition({1, 0.1f, 2});
      flow.timer = flow.timeOver;
      m.RunFrames(1);
      m.RunSeconds(2.2f);
      if (half == 0) flow.TiepTucNow();
    }
    ASSERT_TRUE(match.isEnd);
    ASSERT_TRUE(flow.Trankhac->activeInHierarchy());
    uitest::ExpectTextsFit(m.scene(), "the period-end screen");
    flow.OpenPauMenu();
    m.RunFrames(1);
    uitest::ExpectTextsFit(m.scene(), "the pause menu");
  }
}

}  // namespace
