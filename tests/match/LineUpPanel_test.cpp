// The in-match lineup panel on the match as built: opened from the pause
// menu while the game stands still, its cards with their markers and
// stamina bars, drags with the editor's 40-unit rule, roles, the formation
// that the side on the pitch takes at once, and closing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RestartFixture.h"
#include "clubs/ChiSo.h"
#include "clubs/DragInGame.h"
#include "clubs/LineUpInGame.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

namespace {

using eng::GameObject;
using eng::Vector2;

class Panel : public restarttest::Pitch {
 public:
  Panel() { feed = &engine.AddService(std::make_unique<uitest::FeedInput>()); }
  // The match ready, stopped, the panel opened as the pause menu's button does.
  void Open() {
    engine.time().SetTimeScale(0.0f);
    matchtest::CallInFrame(engine, [this] { pause().Managee(); });
    RunFrames(1);
  }
  LineUpInGame& panel() { return *scene().FindObjectOfType<LineUpInGame>(); }
  TeamLineUp& squad() { return *a().GetComponent<TeamLineUp>(); }
  GameObject* card(int i) { return panel().CaT[static_cast<size_t>(i)].get(); }
  GameObject* slot(int i) { return squad().CaT[static_cast<size_t>(i)].get(); }
  static ChiSo& Record(GameObject* p) { return *p->GetComponent<ChiSo>(); }
  static std::string Text(GameObject* go) { return go->GetComponent<eng::Text>()->text; }
  static std::string NameOn(GameObject* card) { return Text(card->child(1)->child(0)); }
  static Vector2 At(GameObject* go) {
    const eng::Vector3 p = go->transform()->position();
    return {p.x, p.y};
  }
  // The mouse, as the platform feeds it at the start of a frame (canvas
  // units are screen pixels at 1280×720).
  void Mouse(Vector2 at, bool down) {
    feed->pending.push_back([at, down](eng::Input& in) {
      in.SetMousePosition(at);
      in.SetMouseButton(down);
    });
    RunFrames(1);
  }
  void Click(GameObject* button) {
    const Vector2 at = button->GetComponent<eng::RectTransform>()->canvasRect().center();
    Mouse(at, true);
    Mouse(at, false);
  }
  void MouseDrag(Vector2 from, Vector2 to) {
    Mouse(from, true);
    for (int i = 1; i <= 6; ++i) Mouse(from + (to - from) * (static_cast<float>(i) / 6), true);
    Mouse(to, false);
  }
  // A drag of `card` released with its centre at `to`.
  void Drop(GameObject* c, Vector2 to) {
    auto* drag = c->GetComponent<DragInGame>();
    ASSERT_NE(drag, nullptr);
    eng::PointerEvent e;
    e.canvasPosition = At(c);
    drag->OnPointerDown(e);
    e.canvasPosition = to;
    drag->OnDrag(e);
    drag->OnPointerUp(e);
  }

  uitest::FeedInput* feed = nullptr;
};

bool Near(eng::Color a, eng::Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
         std::fabs(a.a - b.a) < 1e-3f;
}

TEST(LineUpPanel, OpenedItShowsEveryPlayerWithHisMarkersAndStamina) {
  Panel p;
  p.Ready();
  ATeam& a = p.a();
  p.Record(a.CauThu[1].get()).theVang = 1;
  p.Record(a.CauThu[2].get()).theVang = 2;
  p.Record(a.CauThu[3].get()).stamin = 50;
  p.Record(a.CauThu[6].get()).stamin = 0;
  GameObject* out = p.slot(4);
  GameObject* in = p.slot(12);
  p.panel().SwapCauThu(in, out);
  p.Open();

  ASSERT_TRUE(p.panel().Linee->activeInHierarchy());
  for (int i = 0; i < TeamLineUp::kSlots; ++i) {
    GameObject* player = p.slot(i);
    ASSERT_EQ(p.card(i)->activeSelf(), player != nullptr) << "card " << i;
    if (!player) continue;
    EXPECT_EQ(Panel::NameOn(p.card(i)), p.Record(player).ten) << "card " << i;
    EXPECT_EQ(Panel::Text(p.card(i)->child(2)), p.Record(player).vitri);
    EXPECT_EQ(p.card(i)->GetComponent<DragInGame>()->Playerr.get(), player);
  }
  auto marker = [&](int i, int child) { return p.card(i)->child(child); };
  auto colour = [&](GameObject* g) { return g->GetComponent<eng::Image>()->color; };
  // Substitution markers: the one coming on shows the arrow upside down.
  EXPECT_TRUE(marker(4, 4)->activeSelf());
  EXPECT_TRUE(Near(colour(marker(4, 4)), eng::Color::green()));
  EXPECT_EQ(marker(4, 4)->transform()->localScale().y, -1.0f);
  EXPECT_TRUE(marker(12, 4)->activeSelf());
  EXPECT_TRUE(Near(colour(marker(12, 4)), eng::Color::red()));
  EXPECT_EQ(marker(12, 4)->transform()->localScale().y, 1.0f);
  EXPECT_FALSE(marker(5, 4)->activeSelf());
  // Card markers.
  EXPECT_TRUE(Near(colour(marker(1, 5)), eng::Color::yellow()));
  EXPECT_TRUE(marker(2, 5)->activeSelf());
  EXPECT_TRUE(Near(colour(marker(2, 5)), eng::Color::red()));
  EXPECT_FALSE(marker(3, 5)->activeSelf());
  // Stamina: half is a bar of 0.45 between orange and yellow; none is flat and red.
  GameObject* half = marker(3, 6)->child(0);
  EXPECT_NEAR(half->transform()->localScale().x, 0.8f, 1e-6f);
  EXPECT_NEAR(half->transform()->localScale().y, 0.45f, 1e-6f);
  EXPECT_TRUE(Near(colour(half), {1.0f, 0.75f, 0.0f, 1.0f}));
  EXPECT_EQ(marker(6, 6)->child(0)->transform()->localScale().y, 0.0f);
  EXPECT_TRUE(Near(colour(marker(6, 6)->child(0)), eng::Color::red()));
  EXPECT_TRUE(Near(colour(marker(0, 6)->child(0)), {0.5f, 1.0f, 0.0f, 1.0f})) << "full: yellow-green";
  EXPECT_TRUE(Near(colour(marker(0, 6)), eng::Color::clear()));
  // Role cards, header and formation.
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(Panel::NameOn(p.panel().Role[r].get()), p.Record(p.slot(p.squad().rolee[r])).ten);
  EXPECT_EQ(Panel::Text(p.panel().Clubb->child(1)), a.GetComponent<TeamInfo>()->ten);
  EXPECT_EQ(Panel::Text(p.panel().Forma->child(0)->child(0)), p.panel().DoiHStr[p.squad().Formm]);
  // Opened before its first fill, it drew the role cards once; the fill
  // that follows draws nothing more.
  EXPECT_EQ(p.panel().demm, 1);
  p.engine.time().SetTimeScale(1.0f);
  p.RunSeconds(1.5f);
  EXPECT_EQ(p.panel().demm, 1);

  p.panel().TroLai();
  EXPECT_FALSE(p.panel().Linee->activeSelf());
}

TEST(LineUpPanel, CardsAreDraggedWhileTheGameStandsStill) {
  Panel p;
  p.Ready();
  ATeam& a = p.a();
  p.Open();
  // A substitute dropped within 40 of a pitch player's card: a pending pair,
  // the player on the pitch plays on.
  GameObject* starter = p.slot(5);
  GameObject* sub = p.slot(13);
  p.MouseDrag(Panel::At(p.card(13)) + Vector2{20, 5}, Panel::At(p.card(5)) + Vector2{25, -25});
  EXPECT_EQ(p.slot(5), sub);
  EXPECT_EQ(p.squad().PendingOut(starter), 0);
  EXPECT_EQ(a.CauThu[5].get(), starter);
  EXPECT_EQ(Panel::NameOn(p.card(5)), p.Record(sub).ten);
  // Farther than 40: nothing, and the card goes home.
  const Vector2 home = Panel::At(p.card(14));
  p.Drop(p.card(14), Panel::At(p.card(6)) + Vector2{30, 30});
  EXPECT_EQ(p.squad().subsNum, 1);
  EXPECT_EQ(Panel::At(p.card(14)), home);
  // Two pitch players: they exchange places on the pitch at once.
  GameObject* seven = a.CauThu[7].get();
  GameObject* eight = a.CauThu[8].get();
  p.Drop(p.card(7), Panel::At(p.card(8)));
  EXPECT_EQ(a.CauThu[7].get(), eight);
  EXPECT_EQ(a.CauThu[8].get(), seven);
  EXPECT_EQ(seven->GetComponent<PlaA>()->spot.get(), p.layoutOf(a)->Forma->child(8));
  EXPECT_EQ(eight->GetComponent<PlaA>()->spot.get(), p.layoutOf(a)->Forma->child(7));
  // Roles: the keeper may captain and nothing else; a substitute nothing.
  const std::vector<int> roles = p.squad().rolee;
  p.Drop(p.card(10), Panel::At(p.panel().Role[1].get()));
  EXPECT_EQ(p.squad().rolee, roles);
  p.Drop(p.card(15), Panel::At(p.panel().Role[0].get()));
  EXPECT_EQ(p.squad().rolee, roles);
  p.Drop(p.card(10), Panel::At(p.panel().Role[0].get()));
  EXPECT_EQ(p.squad().rolee[0], 10);
  EXPECT_EQ(Panel::NameOn(p.panel().Role[0].get()), p.Record(p.slot(10)).ten);
}

TEST(LineUpPanel, TheNextFormationIsTakenByTheSideOnThePitchAndTheLastWrapsToTheFirst) {
  Panel p;
  p.Ready();
  ATeam& a = p.a();
  p.Open();
  LineUpInGame& panel = p.panel();
  const int count = static_cast<int>(panel.DoiH.size());
  ASSERT_GT(count, 1);
  const int first = p.squad().Formm;
  GameObject* places = panel.LineU->child(0);
  GameObject* next = panel.Forma->child(panel.Forma->childCount() - 1);
  ASSERT_NE(next->GetComponent<eng::Button>(), nullptr);
  for (int step = 1; step <= count; ++step) {
    p.Click(next);
    const int expected = (first + step) % count;
    EXPECT_EQ(panel.DoH, expected);
    EXPECT_EQ(p.squad().Formm, expected);
    EXPECT_EQ(p.layoutOf(a)->Forrm, expected) << "the live layout takes it at once";
    p.RunFrames(1);  // still stopped: the cards move onto the new places all the same
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(Panel::At(p.card(i)), Panel::At(places->child(i))) << "card " << i;
  }
  // Once the game goes on, with the ball in play, the side's spots come
  // from the formation chosen.
  p.Click(next);
  p.engine.time().SetTimeScale(1.0f);
  p.match().isPlay = true;
  p.ball().parentt = nullptr;
  p.ballObject().transform()->SetPosition({2.0f, 0.1f, 2.0f});
  p.RunFrames(2);
  const Format& f = *p.layoutOf(a);
  const auto* controller = f.Forma->GetComponent<eng::Animator>()->controller().get();
  EXPECT_TRUE(controller == f.formationn[2 * static_cast<size_t>(panel.DoH)].get() ||
              controller == f.formationn[2 * static_cast<size_t>(panel.DoH) + 1].get());
}

TEST(LineUpPanel, ThePauseMenuOpensItNeitherInAShootOutNorAfterTheEnd) {
  for (const bool shootOut : {true, false}) {
    Panel p;
    p.Ready();
    (shootOut ? p.match().SutLuanLuu : p.match().isEnd) = true;
    p.Open();
    EXPECT_FALSE(p.panel().Linee->activeSelf()) << (shootOut ? "shoot-out" : "after the end");
  }
}

// The match hands side A to the panel two seconds in. Calls that reach it
// earlier (a booking's redraw, the pause menu opening it, a card dropped,
// a role handed out, the next formation) draw nothing and change nothing;
// once it has the side its first fill shows the lineup as it stands.
TEST(LineUpPanel, BeforeItHasTheSideItDoesNothingAndOnceBoundShowsTheLineUp) {
  Panel p;
  p.Friendly(0, 1, /*watch=*/true);
  p.RunSeconds(0.5f);
  LineUpInGame& panel = p.panel();
  ASSERT_EQ(panel.Team.get(), nullptr);
  ASSERT_NE(p.side(0), nullptr);
  ATeam& a = p.a();
  TeamLineUp& squad = p.squad();
  GameObject* starter = p.slot(4);
  GameObject* sub = p.slot(12);
  ASSERT_TRUE(starter && sub);
  const int formm = squad.Formm;
  const std::vector<int> roles = squad.rolee;

  panel.SapVao();  // as a booking does
  matchtest::CallInFrame(p.engine, [&p] { p.pause().Managee(); });
  p.RunFrames(1);
  panel.SwapCauThu(sub, starter);
  p.Drop(p.card(12), Panel::At(p.card(4)));
  panel.ChoRole(p.slot(6), 0);
  panel.NextDoiHinh();

  EXPECT_EQ(p.slot(4), starter);
  EXPECT_EQ(p.slot(12), sub);
  EXPECT_TRUE(squad.OutCT.empty() && squad.Subs.empty() && !squad.WaitingSubs);
  EXPECT_EQ(squad.subsNum, 0);
  EXPECT_EQ(squad.rolee, roles);
  EXPECT_EQ(squad.Formm, formm);
  for (int i = 0; i < TeamLineUp::kSlots; ++i)
    EXPECT_EQ(p.card(i)->GetComponent<DragInGame>()->Playerr.get(), nullptr) << "card " << i << " drawn";
  EXPECT_EQ(panel.demm, 0);

  p.RunSeconds(4.5f);
  ASSERT_EQ(panel.Team.get(), a.gameObject());
  EXPECT_EQ(panel.demm, 1);
  for (int i = 0; i < TeamLineUp::kSlots; ++i)
    if (p.slot(i)) EXPECT_EQ(p.card(i)->GetComponent<DragInGame>()->Playerr.get(), p.slot(i)) << "card " << i;
  EXPECT_EQ(Panel::NameOn(panel.Role[0].get()), p.Record(p.slot(squad.rolee[0])).ten);
  EXPECT_EQ(Panel::Text(panel.Clubb->child(1)), a.GetComponent<TeamInfo>()->ten);
}

}  // namespace
