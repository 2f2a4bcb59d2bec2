// The lineups shown during the intro orbit, in the real match scene: the
// panels at their times and what they read, home and away by the clubs'
// home flags, the intro ended early before or during the panels, the away
// panel brought in by request, and the training match's single strip.

#include <gtest/gtest.h>

#include <string>

#include "clubs/ChiSo.h"
#include "clubs/LineUpInGame.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/MatchFixture.h"
#include "matchflow/ShowFist.h"

namespace {

// The state of the four intro objects at one moment, in the order in which the step table lists
// them.
struct Shown {
  bool hom, dd1, awa, dd2;
};

// Reads activeSelf, the object's own switch, so a hidden parent does not influence the result. All
// four references must be alive, which holds while the intro runs.
Shown Now(const ShowFist& s) {
  return {s.Hom->activeSelf(), s.dd1->activeSelf(), s.Awa->activeSelf(), s.dd2->activeSelf()};
}

std::string TextOf(eng::GameObject* holder, int child) {
  eng::GameObject* c = holder ? holder->child(child) : nullptr;
  const auto* t = c ? c->GetComponent<eng::Text>() : nullptr;
  return t ? t->text : "<none>";
}
// The panel's first child is its header: child 0 there is the crest and child 1 the title.
std::string Title(const eng::Ref<eng::GameObject>& panel) { return TextOf(panel->child(0), 1); }
// The text of the row showing lineup slot `slot`.
std::string Row(const eng::Ref<eng::GameObject>& panel, int slot) { return TextOf(panel->child(11 - slot), 0); }

std::string ClubName(const eng::Ref<eng::GameObject>& club) { return club->GetComponent<TeamInfo>()->ten; }

TEST(Intro, TheHomePanelThenTheAwayPanelAtTheirTimesEachWithCrestTitleAndTheEleven) {
  matchtest::Match m;
  m.Friendly(0, 1, /*watch=*/true);
  ShowFist* show = m.scene().FindObjectOfType<ShowFist>();
  ASSERT_NE(show, nullptr);
  struct Step {
    float at;  // seconds from the scene's start
    Shown expected;
  };
  // The times lie on both sides of the switches. The home panel must come between 1 s and 2.5 s
  // and go between 9.5 s and 10.5 s; the away panel comes before 11.5 s and goes between 18.5 s
  // and 19.5 s. At 10.5 s neither is up.
  const Step steps[] = {
      {1.0f, {false, false, false, false}},  {2.5f, {true, true, false, false}},   {9.5f, {true, true, false, false}},
      {10.5f, {false, false, false, false}}, {11.5f, {false, false, true, true}},  {18.5f, {false, false, true, true}},
      {19.5f, {false, false, false, false}},
  };
  float t = 0;
  for (const Step& s : steps) {
    // The table holds times since the start, so only the difference is run: from 2.5 to 9.5 that
    // is 7 s.
    m.RunSeconds(s.at - t);
    t = s.at;
    SCOPED_TRACE("at " + std::to_string(s.at) + " s");
    ASSERT_TRUE(show) << "the intro ended early";
    const Shown now = Now(*show);
    EXPECT_EQ(now.hom, s.expected.hom);
    EXPECT_EQ(now.dd1, s.expected.dd1);
    EXPECT_EQ(now.awa, s.expected.awa);
    EXPECT_EQ(now.dd2, s.expected.dd2);
    // Comparing floats for equality works here because the value is the table's own literal, never
    // the result of arithmetic.
    if (s.at == 2.5f) {
      // Side A (club 0) is the home club; both panels are filled at 2 s,
      // the away one while still hidden.
      const MatchMa& match = m.match();
      const auto& formations = m.scene().FindObjectOfType<LineUpInGame>()->DoiHStr;
      for (const auto& [panel, club] : {std::pair{show->Hom, match.team1}, std::pair{show->Awa, match.team2}}) {
        const TeamLineUp& squad = *club->GetComponent<TeamLineUp>();
        // Asserted before the formation number is used as an index into the list.
        ASSERT_LT(squad.Formm, static_cast<int>(formations.size()));
        EXPECT_EQ(Title(panel), ClubName(club) + " : " + formations[static_cast<size_t>(squad.Formm)]);
        // Rows run against the slots: slot 0 is child 11 − 0 = 11 and slot 10 is child 1, right
        // below the header at child 0.
        const ChiSo& first = *squad.CaT[0]->GetComponent<ChiSo>();
        const ChiSo& keeper = *squad.CaT[10]->GetComponent<ChiSo>();
        EXPECT_EQ(Row(panel, 0), first.soAo + ". " + first.ten) << "slot 0 is the last row";
        EXPECT_EQ(Row(panel, 10), keeper.soAo + ". " + keeper.ten) << "the keeper heads the list";
        const auto* crest = panel->child(0)->child(0)->GetComponent<eng::Image>();
        EXPECT_EQ(crest->sprite, club->GetComponent<TeamInfo>()->logo);
      }
    }
  }
}

// The third case settles which flag counts: with neither club marked, side B takes the first
// panel, so side A's flag alone explains all three rows.
TEST(Intro, TheFirstPanelIsSideAOnlyWhenSideAIsMarkedHome) {
  struct Case {
    const char* what;
    bool aHome, bHome;
    bool firstIsA;
  };
  const Case cases[] = {
      {"side A at home", true, false, true},
      {"side A away", false, true, false},
      {"neither marked home", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    matchtest::Match m;
    ASSERT_TRUE(scenes::PrepareFriendly(m.engine.store(), *m.registry, 0, 1, true));
    // Written after the friendly is prepared and before the scene opens, so the match starts with
    // these flags.
    m.registry->AllClub[0]->GetComponent<TeamLineUp>()->Home = c.aHome;
    m.registry->AllClub[1]->GetComponent<TeamLineUp>()->Home = c.bHome;
    m.Open();
    m.RunSeconds(2.5f);
    const ShowFist& show = *m.scene().FindObjectOfType<ShowFist>();
    const MatchMa& match = m.match();
    const std::string a = ClubName(match.team1), b = ClubName(match.team2);
    // rfind with position 0 tries the start of the title and nothing else, so this tests for a
    // prefix and ignores the formation after the club's name.
    EXPECT_EQ(Title(show.Hom).rfind(c.firstIsA ? a : b, 0), 0u) << Title(show.Hom);
    EXPECT_EQ(Title(show.Awa).rfind(c.firstIsA ? b : a, 0), 0u) << Title(show.Awa);
  }
}

TEST(Intro, EndedEarlyTheMatchStartsAndTheLineupsGoWithTheIntrosInterface) {
  // At 1 s no panel has been shown yet; at 12 s the away panel is up.
  for (float at : {1.0f, 12.0f}) {
    SCOPED_TRACE("the intro skipped at " + std::to_string(at) + " s");
    matchtest::Match m;
    m.Friendly(0, 1, /*watch=*/true);
    m.RunSeconds(at);
    ShowFist* show = m.scene().FindObjectOfType<ShowFist>();
    ASSERT_NE(show, nullptr);
    // Copied out first because show must not be used once the intro is gone. The Ref turns false
    // when its object is destroyed, which is what the later check reads.
    const eng::Ref<eng::GameObject> away = show->Awa;
    show->Des();
    EXPECT_TRUE(m.match().isStart);
    // The match starts within the call itself, while the removal of the objects is looked for one
    // frame later.
    m.RunFrames(1);
    EXPECT_FALSE(m.scene().Find("IntroUi"));
    EXPECT_FALSE(m.scene().FindObjectOfType<ShowFist>());
    EXPECT_FALSE(away) << "the away panel went with it";
    m.RunSeconds(3.0f);  // the panels' sequences went too: nothing reaches for them
    EXPECT_TRUE(m.match().isStart);
  }
}

TEST(Intro, TheAwayPanelOnRequestJoinsTheHomePanelASecondLater) {
  matchtest::Match m;
  m.Friendly(0, 1, /*watch=*/true);
  m.RunSeconds(3.0f);
  ShowFist& show = *m.scene().FindObjectOfType<ShowFist>();
  show.HienD2();
  // Asked for at 3 s, the panel is still hidden at 3.9 s and up at 4.1 s. Its regular time is
  // about 11 s, so the request must have brought it.
  m.RunSeconds(0.9f);
  EXPECT_FALSE(show.Awa->activeSelf());
  m.RunSeconds(0.2f);
  EXPECT_TRUE(show.Awa->activeSelf());
  EXPECT_TRUE(show.Hom->activeSelf()) << "both lineups at once";
}

TEST(Intro, ATrainingMatchShowsNoLineupsOnlyTheStripFromThreeSeconds) {
  matchtest::Match m;
  m.Training(0);
  ShowFist& show = *m.scene().FindObjectOfType<ShowFist>();
  m.RunSeconds(2.9f);
  EXPECT_FALSE(show.dd2->activeSelf());
  m.RunSeconds(0.2f);
  EXPECT_TRUE(show.dd2->activeSelf());
  // This reaches 13.1 s, a moment when a friendly would show the away panel, so its absence here
  // means something.
  m.RunSeconds(10.0f);
  EXPECT_FALSE(show.Hom->activeSelf());
  EXPECT_FALSE(show.Awa->activeSelf());
  EXPECT_FALSE(show.dd1->activeSelf());
  EXPECT_TRUE(show.dd2->activeSelf()) << "until the intro ends";
}

}  // namespace
