// The touch controls' frame: the panel, the stick's steering and arrows, the
// power bar, the heading, the development keys; and the joystick's maths.

#include "match/Controll.h"

#include <cmath>
#include <vector>

#include "common/PitchFrame.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/PlaA.h"
#include "matchflow/Replayer.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

// The model turns to the stick at dt × 8 with the ball, dt × 10 without;
// he runs once his facing is within 45° of it.
constexpr float kTurnWithBall = 8.0f, kTurnWithout = 10.0f;
constexpr float kRunWithinDegrees = 45.0f;
// The keeper's penalty arrow and the ball's set-piece arrow follow faster.
constexpr float kKeeperArrowRate = 15.0f, kBallArrowRate = 20.0f;
// The power bar sits this far under the player's feet on the screen.
constexpr float kBarBelow = 0.3f;
// At a throw-in the stick may point no nearer the touchline than this
// (the arrow points back into the pitch, 25° or more off the line).
constexpr float kThrowFromPositiveZ = 115.0f, kThrowFromNegativeZ = 65.0f;

Quaternion Yaw(float degrees) { return Quaternion::Euler(0, degrees, 0); }

// SetActive runs only when the state differs, so this can be called every frame; an unset object
// is accepted and ignored.
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

// Twice the offset over the base's size makes the edge read 1, and screen y becomes pitch z.
// Longer vectors are cut to length 1 with their direction kept: on a 200 × 200 base, (50, 100)
// gives (0.5, 1), then about (0.45, 0.89).
Vector3 Controll::DeflectionOf(eng::Vector2 local, eng::Vector2 size) {
  if (size.x <= 0 || size.y <= 0) return {};
  Vector3 d{2.0f * local.x / size.x, 0.0f, 2.0f * local.y / size.y};
  if (d.magnitude() > 1.0f) d = d / d.magnitude();
  return d;
}

// Degrees from +z, positive towards +x: (1, 0) in x and z gives 90, (-1, 0) gives -90 and (0, -1)
// gives 180.
float Controll::HeadingOf(Vector3 input) {
  const float lengths = std::sqrt(input.x * input.x + input.z * input.z);
  // A centred stick has no direction and would divide by zero. It reads as 0, the same as straight
  // up, so Update checks the deflection before it steers.
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past ±1, where acos returns NaN.
  const float c = std::fmax(-1.0f, std::fmin(1.0f, input.z / lengths));
  const float degrees = std::acos(c) * eng::Mathf::Rad2Deg;
  return input.x < 0 ? -degrees : degrees;
}

// Keeps the side the stick points to and limits only the angle. At z > 0 a heading of 40 becomes
// 115, -40 becomes -115 and 150 stays; at z < 0, 120 becomes 65. At z = 0 nothing changes.
float Controll::ThrowInHeading(float gocc, float z) {
  if (z > 0) {
    if (gocc >= 0 && gocc < kThrowFromPositiveZ) return kThrowFromPositiveZ;
    if (gocc > -kThrowFromPositiveZ && gocc < 0) return -kThrowFromPositiveZ;
  } else if (z < 0) {
    if (gocc > kThrowFromNegativeZ) return kThrowFromNegativeZ;
    if (gocc < -kThrowFromNegativeZ) return -kThrowFromNegativeZ;
  }
  return gocc;
}

float Controll::PowerFraction(float force, float max) {
  // A charge against no ceiling is past it: the bar shows full rather than
  // dividing by nothing.
  if (max <= 0) return force > 0 ? 1.0f : 0.0f;
  return force / max;
}

void Controll::Start() {
  Bong = scene().FindWithTag(MatchTags::kBall);
  if (bgImg) {
    const std::vector<eng::Image*> images = bgImg->GetComponentsInChildren<eng::Image>(true);
    if (images.size() > 1) jsImg = images[1];
  }
  InputDirection = {};
  match = scene().FindObjectOfType<MatchMa>();
  repp = scene().FindObjectOfType<Replayer>();
}

Bongg* Controll::Ball() const { return Bong ? Bong->GetComponent<Bongg>() : nullptr; }
// A missing ball counts as loose.
bool Controll::BallLoose() const {
  const Bongg* b = Ball();
  return !b || !b->parentt;
}

void Controll::OnStickDrag(const eng::PointerEvent& e) {
  if (!bgImg) return;
  auto* rect = bgImg->GetComponent<eng::RectTransform>();
  eng::Vector2 local;
  if (!rect || !rect->ScreenPointToLocalPoint(e.position, local)) return;
  // The finger takes over from the arrow keys; otherwise ReadArrowKeys would centre the stick on
  // the next frame without a key down.
  keysSteer_ = false;
  InputDirection = DeflectionOf(local, rect->rect().size());
  PlaceKnob();
}

void Controll::OnStickUp() {
  InputDirection = {};
  keysSteer_ = false;
  PlaceKnob();
}

void Controll::PlaceKnob() {
  if (!bgImg || !jsImg) return;
  auto* base = bgImg->GetComponent<eng::RectTransform>();
  auto* knob = jsImg->GetComponent<eng::RectTransform>();
  if (!base || !knob) return;
  const eng::Vector2 size = base->rect().size();
  // The reverse of DeflectionOf: full deflection is half the base's size, so 0.5 on a base 200
  // wide puts the knob 50 from the centre.
  knob->SetAnchoredPosition({InputDirection.x * size.x / 2, InputDirection.z * size.y / 2});
}

void Controll::ReadArrowKeys() {
  const eng::Input& in = input();
  // Opposite keys held together cancel out.
  const float x = (in.GetKey(eng::Key::Right) ? 1.0f : 0.0f) - (in.GetKey(eng::Key::Left) ? 1.0f : 0.0f);
  const float z = (in.GetKey(eng::Key::Up) ? 1.0f : 0.0f) - (in.GetKey(eng::Key::Down) ? 1.0f : 0.0f);
  if (x != 0 || z != 0) {
    // Normalized so that a diagonal steers no harder than a single key: (1, 1) becomes about
    // (0.71, 0.71).
    InputDirection = Vector3{x, 0, z}.normalized();
    keysSteer_ = true;
    PlaceKnob();
  } else if (keysSteer_) {
    // Reached only when the keys steered last, so idle keys leave a finger's drag alone.
    OnStickUp();
  }
}

void Controll::Update() {
  ReadArrowKeys();
  if (!match) return;
  const MatchMa& m = *match;
  Show(ConTr, time().timeScale() != 0 && !(repp && repp->play) && m.isStart);
  if (!m.isPlay) follow = false;

  PlaA* p = playe ? playe->GetComponent<PlaA>() : nullptr;
  // At most one of p and k is set; the branches below rely on this to tell an outfield player from
  // a keeper.
  GKA* k = playe && !p ? playe->GetComponent<GKA>() : nullptr;
  if (playe) {
    Plla = playe->child(0);
    if (p && follow && m.isPlay) p->theoBongg();
    const bool pushed = InputDirection.x != 0 || InputDirection.z != 0;
    if (pushed) {
      if (m.ThrowN) GocKhiThrow();
      const float dt = time().deltaTime();
      if (p) {
        p->DangDK = true;
        // Until such a kick is taken the player's own arrow is left alone; the heading goes to the
        // ball's arrow further down.
        const bool setPieceWaits = (m.CornerIn || m.PenK || m.FreeKick) && !m.isPlay;
        if (!setPieceWaits && p->Aro) {
          Show(p->Aro, true);
          p->Aro->transform()->SetLocalRotation(Yaw(Gocc));
        }
        // A thrower may turn but not run: the call to Di below also asks for isPlay.
        if ((m.isPlay || m.ThrowN) && !p->folow) {
          if (!p->KoXoay && Plla) {
            eng::Transform* model = Plla->transform();
            const float rate = p->HaveBall ? kTurnWithBall : kTurnWithout;
            // Each frame covers a share of the angle left: with the ball and dt = 0.02 that is
            // 0.16, so 14.4° of a remaining 90°.
            model->SetLocalRotation(Quaternion::Slerp(model->localRotation(), Yaw(Gocc), dt * rate));
          }
          if (m.isPlay && std::fabs(p->GocSut()) < kRunWithinDegrees && !p->folow && (p->DcGetBall || p->HaveBall))
            p->Di();
        }
      } else if (k && m.PenK && !m.isPlay && teamAa && !teamAa->TA && k->ArowBB) {
        Show(k->ArowBB, true);
        // The sign is dropped: -60 and 60 both store 60, while the arrow itself still turns to the
        // signed heading.
        k->gocPen = std::fabs(Gocc);
        eng::Transform* arrow = k->ArowBB->transform();
        arrow->SetLocalRotation(Quaternion::Slerp(arrow->localRotation(), Yaw(Gocc), dt * kKeeperArrowRate));
      }
      Bongg* ball = Ball();
      if ((m.CornerIn || m.PenK || m.FreeKick || m.GoalKick) && ball && !ball->KoKick && !m.isPlay && teamAa &&
          teamAa->TA && ball->Aro) {
        Show(ball->Aro, true);
        eng::Transform* arrow = ball->Aro->transform();
        // A world rotation, unlike the players' arrows, so the heading holds however the arrow's
        // parent is turned.
        arrow->SetRotation(Quaternion::Slerp(arrow->rotation(), Yaw(Gocc), dt * kBallArrowRate));
      }
    } else if (p) {
      Show(p->Aro, false);
      p->DangDK = false;
    }
    // In a penalty the keeper's bar is hidden with its fill untouched; otherwise the bar follows
    // the charge of whoever is controlled.
    if (p)
      ShowPowerBar(p->Forcee, p->ForceMax);
    else if (k && m.PenK)
      HidePowerBar(false);
    else if (k)
      ShowPowerBar(k->force, k->forceMax);
  } else {
    HidePowerBar(false);
  }

  // Computed after the steering, which therefore uses the previous frame's heading. This also
  // overwrites the throw-in limit, so GocKhiThrow has to run again on each steered frame.
  Gocc = HeadingOf(InputDirection);
  if (ConTr) {
    for (int i : {1, 2})
      if (eng::GameObject* c = ConTr->child(i)) c->SetActive(!m.PenK);
    if (eng::GameObject* c = ConTr->child(3)) c->SetActive(true);
  }
  DevelopmentKeys(p);
}

void Controll::ShowPowerBar(float force, float max) {
  if (force > 0) {
    Show(Luc, true);
    if (eng::GameObject* fill = Luc ? Luc->child(0) : nullptr)
      fill->transform()->SetLocalScale({PowerFraction(force, max), 1, 1});
  } else {
    HidePowerBar(true);
  }
}

// With resetFill the fill is also scaled to nothing, so the next charge does not open on the old
// level.
void Controll::HidePowerBar(bool resetFill) {
  Show(Luc, false);
  if (!resetFill) return;
  if (eng::GameObject* fill = Luc ? Luc->child(0) : nullptr) fill->transform()->SetLocalScale({0, 1, 1});
}

void Controll::DevelopmentKeys(PlaA* p) {
  const eng::Input& in = input();
  if (p) {
    // Applied in this order, so with A and W held the yaw is set to -90 and then 0, and W wins.
    // The model snaps to it, with no gradual turn.
    const struct {
      eng::Key key;
      float yaw;
    } steer[] = {{eng::Key::A, -90}, {eng::Key::D, 90}, {eng::Key::W, 0}, {eng::Key::S, 180}};
    bool released = false;
    for (const auto& s : steer) {
      if (in.GetKey(s.key)) {
        Show(p->Aro, true);
        if (p->Aro) p->Aro->transform()->SetLocalRotation(Yaw(s.yaw));
        if (!p->folow) {
          if (Plla) Plla->transform()->SetLocalRotation(Yaw(s.yaw));
          p->Di();
        }
      }
      released = released || in.GetKeyUp(s.key);
    }
    if (released) Show(p->Aro, false);
  }
  if (in.GetKeyDown(eng::Key::M)) PrePass();
  if (in.GetKeyUp(eng::Key::M)) SPass();
  // At a throw-in only the M key's pass is available.
  if (match && !match->ThrowN) {
    if (in.GetKeyDown(eng::Key::K)) PrePassL();
    if (in.GetKeyUp(eng::Key::K)) SPassL();
    if (in.GetKeyDown(eng::Key::L)) PreShot();
    if (in.GetKeyUp(eng::Key::L)) SShot();
  }
}

void Controll::LateUpdate() {
  if (!playe || !Luc) return;
  eng::GameObject* cameraObject = scene().FindWithTag(MatchTags::kMainCamera);
  auto* camera = cameraObject ? cameraObject->GetComponent<eng::Camera>() : nullptr;
  auto* bar = Luc->GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = bar ? bar->canvas() : nullptr;
  if (!camera || !canvas) return;
  const Vector3 at = playe->transform()->position();
  // The drop is taken in world units before projection, so the gap on the screen scales with the
  // camera's view.
  const Vector3 screen = camera->WorldToScreenPoint({at.x, at.y - kBarBelow, at.z});
  const eng::Vector2 point = canvas->ScreenToCanvas({screen.x, screen.y});
  Luc->transform()->SetPosition({point.x, point.y, 0});
}

void Controll::GocKhiThrow() {
  if (!playe) return;
  Gocc = ThrowInHeading(Gocc, playe->transform()->position().z);
}
