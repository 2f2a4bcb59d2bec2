/*
 * Each call looks its widget up again from the root and holds no pointer between calls, so scene
 * objects may come and go freely.
 */
#include "matchflow/HudWidgets.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace HudWidgets {

void SetShown(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(eng::GameObject* root, std::initializer_list<int> path, const std::string& text) {
  eng::GameObject* go = ChildAt(root, path);
  if (!go) return;
  // A UI text is preferred; the world text mesh is tried only when the object has no UI text.
  if (auto* t = go->GetComponent<eng::Text>())
    t->text = text;
  else if (auto* m = go->GetComponent<eng::TextMesh>())
    m->text = text;
}

// Reaches a UI text only, so a world text mesh written by `SetText` keeps its colour.
void SetTextColour(eng::GameObject* root, std::initializer_list<int> path, eng::Color c) {
  eng::GameObject* go = ChildAt(root, path);
  if (auto* t = go ? go->GetComponent<eng::Text>() : nullptr) t->color = c;
}

void SetPicture(eng::GameObject* root, std::initializer_list<int> path, const eng::SpritePtr& sprite) {
  eng::GameObject* go = ChildAt(root, path);
  if (!go) return;
  if (auto* image = go->GetComponent<eng::Image>()) {
    image->sprite = sprite;
  } else if (auto* mesh = go->GetComponent<eng::MeshRenderer>()) {
    // Each material slot gets the texture, and a null sprite clears it.
    for (const eng::MaterialPtr& m : mesh->materials())
      if (m) m->SetMainTexture(sprite ? sprite->texture : nullptr);
  }
}

void SetImageColour(eng::GameObject* root, std::initializer_list<int> path, eng::Color c) {
  eng::GameObject* go = ChildAt(root, path);
  if (auto* image = go ? go->GetComponent<eng::Image>() : nullptr) image->color = c;
}

}  // namespace HudWidgets
