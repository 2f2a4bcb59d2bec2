/*
 * Tells where a point lies on a pitch centred on the origin, with lengths copied from a
 * MatchValues set when the frame is built. Taking the absolute x and z lets one test serve both
 * ends; the sign of x then picks the end. Separate helpers give a root and its model one layer and
 * hold an object's height in a range.
 */
#include "common/PitchFrame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MatchLayers::Wear(eng::GameObject& root, eng::GameObject* model, std::string_view tag, bool sideB) {
  root.tag = std::string(tag);
  root.layer = Side(sideB);
  if (model) model->layer = root.layer;
}

void ClampHeight(eng::Transform& t, float low, float high) {
  eng::Vector3 p = t.position();
  // A height already in range causes no write.
  if (p.y >= low && p.y <= high) return;
  p.y = std::clamp(p.y, low, high);
  t.SetPosition(p);
}

PitchFrame::PitchFrame(const MatchValues& v)
    : goalLineX(v[MatchValue::GoalLineX]),
      touchlineZ(v[MatchValue::TouchlineZ]),
      penaltyAreaX(v[MatchValue::PenaltyAreaX]),
      penaltyAreaHalfWidth(v[MatchValue::PenaltyAreaHalfWidth]),
      goalAreaX(v[MatchValue::GoalAreaX]),
      goalAreaHalfWidth(v[MatchValue::GoalAreaHalfWidth]),
      penaltySpotX(v[MatchValue::PenaltySpotX]),
      zoneSpacing(v[MatchValue::ZoneSpacing]) {}

eng::Quaternion PitchFrame::EndRotation(bool benTrai) { return eng::Quaternion::Euler({0, EndYaw(benTrai), 0}); }

bool PitchFrame::InPenaltyArea(eng::Vector3 p) const {
  return std::fabs(p.x) >= penaltyAreaX && std::fabs(p.z) <= penaltyAreaHalfWidth;
}

bool PitchFrame::InPenaltyAreaAttackedBy(bool benTrai, eng::Vector3 p) const {
  // With benTrai true, the end at positive x counts.
  return InPenaltyArea(p) && (p.x > 0) == benTrai;
}

bool PitchFrame::InGoalArea(eng::Vector3 p) const {
  return std::fabs(p.x) >= goalAreaX && std::fabs(p.x) <= goalLineX && std::fabs(p.z) <= goalAreaHalfWidth;
}

bool PitchFrame::OnPitch(eng::Vector3 p) const {
  return std::fabs(p.x) <= goalLineX && std::fabs(p.z) <= touchlineZ;
}

eng::Vector3 PitchFrame::ZoneMarkerLocal(int k) const {
  // Centred grid: columns at (c − 2.5)·spacing, rows at (1.5 − r)·spacing, so
  // the windows of half a spacing tile the pitch with shared edges and no gap.
  const float column = static_cast<float>(ZoneColumn(k)) - 2.5f;
  // Column 0, row 0 at spacing 5.8 gives x = -2.5 · 5.8 = -14.5 and z = 1.5 · 5.8 = 8.7.
  const float row = 1.5f - static_cast<float>(ZoneRow(k));
  return {column * zoneSpacing, 0.0f, row * zoneSpacing};
}
