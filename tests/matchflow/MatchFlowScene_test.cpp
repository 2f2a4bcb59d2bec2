// The match flow in the game's own match scene: the kick-offs and the ends
// of every period.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "match/Bongg.h"
#include "match/MatchFixture.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"

namespace {

PausM& Flow(matchtest::Match& m) { return *m.scene().FindObjectOfType<PausM>(); }

// Past the intro (the camera's end of it starts the match).
void StartMatch(matchtest::Match& m) {
  m.RunSeconds(3.1f);
  m.scene().FindObjectOfType<CameraMove>()->DungLai();
}

// The ball in play, loose in the middle band, and the clock at the period's
// end: the period ends, and its screen is up 2 s later.
void PlayOnToTheEnd(matchtest::Match& m) {
  MatchMa& match = m.match();
  match.isPlay = true;
  match.bong->GetComponent<Bongg>()->parentt = nullptr;  // kicked
  match.bong->transform()->SetPosition({1, 0.1f, 9});  // where nobody stands
  Flow(m).timer = Flow(m).timeOver;
  m.RunSeconds(2.2f);
}

// The side that kicked off the first half kicks off the first period of
// extra time, the other the second half and the second period; every period
// start swaps the ends; the shoot-out starts with side A.
TEST(MatchFlowScene, KickOffsAndEndsOfEveryPeriod) {
  matchtest::Match m(3);
  m.Friendly(0, 1, true);
  StartMatch(m);
  PausM& flow = Flow(m);
  MatchMa& match = m.match();
  ATeam& a = *m.side(0);
  ATeam& b = *m.side(1);
  const bool aFirst = a.KickOf;
  ASSERT_NE(aFirst, b.KickOf) << "one side kicks off the match";
  ASSERT_NE(a.BenTrai, b.BenTrai);
  struct Period {
    const char* name;
    bool aKicks;
  };
  const Period periods[] = {{"second half", !aFirst}, {"extra time", aFirst}, {"second period of extra time", !aFirst}};
  for (const Period& p : periods) {
    const bool aLeft = a.BenTrai;
    PlayOnToTheEnd(m);
    ASSERT_FALSE(match.isPlay) << p.name << ": the period before it ended";
    ASSERT_FALSE(match.isEnd) << p.name << ": a level friendly is not decided";
    flow.TiepTucNow();
    m.RunSeconds(0.5f);
    EXPECT_EQ(a.TA, p.aKicks) << p.name;
    EXPECT_EQ(b.TA, !p.aKicks) << p.name;
    EXPECT_EQ(a.BenTrai, !aLeft) << p.name;
    EXPECT_EQ(b.BenTrai, aLeft) << p.name;
  }
  PlayOnToTheEnd(m);
  flow.TiepTucNow();
  EXPECT_TRUE(match.SutLuanLuu);
  EXPECT_TRUE(a.GetFoul) << "side A kicks first";
  m.RunFrames(1);
  EXPECT_FALSE(match.checkKik) << "no throw-ins, corners or goal kicks in a shoot-out";
}

}  // namespace
