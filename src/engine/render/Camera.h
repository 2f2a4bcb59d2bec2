#pragma once
// A perspective camera at its object's pose, looking along the object's
// forward axis (+z), y up; the frame is left-handed, so +x is to the right on
// screen.
//
// The renderer draws every enabled camera of the scene in `depth` order
// (lowest first, creation order between equals) into its `rect` (normalised
// viewport: x, y, width, height from the bottom-left), clearing as
// `clearFlags` says, and draws only objects whose layer is in `cullingMask`.
//
// Screen points are in pixels from the bottom-left of the whole screen, with z
// the distance in world units in front of the camera (negative behind it).
// The screen size comes from the engine's Renderer service, or 1280×720 when
// there is none (headless without a renderer); overloads take it explicitly.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"

namespace eng {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// Normalised viewport rectangle.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
 public:
  ENG_COMPONENT(Camera)

  float fieldOfView = 60.0f;  // vertical, degrees; clamped to 1..179 when used
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  ViewportRect rect;
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(fieldOfView, nearClipPlane, farClipPlane, clearFlags, backgroundColor, depth, rect, cullingMask);
  }

  // The screen size this camera draws into (see the header).
  void ScreenSize(int& width, int& height) const;
  // Width over height of this camera's viewport on a screen of that size.
  float Aspect(int screenWidth, int screenHeight) const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix(float aspect) const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
  // Viewport coordinates: 0..1 across this camera's rect, z as above.
  Vector3 WorldToViewportPoint(Vector3 world, int screenWidth, int screenHeight) const;
  // The ray from the camera through a screen pixel (z ignored); it starts on
  // the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const;
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

 private:
  float ClampedFov() const;
  void Planes(float& nearZ, float& farZ) const;
};

}  // namespace eng
