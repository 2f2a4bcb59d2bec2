#pragma once
// Free-camera buttons for the main camera (zoom, look height, raise, orbit
// step), shown only when `isChup` is set. The broadcast view places the
// camera after these, so an orbit step or a raise lasts only until it does
// (see CameraMove); a zoom lasts until the next change of view.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

class CamZoom : public eng::Component {
 public:
  ENG_COMPONENT(CamZoom)

  static constexpr float kLookStep = 0.2f;  // look height and raise per press

  eng::Ref<eng::Camera> Cam;              // the main camera
  eng::Ref<eng::GameObject> targett;      // what the buttons look at and turn round
  float smoothSpeed = 0;                  // share of an orbit step per press
  float XYY = 0;                          // height offset of the look point
  bool isChup = false;                    // free-camera mode
  eng::Ref<eng::GameObject> Controll;     // the button panel

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Cam, targett, smoothSpeed, XYY, isChup, Controll);
  }

  void Start() override;
  void Update() override;

  void ZOOMIN();
  void ZOOMOUT();
  void Lenn();
  void Xgg();
  void Lenn2();
  void Xgg2();
  void LLTrue() { RotateL(); }
  void RRTrue() { RotateR(); }

 private:
  void RotateL();
  void RotateR();
  void Orbit(bool left);
  void LookAtTarget();
};
