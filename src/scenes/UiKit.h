#pragma once
// Helpers that build the usual UI pieces in a few words, so screen builders
// read as a list of what is on the screen.
//
// Every helper creates its object under `parent` (which must be on a canvas
// to be seen), places it with a UiRect and returns the main component. Names
// default to the kind ("Panel", "Label"...) and can be given. Layout children
// are fixed where the screens rely on them: a button's label is its child 0,
// a slider's fill is found through `Slider::fillRect`, a scroll view's
// content is `ScrollView::content`.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace scenes {

// Where a widget sits in its parent, in canvas units.
struct UiRect {
  eng::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  eng::Vector2 position;            // the anchored position
  eng::Vector2 size{100.0f, 100.0f};  // the size delta (the size, for equal anchors)

  // Fixed size at a point of the parent: anchor and pivot both at `anchor`
  // ({0, 1} the top-left corner, {0.5, 0.5} the centre), moved by `position`.
  static UiRect At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size);
  // The parent's whole rectangle, `inset` units in from every edge.
  static UiRect Fill(float inset = 0.0f);
};

void Place(eng::RectTransform& rt, const UiRect& r);

// The colours the helpers use unless told otherwise.
struct UiColours {
  static constexpr eng::Color kButton{0.16f, 0.36f, 0.62f, 1.0f};
  static constexpr eng::Color kButtonText{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr eng::Color kRow{1.0f, 1.0f, 1.0f, 0.08f};
  static constexpr eng::Color kSliderBack{0.2f, 0.2f, 0.2f, 1.0f};
  static constexpr eng::Color kSliderFill{0.3f, 0.7f, 0.3f, 1.0f};
  static constexpr eng::Color kSliderHandle{0.95f, 0.95f, 0.95f, 1.0f};
};

// A root object with a Canvas (and its RectTransform).
eng::Canvas* MakeCanvas(eng::Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);

// A whole screen: a canvas ("Canvas") covered by a `background` panel, and a
// 1280×720 holder ("Frame") centred on it, returned, for the screen's widgets,
// so their positions are the reference screen's at any window shape.
eng::GameObject* MakeScreenFrame(eng::Scene& scene, eng::Color background);

// An empty object with only a RectTransform (a holder or layout spot).
eng::RectTransform* MakeNode(eng::GameObject* parent, const UiRect& rect, const std::string& name = "Node");

// A plain coloured rectangle (a background, a frame, a bar).
eng::Image* MakePanel(eng::GameObject* parent, const UiRect& rect, eng::Color colour,
                      const std::string& name = "Panel");

eng::Image* MakeImage(eng::GameObject* parent, const UiRect& rect, eng::SpritePtr sprite,
                      eng::Color colour = eng::Color::white(), const std::string& name = "Image");

eng::Text* MakeLabel(eng::GameObject* parent, const UiRect& rect, const std::string& text, int fontSize = 24,
                     eng::Color colour = eng::Color::white(), eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter,
                     const std::string& name = "Label");

// A coloured button with a centred label as child 0; `handler` (if any) is bound to its click.
eng::Button* MakeButton(eng::GameObject* parent, const UiRect& rect, const std::string& text,
                        std::function<void()> handler, int fontSize = 24, eng::Color colour = UiColours::kButton,
                        const std::string& name = "Button");

// The label of a button made by MakeButton.
eng::Text* ButtonLabel(eng::Button* button);

// A scroll view over `parent`'s `rect`, clipping its content, with a content
// rectangle as wide as the view and `contentHeight` tall, starting at the top.
eng::ScrollView* MakeScrollView(eng::GameObject* parent, const UiRect& rect, float contentHeight,
                                const std::string& name = "ScrollView");

// Row `index` of a list: full width of `list`, `height` tall, `index` rows
// below the top. A row with a handler is a button (its label-less image
// tinted on press); the row's own texts go under it.
eng::GameObject* MakeListRow(eng::GameObject* list, int index, float height, std::function<void()> handler = nullptr,
                             eng::Color colour = UiColours::kRow, const std::string& name = "");

// A horizontal slider: background, fill and handle as children 0, 1 and 2.
eng::Slider* MakeSlider(eng::GameObject* parent, const UiRect& rect, float minValue, float maxValue,
                        bool wholeNumbers, float value, const std::string& name = "Slider");

// How a round sprite is drawn: its outer edge fades out over `softEdge`
// pixels; a `ringWidth` above 0 keeps only a ring that wide (the middle
// clear); a `rimWidth` above 0 darkens the outer band that wide to
// `rimShade`, so that a white dot still stands out on a light ground.
struct RoundShape {
  float softEdge = 1.0f;
  float ringWidth = 0.0f;
  float rimWidth = 0.0f;
  float rimShade = 1.0f;
};

// A white disc `size` pixels across, tinted by the image that shows it: the
// touch controls' stick and buttons, the minimap's dots, the shoot-out's kicks.
eng::SpritePtr MakeRoundSprite(const std::string& name, int size, const RoundShape& shape = {});

}  // namespace scenes
