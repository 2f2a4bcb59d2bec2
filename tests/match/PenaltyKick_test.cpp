// A penalty taken on the match as the game builds it: the taker strikes the
// ball off the ground, and the keeper must still meet it as a penalty (his
// penalty save, by the computer's draw or by the user's arrow), not as an
// open-play shot.

#include "RestartFixture.h"
#include "engine/anim/Animator.h"
#include "match/Controll.h"

namespace {

using restarttest::Pitch;

struct Kick {
  bool wasPlay = false;
  bool keeperBusyWithPenaltyPending = false;
  bool keeperBusy = false;
  std::string dive;
};

// The set-up of a penalty for `kicking` (both sides), with the period
// running so that the computer's taker walks up and shoots; then frames
// until the keeper has reacted or 15 s have passed.
Kick TakePenalty(Pitch& p, ATeam& kicking, ATeam& keeping, Controll* keeperControls) {
  p.match().isStart = true;
  p.match().PenK = true;
  p.ball().KoKick = true;
  kicking.GetFoul = true;
  p.a().DaPen({});
  p.b().DaPen({});
  GKA* keeper = keeping.CauThu[10]->GetComponent<GKA>();
  auto* anim = keeper->PlaCon->GetComponent<eng::Animator>();
  Kick k;
  for (int f = 0; f < 60 * 15 && !(k.keeperBusy && k.dive.size()); ++f) {
    // The user holds the stick towards a far corner while the kick is set up.
    if (keeperControls && !p.match().isPlay) keeperControls->InputDirection = {-0.17f, 0, 0.985f};
    p.RunFrames(1);
    k.wasPlay = k.wasPlay || p.match().isPlay;
    if (k.wasPlay && keeper->HetNem && !k.keeperBusy) {
      k.keeperBusy = true;
      k.keeperBusyWithPenaltyPending = p.match().PenK;
    }
    const std::string state = anim->currentStateName();
    if (k.keeperBusy && (state == "BatP" || state == "BatT")) k.dive = state;
  }
  return k;
}

TEST(PenaltyKick, TheKeeperMeetsAPenaltyStruckOffTheGroundWithHisPenaltySave) {
  for (bool sideA : {true, false}) {
    SCOPED_TRACE(sideA ? "side A shoots at the computer's keeper" : "side B shoots at the computer's keeper");
    Pitch p;
    p.Ready(/*watch=*/true);
    const Kick k = TakePenalty(p, p.team(sideA), p.team(!sideA), nullptr);
    ASSERT_TRUE(k.wasPlay) << "the computer's taker never struck the ball";
    ASSERT_TRUE(k.keeperBusy) << "the keeper never reacted";
    EXPECT_TRUE(k.keeperBusyWithPenaltyPending)
        << "the penalty stopped being pending before the ball met anything but the ground it was struck off";
  }
}

TEST(PenaltyKick, TheUsersKeeperDivesWhereHisArrowPoints) {
  Pitch p;
  p.Ready(/*watch=*/false);
  Controll* controls = p.a().Control->GetComponent<Controll>();
  const Kick k = TakePenalty(p, p.b(), p.a(), controls);
  ASSERT_TRUE(k.wasPlay);
  ASSERT_TRUE(k.keeperBusy);
  EXPECT_TRUE(k.keeperBusyWithPenaltyPending);
  EXPECT_FALSE(k.dive.empty()) << "an arrow 10 degrees off straight up is a dive to the far corner";
  EXPECT_FALSE(p.a().CauThu[10]->GetComponent<GKA>()->ArowBB->activeSelf()) << "the save hides the arrow";
}

}  // namespace
