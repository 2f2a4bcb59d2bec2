#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
//
// World values are derived from the parent chain and cached; setting a local
// or world value invalidates the object and its descendants (a local value
// set to the very bits it has changes nothing). The world position, rotation
// and matrix are each worked out when first read: the physics reads the
// position and rotation of many parts whose matrix nothing needs. World scale
// is read as the lossy scale (exact without skew). A yaw of θ degrees faces
// (sin θ, 0, cos θ). Every object has exactly one Transform, created with it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Transform final : public Component {
 public:
  ENG_COMPONENT(Transform)

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // Read often (the physics reads every body's and bone's pose each step):
  // the cached values come back without a call.
  Vector3 position() const {
    if (!(dirty_ & kMatrixDirty)) return world_.GetPosition();
    if (dirty_ & kPositionDirty) UpdatePosition();
    return worldPosition_;
  }
  Quaternion rotation() const {
    if (dirty_ & kRotationDirty) UpdateRotation();
    return worldRotation_;
  }
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  // Turns so that forward points along `f` (ignored when zero).
  void SetForward(Vector3 f);

  const Matrix4x4& localToWorldMatrix() const {
    if (dirty_ & kMatrixDirty) UpdateMatrix();
    return world_;
  }
  // Kept while the world matrix stands: a body under a parent that does not
  // move (a player under his side) is placed through it every step.
  const Matrix4x4& worldToLocalMatrix() const {
    if (dirty_ & kInverseDirty) UpdateInverse();
    return inverse_;
  }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

  // Turns forward to the target; `up` as in Quaternion::LookRotation.
  void LookAt(Vector3 target, Vector3 up = Vector3::up());
  void LookAt(const Transform& target, Vector3 up = Vector3::up()) { LookAt(target.position(), up); }
  // Euler rotation in degrees, in local space (default) or world space.
  void Rotate(Vector3 eulerDeg, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void Translate(Vector3 d, bool worldSpace = false);

  // Counters that change whenever this transform's own local values (or its
  // parent) change, never when only an ancestor moves: caches of derived
  // values (the physics' shapes and poses) compare them instead of recomputing.
  // `scaleVersion` changes with the local scale and the parent only.
  std::uint64_t localVersion() const { return localVersion_; }
  std::uint64_t scaleVersion() const { return scaleVersion_; }

  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int index) const;  // null when out of range
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* Find(std::string_view path) const;
  Transform* root() const;

 private:
  friend class GameObject;
  friend class Scene;
  void Invalidate();
  // Each works out one world value from the parent's (and so, first, any
  // dirty ancestor's): the same sums, in the same order, whichever is read
  // first, so the bits never depend on what was read before.
  void UpdateMatrix() const;
  void UpdatePosition() const;
  void UpdateRotation() const;
  void UpdateInverse() const;
  void LocalChanged() {
    ++localVersion_;
    localDirty_ = true;
    if (dirty_ != kAllDirty) Invalidate();
  }
  // A new parent: both versions change.
  void Reparented() {
    ++scaleVersion_;
    LocalChanged();
  }
  void CopyPose(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
    Reparented();
  }

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4x4 world_;
  // The local pose as a matrix, kept while the local values stand: a child
  // whose parent moves (a player's volumes, his markers) gets a new world
  // matrix without building its own again.
  mutable Matrix4x4 local_;
  mutable Matrix4x4 inverse_;  // of world_
  mutable Quaternion worldRotation_;
  mutable Vector3 worldPosition_;  // read only while the matrix is dirty
  // Which world values are to be worked out again. Invariant: a transform
  // with all of them dirty has only such descendants (each value is worked
  // out after its parent's, the inverse after its own matrix).
  enum : std::uint8_t {
    kMatrixDirty = 1,
    kPositionDirty = 2,
    kRotationDirty = 4,
    kInverseDirty = 8,
    kAllDirty = 15,
  };
  mutable std::uint8_t dirty_ = kAllDirty;
  mutable bool localDirty_ = true;
  std::uint64_t localVersion_ = 0;
  std::uint64_t scaleVersion_ = 0;
};

}  // namespace eng
