/*
 * Applies button presses to the main camera. Start finds that camera, Update takes the target from
 * CameraMove while free-camera mode is on, and the buttons then change lens, height or position
 * directly, with the look and orbit steps turning the camera back to the target.
 */
#include "matchflow/CamZoom.h"

#include "common/PitchFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "matchflow/CameraMove.h"

void CamZoom::Start() {
  if (eng::GameObject* main = scene().FindWithTag(MatchTags::kMainCamera)) Cam = main->GetComponent<eng::Camera>();
  if (Controll) Controll->SetActive(isChup);
  XYY = 0;
}

void CamZoom::Update() {
  if (!isChup || !Cam) return;
  const CameraMove* mover = Cam->GetComponent<CameraMove>();
  // With no Player the previous target stays.
  if (mover && mover->Player) targett = mover->Player->gameObject();
}

void CamZoom::ZOOMIN() {
  if (Cam) Cam->fieldOfView -= 1;
}

void CamZoom::ZOOMOUT() {
  if (Cam) Cam->fieldOfView += 1;
}

void CamZoom::LookAtTarget() {
  if (!Cam || !targett) return;
  Cam->transform()->LookAt(targett->transform()->position() + eng::Vector3{0, XYY, 0});
}

void CamZoom::Lenn() {
  XYY += kLookStep;
  LookAtTarget();
}

void CamZoom::Xgg() {
  XYY -= kLookStep;
  LookAtTarget();
}

void CamZoom::Lenn2() {
  if (!Cam) return;
  Cam->transform()->SetPosition(Cam->transform()->position() + eng::Vector3{0, kLookStep, 0});
}

void CamZoom::Xgg2() {
  if (!Cam) return;
  Cam->transform()->SetPosition(Cam->transform()->position() - eng::Vector3{0, kLookStep, 0});
}

void CamZoom::RotateL() { Orbit(true); }
void CamZoom::RotateR() { Orbit(false); }

void CamZoom::Orbit(bool left) {
  if (!Cam || !targett) return;
  eng::Transform* cam = Cam->transform();
  const eng::Vector3 at = cam->position();
  const eng::Vector3 d = (targett->transform()->position() - at).normalized();
  // The view direction turned a quarter circle in the ground plane: d = (0, −0.6, 0.8) gives
  // (−0.8, 0, 0) for left, so a steeper view makes a shorter step.
  const eng::Vector3 side = left ? eng::Vector3{-d.z, 0, d.x} : eng::Vector3{d.z, 0, -d.x};
  cam->SetPosition(eng::Vector3::Lerp(at, at + side, eng::Mathf::Clamp01(smoothSpeed)));
  // Aims at the target itself, without the XYY offset.
  cam->LookAt(targett->transform()->position());
}
