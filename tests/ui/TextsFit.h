#pragma once
// A screen check for tests: every shown text of a scene is laid out whole
// (all its lines visible) and, along its lines, inside its box, at the
// canvas scales of an 800x600, a 1280x720 and a 2560x1440 window (the
// 1280x720 canvas fitted whole).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

inline constexpr float kWindowScales[] = {0.625f, 1.0f, 2.0f};
// Glyphs may reach a little past their box (a 'Y' or a 'W' at an edge).
inline constexpr float kInk = 2.0f;

inline void ExpectTextsFit(eng::Scene& scene, const std::string& where) {
  eng::UiSystem& ui = scene.System<eng::UiSystem>();
  for (eng::Text* t : scene.FindObjectsOfType<eng::Text>()) {
    if (!t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
    const eng::Rect box = t->rectTransform()->rect();
    for (float scale : kWindowScales) {
      const eng::TextLayoutResult& r = t->Layout(ui, scale);
      EXPECT_EQ(static_cast<int>(r.lines.size()), r.totalLines)
          << where << ": '" << t->text << "' (" << t->gameObject()->name << ") is cut at canvas scale " << scale;
      const bool outside = std::any_of(r.glyphs.begin(), r.glyphs.end(), [&](const auto& glyph) {
        return glyph.min.x < -kInk || glyph.max.x > box.width + kInk;
      });
      EXPECT_FALSE(outside) << where << ": '" << t->text << "' (" << t->gameObject()->name
                            << ") runs out of its box at canvas scale " << scale;
    }
  }
}

}  // namespace uitest
