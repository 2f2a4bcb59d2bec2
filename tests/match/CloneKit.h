#pragma once
// One clone test per game component: a template object (inactive, so it
// runs nothing) carrying the component with every authored field set to a
// value that is not its default, references pointing both inside the copied
// hierarchy ("Inside", a child) and outside it ("Outside", another root).
// After Instantiate, authored fields must equal the template's, inside
// references must name the clone's own child and outside ones must stay: a
// field missing from the component's field list reads its default and fails.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace clonetest {

struct Places {
  eng::GameObject* inside;   // the template's child (the clone's own child after the copy)
  eng::GameObject* outside;  // another root, never copied
};

template <class T>
class CloneCheck {
 public:
  CloneCheck() {
    tmpl_ = scene().CreateGameObject("Template");
    tmpl_->SetActive(false);
    templateInside_ = scene().CreateGameObject("Inside", tmpl_);
    outside_ = scene().CreateGameObject("Outside");
    component_ = tmpl_->AddComponent<T>();
  }
  // `fill` writes the template; `check` reads the clone. Both get the places
  // as the component sees them: the template's child, then the clone's.
  void Run(const std::function<void(T&, Places)>& fill, const std::function<void(const T&, Places)>& check) {
    fill(*component_, {templateInside_, outside_});
    eng::GameObject* clone = scene().Instantiate(*tmpl_);
    const T* copy = clone->GetComponent<T>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, component_);
    check(*copy, {clone->child(0), outside_});
  }

 private:
  eng::Scene& scene() { return engine_.activeScene(); }
  eng::Engine engine_;
  eng::GameObject* tmpl_ = nullptr;
  eng::GameObject* templateInside_ = nullptr;
  eng::GameObject* outside_ = nullptr;
  T* component_ = nullptr;
};

inline eng::MaterialPtr NamedMaterial(const char* name) {
  auto m = std::make_shared<eng::Material>();
  m->name = name;
  return m;
}

}  // namespace clonetest
