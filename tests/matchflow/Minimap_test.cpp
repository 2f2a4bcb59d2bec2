// The minimap in the real match scene: hidden until its sides are bound
// even when the intro is skipped at once, then the ball's and every
// player's dot at the scaled position in the side's kit colour, a player
// who is off the pitch without his dot, and hidden outside a running match,
// in a shoot-out and throughout a training match.

#include <gtest/gtest.h>

#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "match/MatchFixture.h"
#include "matchflow/Minimap.h"
#include "matchflow/ShowFist.h"

namespace {

// The dot at the thing's scaled place, measured on screen from the centre
// of the drawn pitch (not only in its own local position, which counts from
// whatever pivot its parent has).
void ExpectDotAt(const eng::GameObject& dot, const eng::GameObject& thing, const Minimap& map) {
  const float scale = map.scalee;
  const eng::Vector3 world = thing.transform()->position();
  const eng::Vector3 local = dot.transform()->localPosition();
  EXPECT_NEAR(local.x, world.x * scale, 1e-4f) << thing.name;
  EXPECT_NEAR(local.y, world.z * scale, 1e-4f) << thing.name << ": +z is up";
  EXPECT_EQ(local.z, 0.0f);
  const eng::GameObject* pitch = map.Plmini->FindChild("Pitch");
  ASSERT_TRUE(pitch);
  const eng::Vector3 onScreen = dot.transform()->position();
  const eng::Vector3 expected = pitch->transform()->TransformPoint({world.x * scale, world.z * scale, 0});
  EXPECT_NEAR(onScreen.x, expected.x, 1e-3f) << thing.name << " on the drawn pitch";
  EXPECT_NEAR(onScreen.y, expected.y, 1e-3f) << thing.name << " on the drawn pitch";
}

TEST(Minimap, HiddenUntilItsSidesAreBoundThenTheBallAndEveryPlayerInKitColour) {
  matchtest::Match m;
  m.Friendly(0, 1, /*watch=*/true);
  Minimap& map = *m.scene().FindObjectOfType<Minimap>();
  EXPECT_GT(map.scalee, 0.0f);
  m.RunSeconds(1.0f);
  m.scene().FindObjectOfType<ShowFist>()->Des();  // the match starts before the sides are bound
  m.RunSeconds(0.5f);
  ASSERT_TRUE(m.match().isStart);
  EXPECT_FALSE(map.Plmini->activeSelf()) << "no sides yet: nothing to draw";
  m.RunSeconds(0.7f);
  ASSERT_TRUE(map.Plmini->activeSelf());

  // Stilled, nothing moves between the minimap's frame and the checks.
  m.engine.time().SetTimeScale(0);
  eng::GameObject* benched = m.side(0)->CauThu[4].get();
  benched->SetActive(false);
  m.RunFrames(1);
  ExpectDotAt(*map.Bmini, *m.match().bong, map);
  for (int s = 0; s < 2; ++s) {
    const ATeam& side = *m.side(s);
    const TeamLineUp& squad = *side.GetComponent<TeamLineUp>();
    const eng::GameObject& group = *(s == 0 ? map.t1 : map.t2);
    for (int i = 0; i < 11; ++i) {
      SCOPED_TRACE("side " + std::to_string(s) + " player " + std::to_string(i));
      const eng::GameObject& dot = *group.child(i);
      EXPECT_EQ(dot.GetComponent<eng::Image>()->color, squad.colorA[static_cast<size_t>(squad.kitt)]);
      if (s == 0 && i == 4) {
        EXPECT_FALSE(dot.activeSelf()) << "a player off the pitch has no dot";
        continue;
      }
      EXPECT_TRUE(dot.activeSelf());
      ExpectDotAt(dot, *side.CauThu[static_cast<size_t>(i)], map);
    }
  }
  benched->SetActive(true);
  m.RunFrames(1);
  EXPECT_TRUE(map.t1->child(4)->activeSelf()) << "back on, his dot shows again";

  struct Case {
    const char* what;
    bool isStart, shootOut, shown;
  };
  const Case cases[] = {
      {"between periods", false, false, false},
      {"a shoot-out", true, true, false},
      {"the match running", true, false, true},
  };
  MatchMa& match = m.match();
  for (const Case& c : cases) {
    match.isStart = c.isStart;
    match.SutLuanLuu = c.shootOut;
    m.RunFrames(1);
    EXPECT_EQ(map.Plmini->activeSelf(), c.shown) << c.what;
  }
}

TEST(Minimap, ATrainingMatchNeverShowsItNorColoursItsDots) {
  matchtest::Match m;
  m.Training(0);
  m.RunSeconds(22.0f);
  ASSERT_TRUE(m.match().isStart) << "the intro is over";
  const Minimap& map = *m.scene().FindObjectOfType<Minimap>();
  EXPECT_FALSE(map.Plmini->activeSelf());
  EXPECT_FALSE(map.team1);
  EXPECT_EQ(map.t1->child(0)->GetComponent<eng::Image>()->color, eng::Color::white());
}

}  // namespace
