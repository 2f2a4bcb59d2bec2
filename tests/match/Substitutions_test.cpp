// Changes of players at restarts, on the match as the game builds it (a
// watched friendly, both sides standing ready): a pending substitution
// carried out at a throw-in, a tired player replaced by the computer, a
// sent-off outfield player and a sent-off keeper taken off for good.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "RestartFixture.h"
#include "clubs/LineUpInGame.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "match/Controll.h"
#include "matchflow/Recorder.h"
#include "matchflow/Replayer.h"

namespace {

using eng::GameObject;
using restarttest::Pitch;

const ChiSo& Record(const GameObject* p) { return *p->GetComponent<ChiSo>(); }
ChiSo& Record(GameObject* p) { return *p->GetComponent<ChiSo>(); }
TeamLineUp& Squad(ATeam& side) { return *side.GetComponent<TeamLineUp>(); }
LineUpInGame& Panel(Pitch& p) { return *p.scene().FindObjectOfType<LineUpInGame>(); }
Replayer& Replay(Pitch& p) { return *p.scene().FindObjectOfType<Replayer>(); }

bool Registered(Pitch& p, const GameObject* player) {
  const Recorder* r = player->GetComponent<Recorder>();
  const auto& list = Replay(p).Playerr;
  return r && std::any_of(list.begin(), list.end(), [r](const eng::Ref<Recorder>& e) { return e.get() == r; });
}

// Frames until `done` holds (false after `seconds`).
bool RunUntil(Pitch& p, const std::function<bool()>& done, float seconds) {
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    if (done()) return true;
    p.RunFrames(1);
  }
  return done();
}

// A throw-in: the ball over the touchline by side B's last touch; the
// squad's changes come with its first step, 2 s on.
void ThrowIn(Pitch& p) { p.BallOut({3.0f, 0.1f, 11.5f}, /*sideALast=*/false); }

int OnThePitch(const ATeam& side) {
  return static_cast<int>(std::count_if(side.CauThu.begin(), side.CauThu.end(),
                                        [](const eng::Ref<GameObject>& g) { return g && g->activeInHierarchy(); }));
}

// Nobody starts tired, so only the changes a test makes happen.
void Fresh(ATeam& side) {
  for (const auto& p : side.CauThu) Record(p.get()).stamin = 100;
  for (const auto& p : Squad(side).CaT)
    if (p) ASSERT_GE(Record(p.get()).stats, TeamLineUp::kTiredBelow) << p->name << " would be tired at full stamina";
}

TEST(AtARestart, APendingSubstitutionIsCarriedOutWhereTheOutgoingPlayerStood) {
  Pitch p;
  p.Ready();
  ATeam& a = p.a();
  Fresh(a);
  Fresh(p.b());
  TeamLineUp& squad = Squad(a);
  GameObject* out = a.CauThu[4].get();
  GameObject* bench = squad.CaT[12].get();
  ASSERT_TRUE(out && bench);
  Panel(p).SwapCauThu(bench, out);  // a substitute dropped on the player in place 4
  ASSERT_TRUE(squad.WaitingSubs);
  EXPECT_EQ(a.CauThu[4].get(), out) << "he plays on until the ball is dead";
  out->GetComponent<PlaA>()->TeamMate.resize(3);  // a list shorter than a fresh player's

  ThrowIn(p);
  ASSERT_TRUE(RunUntil(p, [&] { return !squad.KoDung.empty(); }, 2.5f)) << "no substitution at the throw-in";

  GameObject* copy = a.CauThu[4].get();
  ASSERT_NE(copy, out);
  ASSERT_NE(copy, bench) << "a copy of the bench player comes on";
  EXPECT_EQ(squad.CaT[4].get(), copy);
  EXPECT_EQ(copy->name, bench->name);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_FALSE(out->activeSelf());
  EXPECT_EQ(squad.CaT[12].get(), out) << "he stays in the bench slot he was moved to";
  EXPECT_EQ(squad.KoDung.front().get(), out);
  EXPECT_EQ(squad.subsNum, 1);
  EXPECT_TRUE(squad.OutCT.empty() && squad.Subs.empty() && !squad.WaitingSubs);
  // Where the outgoing player stood, facing as the bench player does.
  const eng::Vector3 at = copy->transform()->position(), was = out->transform()->position();
  EXPECT_EQ(at.x, was.x);
  EXPECT_EQ(at.y, was.y);
  EXPECT_EQ(at.z, was.z);
  EXPECT_TRUE(copy->transform()->rotation() == bench->transform()->rotation());
  // Ready to play for the side, in its kit, lettered.
  const PlaA& c = *copy->GetComponent<PlaA>();
  EXPECT_EQ(c.spot.get(), p.layoutOf(a)->Forma->child(4));
  EXPECT_EQ(c.teamTA.get(), &a);
  EXPECT_EQ(c.AI, a.AI);
  EXPECT_EQ(c.Autom, a.Autom);
  auto* shirt = Record(copy).Aoo->GetComponent<eng::MeshRenderer>();
  const size_t kit = squad.KitOf(false);
  ASSERT_EQ(shirt->sharedMaterials.size(), 2u);
  EXPECT_EQ(shirt->sharedMaterials[0], squad.Kits[kit * 2 + 1]);
  EXPECT_EQ(shirt->sharedMaterials[1], squad.Kits[kit * 2]);
  EXPECT_NE(shirt->materials()[1]->GetTexture("_DecalTex"), nullptr) << "lettered";
  // Every list that named the outgoing player names the newcomer; his own is
  // the outgoing player's, length and all.
  for (const auto& mate : a.CauThu)
    if (const PlaA* m = mate->GetComponent<PlaA>())
      for (const auto& entry : m->TeamMate) EXPECT_NE(entry.get(), out) << mate->name;
  const PlaA& o = *out->GetComponent<PlaA>();
  ASSERT_EQ(c.TeamMate.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(c.TeamMate[i].get(), o.TeamMate[i].get());
  // The replay forgets him and starts again; the newcomer records himself.
  EXPECT_FALSE(Registered(p, out));
  EXPECT_TRUE(Replay(p).record);
  // One banner naming both.
  const std::string on = Record(copy).ten + " : ", off = Record(out).ten + " : ";
  const eng::GameObject* banner = p.pause().baoCaoThay.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(banner->child(1)->GetComponent<eng::Text>()->text, on);
  EXPECT_EQ(banner->child(2)->GetComponent<eng::Text>()->text, off);
  // The panel shows him on, and the player who left with his marker.
  EXPECT_EQ(Panel(p).CaT[4]->child(1)->child(0)->GetComponent<eng::Text>()->text, Record(copy).ten);
  EXPECT_TRUE(Panel(p).CaT[12]->child(4)->activeSelf());

  p.RunSeconds(1.0f);
  EXPECT_TRUE(Registered(p, copy));
  EXPECT_EQ(OnThePitch(a), 11);
}

TEST(AtARestart, TheComputerReplacesATiredPlayerWithTheBestBenchPlayerTheLowerSlotOnATie) {
  Pitch p;
  p.Ready();
  ATeam& b = p.b();
  Fresh(p.a());
  Fresh(b);
  TeamLineUp& squad = Squad(b);
  GameObject* tired = b.CauThu[2].get();
  Record(tired).stamin = 20;
  // Two equal best candidates of his family; everyone else far behind.
  for (int slot = TeamLineUp::kBenchFirst; slot < TeamLineUp::kBoughtFirst; ++slot)
    if (GameObject* c = squad.CaT[static_cast<size_t>(slot)].get()) Record(c).stats = 40;
  std::vector<GameObject*> outfield;
  for (int slot = TeamLineUp::kBenchFirst; slot < TeamLineUp::kBoughtFirst; ++slot)
    if (GameObject* c = squad.CaT[static_cast<size_t>(slot)].get(); c && c->name[0] != 'g') outfield.push_back(c);
  ASSERT_GE(outfield.size(), 4u);
  GameObject* first = outfield[1];
  GameObject* second = outfield[3];
  const int firstSlot = Record(first).pos;
  for (GameObject* c : {first, second}) {
    c->name[0] = tired->name[0];
    Record(c).stats = 90;
  }

  eng::Log::Capture log;
  ThrowIn(p);
  ASSERT_TRUE(RunUntil(p, [&] { return !squad.KoDung.empty(); }, 2.5f));
  EXPECT_TRUE(log.Contains(tired->name + " => " + first->name));
  EXPECT_EQ(squad.KoDung.size(), 1u) << "nobody else was tired";
  EXPECT_EQ(b.CauThu[2]->name, first->name) << "queued and carried out at the same restart";
  EXPECT_FALSE(tired->activeSelf());
  EXPECT_EQ(squad.CaT[static_cast<size_t>(firstSlot)].get(), tired) << "he went to his replacement's bench slot";
}

TEST(AtARestart, ASentOffPlayerLeavesForGoodAndAPendingSubstitutionOfHisIsUndone) {
  Pitch p;
  p.Ready();
  ATeam& a = p.a();
  Fresh(a);
  Fresh(p.b());
  TeamLineUp& squad = Squad(a);
  GameObject* red = a.CauThu[5].get();
  GameObject* bench = squad.CaT[12].get();
  Panel(p).SwapCauThu(bench, red);
  ASSERT_EQ(squad.PendingOut(red), 0);
  // What the card rule leaves: two cards and the list of players to take off.
  Record(red).theVang = 2;
  squad.cauthuRed.emplace_back(red);

  ThrowIn(p);
  ASSERT_TRUE(RunUntil(p, [&] { return squad.cauthuRed.empty(); }, 2.5f));
  EXPECT_FALSE(red->activeSelf());
  EXPECT_EQ(squad.CaT[5].get(), red) << "he keeps his slot";
  EXPECT_EQ(a.CauThu[5].get(), red) << "and his place: the side plays short";
  EXPECT_EQ(squad.CaT[12].get(), bench) << "his substitute back on the bench";
  EXPECT_EQ(squad.subsNum, 0);
  EXPECT_FALSE(squad.WaitingSubs);
  EXPECT_TRUE(squad.KoDung.empty()) << "nobody replaced him";
  EXPECT_FALSE(Registered(p, red));
  EXPECT_TRUE(Replay(p).record);
  EXPECT_TRUE(Panel(p).CaT[5]->child(5)->activeSelf()) << "his card shows the red card";

  p.RunSeconds(3.0f);
  EXPECT_EQ(OnThePitch(a), 10);
  EXPECT_NE(a.CauDK.get(), red);
  // At later restarts he is never tired nor moved.
  Record(red).stamin = 0;
  a.ThayDoiNguoi();
  EXPECT_EQ(squad.CaT[5].get(), red);
  EXPECT_TRUE(squad.OutCT.empty());
}

TEST(AtARestart, ASentOffKeeperIsNeverReplacedAndTheMatchGoesOnWithoutHim) {
  Pitch p;
  p.Ready();
  ATeam& b = p.b();
  Fresh(p.a());
  Fresh(b);
  TeamLineUp& squad = Squad(b);
  GameObject* keeper = b.CauThu[10].get();
  Record(keeper).theVang = 2;
  squad.cauthuRed.emplace_back(keeper);
  ThrowIn(p);
  ASSERT_TRUE(RunUntil(p, [&] { return squad.cauthuRed.empty(); }, 2.5f));
  EXPECT_FALSE(keeper->activeSelf());
  EXPECT_EQ(b.CauThu[10].get(), keeper);
  EXPECT_TRUE(squad.KoDung.empty() && squad.OutCT.empty());
  ASSERT_TRUE(RunUntil(p, [&] { return p.match().isStart && p.match().isPlay; }, 30.0f));
  // Side A's forward shoots from close in: nobody is in goal to stop it.
  ATeam& a = p.a();
  GameObject* forward = a.CauThu[0].get();
  const eng::Vector3 goal = b.MyGoal->transform()->position();
  const float towards = goal.x > 0 ? 1.0f : -1.0f;
  p.ball().parentt = nullptr;
  p.ball().Bo = p.ball().LastPlayer = forward;
  a.TA = true;
  b.TA = false;
  auto* body = p.ballObject().GetComponent<eng::Rigidbody>();
  body->SetKinematic(false);
  p.ballObject().transform()->SetPosition({goal.x - towards * 3.0f, 0.4f, 0.5f});
  body->SetVelocity({towards * 10.0f, 0, 0});
  ASSERT_TRUE(RunUntil(p, [&] { return p.match().goal1 > 0; }, 2.0f)) << "side A scores into the empty goal";
  EXPECT_EQ(p.match().goal2, 0);
  p.RunSeconds(4.1f);
  p.pause().SkipGoal();
  ASSERT_TRUE(RunUntil(p, [&] { return p.match().isPlay; }, 8.0f)) << "side B kicks off without a keeper";
  // A goal kick with nobody in goal: the player nearest the ball takes it.
  p.BallOut({goal.x + towards * 1.5f, 0.3f, 4.0f}, /*sideALast=*/true);
  ASSERT_TRUE(p.match().GoalKick);
  ASSERT_TRUE(RunUntil(p, [&] { return !p.match().GoalKick; }, 10.0f)) << "the goal kick is taken";
  const PlaA* taker = p.ball().LastPlayer ? p.ball().LastPlayer->GetComponent<PlaA>() : nullptr;
  ASSERT_NE(taker, nullptr);
  EXPECT_EQ(taker->teamTA.get(), &b);
  EXPECT_FALSE(p.ballKinematic());
  EXPECT_FALSE(keeper->activeSelf());
}

TEST(AtARestart, WithoutAKeeperTheUsersGoalKickGoesToHisPlayerNearestTheBall) {
  Pitch p;
  p.Ready(/*watch=*/false);
  ATeam& a = p.a();
  Fresh(a);
  Fresh(p.b());
  GameObject* keeper = a.CauThu[10].get();
  Record(keeper).theVang = 2;
  Squad(a).cauthuRed.emplace_back(keeper);
  a.ThayDoiNguoi();
  ASSERT_FALSE(keeper->activeSelf());
  const float line = a.MyGoal->transform()->position().x;
  const float out = line > 0 ? 1.0f : -1.0f;
  p.BallOut({line + out * 1.5f, 0.3f, -4.0f}, /*sideALast=*/false);
  ASSERT_TRUE(p.match().GoalKick);
  ASSERT_TRUE(RunUntil(p, [&] { return p.match().isPlay; }, 6.0f));
  p.RunFrames(2);
  const Controll& controls = *a.Control->GetComponent<Controll>();
  ASSERT_TRUE(controls.playe);
  EXPECT_NE(controls.playe.get(), keeper);
  EXPECT_NE(controls.playe->GetComponent<PlaA>(), nullptr) << "an outfield player of his takes it";
}

}  // namespace
