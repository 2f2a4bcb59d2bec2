// The outfield player's celebration run and its closing state: he runs to
// his celebration point and, once there (or once off the ground), plays a
// "win" state, or "cele" if he scored. The frame runs while `celeb` is set
// and the ball is dead; `chayAM` stays until the next set-up ends it.

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "match/AnimNames.h"
#include "match/PlaA.h"

namespace {

// The scorer stops within 0.3 to 0.5 of his point, the others within 1.5 to
// 2.5, drawn anew every frame so that they do not all stop on one ring.
constexpr float kScorerStopFrom = 0.3f, kScorerStopTo = 0.5f;
constexpr float kOthersStopFrom = 1.5f, kOthersStopTo = 2.5f;
// A player this high is in the air: he stops running at once.
constexpr float kOnTheGround = 0.03f;
// Share of his speed he runs at: the scorer a little faster.
constexpr float kScorerPace = 0.3f, kOthersPace = 0.25f;
// "ce" picks one of the seven "cele" clips; the "win" states are 1 to 3.
constexpr int kCeleVariants = 7;
constexpr int kWinVariants = 3;

}  // namespace

void PlaA::ChayAnMung() {
  rando = ghiB ? random().Range(kScorerStopFrom, kScorerStopTo) : random().Range(kOthersStopFrom, kOthersStopTo);
  const eng::Vector3 at = Position();
  const eng::Vector3 to = pointCele ? pointCele->transform()->position() : at;
  const float d = std::hypot(to.x - at.x, to.z - at.z);
  if (d > rando && at.y < kOnTheGround) {
    LookAtPoint(to);
    if (mybody && Go) {
      const eng::Vector3 u = (Go->transform()->position() - at).normalized();
      const float pace = speed * (ghiB ? kScorerPace : kOthersPace);
      mybody->SetVelocity({u.x * pace, mybody->velocity().y, u.z * pace});
    }
    return;
  }
  if (ghiB) {
    if (myanim) myanim->SetFloat(AnimNames::kCe, static_cast<float>(random().Range(0, kCeleVariants)));
    Play(AnimNames::kCele);
  } else {
    Play(WinState(random().Range(1, kWinVariants + 1)));
  }
  if (mybody) mybody->SetVelocity({0, 0, 0});
  celeb = ghiB = false;
}

std::string_view PlaA::WinState(int digit) {
  return digit <= 1 ? AnimNames::kWin1 : digit == 2 ? AnimNames::kWin2 : AnimNames::kWin3;
}

std::string_view PlaA::SadState(int digit) {
  return digit <= 1 ? AnimNames::kSad1 : digit == 2 ? AnimNames::kSad2 : AnimNames::kSad3;
}
