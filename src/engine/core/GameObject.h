#pragma once
// A scene object: name, tag, layer, own active flag, a Transform, ordered
// children and components.
//
// - Objects are created by a Scene (CreateGameObject, Instantiate) and owned by
//   it; parents own their children. Destroy takes effect at the end of the
//   frame (see Scene::Destroy); until then the object still runs.
// - "Active in the scene" is the object's own flag and every ancestor's.
//   Changing it calls OnEnable/OnDisable of the affected components and stops
//   the routines of objects that become inactive.
// - Component lookups return null when missing; `GetComponent` sees disabled
//   components. They find a component of class T or of any class derived
//   from it, comparing class numbers (see ComponentKinds) rather than casting.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tag.h"

namespace eng {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  std::string name;
  Tag tag{*this};  // "Untagged" until set; reads and compares like a std::string
  int layer = 0;   // 0..31

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when out of range.
  GameObject* child(int index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  // Depth-first search of the descendants by name, with '/' separating levels
  // ("Torso/Head"); null when missing.
  GameObject* FindChild(std::string_view path) const;
  // Moves under `newParent` (null: a root). With `worldPositionStays` the world
  // pose is kept. Refused (logged) for a parent in another scene or inside
  // this object's own subtree.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject* ancestor) const;
  // True once Destroy was called on this object or an ancestor.
  bool dyingInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (g->destroyPending()) return true;
    return false;
  }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    T* c = new T(std::forward<Args>(args)...);
    AttachComponent(std::unique_ptr<Component>(c));
    return c;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* p = As<T>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* p = As<T>(c.get())) out.push_back(p);
    return out;
  }
  // Depth-first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (GameObject* ch : children_)
      if (T* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* p = g->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
  }

 private:
  friend class Scene;
  friend class Transform;
  GameObject() = default;
  void AttachComponent(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (T* p = As<T>(c.get())) out.push_back(p);
    for (GameObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  // `c` as a T, or null; what dynamic_cast<T*> gives.
  template <class T>
  T* As(Component* c) const {
    const std::uint32_t cls = c->classId_;
    if (cls == 0) return dynamic_cast<T*>(c);
    const std::uint32_t want = detail::ClassIdOf<T>();
    if (cls != want) {
      if constexpr (std::is_final_v<T>) {
        return nullptr;  // no other class is a T
      } else {
        int known = kinds_->Known(want, cls);
        if (known < 0) {
          known = dynamic_cast<T*>(c) != nullptr;
          kinds_->Learn(want, cls, known != 0);
        }
        if (!known) return nullptr;
      }
    }
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);  // an interface beside Component
  }

  Scene* scene_ = nullptr;
  ComponentKinds* kinds_ = nullptr;  // the scene's
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;  // owned (deleted by the Scene)
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  std::uint64_t creationIndex_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
