#pragma once
// Restarts on the match as the game builds it: a watched friendly (or one
// the user plays) run on to 3.2 s, when both sides stand on their spots with
// an active player and the out-of-play volumes exist. Nothing has started
// the period (the intro runs on), so nobody chases the ball: a test puts the
// ball in play where it wants, lets a volume or a set-up act and reads the
// result at the set-up's own times.
//
//   restarttest::Pitch p;
//   p.Ready();
//   p.BallOut({17.5f, 0.3f, 4.0f}, /*sideALast=*/false);
//   p.RunSeconds(2.25f);

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/Bongg.h"
#include "match/Format.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "match/checkCorner.h"
#include "match/checkGoal.h"
#include "match/checkThrow.h"
#include "matchflow/PausM.h"

namespace restarttest {

inline float Ground(eng::Vector3 a, eng::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Pitch : public matchtest::Match {
 public:
  using matchtest::Match::Match;

  // Both sides spawned with their first active player; the volumes live.
  void Ready(bool watch = true, int home = 0, int away = 1) {
    Friendly(home, away, watch);
    RunSeconds(3.2f);
    ASSERT_TRUE(side(0) && side(1));
    ASSERT_TRUE(match().checkKik && match().checkKik->activeInHierarchy());
  }

  ATeam& a() { return *side(0); }
  ATeam& b() { return *side(1); }
  ATeam& team(bool sideA) { return sideA ? a() : b(); }
  eng::GameObject& ballObject() { return *match().bong; }
  Bongg& ball() { return *ballObject().GetComponent<Bongg>(); }
  eng::Vector3 ballAt() { return ballObject().transform()->position(); }
  bool ballKinematic() { return ballObject().GetComponent<eng::Rigidbody>()->isKinematic(); }
  PausM& pause() { return *scene().FindObjectOfType<PausM>(); }

  PlaA* player(ATeam& t, int i) { return t.CauThu[static_cast<size_t>(i)]->GetComponent<PlaA>(); }
  eng::Vector3 at(ATeam& t, int i) { return t.CauThu[static_cast<size_t>(i)]->transform()->position(); }
  eng::Vector3 spotOf(ATeam& t, int i) { return layoutOf(t)->Forma->child(i)->transform()->position(); }
  Format* layoutOf(ATeam& t) { return t.Formatt->GetComponent<Format>(); }
  // The state the side's formation controller plays, and whether it is the
  // with-ball controller.
  std::string layoutState(ATeam& t) { return layoutOf(t)->Forma->GetComponent<eng::Animator>()->currentStateName(); }
  bool withBallLayout(ATeam& t) {
    Format* f = layoutOf(t);
    return f->Forma->GetComponent<eng::Animator>()->controller() == f->formationn[2 * static_cast<size_t>(f->Forrm)];
  }

  // The ball in play at `to`, last touched by side A or side B (their TA);
  // a volume there reacts at the next physics step.
  void BallOut(eng::Vector3 to, bool sideALast, eng::GameObject* lastPlayer = nullptr) {
    match().isPlay = true;
    a().TA = sideALast;
    if (side(1)) b().TA = !sideALast;
    ball().LastPlayer = lastPlayer;
    ball().parentt = nullptr;  // the kicker-off's pick-up volume took it at the spawn
    ballObject().transform()->SetPosition(to);
    RunFrames(2);
  }

  // Both sides' BenTrai swapped and the kick-off set-ups run through, as at
  // the start of the second half.
  void SwapEnds() {
    a().BenTrai = !a().BenTrai;
    b().BenTrai = !b().BenTrai;
    a().KickOFFvsBall(0);
    b().KickOFFnoBall(0);
    RunSeconds(2.5f);
  }

  template <class T>
  std::vector<T*> volumes() {
    std::vector<T*> out;
    for (T* v : scene().FindObjectsOfType<T>())
      if (v->gameObject()->activeInHierarchy()) out.push_back(v);
    return out;
  }
  checkGoal& goalAt(bool minusX) {
    for (checkGoal* g : volumes<checkGoal>())
      if (g->BenT == minusX) return *g;
    ADD_FAILURE() << "no goal volume";
    return *volumes<checkGoal>().front();
  }
  checkCorner& lineAt(bool minusX) {
    for (checkCorner* c : volumes<checkCorner>())
      if (c->BenT == minusX) return *c;
    ADD_FAILURE() << "no goal-line volume";
    return *volumes<checkCorner>().front();
  }
};

}  // namespace restarttest
