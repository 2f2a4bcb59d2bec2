#pragma once
// A component of another object, looked up once and kept while that object
// and the component live: per-frame lookups walk the object's components with
// a dynamic_cast each. The answer is the one GetComponent gives: a component
// destroyed (or an object replaced) reads as gone and is looked up again, and
// a lookup that found nothing is tried again next time.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

template <class T>
class CachedComponent {
 public:
  T* Of(eng::GameObject* go) const {
    if (!go) return nullptr;
    if (T* c = component_.get(); c && owner_.get() == go) return c;
    owner_ = go;
    component_ = go->GetComponent<T>();
    return component_.get();
  }

 private:
  mutable eng::Ref<eng::GameObject> owner_;
  mutable eng::Ref<T> component_;
};
