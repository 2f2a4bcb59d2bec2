#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

void Transform::Invalidate() {
  // Invariant: a dirty transform has only dirty descendants (a world value is
  // computed only after its parent's), so the walk can stop at the first one
  // already dirty.
  if (dirty_) return;
  dirty_ = true;
  for (GameObject* c : gameObject()->children_) c->transform_->Invalidate();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  LocalChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  LocalChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  ++scaleVersion_;
  LocalChanged();
}

void Transform::UpdateWorld() const {
  if (localDirty_) {
    local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localDirty_ = false;
  }
  const GameObject* pg = gameObject()->parent_;
  if (pg) {
    const Transform& p = *pg->transform_;
    // Both matrices are affine (TRS and products of them).
    world_ = p.localToWorldMatrix().MultiplyAffine(local_);
    worldRotation_ = (p.worldRotation_ * localRotation_).normalized();
  } else {
    world_ = local_;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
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
  return localToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

void Transform::SetPosition(Vector3 p) {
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
