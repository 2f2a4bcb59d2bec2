#pragma once
// The colours every screen shares, so the menus read as one game.

#include "engine/render/Color.h"

namespace scenes::Palette {

inline constexpr eng::Color kBackground{0.055f, 0.075f, 0.12f, 1};
inline constexpr eng::Color kBar{0.09f, 0.13f, 0.22f, 1};         // title bars and stripes
inline constexpr eng::Color kPanel{0.10f, 0.14f, 0.23f, 0.95f};
inline constexpr eng::Color kDialog{0.08f, 0.12f, 0.21f, 0.98f};  // messages and questions over a screen
inline constexpr eng::Color kCaption{0.60f, 0.68f, 0.80f, 1};     // small captions and hints
inline constexpr eng::Color kSecondaryButton{0.20f, 0.26f, 0.38f, 1};
inline constexpr eng::Color kDangerButton{0.66f, 0.20f, 0.20f, 1};
inline constexpr eng::Color kDisabledButton{0.22f, 0.25f, 0.31f, 1};
inline constexpr eng::Color kDisabledText{0.52f, 0.55f, 0.60f, 1};
inline constexpr eng::Color kGoButton{0.16f, 0.52f, 0.30f, 1};  // the button that goes on: play, continue, train
inline constexpr eng::Color kHighlight{1.0f, 0.82f, 0.30f, 1};  // ratings, goals, the next match

}  // namespace scenes::Palette
