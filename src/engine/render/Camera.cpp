/*
 * Maps points between world space, the camera's viewport and screen pixels. Projecting goes
 * through the view matrix, the perspective matrix, the divide by w and last the viewport rect;
 * ScreenPointToRay runs that path backwards from the field of view, without inverting a matrix.
 * Both directions take aspect, field of view and clip planes from the same clamping helpers, so a
 * picked ray agrees with what is projected.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace eng {

void Camera::ScreenSize(int& width, int& height) const {
  width = Renderer::kDefaultWidth;
  height = Renderer::kDefaultHeight;
  // The engine is asked only when the component has a game object; without one the default size
  // stands.
  if (gameObject())
    if (const Renderer* r = engine().service<Renderer>()) {
      width = r->screenWidth();
      height = r->screenHeight();
    }
}

float Camera::Aspect(int screenWidth, int screenHeight) const {
  // A floor of one pixel per side keeps the ratio finite for an empty viewport.
  float w = std::max(1.0f, rect.width * static_cast<float>(screenWidth));
  float h = std::max(1.0f, rect.height * static_cast<float>(screenHeight));
  return w / h;
}

float Camera::ClampedFov() const { return Mathf::Clamp(fieldOfView, 1.0f, 179.0f); }

void Camera::Planes(float& nearZ, float& farZ) const {
  // A zero or inverted range would make the projection singular.
  nearZ = std::max(nearClipPlane, 1e-4f);
  // With near 0.3 and far 0.1, far becomes 0.3 * 1.001 + 0.0001, about 0.3004.
  farZ = std::max(farClipPlane, nearZ * 1.001f + 1e-4f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The camera's own scale must not squash the view.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
  float n, f;
  Planes(n, f);
  return Matrix4x4::Perspective(ClampedFov(), aspect, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, int screenWidth, int screenHeight) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Matrix4x4 proj = ProjectionMatrix(Aspect(screenWidth, screenHeight));
  Vector4 clip = proj * Vector4(view.x, view.y, view.z, 1.0f);
  // w is the view depth; a point on the camera plane has no projection, so it
  // is pushed a hair forward instead of dividing by zero.
  float w = std::fabs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const {
  Vector3 vp = WorldToViewportPoint(world, screenWidth, screenHeight);
  float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  // With rect.x 0.5 and rect.width 0.5, viewport x 0.5 lands at 0.75 of the screen width.
  return {(rect.x + vp.x * rect.width) * sw, (rect.y + vp.y * rect.height) * sh, vp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  int w, h;
  ScreenSize(w, h);
  return WorldToScreenPoint(world, w, h);
}

Ray Camera::ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const {
  float sw = static_cast<float>(std::max(1, screenWidth)), sh = static_cast<float>(std::max(1, screenHeight));
  float vx = (screen.x / sw - rect.x) / std::max(rect.width, 1e-6f);
  float vy = (screen.y / sh - rect.y) / std::max(rect.height, 1e-6f);
  float t = std::tan(ClampedFov() * Mathf::Deg2Rad * 0.5f);
  float aspect = Aspect(screenWidth, screenHeight);
  // z is 1, so scaling this vector by the near distance puts the ray's origin on the near plane; a
  // normalised vector would fall short of it away from the centre.
  Vector3 dirView{(vx * 2.0f - 1.0f) * t * aspect, (vy * 2.0f - 1.0f) * t, 1.0f};
  float n, f;
  Planes(n, f);
  Quaternion rot = transform()->rotation();
  Vector3 dir = (rot * dirView).normalized();
  return Ray(transform()->position() + rot * (dirView * n), dir);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  int w, h;
  ScreenSize(w, h);
  return ScreenPointToRay(screen, w, h);
}

}  // namespace eng
