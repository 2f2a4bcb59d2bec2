// Choosing and releasing the side's active player, pressing a held ball and
// the side's offside line.
//
// A pick walks the ten outfield entries of `CauThu` once and measures each
// player against one point: where the ball will be a short lead time ahead,
// at the side object's height. A later entry at the same distance wins, so a
// pick is stable from frame to frame only while nobody draws level.

#include <cmath>
#include <limits>

#include "common/PitchFrame.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/Controll.h"
#include "match/Format.h"
#include "match/PlaA.h"

namespace {

Controll* ControlsOf(const ATeam& side) { return side.Control ? side.Control->GetComponent<Controll>() : nullptr; }

// The keeper's entry: never a chaser.
constexpr int kKeeperEntry = 10;

// Lead times of the predicted pick, seconds. A ball rising faster than
// 2 u/s is met later, where it comes down; the side on the ball leads a
// little more, running onto its own pass.
constexpr float kRisingBallSpeed = 2.0f;
constexpr float kLeadGround = 0.6f, kLeadGroundOnBall = 0.8f;
constexpr float kLeadRising = 1.0f, kLeadRisingOnBall = 1.05f;
// The nearest and the defensive picks look 0.3 s ahead.
constexpr float kLeadNearest = 0.3f;

// Pressing waits until the ball has been held this long (seconds), then
// re-picks every frame.
constexpr float kPressAfterSeconds = 0.5f;
// A ball deep in the side's own half (beyond 5) and on the ground (y < 1)
// is pressed from the back: a wide one (|z| > 5) by the deepest players
// (beyond 7), a central one by central players (|z| < 5) goal-side of it.
constexpr float kPressDeepX = 5.0f, kPressLowY = 1.0f, kPressWideZ = 5.0f;
constexpr float kDeepZoneX = 7.0f, kCentralZ = 5.0f;
constexpr float kGoalSideMargin = 0.3f;

Bongg* BallOf(const ATeam& side) { return side.BallState(); }

bool Held(const ATeam& side) {
  const Bongg* ball = BallOf(side);
  return ball && ball->parentt;
}

eng::Vector3 PredictedPoint(const ATeam& side, float lead) {
  const eng::Vector3 at = side.Bong->transform()->position();
  const eng::Rigidbody* body = side.Bong->GetComponent<eng::Rigidbody>();
  const eng::Vector3 v = body ? body->velocity() : eng::Vector3{};
  return {at.x + lead * v.x, side.transform()->position().y, at.z + lead * v.z};
}

eng::GameObject* Entry(const ATeam& side, int i) {
  return i < static_cast<int>(side.CauThu.size()) ? side.CauThu[static_cast<size_t>(i)].get() : nullptr;
}

// May chase: an outfield player on the pitch who may take the ball and has
// not been fouled.
bool Eligible(const ATeam& side, int i) {
  if (i == kKeeperEntry) return false;
  eng::GameObject* q = Entry(side, i);
  if (!q || !q->activeInHierarchy()) return false;
  const PlaA* p = side.PlayerAt(static_cast<size_t>(i));
  return p && p->DcGetBall && !p->hurt;
}

float DistanceTo(const eng::GameObject* q, eng::Vector3 point) {
  return eng::Vector3::Distance(q->transform()->position(), point);
}

// The distance a new pick must match: the current active player's, or the
// first entry's before there is one.
float DistanceToBeat(const ATeam& side, eng::Vector3 point) {
  if (side.CauDK) return DistanceTo(side.CauDK.get(), point);
  if (eng::GameObject* first = Entry(side, 0)) return DistanceTo(first, point);
  return std::numeric_limits<float>::infinity();
}

// The eligible player nearest `point` (ties to the later entry) no farther
// than `best`; null when there is none.
eng::GameObject* Nearest(const ATeam& side, eng::Vector3 point, float best) {
  eng::GameObject* chosen = nullptr;
  for (int i = 0; i <= kKeeperEntry; ++i) {
    if (!Eligible(side, i)) continue;
    const float d = DistanceTo(Entry(side, i), point);
    if (d <= best) {
      chosen = Entry(side, i);
      best = d;
    }
  }
  return chosen;
}

// The defensive picks: the eligible player in the zone nearest the point
// 0.3 s ahead, ties to the later entry. Every candidate is tested for
// eligibility, not only the first: otherwise the keeper, or a player down
// after a foul, could take over as the chaser and the side would stop
// pressing.
template <class Zone>
void DefensivePick(ATeam& side, Zone inZone) {
  if (!side.Bong) return;
  const eng::Vector3 point = PredictedPoint(side, kLeadNearest);
  eng::GameObject* chosen = nullptr;
  float best = 0.0f;
  for (int i = 0; i <= kKeeperEntry; ++i) {
    if (!Eligible(side, i)) continue;
    eng::GameObject* q = Entry(side, i);
    if (!inZone(q->transform()->position())) continue;
    const float d = DistanceTo(q, point);
    if (!chosen || d <= best) {
      chosen = q;
      best = d;
    }
  }
  if (chosen) side.ChoDk(chosen);
}

}  // namespace

void ATeam::ChoDk(eng::GameObject* PlayerDC) {
  AllAuto();
  if (!PlayerDC) return;
  if (auto* p = PlayerDC->GetComponent<PlaA>()) p->DDK = true;
  if (!Autom)
    if (Controll* c = ControlsOf(*this)) c->playe = PlayerDC;
  CauDK = PlayerDC;
}

void ATeam::AllAuto() {
  if (!Autom)
    if (Controll* c = ControlsOf(*this)) c->playe = nullptr;
  for (size_t i = 0; i < CauThu.size(); ++i)
    if (PlaA* p = PlayerAt(i)) p->DDK = false;
}

PlaA* ATeam::PlayerAt(size_t i) const {
  if (i >= CauThu.size()) return nullptr;
  eng::GameObject* player = CauThu[i].get();
  if (i < kEntries) return players_[i].Of(player);
  return player ? player->GetComponent<PlaA>() : nullptr;
}

int ATeam::CheckCauthu(int vt) {
  auto active = [this](int i) {
    return i >= 0 && i < static_cast<int>(CauThu.size()) && CauThu[static_cast<size_t>(i)] &&
           CauThu[static_cast<size_t>(i)]->activeInHierarchy();
  };
  if (active(vt)) return vt;
  for (int i = 0; i <= 10; ++i)
    if (active(i)) return i;
  return vt;
}

Bongg* ATeam::BallState() const { return ballState_.Of(Bong.get()); }

void ATeam::Update() {
  if (!Bong) Bong = scene().FindWithTag(MatchTags::kBall);
  if (!Bong || !match) return;
  const bool held = Held(*this);
  const bool inPlay = match->isPlay;

  // Counts only while a side the computer plays is without a held ball.
  if (held && Autom && !TA)
    tKoBong += time().deltaTime();
  else
    tKoBong = 0;

  if (!held && DcTim && inPlay) {
    DcTimGN = false;
    TimDKGanNhat();
  }
  if (!held && DcTimGN && !DcTim && inPlay) TimGanNhat();

  // A pending `DcTim` holds pressing back until the ball is loose and in
  // play again and the request has been served.
  if (held && Autom && !TA && tKoBong > kPressAfterSeconds && !DcTim && inPlay) {
    const eng::Vector3 ball = Bong->transform()->position();
    if (PitchFrame::InOwnHalfBeyond(BenTrai, ball.x, kPressDeepX) && ball.y < kPressLowY) {
      if (std::fabs(ball.z) > kPressWideZ)
        TimTrungVe();
      else
        TimHauVe(kGoalSideMargin);
    } else {
      TimDKGanNhat();
    }
  }

  // Nobody chases a ball a keeper holds; this also undoes a pressing pick
  // made above in the same frame.
  if (!held)
    TGK = false;
  else if (TGK && !DcTim)
    AllAuto();

  // While the ball is loose the side keeps the layout it had when it was
  // last held; a pending corner and a dead ball leave the layout alone.
  if (held) ConB = TA;
  if (inPlay && !match->CornerIn)
    if (Format* format = format_.Of(Formatt.get())) {
      if (ConB)
        format->SetAttack();
      else
        format->SetDefend();
    }

  // Development key: back to normal speed after a slowed-down look.
  if (input().GetKeyDown(eng::Key::Space)) time().SetTimeScale(1.0f);

  if (match->isStart) CheckOffSide();
}

void ATeam::TimDKGanNhat() {
  if (Bong) {
    const bool rising = [this] {
      const eng::Rigidbody* body = Bong->GetComponent<eng::Rigidbody>();
      return body && body->velocity().y > kRisingBallSpeed;
    }();
    const float lead = rising ? (TA ? kLeadRisingOnBall : kLeadRising) : (TA ? kLeadGroundOnBall : kLeadGround);
    const eng::Vector3 point = PredictedPoint(*this, lead);
    if (eng::GameObject* chosen = Nearest(*this, point, DistanceToBeat(*this, point))) {
      AllAuto();
      CauDK = chosen;
    }
  }
  // Nobody nearer: the current player is confirmed, eligible or not, so a
  // fouled chaser stays the side's player until someone else draws level.
  if (CauDK)
    if (auto* p = CauDK->GetComponent<PlaA>()) {
      p->DDK = true;
      if (!Autom)
        if (Controll* c = ControlsOf(*this)) c->playe = CauDK.get();
    }
  DcTim = false;
}

void ATeam::TimGanNhat() {
  tKoBong = 0;
  if (Bong) {
    const eng::Vector3 point = PredictedPoint(*this, kLeadNearest);
    if (eng::GameObject* chosen = Nearest(*this, point, DistanceToBeat(*this, point))) ChoDk(chosen);
  }
  DcTimGN = false;
}

void ATeam::TimTrungVe() {
  const bool benTrai = BenTrai;
  DefensivePick(*this, [benTrai](eng::Vector3 q) { return PitchFrame::InOwnHalfBeyond(benTrai, q.x, kDeepZoneX); });
}

void ATeam::TimHauVe(float kcc) {
  if (!Bong) return;
  const float ballX = Bong->transform()->position().x;
  const bool benTrai = BenTrai;
  DefensivePick(*this, [=](eng::Vector3 q) {
    const bool goalSide = benTrai ? q.x < ballX + kcc : q.x > ballX - kcc;
    return std::fabs(q.z) < kCentralZ && goalSide;
  });
}

void ATeam::TimGNKK() {
  DcTim = false;
  DcTimGN = false;
  TimGanNhat();
}

void ATeam::CheckOffSide() {
  if (!Bong || !OffS) return;
  float line = Bong->transform()->position().x;
  for (int i = 0; i < kKeeperEntry; ++i) {
    const eng::GameObject* q = Entry(*this, i);
    if (!q || !q->activeInHierarchy()) continue;
    const float x = q->transform()->position().x;
    if (x == line || PitchFrame::NearerOwnGoal(BenTrai, x, line)) line = x;
  }
  eng::Transform* marker = OffS->transform();
  marker->SetPosition({line, 0.0f, marker->position().z});
}
