// The outfield player's restore sequences: each waits, then gives back what
// a pick-up, a kick or a push-back took. Copies started in consecutive
// frames run side by side; each only writes flags and the speed when its
// wait ends, so the last one to end decides.

#include "match/PlaA.h"

eng::Routine PlaA::DcGetBallNhe(float sp) {
  co_await eng::Wait(sp);
  DcGetBall = true;
  speed = spt;
}

eng::Routine PlaA::FollowNhe(float sp) {
  co_await eng::Wait(sp);
  if (!isTackling) folow = true;
}

eng::Routine PlaA::TroLaiTrcKhiShoot(float, float tp) {
  co_await eng::Wait(tp);
  isPreShot = KoXoay = false;
  Forcee = 0;
  DcGetBall = true;
  WaitPass = WaitPassL = WaitShoot = false;
  speed = spt;
}

eng::Routine PlaA::TroLaiSped(float w) {
  co_await eng::Wait(w);
  speed = spt;
}

eng::Routine PlaA::HetStun(float w) {
  co_await eng::Wait(w);
  stun = false;
  DcGetBall = true;
}
