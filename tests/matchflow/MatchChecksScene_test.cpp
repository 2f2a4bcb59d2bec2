// The checks and the event log on the game's own match scene: a watched
// friendly holds every invariant frame after frame and logs its kick-off,
// and each state broken in the live scene is read and named.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "common/MatchValues.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/MatchEvents.h"
#include "match/MatchFixture.h"
#include "match/PlaA.h"
#include "matchflow/MatchChecks.h"

namespace {

// Plays a watched friendly in the real match scene and checks every invariant after each frame,
// then spoils the live state one way at a time and expects the check to name it. The log is
// registered before the friendly is set up, so the kick-off can reach it. The second test needs no
// scene: it feeds logs by hand from their own clocks and pins down the text layout and what moves
// the hash.
TEST(MatchChecksInPlay, AWatchedFriendlyHoldsEveryInvariantAndEachBreakInTheSceneIsNamed) {
  matchtest::Match m(5);
  MatchEvents& log = m.engine.AddService(std::make_unique<MatchEvents>(m.engine.time()));
  m.Friendly(3, 7, true);
  // One instance serves all frames, because the wait for a restart is timed from one call to the
  // next.
  MatchChecks checks(MatchCheckLimits::From(MatchValues::Of(m.engine)));
  // Past the set-up, the kick-off and the first half minute of play.
  for (int f = 0; f < 60 * 40; ++f) {
    m.RunFrames(1);
    const std::string line = checks.Run(m.scene());
    ASSERT_EQ(line, "") << "frame " << f;
  }
  ASSERT_FALSE(log.events().empty());
  EXPECT_EQ(log.events()[0].kind, MatchEventKind::KickOff);
  EXPECT_NE(log.events()[0].side, '-') << "the kicking side is named";
  ASSERT_TRUE(m.match().isPlay || m.match().isStart);

  MatchMa& match = m.match();
  ATeam& a = *m.side(0);
  ATeam& b = *m.side(1);
  PlaA* p1 = a.CauThu[1]->GetComponent<PlaA>();
  PlaA* p2 = a.CauThu[2]->GetComponent<PlaA>();
  ChiSo* record = b.CauThu[4]->GetComponent<ChiSo>();
  eng::Transform* keeper = b.CauThu[10]->transform();
  const float keeperTop = MatchValues::Of(m.engine)[MatchValue::KeeperMaxHeight];
  TeamLineUp* lineup = a.GetComponent<TeamLineUp>();
  ASSERT_TRUE(p1 && p2 && record && lineup);
  struct Case {
    const char* expect;
    std::function<void()> breakIt, mend;
  };
  // No frame runs from here on, so the match cannot correct a break before it is read, and these
  // saved values are still right when put back.
  const bool was1 = p1->DDK, was2 = p2->DDK;
  const float stamina = record->stamin;
  const eng::Vector3 at = keeper->position();
  const int sentOff = lineup->ctbd;
  // The breaks hold wherever the match has got to: two players are forced active whoever was
  // before, and goal2 moves without its scorer list.
  const std::vector<Case> cases = {
      {"more than one active player: side A", [&] { p1->DDK = p2->DDK = true; },
       [&] { p1->DDK = was1, p2->DDK = was2; }},
      {"stamina outside its bounds", [&] { record->stamin = 100.5f; }, [&] { record->stamin = stamina; }},
      {"height outside its clamp: keeper",
       [&] { keeper->SetPosition({at.x, keeperTop + 0.1f, at.z}); }, [&] { keeper->SetPosition(at); }},
      {"score not equal to the scorer list: side B", [&] { ++match.goal2; }, [&] { --match.goal2; }},
      {"more than 3 sent off: side A", [&] { lineup->ctbd = 4; }, [&] { lineup->ctbd = sentOff; }},
  };
  for (const Case& c : cases) {
    c.breakIt();
    const std::string line = checks.Run(m.scene());
    // Searching back from position 0 can match only at the start, so the text after the expected
    // prefix is free.
    EXPECT_EQ(line.rfind(c.expect, 0), 0u) << c.expect << " / " << line;
    c.mend();
    // A sound state again shows that the break alone caused the line, and leaves nothing to upset
    // the next case.
    EXPECT_EQ(checks.Run(m.scene()), "") << c.expect << " mended";
  }
}

TEST(MatchEvents, EachEventIsOneLineAndTheHashFollowsEveryField) {
  eng::Time time;
  MatchEvents log(time, 4);
  const MatchEvents::Event* room = nullptr;
  log.Add(MatchEventKind::KickOff, 0, {}, {});
  room = log.events().data();
  // The tab must become a space, or the name would split into two columns; the empty detail prints
  // as a dash.
  log.Add(MatchEventKind::YellowCard, 1, "Ivo\tJarre", "");
  log.Add(MatchEventKind::Goal, 0, std::string(200, 'k'), "12'");
  // Side 7 is neither 0 nor 1, so its column holds a dash.
  log.Add(MatchEventKind::PeriodEnd, 7, {}, "45'");
  EXPECT_EQ(log.events().data(), room) << "the room is taken at the start";
  const std::string text = log.Text();
  const std::string k(MatchEvents::kTextSize - 1, 'k');
  EXPECT_EQ(text.substr(0, text.rfind("hash ")),
            "0\tkick-off\tA\t-\t-\n0\tyellow card\tB\tIvo Jarre\t-\n0\tgoal\tA\t" + k + "\t12'\n0\tperiod end\t-\t-\t45'\n");
  // Only the length is pinned: 5 characters, 16 digits and the line end make 22.
  EXPECT_EQ(text.substr(text.rfind("hash ")).size(), std::string("hash 0123456789abcdef\n").size());

  // Every field moves the hash: the frame, the kind, the side, the player, the detail.
  auto hashOf = [](const std::function<void(MatchEvents&, eng::Time&)>& fill) {
    eng::Time t;
    MatchEvents l(t);
    fill(l, t);
    return l.Hash();
  };
  const auto base = hashOf([](MatchEvents& l, eng::Time&) { l.Add(MatchEventKind::Shot, 0, "Kai", "x"); });
  // Equal input must give an equal hash, or the inequalities below would prove nothing.
  EXPECT_EQ(base, hashOf([](MatchEvents& l, eng::Time&) { l.Add(MatchEventKind::Shot, 0, "Kai", "x"); }));
  EXPECT_NE(base, hashOf([](MatchEvents& l, eng::Time& t) {
              t.BeginFrame(1.0 / 60);
              l.Add(MatchEventKind::Shot, 0, "Kai", "x");
            }));
  EXPECT_NE(base, hashOf([](MatchEvents& l, eng::Time&) { l.Add(MatchEventKind::Save, 0, "Kai", "x"); }));
  EXPECT_NE(base, hashOf([](MatchEvents& l, eng::Time&) { l.Add(MatchEventKind::Shot, 1, "Kai", "x"); }));
  EXPECT_NE(base, hashOf([](MatchEvents& l, eng::Time&) { l.Add(MatchEventKind::Shot, 0, "Kaj", "x"); }));
  EXPECT_NE(base, hashOf([](MatchEvents& l, eng::Time&) { l.Add(MatchEventKind::Shot, 0, "Kai", "y"); }));
  for (int i = 0; i < static_cast<int>(MatchEventKind::Count); ++i)
    EXPECT_EQ(MatchEventName(static_cast<MatchEventKind>(i)).find('\t'), std::string_view::npos);
}

}  // namespace
