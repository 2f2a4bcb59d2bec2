#pragma once
// The main camera's driver, on the camera object tagged "MainCamera".
//
// Three modes, placed after all other frame logic (LateUpdate):
// - intro orbit (`run1` clear): the camera eases towards the target plus
//   `offset` by `smoothSpeed` of the way per frame and looks at it, while the
//   offset walks at 2 units a second from (0, 5, −20) round to (20, 5, 0) and
//   on to (0, 5, 20), about 20 s; then `DungLai` starts the match;
// - broadcast view: from the −z side at a fixed 25° pitch; x follows the
//   target (+`xlook`) within ±15, z stays `distance` behind it within −20 to
//   −7 (the scorer view `ghiB` frees x and allows z up to 21), the height
//   eases towards `height`, and x and z move at most 500 units a second;
// - preset views (`runX`): eased offsets from `offSmoth`, cycled by
//   `ChinhGocNhin`.
// Until the target exists (the ball is cloned by the match set-up) the camera
// stands still and the orbit does not advance.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"


class CameraMove : public eng::Component {
 public:
  ENG_COMPONENT(CameraMove)

  // Broadcast clamps of the followed point.
  static constexpr float kMaxX = 15.0f, kMinZ = -20.0f, kMaxZ = -7.0f, kScorerMaxZ = 21.0f;
  static constexpr float kPitchDegrees = 25.0f;  // the broadcast view's downward angle
  static constexpr float kMaxSpeed = 500.0f;     // units per second, x and z
  static constexpr float kOrbitRate = 2.0f;      // intro offset, units per second

  eng::Ref<eng::Transform> Player;  // the target; the ball whenever empty
  float distance = 0;        // broadcast: distance behind the target along z
  float height = 0;          // broadcast: the height the camera eases to
  float heightDamping = 0;   // rate of that easing, per second
  float xlook = 0;           // x offset of the followed point (set pieces)
  float zlook = 0;           // z offset of the followed point
  bool ghiB = false;         // scorer view
  float distanceToBall = 0;  // field of view of the broadcast and scorer views, degrees
  eng::Ref<MatchMa> matchh;
  eng::Ref<ATeam> team1;     // side A, taken at the start; not used further
  bool run1 = false;         // the intro is over
  float xOff = 0;            // intro orbit offsets
  float zOff = -20;
  eng::Vector3 offset{0, 5, -16};  // intro: the camera's current offset from the target
  float smoothSpeed = 0.125f;      // share of the remaining way covered per frame
  bool runX = false;               // a preset view is on
  eng::Vector3 offSe{};            // the current preset offset
  std::vector<eng::Vector3> offSmoth;  // the presets
  int os = 0;                      // index of the current preset

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(Player, distance, height, heightDamping, xlook, zlook, ghiB, distanceToBall, matchh, team1, run1, xOff, zOff,
      offset, smoothSpeed, runX, offSe, offSmoth, os);
  }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Ends the intro and starts the match.
  void DungLai();
  // Scorer view on `Playy`.
  void NhinNguoiGhiBan(eng::Transform* Playy);
  // Broadcast view on the ball.
  void TroLaivsBong();
  // The next preset view.
  void ChinhGocNhin();
  void SetCamFreeKick(float xX, eng::GameObject* goal);
  void ChinhCamPenalty(int t);
  void KhoiPhuc();

  // Where the broadcast view puts the camera this frame, from where it is.
  eng::Vector3 BroadcastStep(eng::Vector3 camera, eng::Vector3 target, float dt) const;

 private:
  void SetFieldOfView(float degrees);
  eng::Transform* Ball() const;
};
