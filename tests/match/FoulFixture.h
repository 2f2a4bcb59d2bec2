#pragma once
// Tackles and fouls on the small pitch of PlayerFixture.h (real bodies with
// their tackling legs, the shipped controllers, the match's layers): each
// side also carries its lineup record (the card counts) and a free-kick
// marker. The ball is in play but no period runs (so nobody stands offside
// unless the test starts one); a player's card and the side's count of
// sent-off players are set by the test.
//
//   PlaA* holder = Holder({0, 0, 0});
//   PlaA* tackler = TacklerBehind(holder);
//   engine.random().Script({2});
//   Slide(tackler);
//   RunUntilTouched(holder);

#include <gtest/gtest.h>

#include <string>

#include "PlayerFixture.h"
#include "clubs/TeamLineUp.h"
#include "engine/render/TextMesh.h"

namespace matchtest {

class FoulPitch : public PlayerPitch {
 protected:
  void SetUp() override {
    PlayerPitch::SetUp();
    for (int i = 0; i < 2; ++i) {
      lineup[i] = side[i]->gameObject()->AddComponent<TeamLineUp>();
      side[i]->FreeIn = scene.CreateGameObject("FreeIn", side[i]->gameObject());
      side[i]->Bong = ballObject;
    }
    // The ball in play, no period running: nobody is judged offside unless a
    // test starts the period.
    match->isPlay = true;
    // The ball lies still far from everyone unless a test hands it out.
    ballObject->transform()->SetPosition({8, values[MatchValue::BallRestartHeight], 8});
    body->SetKinematic(true);
    Step();
  }

  // A named player of side `s`; slot `index` of his side.
  PlaA* Named(int s, eng::Vector3 at, const std::string& name, int index) {
    PlaA* p = AddPlayer(s, at, index);
    ChiSo* record = p->GetComponent<ChiSo>();
    record->ten = name;
    // The name above him is authored hidden; its colour is what a card changes.
    if (record->Tenn)
      if (auto* text = record->Tenn->GetComponent<eng::TextMesh>()) text->color = eng::Color::white();
    return p;
  }
  // Side `s`'s player at `at` with the ball at his feet.
  PlaA* Holder(eng::Vector3 at, int s = 0, int index = 0) {
    PlaA* p = Named(s, at, "Holder", index);
    Step();
    body->SetKinematic(false);
    GiveBall(p);
    Step(2);
    EXPECT_TRUE(p->HaveBall);
    return p;
  }
  // A player of the other side 0.5 behind `target`, on the −z side, away
  // from the ball he holds at his +z.
  PlaA* TacklerBehind(PlaA* target, int index = 1) {
    const int other = target->teamTA.get() == side[0] ? 1 : 0;
    PlaA* t = Named(other, At(target) - eng::Vector3{0, 0, kTackleFrom}, "Tackler", index);
    Step();
    return t;
  }
  // He slides towards +z (turned there in the same frame: every frame turns
  // a player who is not sliding to the ball).
  static void Slide(PlaA* tackler) {
    Face(tackler, 0);
    tackler->TacBong();
  }
  // Runs until the leg's contact shows on `target` (hurt, pushed back or the
  // ball dead), at most the slide's length.
  bool RunUntilTouched(PlaA* target) {
    return RunUntil(0.55f, [&] { return target->hurt || target->speed == 0 || !match->isPlay; });
  }

  static ChiSo& Card(PlaA* p) { return *p->GetComponent<ChiSo>(); }
  static eng::Color NameColour(PlaA* p) { return Card(p).Tenn->GetComponent<eng::TextMesh>()->color; }
  // Ends what the foul started on the sides (their set-ups), so the next
  // case starts from a ball in play with nobody hurt.
  void Reset() {
    for (ATeam* s : side) {
      s->StopAllRoutines();
      s->GetFoul = false;
    }
    match->isPlay = true;
    match->FreeKick = match->PenK = false;
    ball->KoKick = false;
    ball->parentt = nullptr;
    ballObject->transform()->SetPosition({8, values[MatchValue::BallRestartHeight], 8});
    body->SetKinematic(true);
    Step();
  }

  static constexpr float kTackleFrom = 0.5f;  // inside the computer's 0.3 to 0.7
  TeamLineUp* lineup[2] = {};
};

}  // namespace matchtest
