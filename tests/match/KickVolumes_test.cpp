// The kick volumes at the contact, on the ball pitch: which armed kinds run
// and in what order, the clamp written back, where the aim comes from (aim
// arrow, facing, the ball's set-piece arrow), the release of a held ball,
// the restart set-up that launches nothing, the sounds and their draws; the
// keeper's volume and the header volume.

#include <gtest/gtest.h>

#include <memory>

#include "BallFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Random.h"
#include "match/GkShoot.h"
#include "match/Heading.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Each test builds a kicker, puts the ball at his holding point, arms his foot and calls
// OnTriggerEnter by hand with the ball's collider, so a contact happens exactly when the test
// wants it. What the contact did is then read from the ball's velocity, its holder fields, the
// flags left on the volume and the sound sources. Kicker has to run before Hold and Arm, which
// work on the man and the foot it stored. Scripted random values replace the sound draws where a
// result depends on them or should not vary.
class KickPitch : public matchtest::BallPitch {
 protected:
  void SetUp() override {
    // Registered before the base set-up runs, so whatever is built there already finds an audio
    // service.
    audio = &engine.AddService<eng::Audio>(std::make_unique<eng::NullAudio>(engine.time()));
    BallPitch::SetUp();
    sounds = scene.CreateGameObject("Sounds");
    sounds->tag = "audio";
    // These three fill child places 0 to 2, which makes Calls child 3, the place Sounding and
    // Silence look in. Another child added before Calls would break both.
    for (int i = 0; i < 3; ++i) scene.CreateGameObject("Sound", sounds);
    GameObject* calls = scene.CreateGameObject("Calls", sounds);
    for (int i = 0; i < 12; ++i) {
      auto* a = scene.CreateGameObject("Call", calls)->AddComponent<eng::AudioSource>();
      a->clip = audio->Clip("kick");
    }
    // With this set the side attacks towards +x. The sound cases rely on it: x = 12 lies in the
    // attacked end, x = 0 does not.
    side[0]->BenTrai = true;
    ballCollider = ballObject->GetComponent<eng::SphereCollider>();
  }

  // A kicker of side A at `at`, facing +x, with his aim arrow (hidden) and
  // the foot on the turning axis at strike height.
  FootShot* Kicker(Vector3 at) {
    kicker = Player("TeamA", at);
    player = kicker->AddComponent<PlaA>();
    player->SetEnabled(false);  // only his fields are read
    player->teamTA = side[0];
    player->Go = scene.CreateGameObject("Go", kicker);
    player->Go->transform()->SetLocalPosition({0.35f, 0, 0});
    player->Aro = scene.CreateGameObject("Aro", kicker);
    // The shaft must be made first: the foot takes child 1 of the arrow as its aim point, and that
    // has to be the tip. The tip lies on the arrow's +z, so yaw 0 aims along +z and yaw -90 along
    // -x.
    scene.CreateGameObject("Shaft", player->Aro.get());
    scene.CreateGameObject("Tip", player->Aro.get())->transform()->SetLocalPosition({0, 0, 0.6f});
    player->Aro->SetActive(false);
    GameObject* footObject = scene.CreateGameObject("Shot", kicker);
    footObject->transform()->SetLocalPosition({0, 0.05f, 0});
    foot = footObject->AddComponent<FootShot>();
    foot->Bo = kicker;
    foot->Fro = player->Aro.get();
    foot->Go = player->Aro->child(1);
    foot->match = match;
    return foot;
  }

  // The ball at the kicker's holding point, held.
  void Hold() {
    // A launch undoes these three settings (holder, lift, kinematic body), so a test with several
    // contacts calls this again before each one that needs a held ball.
    ball->parentt = HoldingPoint(kicker);
    lift->SetEnabled(false);
    body->SetKinematic(true);
    ballObject->transform()->SetPosition(HoldingPoint(kicker)->transform()->position());
  }

  // Sets all three flags every time, so nothing armed for an earlier case carries over.
  void Arm(float luc, bool pass, bool passL, bool shoot) {
    foot->Luc = luc;
    foot->pass = pass;
    foot->passL = passL;
    foot->shoot = shoot;
  }

  bool Sounding(int i) const { return sounds->child(3)->child(i)->GetComponent<eng::AudioSource>()->isPlaying(); }
  bool AnySound() const {
    for (int i = 0; i < 12; ++i)
      if (Sounding(i)) return true;
    return false;
  }
  // A sound started by an earlier case could still be playing and be taken for the next one's, so
  // the loops call this before each contact.
  void Silence() {
    for (int i = 0; i < 12; ++i) sounds->child(3)->child(i)->GetComponent<eng::AudioSource>()->Stop();
  }

  void ExpectVelocity(Vector3 want, const char* what) {
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(v.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(v.z, want.z, 1e-3f) << what;
  }

  eng::Audio* audio = nullptr;
  GameObject* sounds = nullptr;
  eng::SphereCollider* ballCollider = nullptr;
  // These three belong to the latest call of Kicker. Tests that make a new man for each case
  // switch the old one off before moving on.
  GameObject* kicker = nullptr;
  PlaA* player = nullptr;
  FootShot* foot = nullptr;
};

TEST_F(KickPitch, TheArmedKindsRunInOrderAndEachClearsItsFlag) {
  match->isPlay = true;
  Kicker({0, 0, 0});
  // A shot at 4 leaves at 2 × 4 = 8 along x, the same factor the clamp test expects from 3
  // upwards. When several kinds are armed the last to run sets the whole velocity; nothing is
  // added up.
  const Vector3 pass{6, 1, 0}, longPass{6, 2.8f, 0}, shot{8, 5, 0};  // L 4 along +x from the halfway line
  const struct {
    bool pass, passL, shoot;
    Vector3 velocity;
    const char* what;
  } cases[] = {
      {false, false, false, longPass, "nothing armed is a long pass"},
      {true, false, false, pass, "pass"},
      {false, true, false, longPass, "long pass"},
      {false, false, true, shot, "shot"},
      {true, true, false, longPass, "pass then long pass: the long pass stands"},
      {true, false, true, shot, "pass then shot"},
      {false, true, true, shot, "long pass then shot"},
      {true, true, true, shot, "all three: the shot"},
  };
  for (const auto& c : cases) {
    Hold();
    Arm(4, c.pass, c.passL, c.shoot);
    // Two values cover the case with the most draws, a pass and a long pass armed together. A shot
    // draws nothing, so ClearScript drops what is left before the next case.
    engine.random().Script({0, 0});
    foot->OnTriggerEnter(*ballCollider);
    engine.random().ClearScript();
    ExpectVelocity(c.velocity, c.what);
    EXPECT_FALSE(foot->pass || foot->passL || foot->shoot) << c.what;
  }
}

// The charge is held between 2 and 7 and the speed comes from the stored value: 1.2 becomes 2 and,
// being under 3, gives 4 × 2 = 8, while 7.5 becomes 7 and gives 2 × 7 = 14.
TEST_F(KickPitch, TheClampIsWrittenBackAndKept) {
  match->isPlay = true;
  Kicker({0, 0, 0});
  const struct {
    float in, stored;
  } cases[] = {{1.2f, 2}, {7.5f, 7}, {7, 7}, {5, 5}};
  for (const auto& c : cases) {
    Hold();
    Arm(c.in, false, false, true);
    foot->OnTriggerEnter(*ballCollider);
    EXPECT_FLOAT_EQ(foot->Luc, c.stored) << c.in;
    EXPECT_NEAR(body->velocity().x, (c.stored < 3 ? 4 : 2) * c.stored, 1e-3f) << c.in;
  }
  // The last case left the charge at 5. This contact, with no flag set, shows that a launch does
  // not reset it.
  Hold();
  foot->OnTriggerEnter(*ballCollider);  // nothing armed, Luc left as it was
  EXPECT_FLOAT_EQ(foot->Luc, 5);
}

// Bo names the kicker only between the contact and the next step; after that it is empty and BoTrc
// has him. The checks before and after Step therefore cannot change places.
TEST_F(KickPitch, ReleaseLeavesTheBallLooseAndNamesTheKicker) {
  match->isPlay = true;
  Kicker({2, 0, 1});
  Hold();
  kicker->child(0)->SetActive(false);  // a holder's pick-up volume is hidden, as in play
  Arm(4, true, false, false);
  foot->OnTriggerEnter(*ballCollider);
  EXPECT_FALSE(ball->parentt);
  EXPECT_TRUE(lift->enabled());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(ball->Bo.get(), kicker);
  Step();
  EXPECT_FALSE(ball->Bo) << "loose after the next step";
  EXPECT_EQ(ball->BoTrc.get(), kicker);
  EXPECT_GT(ballObject->transform()->position().x, 2.0f) << "it flies";
}

TEST_F(KickPitch, AimComesFromTheArrowsOrTheFacing) {
  Kicker({0, 0, 0});
  GameObject* ballArrow = scene.CreateGameObject("Aro", ballObject);
  // As with the kicker's arrow, the shaft comes first so that the head is child 1.
  scene.CreateGameObject("Shaft", ballArrow);
  scene.CreateGameObject("Head", ballArrow)->transform()->SetLocalPosition({0, 0, 0.6f});
  ball->Aro = ballArrow;
  const struct {
    bool isPlay, freeKick, playerArrow, ballArrow;
    float arrowYaw, ballArrowYaw;
    Vector3 direction;
    const char* what;
  } cases[] = {
      {true, false, true, false, 0, 0, {0, 0, 1}, "open play, aim arrow at yaw 0: +z"},
      {true, false, true, true, -90, 180, {-1, 0, 0}, "open play ignores the ball's arrow"},
      {true, false, false, false, 0, 0, {1, 0, 0}, "open play, arrow hidden: the facing"},
      {false, true, true, true, 0, 180, {0, 0, -1}, "free kick, ball arrow at yaw 180"},
      {false, true, true, false, 0, 0, {1, 0, 0}, "free kick, ball arrow hidden: the facing, not the aim arrow"},
  };
  for (const auto& c : cases) {
    match->isPlay = c.isPlay;
    match->FreeKick = c.freeKick;
    player->Aro->SetActive(c.playerArrow);
    player->Aro->transform()->SetLocalEulerAngles({0, c.arrowYaw, 0});
    ballArrow->SetActive(c.ballArrow);
    // Set in world angles, so the direction expected does not depend on how the ball itself is
    // turned.
    ballArrow->transform()->SetEulerAngles({0, c.ballArrowYaw, 0});
    Hold();
    Arm(4, true, false, false);
    engine.random().Script({0});
    foot->OnTriggerEnter(*ballCollider);
    engine.random().ClearScript();
    const Vector3 v = body->velocity();
    // At a charge of 4 a pass travels at 6. The free kick with the ball's arrow hidden is the one
    // case that goes faster, at 1.2 × 6 = 7.2.
    const float k = c.isPlay || c.ballArrow ? 6.0f : 7.2f;
    EXPECT_NEAR(v.x, k * c.direction.x, 1e-3f) << c.what;
    EXPECT_NEAR(v.z, k * c.direction.z, 1e-3f) << c.what;
    EXPECT_FALSE(ballArrow->activeSelf()) << c.what << ": every foot launch hides the ball's arrow";
  }
}

TEST_F(KickPitch, AContactWhileARestartIsSetUpLaunchesNothing) {
  Kicker({0, 0, 0});
  match->ThrowN = true;
  ball->KoKick = true;
  Hold();
  // The charge is below the minimum of 2 on purpose: finding 1.2 unchanged afterwards shows that
  // the contact stopped before the clamp.
  Arm(1.2f, true, false, false);
  foot->OnTriggerEnter(*ballCollider);
  EXPECT_EQ(ball->parentt.get(), HoldingPoint(kicker)) << "still held";
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(foot->pass) << "the taker's kick stays armed";
  EXPECT_FLOAT_EQ(foot->Luc, 1.2f);
  EXPECT_FALSE(AnySound());
  // ThrowN stays set, so the launch that follows shows that KoKick alone was holding the kick
  // back.
  ball->KoKick = false;
  foot->OnTriggerEnter(*ballCollider);
  EXPECT_FALSE(ball->parentt);
  EXPECT_FALSE(foot->pass);
}

TEST_F(KickPitch, KickSoundsFollowTheKindAndTheirDraw) {
  match->isPlay = true;
  const struct {
    Vector3 at;
    bool pass, passL, shoot;
    double draw;  // scripted; a launch without a chance must leave it unused
    int sound;    // -1 none
    bool draws;
    const char* what;
  } cases[] = {
      {{0, 0, 0}, true, false, false, 1, 9, true, "pass, draw 1"},
      {{0, 0, 0}, true, false, false, 0, -1, true, "pass, draw 0"},
      {{0, 0, 0}, true, false, false, 3, -1, true, "pass, draw 3"},
      {{0, 0, 3}, false, true, false, 1, 11, true, "central long pass, draw 1"},
      {{0, 0, 3}, false, true, false, 2, -1, true, "central long pass, draw 2"},
      {{12, 0, 8}, false, true, false, 0, 10, false, "cross: always, no draw"},
      {{0, 0, 8}, false, true, false, 1, -1, false, "wide outside the attacked end: silent"},
      {{0, 0, 0}, false, false, true, 1, -1, false, "shot: silent"},
  };
  for (const auto& c : cases) {
    Kicker(c.at);
    Silence();
    Hold();
    Arm(4, c.pass, c.passL, c.shoot);
    // Exactly one value is scripted, so the count left tells whether the launch drew: a pass uses
    // it and leaves 0, a cross or a shot leaves 1.
    engine.random().Script({c.draw});
    foot->OnTriggerEnter(*ballCollider);
    EXPECT_EQ(engine.random().scriptedLeft(), c.draws ? 0u : 1u) << c.what;
    engine.random().ClearScript();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Sounding(i), i == c.sound) << c.what << ", sound " << i;
    kicker->SetActive(false);
  }
}

TEST_F(KickPitch, WithoutASoundObjectTheKickStillFlies) {
  match->isPlay = true;
  scene.Destroy(sounds);
  Step();
  Kicker({0, 0, 0});
  Hold();
  Arm(4, true, false, false);
  // A draw of 1 is the one that sounds a pass, so this kick does get as far as wanting a sound.
  engine.random().Script({1});
  foot->OnTriggerEnter(*ballCollider);
  ExpectVelocity({6, 1, 0}, "pass");
}

// The keeper's charge is held between 4 and 7, against 2 and 7 for the foot: a throw at 3 goes out
// as 4 and travels at 2 × 4 = 8. Only a throw on its own leaves the ball's arrow showing; a throw
// followed by a shot hides it.
TEST_F(KickPitch, TheKeepersVolumeThrowsAlongHisLineAndKicksAlongTheBallArrow) {
  GameObject* keeper = Player("GKA", {-15, 0, 0});
  auto* gk = scene.CreateGameObject("Shot", keeper)->AddComponent<GkShoot>();
  gk->Bo = keeper;
  gk->Fro = scene.CreateGameObject("Fro", keeper);
  gk->Go = scene.CreateGameObject("Go", keeper);
  gk->Go->transform()->SetLocalPosition({0.5f, 0, 0});  // his line: +x
  GameObject* ballArrow = scene.CreateGameObject("Aro", ballObject);
  scene.CreateGameObject("Shaft", ballArrow);
  scene.CreateGameObject("Head", ballArrow)->transform()->SetLocalPosition({0, 0, 0.6f});
  ball->Aro = ballArrow;
  const struct {
    bool throww, pass, passLong, shoot;
    float luc;
    Vector3 velocity;
    bool arrowAfter;
    const char* what;
  } cases[] = {
      {true, false, false, false, 3, {8, 3, 0}, true, "throw at 3 clamps to 4, along his line, arrow kept"},
      {false, true, false, false, 5, {0, 1, 9}, false, "pass along the ball arrow, which hides"},
      {false, false, true, false, 8, {0, 5, 14}, false, "long kick at 8 clamps to 7"},
      {false, false, false, true, 5, {0, 3.5f, 15}, false, "shot"},
      {true, false, false, true, 5, {0, 3.5f, 15}, false, "throw then shot: the shot stands"},
  };
  for (const auto& c : cases) {
    ballArrow->SetActive(true);
    ballArrow->transform()->SetEulerAngles({0, 0, 0});  // the arrow along +z
    // Cleared so that each case proves its own contact named the keeper.
    ball->LastPlayer = nullptr;
    // Hold cannot serve here, because it works on the fixture's kicker and this test makes none.
    ball->parentt = HoldingPoint(keeper);
    gk->Luc = c.luc;
    gk->throww = c.throww;
    gk->pass = c.pass;
    gk->passLong = c.passLong;
    gk->shoot = c.shoot;
    gk->OnTriggerEnter(*ballCollider);
    ExpectVelocity(c.velocity, c.what);
    EXPECT_EQ(ball->LastPlayer.get(), keeper) << c.what;
    EXPECT_FALSE(ball->parentt) << c.what;
    EXPECT_EQ(ballArrow->activeSelf(), c.arrowAfter) << c.what;
    EXPECT_FALSE(gk->throww || gk->pass || gk->passLong || gk->shoot) << c.what;
    EXPECT_GE(gk->Luc, 4.0f) << c.what;
    EXPECT_LE(gk->Luc, 7.0f) << c.what;
  }
  // With the arrow hidden a kick follows his line too.
  ballArrow->SetActive(false);
  gk->Luc = 5;
  gk->pass = true;
  gk->OnTriggerEnter(*ballCollider);
  ExpectVelocity({9, 1, 0}, "pass, arrow hidden");
}

// The header stores twice Forcee without the foot's limits: 4 gives 8 and 0 stays 0. Its x speed
// is that value towards the attacked end. From the half the side defends, x = -3 when attacking
// +x, the ball goes up at 3 with a sound; on the halfway line it goes down at 1 in silence.
TEST_F(KickPitch, TheHeaderTakesTwiceTheChargeAndUsesUpTheWaitingShot) {
  match->isPlay = true;
  const struct {
    bool benTrai;
    float forcee, ballX;
    Vector3 velocity;
    bool sound;
  } cases[] = {
      {true, 4, 0, {8, -1, 0}, false},
      {false, 4, 0, {-8, -1, 0}, false},
      {true, 4, -3, {8, 3, 0}, true},
      {false, 0, 3, {0, 3, 0}, true},
  };
  for (const auto& c : cases) {
    Kicker({c.ballX, 0, 0});
    side[0]->BenTrai = c.benTrai;
    GameObject* head = scene.CreateGameObject("Heading", kicker);
    auto* h = head->AddComponent<Heading>();
    h->Bo = kicker;
    player->Forcee = c.forcee;
    player->WaitShoot = true;
    // Armed only to show that a header leaves the foot's flags alone.
    Arm(5, true, false, false);
    GameObject* ballArrow = scene.CreateGameObject("Aro", ballObject);
    ball->Aro = ballArrow;
    Silence();
    ball->parentt = nullptr;
    // Emptied so that the check on Bo below can only be met by this contact.
    ball->Bo = nullptr;
    ballObject->transform()->SetPosition({c.ballX, 1.2f, 0});
    h->OnTriggerEnter(*ballCollider);
    ExpectVelocity(c.velocity, "header");
    EXPECT_FLOAT_EQ(h->Luc, 2 * c.forcee);
    EXPECT_EQ(ball->Bo.get(), kicker);
    EXPECT_EQ(ball->LastPlayer.get(), kicker);
    EXPECT_FALSE(player->WaitShoot);
    EXPECT_TRUE(foot->pass) << "the foot's flags are not the header's";
    EXPECT_TRUE(ballArrow->activeSelf()) << "nor is the ball's arrow";
    EXPECT_EQ(Sounding(KickModel::kHeaderSound), c.sound);
    kicker->SetActive(false);
    scene.Destroy(ballArrow);
  }
}

}  // namespace
