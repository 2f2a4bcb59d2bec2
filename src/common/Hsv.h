#pragma once
// Colours picked by hue: hue, saturation and value in 0..1 (hue 0 red,
// 1/6 yellow, 1/3 green ...), to an opaque RGB colour.

#include "engine/render/Color.h"

namespace Hsv {

inline eng::Color ToRgb(float h, float s, float v) {
  const float sector = h * 6.0f;
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - static_cast<float>(static_cast<int>(sector));
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace Hsv
