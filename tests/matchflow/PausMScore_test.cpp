// The score display and the banners: goals credited to the right side and
// list with the home side first, the shoot-out dots, the banners' timers and
// the goal-replay offer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "matchflow/FlowFixture.h"
#include "matchflow/HudWidgets.h"

namespace {

using flowtest::Flow;
using HudWidgets::ChildAt;

// These three helpers read the texts by child position, so a change in the order of the HUD's
// children breaks them. In Midd, list 0 belongs to the home club and list 1 to the away club,
// whichever of them is side A.
std::string ScoreBox(Flow& f) { return Flow::Text(ChildAt(f.flow->GocPP.get(), {1, 2, 0})); }
std::string Header(Flow& f) { return Flow::Text(ChildAt(f.flow->Headd.get(), {2, 0})); }
std::string Scorers(Flow& f, int list) { return Flow::Text(ChildAt(f.flow->Midd.get(), {list})); }

TEST(ScoreDisplay, ShowsBothClubsHomeFirstAndTheMode) {
  for (bool aHome : {true, false}) {
    Flow f;
    f.SetHome(aHome);
    f.Start();
    // Side A is always ALD and side B always BRO; SetHome changes only which of them is shown
    // first.
    const std::string first = aHome ? "ALD" : "BRO", second = aHome ? "BRO" : "ALD";
    EXPECT_EQ(Flow::Text(ChildAt(f.flow->GocPP.get(), {0, 0})), "Cup");
    EXPECT_EQ(Flow::Text(ChildAt(f.flow->GocPP.get(), {1, 0, 1})), first);
    EXPECT_EQ(Flow::Text(ChildAt(f.flow->GocPP.get(), {1, 1, 1})), second);
    EXPECT_EQ(Flow::Text(ChildAt(f.flow->Headd.get(), {0, 1})), aHome ? "Alder Athletic" : "Brookfield Rovers");
    EXPECT_EQ(ScoreBox(f), "0 - 0");
    EXPECT_EQ(Header(f), "0 - 0");
  }
}

TEST(ShowTiso, CreditsTheScoringSideAndListsItUnderItsClub) {
  struct Case {
    bool aHome;
    int scorer;  // 0 side A, 1 side B
    const char* name;
    const char* og;
    float timer;
    int list;  // Midd child the goal is listed in
    const char* listed;
    const char* banner;
    const char* score;  // home first
  };
  // The clock counts full minutes from 0, so a goal at timer 22 falls in the 23rd minute and is
  // listed as 23'. An own goal puts "og" behind the minute mark and counts for the side passed in,
  // here side B, which is at home and so leads 1 - 0.
  const Case cases[] = {
      {true, 0, "Ansel Marr", "", 22, 0, "  Ansel Marr(23')", "Ansel Marr (23')", "1 - 0"},
      {true, 1, "Brin Oakes", "", 46, 1, "  Brin Oakes(47')", "Brin Oakes (47')", "0 - 1"},
      // Side B at home: side A's goal goes to the away list, the score reads goal2 - goal1.
      {false, 0, "Ansel Marr", "", 5, 1, "  Ansel Marr(6')", "Ansel Marr (6')", "0 - 1"},
      {false, 1, "Cole Reyn", "og", 11, 0, "  Cole Reyn(12'og)", "Cole Reyn (12'og)", "1 - 0"},
  };
  for (const Case& c : cases) {
    Flow f;
    f.SetHome(c.aHome);
    f.Start();
    f.flow->timer = c.timer;
    // The side is given as its team object, and the credit follows that object and not the home
    // order: team1 raises goal1 even when side A plays away.
    eng::GameObject* side = c.scorer == 0 ? f.match->team1.get() : f.match->team2.get();
    f.flow->ShowTiso(side, c.name, c.og);
    EXPECT_EQ(f.match->goal1, c.scorer == 0 ? 1 : 0) << c.listed;
    EXPECT_EQ(f.match->goal2, c.scorer == 1 ? 1 : 0) << c.listed;
    EXPECT_EQ(Scorers(f, c.list), c.listed);
    // The lists are numbered 0 and 1, so 1 - list is the other club's. It must stay empty, or the
    // goal was listed twice.
    EXPECT_EQ(Scorers(f, 1 - c.list), "") << c.listed;
    EXPECT_TRUE(f.flow->baoCaoG->activeSelf());
    EXPECT_EQ(Flow::Text(f.flow->baoCaoG->child(1)), c.banner);
    EXPECT_EQ(ScoreBox(f), c.score);
    EXPECT_EQ(Header(f), c.score);
    f.Seconds(2.9f);
    EXPECT_TRUE(f.flow->baoCaoG->activeSelf()) << "the goal banner stays 3 s";
    f.Seconds(0.2f);
    EXPECT_FALSE(f.flow->baoCaoG->activeSelf());
  }
}

// A dot per kick, green in, red out; from a side's sixth kick only the last
// dot shows, in the colour of the latest kick.
TEST(ShootOutDots, FiveKicksThenOnlyTheLatest) {
  // Seven kicks go past the five dots by two. The sixth is scored and the seventh missed, so the
  // last dot has to change colour between them. Four of the seven are scored, which is the
  // goalPen1 expected at the end.
  const int kicks[] = {1, 0, 1, 1, 0, 1, 0};
  for (bool aHome : {true, false}) {
    Flow f;
    f.SetHome(aHome);
    f.Start();
    eng::GameObject* row = f.flow->HienThiPen->child(aHome ? 0 : 1);
    eng::GameObject* other = f.flow->HienThiPen->child(aHome ? 1 : 0);
    for (int n = 1; n <= 7; ++n) {
      f.flow->ShowTisoPen(f.match->team1.get(), kicks[n - 1]);
      for (int d = 0; d < 5; ++d) {
        const eng::GameObject* dot = row->child(d);
        // Up to the fifth kick the dots fill from the left, so after three kicks dots 0 to 2 show.
        // From the sixth on, only dot 4 remains.
        const bool shown = n <= 5 ? d < n : d == 4;
        EXPECT_EQ(dot->activeSelf(), shown) << "kick " << n << ", dot " << d;
        if (!shown) continue;
        // Past the fifth kick only d = 4 gets here, and n - 5 + 4 is n - 1, the latest kick: for n
        // = 6 that is kicks[5].
        const int result = n <= 5 ? kicks[d] : kicks[n - 5 + d];
        EXPECT_EQ(dot->GetComponent<eng::Image>()->color, result ? HudWidgets::kScored : HudWidgets::kMissed)
            << "kick " << n << ", dot " << d;
      }
      for (int d = 0; d < 5; ++d) EXPECT_FALSE(other->child(d)->activeSelf()) << "side B took no kick";
    }
    EXPECT_EQ(f.match->goalPen1, 4);
    // The dots forget the earlier kicks but pen1 must not: it keeps all seven results in the order
    // taken.
    EXPECT_EQ(f.flow->pen1, std::vector<int>(std::begin(kicks), std::end(kicks)));
  }
}

// Banners on a timeline: what is called when, and what shows at a moment.
TEST(Banners, EachHidesOnItsOwnTimer) {
  struct Step {
    float at;  // scaled seconds from the first call
    std::function<void(Flow&)> act;
  };
  // The four flags are checked at each look, so a banner that should have closed is noticed even
  // when another one is being read. An empty text skips only the reading of the text.
  struct Look {
    float at;
    bool text, card, goal, sub;
    const char* shown;  // the text of the one banner named by `which`, "" for none
    int which;          // 0 text, 1 card, 2 goal, 3 substitution (its coming-on line)
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Look> looks;
  };
  auto report = [](const char* t) { return [t](Flow& f) { f.flow->Report(t); }; };
  auto sub = [](const char* on, const char* off) {
    return [on, off](Flow& f) { f.flow->ReportThayN(f.match->team1.get(), on, off); };
  };
  auto goal = [](Flow& f) { f.flow->ReportGoal(f.match->team2.get(), "Brin Oakes (9')"); };
  // The times follow from the timers, with each look about 0.1 s or more away from a change. In
  // the third case the second substitution comes at 1 s, waits 3 s, shows at 4 s and closes at 6
  // s, while the first one closes at 2 s. In the fourth the goal comes at 0.5 s, so it is still up
  // at 3.4 s and gone at 3.6 s.
  const Case cases[] = {
      {"two reports 1 s apart: the second shows until the first's timer",
       {{0, report("OFFSIDE")}, {1, report("FOUL")}},
       {{0.5f, true, false, false, false, "OFFSIDE", 0}, {1.5f, true, false, false, false, "FOUL", 0},
        {2.1f, false, false, false, false, "", 0}}},
      {"a report during a substitution banner is ignored",
       {{0, sub("Ivo Lane : ", "Ansel Marr : ")}, {0.5f, report("CORNER KICK")}},
       {{0.6f, false, false, false, true, "Ivo Lane : ", 3}, {2.1f, false, false, false, false, "", 0}}},
      {"a second substitution waits 3 s and shows 2 s",
       {{0, sub("Ivo Lane : ", "Ansel Marr : ")}, {1, sub("Joss Penn : ", "Cole Reyn : ")}},
       {{1.5f, false, false, false, true, "Ivo Lane : ", 3}, {2.5f, false, false, false, false, "", 0},
        {4.1f, false, false, false, true, "Joss Penn : ", 3}, {6.1f, false, false, false, false, "", 0}}},
      {"a goal clears the text banner and stays 3 s",
       {{0, report("THROW IN")}, {0.5f, goal}},
       {{0.6f, false, false, true, false, "Brin Oakes (9')", 2}, {3.4f, false, false, true, false, "", 2},
        {3.6f, false, false, false, false, "", 0}}},
      {"a substitution clears the goal banner",
       {{0, goal}, {1, sub("Ivo Lane : ", "Ansel Marr : ")}},
       {{1.1f, false, false, false, true, "Ivo Lane : ", 3}}},
      {"a yellow card shows 2 s",
       {{0, [](Flow& f) { f.flow->ReportThe("Cole Reyn", 0); }}},
       {{1.9f, false, true, false, false, "Cole Reyn", 1}, {2.1f, false, false, false, false, "", 0}}},
  };
  for (const Case& c : cases) {
    Flow f;
    f.Start();
    struct Event {
      float at;
      std::function<void()> run;
    };
    std::vector<Event> events;
    // Each step is copied into its event, while the flow is held by reference, so the events are
    // good only within this round of the loop.
    for (const Step& s : c.steps) events.push_back({s.at, [&f, s] { s.act(f); }});
    for (const Look& l : c.looks)
      events.push_back({l.at, [&f, &c, l] {
                          PausM& p = *f.flow;
                          EXPECT_EQ(p.baoCao->activeSelf(), l.text) << c.what << " at " << l.at;
                          EXPECT_EQ(p.baoCaoThe->activeSelf(), l.card) << c.what << " at " << l.at;
                          EXPECT_EQ(p.baoCaoG->activeSelf(), l.goal) << c.what << " at " << l.at;
                          EXPECT_EQ(p.baoCaoThay->activeSelf(), l.sub) << c.what << " at " << l.at;
                          if (*l.shown) {
                            eng::GameObject* banners[] = {p.baoCao.get(), p.baoCaoThe.get(), p.baoCaoG.get(),
                                                          p.baoCaoThay.get()};
                            // The text banner has its text in child 0; the other three have it in
                            // child 1.
                            const int child = l.which == 0 ? 0 : 1;
                            EXPECT_EQ(Flow::Text(banners[l.which]->child(child)), l.shown) << c.what << " at " << l.at;
                          }
                        }});
    // Calls and looks are put on one timeline. The sort is stable and the calls were added first,
    // so at equal times a call runs before the look that checks it.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    const float start = f.engine.time().frameTime();
    // Frames run until the event's moment is reached. The small tolerance keeps a rounding error
    // in the summed frame times from costing one more frame.
    for (const Event& e : events) {
      while (f.engine.time().frameTime() - start < e.at - 1e-4f) f.Frames(1);
      e.run();
    }
  }
}

TEST(Banners, ACardBannerIsTintedByTheCard) {
  Flow f;
  f.Start();
  // The second call comes while the first banner is still up, with no frame in between, so the
  // tint has to be set on each call and not only when the banner opens.
  for (int card : {0, 1}) {
    f.flow->ReportThe("Cole Reyn", card);
    EXPECT_EQ(f.flow->baoCaoThe->child(0)->GetComponent<eng::Image>()->color,
              card ? HudWidgets::kRedCard : HudWidgets::kYellowCard);
  }
}

// The offer that follows a goal, as the goal volume opens it: an offer left
// alone closes after 8 s; a watched one stays open until skip; either way
// the pause button and the score box come back 0.1 s after it closes.
TEST(GoalReplayOffer, ClosesByItselfAfterEightSecondsOrBySkipOnceWatched) {
  for (bool watch : {false, true}) {
    Flow f;
    f.Start();
    // Sets by hand the state that a goal leaves behind: no pause button, the offer open and GhiBan
    // true. The frame that follows lets the flow take notice of it before the waiting is measured.
    f.flow->buttonPau->SetActive(false);
    f.flow->xemGoal->SetActive(true);
    f.flow->GhiBan = true;
    f.Frames(1);
    if (watch) {
      f.flow->Replay();
      EXPECT_TRUE(f.replay->play);
      // Nine seconds is past the eight after which an untouched offer closes, so an offer still
      // open here shows that watching has stopped that timer.
      f.Seconds(9.0f);
      EXPECT_TRUE(f.flow->xemGoal->activeSelf()) << "a watched offer never closes by itself";
      f.flow->SkipGoal();
    } else {
      f.Seconds(7.9f);
      EXPECT_TRUE(f.flow->GhiBan && f.flow->xemGoal->activeSelf()) << "still open at 7.9 s";
      f.Seconds(0.15f);
    }
    EXPECT_FALSE(f.flow->GhiBan);
    EXPECT_FALSE(f.flow->xemGoal->activeSelf());
    EXPECT_EQ(f.timeScale(), 1);
    // The waits above end as soon as the offer is closed. This one covers the further 0.1 s after
    // which the pause button and the score box return.
    f.Seconds(0.15f);
    EXPECT_TRUE(f.flow->buttonPau->activeSelf()) << (watch ? "watched" : "left alone");
    EXPECT_TRUE(f.flow->GocPP->activeSelf());
    EXPECT_TRUE(f.replay->record) << "recording starts afresh";
  }
}

}  // namespace
