// Slide tackles on real bodies: the slide itself, and what the tackling leg
// does to the player it touches, with the draws scripted (the holder: a
// foul, a card on 2 of 1 to 3; anyone else: a push-back, a foul on 5 of 1 to
// 9 with a booking on 2 of 1 to 4).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FoulFixture.h"
#include "match/AnimNames.h"

namespace {

using matchtest::FoulPitch;

TEST_F(FoulPitch, ASlideRunsHalfASecondAlongHisFacingUnlessHisSideHasTheBall) {
  PlaA* t = Named(1, {0, 0, 0}, "Slider", 0);
  Step();
  t->mybody->SetVelocity({0, 0.7f, 0});
  Face(t, 90);  // facing +x
  t->TacBong();
  EXPECT_TRUE(t->isTackling);
  EXPECT_NEAR(t->mybody->velocity().x, 5.0f, 1e-3f);
  EXPECT_NEAR(t->mybody->velocity().z, 0.0f, 1e-3f);
  EXPECT_NEAR(t->mybody->velocity().y, 0.7f, 1e-3f) << "the vertical velocity is kept";
  Step();
  EXPECT_EQ(State(t), std::string(AnimNames::kTackle));
  // Nothing touched him: the slide ends by itself after 0.5 s.
  Run(0.46f);
  EXPECT_TRUE(t->isTackling);
  Run(0.08f);
  EXPECT_FALSE(t->isTackling);
  EXPECT_FLOAT_EQ(t->tTackle, 0);
  EXPECT_LT(At(t).x, 1.0f) << "slid about 0.87";
  EXPECT_GT(At(t).x, 0.7f);

  side[1]->TA = true;
  const eng::Vector3 before = t->mybody->velocity();
  t->TacBong();
  EXPECT_FALSE(t->isTackling);
  EXPECT_EQ(t->mybody->velocity().x, before.x);
}

// The outcome table: who is touched, the tackler's card and his side's count
// of sent-off players before, the draws, and what follows.
struct Outcome {
  const char* what;
  bool onHolder;
  int cardBefore;
  int sentOffBefore;
  std::initializer_list<double> draws;
  bool foul;
  int cardAfter;
  size_t drawsLeft;  // a draw the rule must not take stays scripted
};

TEST_F(FoulPitch, TheTouchedPlayerDecidesTheTackleByItsDraws) {
  const Outcome cases[] = {
      {"holder, 2: booked", true, 0, 0, {2}, true, 1, 0},
      {"holder, 1: a foul only", true, 0, 0, {1}, true, 0, 0},
      {"holder, 3: a foul only", true, 0, 0, {3}, true, 0, 0},
      {"booked on the holder, 2: sent off", true, 1, 0, {2}, true, 2, 0},
      {"booked on the holder, 2, two already off: the third red", true, 1, 2, {2}, true, 2, 0},
      {"booked on the holder, 2, three already off: no card", true, 1, 3, {2}, true, 1, 0},
      {"booked on the holder, 3: a foul only", true, 1, 0, {3}, true, 1, 0},
      {"off the ball, 4: pushed back", false, 0, 0, {4, 2}, false, 0, 1},
      {"off the ball, 9: pushed back", false, 0, 0, {9, 2}, false, 0, 1},
      {"off the ball, 5 then 2: a foul and booked", false, 0, 0, {5, 2}, true, 1, 0},
      {"off the ball, 5 then 4: a foul", false, 0, 0, {5, 4}, true, 0, 0},
      {"booked, off the ball, 5: a foul, nothing more drawn", false, 1, 0, {5, 2}, true, 1, 1},
  };
  int index = 0;
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.what);
    PlaA* touched = c.onHolder ? Holder({0, 0, 0}, 0, index++) : Named(0, {0, 0, 0}, "Runner", index++);
    if (!c.onHolder) Step();
    PlaA* tackler = TacklerBehind(touched, index++);
    Card(tackler).theVang = c.cardBefore;
    lineup[1]->ctbd = c.sentOffBefore;
    lineup[1]->cauthuRed.clear();
    engine.random().Script(c.draws);
    Slide(tackler);
    ASSERT_TRUE(RunUntilTouched(touched));
    const eng::Vector3 pushed = touched->mybody->velocity();

    EXPECT_EQ(engine.random().scriptedLeft(), c.drawsLeft);
    EXPECT_EQ(touched->hurt, c.foul);
    EXPECT_EQ(match->isPlay, !c.foul);
    EXPECT_EQ(side[0]->GetFoul, c.foul) << "the fouled side takes the kick";
    EXPECT_FALSE(side[1]->GetFoul);
    EXPECT_EQ(match->FreeKick, c.foul);
    EXPECT_FALSE(match->PenK);
    if (c.foul) {
      EXPECT_TRUE(ball->KoKick);
      EXPECT_FALSE(ball->parentt);
      EXPECT_LT(Ground(side[0]->FreeIn->transform()->position(), At(touched)), 0.1f) << "the kick where he was hit";
    } else {
      // Knocked away from the leg (3 along the direction to the leg, which
      // reaches in low: its level part), and standing until his speed comes back.
      EXPECT_GT(pushed.z, 1.0f);
      EXPECT_NEAR(pushed.x, 0, 0.1f);
      EXPECT_FLOAT_EQ(touched->speed, 0);
    }
    EXPECT_EQ(Card(tackler).theVang, c.cardAfter);
    const bool booked = c.cardBefore == 0 && c.cardAfter == 1;
    const bool sentOff = c.cardAfter == 2;
    EXPECT_EQ(NameColour(tackler) == eng::Color::yellow(), booked) << "a booking colours his name; a red card does not";
    EXPECT_EQ(lineup[1]->ctbd, c.sentOffBefore + (sentOff ? 1 : 0));
    EXPECT_EQ(lineup[1]->cauthuRed.size(), sentOff ? 1u : 0u);
    if (sentOff) EXPECT_EQ(lineup[1]->cauthuRed[0].get(), tackler->gameObject());
    EXPECT_EQ(lineup[0]->ctbd, 0) << "never the touched player's side";
    EXPECT_TRUE(tackler->gameObject()->activeSelf()) << "he plays on until the restart";

    // The slide lasts its 0.5 s whatever came of it.
    Run(0.42f);
    EXPECT_TRUE(tackler->isTackling);
    Run(0.1f);
    EXPECT_FALSE(tackler->isTackling);
    engine.random().ClearScript();
    touched->gameObject()->SetActive(false);
    tackler->gameObject()->SetActive(false);
    Reset();
  }
}

TEST_F(FoulPitch, APushedBackPlayerStandsUntilHisRestoreEnds) {
  PlaA* runner = Named(0, {0, 0, 0}, "Runner", 0);
  Step();
  PlaA* tackler = TacklerBehind(runner);
  engine.random().Script({1});
  Slide(tackler);
  ASSERT_TRUE(RunUntilTouched(runner));
  const eng::Vector3 from = At(runner);
  // His spot 2 across: his own logic would run him there at once. He is not
  // active, so his restore is 0.8 s, and till then he only coasts.
  runner->spot->transform()->SetPosition(from + eng::Vector3{2, 0, 0});
  Run(0.7f);
  EXPECT_FALSE(runner->DcGetBall);
  EXPECT_FLOAT_EQ(runner->speed, 0);
  EXPECT_GT(At(runner).z, from.z + 0.2f) << "coasted on away from the leg";
  EXPECT_NEAR(At(runner).x, from.x, 0.02f);
  Run(0.2f);
  EXPECT_TRUE(runner->DcGetBall);
  EXPECT_FLOAT_EQ(runner->speed, runner->spt);
  Run(0.1f);
  EXPECT_GT(runner->mybody->velocity().x, 1.0f) << "running to his spot";
}

TEST_F(FoulPitch, ContactsThatDoNotCountChangeNothing) {
  struct Case {
    const char* what;
    bool sameSide, ballDead, componentOff;
  } cases[] = {
      {"a leg of his own side", true, false, false},
      {"the ball out of play", false, true, false},
      {"his component switched off", false, false, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaA* touched = Holder({0, 0, 0}, 0, index++);
    PlaA* tackler = c.sameSide ? Named(0, {0, 0, -kTackleFrom}, "Team-mate", index++) : TacklerBehind(touched, index++);
    Step();
    match->isPlay = !c.ballDead;
    touched->SetEnabled(!c.componentOff);
    engine.random().Script({2});
    side[0]->TA = false;  // a team-mate of the holder slides only while his side lacks the ball
    Slide(tackler);
    // The leg is in him from the second step; later it meets the ball, which
    // the tackler may then take and play (with draws of his own).
    Run(0.1f);
    EXPECT_EQ(engine.random().scriptedLeft(), 1u) << "nothing drawn";
    EXPECT_FALSE(touched->hurt);
    EXPECT_EQ(Card(tackler).theVang, 0);
    EXPECT_FALSE(side[0]->GetFoul || match->FreeKick || match->PenK);
    engine.random().ClearScript();
    touched->SetEnabled(true);
    touched->gameObject()->SetActive(false);
    tackler->gameObject()->SetActive(false);
    Reset();
  }
}

}  // namespace
