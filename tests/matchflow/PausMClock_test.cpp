// The match clock and the periods: the clock's text and its roll-over, when
// it runs, the added time of each period, when a period ends, the result
// decided at each end and the period that continuing starts.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "match/PlaA.h"
#include "matchflow/FlowFixture.h"
#include "matchflow/MatchText.h"

namespace {

using flowtest::Flow;

TEST(MatchClock, TextRollsOverWhenTheSecondsRoundToSixty) {
  struct Case {
    float timer, giay;
    const char* text;
    float timerAfter;
  };
  const Case cases[] = {
      {11, 59.4f, "11:59", 11},    // rounds down
      {11, 59.5f, "12:00", 12},    // a minute completes at 59.5: never 11:60
      {11, 58.5f, "11:58", 11},    // halves go to even
      {11, 0.5f, "11:00", 11},
      {11, 1.5f, "11:02", 11},
      {7, 5, "07:05", 7},          // a leading 0 below ten
      {99, 59.6f, "100:00", 100},  // three digits from 100 on
      {105, 0, "105:00", 105},
  };
  Flow f;
  f.Start();
  for (const Case& c : cases) {
    f.flow->timer = c.timer;
    f.flow->giay = c.giay;
    f.flow->CountDownTimer(0);  // no time passes: only the rounding and the text
    EXPECT_EQ(f.flow->HienThiGio->text, c.text) << c.timer << ":" << c.giay;
    EXPECT_EQ(f.flow->timer, c.timerAfter) << c.text;
    if (c.timerAfter != c.timer) {
      EXPECT_EQ(f.flow->giay, 0) << "the fraction beyond the minute is dropped";
    }
  }
}

// The text is made only when the shown minute or second changes: every
// frame it must still read what the clock holds, across each second, the end
// of a half, added time and extra time, and after someone else wrote it.
TEST(MatchClock, TextReadsTheClockInEveryFrame) {
  struct Case {
    const char* what;
    float timer, giay;
  };
  const Case cases[] = {
      {"the seconds of a half", 3, 40},
      {"the nominal end of the first half into added time", 44, 50},
      {"the last minutes of added time", 93, 52},
      {"into the second period of extra time", 105, 53},
      {"the end of extra time", 120, 55},
  };
  Flow f;
  f.Start();
  f.InPlay();
  auto shown = [&] {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(f.flow->timer),
                  MatchText::RoundHalfEven(f.flow->giay));
    return std::string(text);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.flow->timer = c.timer;
    f.flow->giay = c.giay;
    f.flow->timeOver = 200;  // no period ends on the way
    const float startMinute = c.timer;
    for (int frame = 0; frame < 150; ++frame) {
      f.Frames(1);
      ASSERT_EQ(f.flow->HienThiGio->text, shown()) << "frame " << frame;
    }
    EXPECT_GT(f.flow->timer, startMinute) << "a minute went by";
    f.flow->HienThiGio->text = "--:--";
    f.flow->CountDownTimer(0);  // the same second
    EXPECT_EQ(f.flow->HienThiGio->text, shown()) << "written over in between";
  }
}

TEST(MatchClock, RunsOnlyWhileTheBallIsInPlayAndCountsSideAsPossession) {
  Flow f;
  f.Start();
  // 90 minutes in 6 of running clock: 15 game seconds a second.
  EXPECT_FLOAT_EQ(f.flow->tile, 15);
  f.Seconds(2);
  EXPECT_EQ(f.flow->HienThiGio->text, "00:00") << "the ball is not in play";
  f.InPlay();
  f.side(0).TA = true;
  f.Seconds(2);
  f.side(0).TA = false;
  f.Seconds(2);
  EXPECT_EQ(f.flow->HienThiGio->text, "01:00");
  EXPECT_NEAR(f.flow->po, 4.0f, 0.02f);
  EXPECT_NEAR(f.flow->po1, 2.0f, 0.02f);
  f.flow->stopTimee = true;  // a replay from the pause menu plays
  f.Seconds(2);
  EXPECT_EQ(f.flow->HienThiGio->text, "01:00");
  EXPECT_NEAR(f.flow->po, 4.0f, 0.02f);
}

TEST(MatchClock, ATrainingMatchNeverRunsTheClockNorEndsAPeriod) {
  Flow f;
  f.match->isTest = true;
  f.Start();
  EXPECT_FALSE(f.flow->GocPP->activeSelf()) << "no score box in training";
  f.InPlay();
  f.flow->timer = 100;
  f.Seconds(3);
  EXPECT_EQ(f.flow->HienThiGio->text, "00:00");
  EXPECT_TRUE(f.match->isPlay) << "no period end";
}

// Each period draws its added minutes: the first half 1 to 3, the second 2
// to 4, each period of extra time 1 or 2; the period's clock text, its end
// and its "+N" follow from the draw, and the box shows only once the
// period's nominal end is reached.
TEST(MatchClock, AddedTimeOfEachPeriodComesFromItsDraw) {
  struct Period {
    int draw;
    float timer;        // at the period's start
    float timeOver;     // its end with the draw
    const char* clock;  // the clock text at its start
  };
  const Period periods[] = {
      {3, 0, 48, "00:00"}, {2, 45, 92, "45:00"}, {2, 90, 107, "90:00"}, {1, 105, 121, "105:00"}};
  Flow f;
  f.match->isKnockOUT = true;
  for (const Period& p : periods) f.engine.random().Script({static_cast<double>(p.draw)});
  f.Start();
  for (size_t i = 0; i < std::size(periods); ++i) {
    const Period& p = periods[i];
    if (i > 0) {
      f.EndPeriod();
      f.flow->TiepTucNow();
    }
    EXPECT_EQ(f.flow->BuGio, p.draw) << p.clock;
    EXPECT_EQ(f.flow->timer, p.timer) << p.clock;
    EXPECT_EQ(f.flow->timeOver, p.timeOver) << p.clock;
    EXPECT_EQ(f.flow->HienThiGio->text, p.clock);
    EXPECT_EQ(f.flow->AddTime->text, "+" + std::to_string(p.draw));
    eng::GameObject* box = f.flow->AddTime->gameObject()->parent();
    f.InPlay();
    f.Frames(1);
    EXPECT_FALSE(box->activeSelf()) << p.clock << ": before the nominal end";
    f.flow->timer = p.timeOver - static_cast<float>(p.draw);
    f.Frames(1);
    EXPECT_TRUE(box->activeSelf()) << p.clock << ": the nominal end is reached";
  }
  EXPECT_EQ(f.engine.random().scriptedLeft(), 0u);
}

TEST(PeriodEnd, OnlyWithTheBallLooseInTheMiddleAfterTheEndOrAtOnceWhenDecided) {
  struct Case {
    const char* what;
    float minutesPastEnd;  // timer - timeOver
    float ballX;
    bool held, decided, clockStopped, replaying;
    bool ends;
  };
  const Case cases[] = {
      {"loose at the centre after the end", 0, 0, false, false, false, false, true},
      {"loose at x 7.9", 2, 7.9f, false, false, false, false, true},
      {"loose at x -7.9", 2, -7.9f, false, false, false, false, true},
      {"at x 8", 2, 8.0f, false, false, false, false, false},
      {"at x -12", 2, -12.0f, false, false, false, false, false},
      {"held at the centre", 2, 0, true, false, false, false, false},
      {"before the end", -1, 0, false, false, false, false, false},
      {"decided, far out and held, before the end", -30, 20, true, true, false, false, true},
      // The pause menu's replay moves the ball over replayed positions.
      {"during a pause-menu replay", 2, 0, false, false, true, false, false},
      {"while a replay plays", 2, 0, false, false, false, true, false},
      {"decided during a pause-menu replay", 2, 0, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    Flow f;
    f.Start();
    f.ballObject->transform()->SetPosition({c.ballX, 0.1f, 3});
    f.ball->parentt = c.held ? f.ballObject : nullptr;
    f.match->isEnd = c.decided;
    f.flow->stopTimee = c.clockStopped;
    f.replay->play = c.replaying;
    f.InPlay();
    f.flow->timer = f.flow->timeOver + c.minutesPastEnd;
    f.Frames(1);
    EXPECT_EQ(!f.match->isPlay, c.ends) << c.what;
    if (!c.ends) continue;
    EXPECT_FALSE(f.match->isStart) << c.what;
    EXPECT_TRUE(f.ball->KoKick) << c.what;
    EXPECT_FALSE(f.flow->buttonPau->activeSelf()) << c.what;
    EXPECT_FALSE(f.replay->record) << c.what;
  }
}

TEST(PeriodEnd, ReleasesTheSidesAndLeavesASideBThatTakesNoPartAlone) {
  for (bool sideBPlays : {true, false}) {
    Flow f;
    f.match->callB = sideBPlays;
    PlaA* steered[2] = {};
    for (int i = 0; i < 2; ++i) {
      eng::GameObject* player = f.scene().CreateGameObject("Player");
      steered[i] = player->AddComponent<PlaA>();
      steered[i]->SetEnabled(false);
      steered[i]->DDK = true;
      f.side(i).CauThu[0] = player;
    }
    f.Start();
    f.EndPeriod();
    EXPECT_FALSE(f.match->isPlay) << "the period ended";
    EXPECT_FALSE(steered[0]->DDK) << "side A released";
    EXPECT_EQ(steered[1]->DDK, !sideBPlays) << (sideBPlays ? "side B released" : "side B, absent, untouched");
  }
  Flow training;  // no side B at all
  training.match->callB = false;
  training.match->team2 = nullptr;
  training.Start();
  training.EndPeriod();
  EXPECT_FALSE(training.match->isPlay);
}

// The decision at each period end and what continuing then starts.
TEST(PeriodEnd, DecidesTheResultAndContinuingStartsTheNextPeriod) {
  enum Next { kNothing, kSecondHalf, kExtraTime, kSecondExtra, kShootOut };
  struct Case {
    const char* what;
    bool knockOut;
    float timeOver;  // the period that ends
    int goal1, goal2, pen1, pen2;
    bool decidedBefore;  // the shoot-out's end rule set it
    bool decided;
    Next next;
  };
  const Case cases[] = {
      {"league, half-time", false, 47, 1, 0, 0, 0, false, false, kSecondHalf},
      {"league, full time level: a draw", false, 93, 1, 1, 0, 0, false, true, kNothing},
      {"league, full time won", false, 93, 2, 1, 0, 0, false, true, kNothing},
      {"knock-out, half-time", true, 46, 0, 2, 0, 0, false, false, kSecondHalf},
      {"knock-out, full time level", true, 92, 1, 1, 0, 0, false, false, kExtraTime},
      {"knock-out, full time won", true, 94, 0, 1, 0, 0, false, true, kNothing},
      {"knock-out, first period of extra time ahead", true, 106, 2, 1, 0, 0, false, false, kSecondExtra},
      {"knock-out, first period of extra time level", true, 107, 1, 1, 0, 0, false, false, kSecondExtra},
      {"knock-out, extra time level", true, 121, 2, 2, 0, 0, false, false, kShootOut},
      {"knock-out, extra time won", true, 122, 3, 2, 0, 0, false, true, kNothing},
      {"shoot-out over: the totals decide", true, 200, 1, 1, 4, 3, true, true, kNothing},
  };
  for (const Case& c : cases) {
    Flow f;
    f.match->isKnockOUT = c.knockOut;
    f.Start();
    f.flow->timeOver = c.timeOver;
    f.match->goal1 = c.goal1, f.match->goal2 = c.goal2;
    f.match->goalPen1 = c.pen1, f.match->goalPen2 = c.pen2;
    f.match->isEnd = c.decidedBefore;
    f.EndPeriod();
    ASSERT_FALSE(f.match->isPlay) << c.what << ": the period ended";
    EXPECT_EQ(f.match->isEnd, c.decided) << c.what;
    const bool leftBefore = f.side(0).BenTrai;
    f.flow->TiepTucNow();
    const float t = f.flow->timeOver;
    switch (c.next) {
      case kNothing:
        EXPECT_FALSE(f.match->isStart) << c.what;
        EXPECT_EQ(t, c.timeOver) << c.what;
        break;
      case kSecondHalf:
        EXPECT_TRUE(t >= 92 && t <= 94 && f.flow->timer == 45) << c.what << ": " << t;
        break;
      case kExtraTime:
        EXPECT_TRUE(t >= 106 && t <= 107 && f.flow->timer == 90) << c.what << ": " << t;
        break;
      case kSecondExtra:
        EXPECT_TRUE(t >= 121 && t <= 122 && f.flow->timer == 105) << c.what << ": " << t;
        break;
      case kShootOut:
        EXPECT_EQ(t, 200) << c.what;
        EXPECT_TRUE(f.match->SutLuanLuu && f.match->PenK && f.side(0).GetFoul) << c.what << ": side A kicks first";
        EXPECT_TRUE(f.flow->HienThiPen->activeSelf()) << c.what;
        EXPECT_FALSE(f.flow->HienThiGio->gameObject()->parent()->activeSelf()) << c.what << ": no clock";
        break;
    }
    if (c.next != kNothing) {
      EXPECT_TRUE(f.match->isStart) << c.what;
      EXPECT_EQ(f.side(0).BenTrai, c.next == kShootOut ? leftBefore : !leftBefore) << c.what << ": the ends";
      EXPECT_EQ(f.side(1).BenTrai, c.next == kShootOut ? !leftBefore : leftBefore) << c.what;
    }
  }
}

TEST(TiepTucNow, DuringAPeriodOrBeforeTheFirstEndOnlyResumes) {
  Flow f;
  f.Start();
  // Before the first period ends (the intro, or the first half itself).
  for (bool started : {false, true}) {
    f.match->isStart = started;
    f.engine.time().SetTimeScale(0);
    f.flow->stopTimee = true;
    f.flow->PauseM->SetActive(true);
    const float end = f.flow->timeOver;
    f.flow->TiepTucNow();
    EXPECT_EQ(f.timeScale(), 1);
    EXPECT_FALSE(f.flow->stopTimee);
    EXPECT_FALSE(f.flow->PauseM->activeSelf());
    EXPECT_EQ(f.flow->timeOver, end) << (started ? "in the first half" : "before it") << ": no second half";
    EXPECT_EQ(f.flow->timer, 0);
  }
}

}  // namespace
