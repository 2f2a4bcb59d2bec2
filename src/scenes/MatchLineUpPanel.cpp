// The in-match lineup panel (LineUpInGame on the manager object): the lineup
// screen's board (pitch, formation, roles, bench) on a canvas of its own
// above the pause menu, hidden until the pause menu opens it. Its cards add
// a substitution marker, a card marker and a stamina bar to the editor's.

#include <cmath>

#include "clubs/DragInGame.h"
#include "clubs/LineUpInGame.h"
#include "engine/core/Transform.h"
#include "scenes/FormationCatalog.h"
#include "scenes/LineUpWidgets.h"
#include "scenes/MatchSceneParts.h"
#include "scenes/Palette.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

// Above the pause menu (20), which stays open beneath it.
constexpr int kPanelSortingOrder = 30;
constexpr int kArrowPixels = 32;

// A white arrow pointing down, which the markers tint: going off as drawn,
// coming on turned upside down.
eng::SpritePtr ArrowSprite() {
  auto tex = std::make_shared<eng::Texture2D>(kArrowPixels, kArrowPixels);
  tex->name = "SubstitutionArrow";
  const float n = static_cast<float>(kArrowPixels);
  for (int y = 0; y < kArrowPixels; ++y)
    for (int x = 0; x < kArrowPixels; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / n - 0.5f;  // -0.5 .. 0.5 across
      const float v = (static_cast<float>(y) + 0.5f) / n;         // 0 at the bottom (the tip)
      const bool head = v < 0.55f && std::abs(u) < v * 0.9f;
      const bool shaft = v >= 0.55f && v < 0.95f && std::abs(u) < 0.16f;
      tex->SetPixel(x, y, head || shaft ? Color::white() : Color::clear());
    }
  return eng::Sprite::FromTexture(tex);
}

GameObject* PanelCard(GameObject* parent, Vector2 centre, const std::string& name, const eng::SpritePtr& arrow) {
  GameObject* card = LineUpWidgets::MakeCard(parent, centre, name);
  card->AddComponent<DragInGame>();
  // 4: the substitution marker, at the shirt's top corner.
  MakeImage(card, UiRect::At({0, 1}, {36, -2}, {16, 16}), arrow, Color::white(), "SubMarker")->raycastTarget = false;
  // 5: the card marker, a referee's card below it.
  MakePanel(card, UiRect::At({0, 0}, {40, 4}, {9, 13}), Color::yellow(), "CardMarker")->raycastTarget = false;
  // 6: the stamina frame along the card's left edge, its bar growing from
  // the bottom.
  eng::Image* frame = MakePanel(card, UiRect::At({0, 0.5f}, {1, 0}, {5, 46}), Color::clear(), "Stamina");
  frame->raycastTarget = false;
  UiRect bar = UiRect::Fill();
  bar.pivot = {0.5f, 0};
  MakePanel(frame->gameObject(), bar, Color::white(), "Bar")->raycastTarget = false;
  for (int c = 4; c <= 5; ++c) card->child(c)->SetActive(false);
  return card;
}

}  // namespace

void BuildLineUpPanel(MatchBuild& b) {
  LineUpInGame* panel = b.manager ? b.manager->GetComponent<LineUpInGame>() : nullptr;
  if (!panel) return;
  const FormationCatalog formations = FormationCatalog::Load();
  GameObject* root = MakeCanvas(b.scene, "MatchLineUp", kPanelSortingOrder)->gameObject();
  GameObject* shown = MakeNode(root, UiRect::Fill(), "Panel")->gameObject();
  MakePanel(shown, UiRect::Fill(), Palette::kBackground, "Background");
  GameObject* frame = MakeNode(shown, UiRect::At({0.5f, 0.5f}, {0, 0}, {1280, 720}), "Frame")->gameObject();
  const eng::Ref<LineUpInGame> ed(panel);

  const LineUpWidgets::TopBar top = LineUpWidgets::BuildTopBar(frame, "LINEUP");
  top.back->AddListener([ed] {
    if (ed) ed->TroLai();
  });
  panel->Clubb = top.club;

  const eng::SpritePtr arrow = ArrowSprite();
  LineUpWidgets::Board board = LineUpWidgets::BuildBoard(
      frame, formations,
      [arrow](GameObject* parent, Vector2 centre, const std::string& name) {
        return PanelCard(parent, centre, name, arrow);
      },
      [ed] {
        if (ed) ed->NextDoiHinh();
      });
  panel->LineU = board.layout;
  panel->DoiHStr = board.names;
  panel->DoiH = board.pictures;
  panel->CaT = board.cards;
  panel->Role = board.roles;
  panel->Forma = board.formation;
  panel->buttonExtra = board.extraButton;
  panel->Linee = shown;

  LineUpWidgets::Label(frame, UiRect::At({0, 0}, {928, 120}, {328, 100}),
                       "Drop a substitute on a player on the pitch: he comes on at the next stoppage. Swap two "
                       "players on the pitch, or drop one on a role card.",
                       14, Palette::kCaption, eng::TextAnchor::UpperLeft, false, "Hint");
  shown->SetActive(false);
}

}  // namespace scenes
