/*
 * Keeps the object tree and its components in step with the scene. An object is listed under its
 * parent or among the scene's roots, and SetParent moves it between those lists. SetParent and
 * SetActive both end by handing the object to the scene's ActivityChanged, because activity
 * depends on the ancestors too.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

GameObject::~GameObject() {
  // A child's destructor does not remove it from this list, so the loop can delete while it
  // iterates.
  for (GameObject* c : children_) delete c;
  children_.clear();
  // Components go newest first, the Transform last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  scene_->ActivityChanged(this);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)];
}

GameObject* GameObject::FindChild(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* c : children_) {
    // Names may repeat: for "A/B", a first A without a B does not end the search, and the next A
    // is tried.
    if (c->name != head) continue;
    if (slash == std::string_view::npos) return c;
    if (GameObject* deeper = c->FindChild(path.substr(slash + 1))) return deeper;
  }
  // A path with a slash needs its first level to be a direct child, but its last name is searched
  // at any depth below that.
  if (slash == std::string_view::npos) {
    // Not a direct child: search deeper by plain name.
    for (GameObject* c : children_)
      if (GameObject* d = c->FindChild(path)) return d;
  }
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the object itself, so parenting to itself is refused too.
  if (newParent && (&newParent->scene() != scene_ || newParent->IsChildOf(this))) {
    Log::Error("'" + name + "': cannot be parented to '" + newParent->name +
               "' (another scene or its own descendant)");
    return;
  }
  // The world pose must be read before relinking, while it still follows from the old parent.
  Vector3 wp = transform_->position();
  Quaternion wr = transform_->rotation();
  Vector3 ws = transform_->lossyScale();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(this);
  ++scene_->hierarchyVersion_;
  ++scene_->structureVersion_;
  transform_->Reparented();
  if (worldPositionStays) {
    transform_->SetPosition(wp);
    transform_->SetRotation(wr);
    if (newParent) {
      Vector3 ps = newParent->transform_->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; a parent scale near zero leaves the
      // value undivided.
      auto safe = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
      transform_->SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
    } else {
      transform_->SetLocalScale(ws);
    }
  }
  scene_->ActivityChanged(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Both back pointers are set before Register, so the scene receives a component that already
  // knows its object.
  raw->transform_ = transform_;
  components_.push_back(std::move(c));
  scene_->Register(raw);
}

}  // namespace eng
