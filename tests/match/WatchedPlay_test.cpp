// A watched friendly played headless for a minute (3,600 frames): the ball
// comes into play and the players run, and in every frame every body is at
// a finite place with its height inside its clamp.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Transform.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "match/TrongTai.h"

namespace {

bool Finite(eng::Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

TEST(WatchedPlay, AMinuteOfPlayKeepsEveryBodyFiniteAndInsideItsHeightClamp) {
  matchtest::Match m;
  m.Friendly(0, 1, /*watch=*/true);
  std::vector<PlaA*> players;
  std::vector<GKA*> keepers;
  double run = 0;  // ground distance run by the outfield players
  std::vector<eng::Vector3> last;
  bool inPlay = false;
  int kicked = 0;  // frames in which a player's kick state was playing
  for (int frame = 0; frame < 3600; ++frame) {
    m.RunFrames(1);
    eng::Scene& s = m.scene();
    if (players.empty() && m.side(0) && m.side(0)->CauDK) {
      for (int side = 0; side < 2; ++side)
        for (const eng::Ref<eng::GameObject>& g : m.side(side)->CauThu) {
          if (auto* p = g->GetComponent<PlaA>()) players.push_back(p);
          if (auto* k = g->GetComponent<GKA>()) keepers.push_back(k);
        }
      for (PlaA* p : players) last.push_back(p->transform()->position());
    }
    inPlay = inPlay || m.match().isPlay;
    for (size_t i = 0; i < players.size(); ++i) {
      if (!players[i]->gameObject()->activeInHierarchy()) continue;
      const eng::Vector3 p = players[i]->transform()->position();
      ASSERT_TRUE(Finite(p)) << "frame " << frame;
      ASSERT_GE(p.y, 0.0f) << "frame " << frame;
      ASSERT_LE(p.y, 0.35f) << "frame " << frame;
      run += std::hypot(p.x - last[i].x, p.z - last[i].z);
      last[i] = p;
      const std::string& state = players[i]->myanim->currentStateName();
      if (state.rfind("pass", 0) == 0 || state.rfind("shoot", 0) == 0) ++kicked;
    }
    for (GKA* k : keepers) {
      if (!k->gameObject()->activeInHierarchy()) continue;
      const eng::Vector3 p = k->transform()->position();
      ASSERT_TRUE(Finite(p)) << "frame " << frame;
      ASSERT_GE(p.y, 0.0f) << "frame " << frame;
      ASSERT_LE(p.y, 0.55f) << "frame " << frame;
    }
    for (TrongTai* t : s.FindObjectsOfType<TrongTai>())
      if (t->gameObject()->activeInHierarchy()) ASSERT_TRUE(Finite(t->transform()->position())) << "frame " << frame;
    ASSERT_TRUE(Finite(m.match().bong->transform()->position())) << "frame " << frame;
  }
  ASSERT_EQ(players.size(), 20u);
  ASSERT_EQ(keepers.size(), 2u);
  EXPECT_TRUE(inPlay) << "the kick-off was taken";
  EXPECT_GT(kicked, 0) << "somebody kicked the ball";
  EXPECT_GT(run / players.size(), 30.0) << "players ran, on average more than 30 units";
}

}  // namespace
