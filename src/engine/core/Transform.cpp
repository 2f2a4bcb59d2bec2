#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"

namespace eng {

namespace {

void SetTranslation(Matrix4x4& m, Vector3 p) {
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
}
}  // namespace

void Transform::Invalidate() {
  // The walk stops at each transform with every world value dirty already
  // (see the invariant at the flags).
  dirty_ = kAllDirty;
  for (GameObject* c : gameObject()->children_)
    if (c->transform_->dirty_ != kAllDirty) c->transform_->Invalidate();
}

// A local value set to the bits it already has leaves every world value as it
// is (game code and the physics write unchanged poses every frame); the
// version still counts the write, for the caches that compare it.
//
// A new value makes every world value below stale, in one walk. Here it
// leaves standing what it cannot change: the world rotation is the parent's
// times the local one, and the world position the parent's matrix applied to
// the local position. So a moved body keeps its worked-out rotation (every
// player is moved by the physics each step, and his model's turn reads it
// next), and a turned or scaled one its position. A value kept here changes
// nothing below: the walk has made all of theirs stale.
void Transform::SetLocalPosition(Vector3 p) {
  ++localVersion_;
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  const std::uint8_t was = dirty_;
  if (was != kAllDirty) Invalidate();
  std::uint8_t now = kAllDirty & static_cast<std::uint8_t>(~(~was & kRotationDirty));
  // TRS puts the local position in the last column as it is: a local matrix
  // made for the old place is made for the new one once that column is set.
  // A root's world values are its local ones, so its position is known, and
  // a world matrix it had stands with the same column set (a player's root
  // is moved by the physics every step and read right after).
  if (!localDirty_) SetTranslation(local_, p);
  if (!gameObject()->parent_) {
    worldPosition_ = p;
    now &= static_cast<std::uint8_t>(~kPositionDirty);
    if (!(was & kMatrixDirty)) {
      SetTranslation(world_, p);
      now &= static_cast<std::uint8_t>(~kMatrixDirty);
    }
  }
  dirty_ = now;
}
void Transform::SetLocalRotation(Quaternion q) {
  const Quaternion n = q.normalized();
  ++localVersion_;
  if (SameBits(n, localRotation_)) return;
  localRotation_ = n;
  localDirty_ = true;
  if (dirty_ == kAllDirty) return;
  const std::uint8_t kept = ~dirty_ & kPositionDirty;
  Invalidate();
  dirty_ &= static_cast<std::uint8_t>(~kept);
}
void Transform::SetLocalScale(Vector3 s) {
  ++scaleVersion_;
  ++localVersion_;
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  localDirty_ = true;
  if (dirty_ == kAllDirty) return;
  const std::uint8_t kept = ~dirty_ & (kPositionDirty | kRotationDirty);
  Invalidate();
  dirty_ &= static_cast<std::uint8_t>(~kept);
}

void Transform::UpdateMatrix() const {
  if (localDirty_) {
    local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localDirty_ = false;
  }
  // Both matrices are affine (TRS and products of them).
  if (const GameObject* pg = gameObject()->parent_)
    world_ = pg->transform_->localToWorldMatrix().MultiplyAffine(local_);
  else
    world_ = local_;
  dirty_ &= ~kMatrixDirty;
}

void Transform::UpdatePosition() const {
  // The translation column of the matrix product, worked out alone (TRS puts
  // the local position there as it is).
  if (const GameObject* pg = gameObject()->parent_)
    worldPosition_ = pg->transform_->localToWorldMatrix().MultiplyAffineTranslation(localPosition_);
  else
    worldPosition_ = localPosition_;
  dirty_ &= ~kPositionDirty;
}

void Transform::UpdateRotation() const {
  if (const GameObject* pg = gameObject()->parent_)
    worldRotation_ = (pg->transform_->rotation() * localRotation_).normalized();
  else
    worldRotation_ = localRotation_;
  dirty_ &= ~kRotationDirty;
}

void Transform::UpdateInverse() const {
  inverse_ = localToWorldMatrix().Inverse();
  dirty_ &= ~kInverseDirty;
}

Vector3 Transform::lossyScale() const {
  const Matrix4x4& m = localToWorldMatrix();
  Quaternion inv = rotation().Inverse();
  Vector3 cx = inv * Vector3{m.m[0][0], m.m[0][1], m.m[0][2]};
  Vector3 cy = inv * Vector3{m.m[1][0], m.m[1][1], m.m[1][2]};
  Vector3 cz = inv * Vector3{m.m[2][0], m.m[2][1], m.m[2][2]};
  return {cx.x, cy.y, cz.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

// Flattened: the physics places every moved body through here each step, and
// the move itself (SetLocalPosition) is worth having inline.
[[gnu::flatten]] void Transform::SetPosition(Vector3 p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  Transform* par = parent();
  SetLocalRotation(par ? par->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(Vector3 f) {
  if (f.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(f));
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
  Quaternion r = Quaternion::Euler(e);
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::Translate(Vector3 d, bool worldSpace) {
  SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}
int Transform::childCount() const { return gameObject()->childCount(); }
Transform* Transform::GetChild(int index) const {
  GameObject* c = gameObject()->child(index);
  return c ? c->transform() : nullptr;
}
void Transform::SetParent(Transform* p, bool worldPositionStays) {
  gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}
Transform* Transform::Find(std::string_view path) const {
  GameObject* c = gameObject()->FindChild(path);
  return c ? c->transform() : nullptr;
}
Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

}  // namespace eng
