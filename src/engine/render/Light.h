#pragma once
// A directional light: it shines along its object's forward axis with
// `color` × `intensity`. The renderer uses the first enabled light of the scene
// (creation order) for the "Lit" and "Shirt" shaders, plus that light's
// `ambient`, which lights every surface evenly. A scene with no light draws lit
// materials at full colour (ambient white), so menus need no light.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace eng {

class Light : public Component {
 public:
  ENG_COMPONENT(Light)

  Color color = Color::white();
  float intensity = 1.0f;
  Color ambient{0.35f, 0.35f, 0.35f, 1.0f};

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(color, intensity, ambient);
  }
};

}  // namespace eng
