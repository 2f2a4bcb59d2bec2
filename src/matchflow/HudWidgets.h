#pragma once
// How the match flow reaches into its scene widgets: by a path of child
// indices from a field's object (the layouts PausM.h gives), each write
// skipped when the widget is missing, so a scene without one of them still
// plays.

#include <initializer_list>
#include <string>

#include "common/ChildAt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

namespace HudWidgets {

// The colours the match flow itself sets.
inline constexpr eng::Color kScored{0.24f, 0.80f, 0.36f, 1};   // a shoot-out dot: in
inline constexpr eng::Color kMissed{0.88f, 0.22f, 0.22f, 1};   // ... missed
inline constexpr eng::Color kYellowCard{1.0f, 0.84f, 0.10f, 1};
inline constexpr eng::Color kRedCard{0.90f, 0.12f, 0.12f, 1};
inline constexpr eng::Color kReplayOn{0.20f, 0.48f, 0.86f, 1};  // the replay button: a replay can be shown
inline constexpr eng::Color kReplayOff{0.45f, 0.47f, 0.52f, 1};

using ::ChildAt;
void SetShown(eng::GameObject* go, bool on);
// The UI text at `path`.
void SetText(eng::GameObject* root, std::initializer_list<int> path, const std::string& text);
void SetTextColour(eng::GameObject* root, std::initializer_list<int> path, eng::Color c);
// A picture: the UI image's sprite, or the main texture of a mesh in the world.
void SetPicture(eng::GameObject* root, std::initializer_list<int> path, const eng::SpritePtr& sprite);
// The UI image's colour (its tint).
void SetImageColour(eng::GameObject* root, std::initializer_list<int> path, eng::Color c);

}  // namespace HudWidgets
