/*
 * Drives the match camera in LateUpdate, after Update has filled an empty Player with the ball.
 * Until `run1` is set it orbits the target as an intro, which DungLai ends by starting the match;
 * after that `runX` chooses between a fixed offset that looks at the target and the broadcast
 * view. The remaining methods switch the target, lens or pose these modes work from.
 */
#include "matchflow/CameraMove.h"

#include <algorithm>

#include "common/PitchFrame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"
#include "matchflow/Replayer.h"
#include "matchflow/ShowFist.h"

using eng::Vector3;

eng::Transform* CameraMove::Ball() const {
  eng::GameObject* ball = scene().FindWithTag(MatchTags::kBall);
  return ball ? ball->transform() : nullptr;
}

void CameraMove::SetFieldOfView(float degrees) {
  if (auto* cam = GetComponent<eng::Camera>()) cam->fieldOfView = degrees;
}

void CameraMove::Start() {
  SetFieldOfView(distanceToBall);
  matchh = scene().FindObjectOfType<MatchMa>();
  team1 = matchh && matchh->team1 ? matchh->team1->GetComponent<ATeam>() : nullptr;
}

void CameraMove::Update() {
  if (!Player) Player = Ball();
}

Vector3 CameraMove::BroadcastStep(Vector3 camera, Vector3 target, float dt) const {
  // Only the height is eased; x and z go straight to their goal and rely on the speed cap below.
  const float y = eng::Mathf::LerpAngle(camera.y, height, eng::Mathf::Clamp01(heightDamping * dt));
  float x = target.x + xlook;
  float z = target.z - distance + zlook;
  // While the scorer is shown x is left unclamped, so the camera can follow him past the usual
  // side limits.
  if (ghiB) {
    z = std::clamp(z, kMinZ, kScorerMaxZ);
  } else {
    x = std::clamp(x, -kMaxX, kMaxX);
    z = std::clamp(z, kMinZ, kMaxZ);
  }
  return Vector3::MoveTowards(camera, {x, y, z}, kMaxSpeed * dt);
}

void CameraMove::LateUpdate() {
  if (!Player) return;
  eng::Transform* cam = transform();
  const Vector3 target = Player->position();
  const float ease = eng::Mathf::Clamp01(smoothSpeed);
  if (!run1) {
    cam->SetPosition(Vector3::Lerp(cam->position(), target + offset, ease));
    cam->LookAt(target);
    const float step = kOrbitRate * time().deltaTime();
    // The offset travels in two straight legs: from (0, −10) in x and z it reaches (10, 0), then
    // (0, 10), where xOff is used up and the intro ends.
    if (zOff <= 0) {
      xOff += step;
    } else if (xOff <= 0) {
      DungLai();
      return;
    } else {
      xOff -= step;
    }
    zOff += step;
    offset = {xOff, offset.y, zOff};
  } else if (runX) {
    cam->SetPosition(Vector3::Lerp(cam->position(), target + offSe, ease));
    cam->LookAt(target);
  } else {
    cam->SetPosition(BroadcastStep(cam->position(), target, time().deltaTime()));
  }
}

void CameraMove::DungLai() {
  runX = false;
  run1 = true;
  // The broadcast branch only moves the camera, so the angle left by the orbit's LookAt must be
  // replaced here.
  transform()->SetEulerAngles({kPitchDegrees, 0, 0});
  if (matchh) matchh->isStart = true;
  if (auto* replay = scene().FindObjectOfType<Replayer>()) replay->record = true;
  if (eng::GameObject* audio = scene().FindWithTag(MatchTags::kAudio))
    if (eng::GameObject* whistle = audio->child(2))
      if (auto* s = whistle->GetComponent<eng::AudioSource>()) s->Play();
  if (auto* intro = scene().FindObjectOfType<ShowFist>())
    if (eng::GameObject* ui = intro->gameObject()->parent()) Destroy(ui);
}

void CameraMove::NhinNguoiGhiBan(eng::Transform* Playy) {
  Player = Playy;
  ghiB = true;
  // Also undoes any zoom made with the CamZoom buttons.
  SetFieldOfView(distanceToBall);
}

void CameraMove::TroLaivsBong() {
  Player = Ball();
  ghiB = false;
  SetFieldOfView(distanceToBall);
}

// Steps through the offsets in a ring: with three of them `os` goes 0, 1, 2, 0. The size is cast
// to int before subtracting, so an empty list gives −1 and not a huge unsigned number; `os` is
// then 0 and offSe keeps its value.
void CameraMove::ChinhGocNhin() {
  runX = true;
  if (os < static_cast<int>(offSmoth.size()) - 1)
    ++os;
  else
    os = 0;
  if (os < static_cast<int>(offSmoth.size())) offSe = offSmoth[static_cast<size_t>(os)];
}

void CameraMove::SetCamFreeKick(float xX, eng::GameObject*) { xlook = xX; }

// The sign of `t` picks the end: 1 gives x 5 and a yaw of 90 degrees, −1 gives x −5 and −90.
void CameraMove::ChinhCamPenalty(int t) {
  Player = nullptr;
  transform()->SetPosition({5.0f * static_cast<float>(t), 2.2f, 0});
  transform()->SetLocalEulerAngles({10, 90.0f * static_cast<float>(t), 0});
}

// Sets the pose at once instead of easing back; following resumes from here in the next
// LateUpdate.
void CameraMove::KhoiPhuc() {
  Player = Ball();
  transform()->SetPosition({0, 5.64f, -13.65f});
  transform()->SetLocalEulerAngles({25, 0, 0});
}
