#include "scenes/LineUpScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/DragPlayer.h"
#include "clubs/LineUpFriend.h"
#include "clubs/SaveKeys.h"
#include "clubs/SceneInLineUp.h"
#include "clubs/TeamLineUp.h"
#include "clubs/trainning.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "scenes/FormationCatalog.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

using Palette::kBackground;
using Palette::kBar;
using Palette::kCaption;
using Palette::kPanel;
constexpr Color kCard{0.07f, 0.10f, 0.17f, 0.94f};
constexpr Color kHolder{0.17f, 0.24f, 0.40f, 1};
constexpr Color kPosition{0.62f, 0.72f, 0.88f, 1};
constexpr Color kRating = Palette::kHighlight;
constexpr Color kBackButton{0.25f, 0.30f, 0.42f, 1};
constexpr Color kTrainingButton = Palette::kGoButton;

constexpr int kBenchCards = 9;
// The bench grid: two columns, five rows. A row pitch of 72 keeps a tap on a
// card more than 40 units (the drop radius) from its neighbours' places.
constexpr float kGridColumnPitch = 164, kGridRowPitch = 72, kGridTop = 70;

eng::Text* Label(GameObject* parent, const UiRect& r, const std::string& text, int size, Color colour,
                 eng::TextAnchor align, bool bold, const std::string& name) {
  eng::Text* t = MakeLabel(parent, r, text, size, colour, align, name);
  if (bold) t->fontPath = eng::Font::DefaultPath(true);
  return t;
}

// A lineup card: shirt with number (child 0), holder with name (child 1),
// position (child 2), rating (child 3).
GameObject* MakeCard(GameObject* parent, Vector2 centre, const std::string& name) {
  GameObject* card = MakePanel(parent, UiRect::At({0.5f, 0.5f}, {0, 0}, LineUpLayout::kCardSize), kCard, name)
                         ->gameObject();
  card->transform()->SetPosition({centre.x, centre.y, 0});
  eng::Image* shirt = MakeImage(card, UiRect::At({0, 0.5f}, {4, 0}, {44, 44}), nullptr, Color::white(), "Shirt");
  shirt->raycastTarget = false;
  UiRect number = UiRect::Fill();
  number.position = {0, -3};  // the shirt's chest sits below the icon's middle
  Label(shirt->gameObject(), number, "", 15, Color::white(), eng::TextAnchor::MiddleCenter, true, "Number");
  UiRect band;
  band.anchorMin = {0, 1};
  band.anchorMax = {1, 1};
  band.pivot = {1, 1};
  band.size = {-52, 26};
  eng::Image* holder = MakePanel(card, band, kHolder, "Holder");
  holder->raycastTarget = false;
  UiRect nameRect = UiRect::Fill();
  nameRect.size = {-12, 0};
  Label(holder->gameObject(), nameRect, "", 14, Color::white(), eng::TextAnchor::MiddleLeft, true, "Name");
  Label(card, UiRect::At({0, 0}, {54, 3}, {60, 22}), "", 13, kPosition, eng::TextAnchor::MiddleLeft, false,
        "Position");
  Label(card, UiRect::At({1, 0}, {-7, 3}, {60, 22}), "", 16, kRating, eng::TextAnchor::MiddleRight, true, "Rating");
  return card;
}

// Where a widget's rectangle lies, in the canvas units of the scene being built.
eng::Rect RectOf(GameObject* go) { return go->GetComponent<eng::RectTransform>()->canvasRect(); }

eng::Button* SmallButton(GameObject* parent, const UiRect& r, const std::string& text, std::function<void()> f,
                         Color colour = UiColours::kButton, int size = 18) {
  eng::Button* b = MakeButton(parent, r, text, std::move(f), size, colour, text);
  if (eng::Text* t = ButtonLabel(b)) t->fontPath = eng::Font::DefaultPath(true);
  return b;
}

// Back to the screen the lineup came from; should that scene be missing, to
// the menu, so the editor is never a dead end.
void GoBack(SceneInLineUp& back) {
  eng::Engine& engine = back.engine();
  const bool inList = back.tro >= 0 && back.tro < static_cast<int>(back.open.size());
  if (!inList || engine.scenes().Has(back.open[static_cast<size_t>(back.tro)])) {
    back.TroLai();  // logs a position outside its list
    return;
  }
  engine.time().SetTimeScale(1.0f);
  engine.LoadScene(SceneNames::kMainMenu);
}

// A training match with the user's club; with no career, with the club the
// editor shows (the menu opens it on the first club), as the button promises.
void StartTraining(trainning& start, LineUpFriend& editor) {
  eng::Store& store = start.store();
  if (CareerStore::CareerClub(store) || !editor.AllT || !editor.Team) {
    start.SetThongTin();
    return;
  }
  const ALLTem* registry = editor.AllT->GetComponent<ALLTem>();
  if (!registry) return;
  const auto& clubs = registry->AllClub;
  const auto at = std::find(clubs.begin(), clubs.end(), editor.Team);
  if (at == clubs.end()) return;
  SaveKeys::WriteInt(store, SaveKeys::Key(SaveKeys::FixedKey::select1), at - clubs.begin());
  SaveKeys::WriteInt(store, SaveKeys::Key(SaveKeys::FixedKey::isTest), 1);
  start.engine().LoadScene(start.ten);
}

}  // namespace

void BuildLineUp(eng::Scene& scene) {
  eng::Engine& engine = scene.engine();
  const FormationCatalog formations = FormationCatalog::Load();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();

  GameObject* frame = MakeScreenFrame(scene, kBackground);

  GameObject* editorObject = scene.CreateGameObject("LineUpEditor");
  auto* editor = editorObject->AddComponent<LineUpFriend>();
  const eng::Ref<LineUpFriend> ed(editor);
  editor->AllT = registry ? registry->gameObject() : nullptr;

  // Top bar: back, the club, the title.
  UiRect barRect;
  barRect.anchorMin = {0, 1};
  barRect.anchorMax = {1, 1};
  barRect.pivot = {0.5f, 1};
  barRect.size = {0, 64};
  GameObject* bar = MakePanel(frame, barRect, kBar, "TopBar")->gameObject();
  eng::Button* back = SmallButton(bar, UiRect::At({0, 1}, {24, -12}, {130, 40}), "BACK", nullptr, kBackButton);
  auto* backTo = back->gameObject()->AddComponent<SceneInLineUp>();
  backTo->open = SceneNames::OpenList(SceneNames::kLineUp);
  back->AddListener([b = eng::Ref<SceneInLineUp>(backTo)] {
    if (b) GoBack(*b);
  });
  GameObject* club = MakeNode(bar, UiRect::At({0, 1}, {176, -10}, {560, 44}), "Club")->gameObject();
  MakeImage(club, UiRect::At({0, 0.5f}, {0, 0}, {44, 44}), nullptr, Color::white(), "Crest");
  Label(club, UiRect::At({0, 0.5f}, {56, 0}, {500, 40}), "", 28, Color::white(), eng::TextAnchor::MiddleLeft, true,
        "Name");
  editor->Clubb = club;
  Label(bar, UiRect::At({1, 1}, {-24, -12}, {300, 40}), "LINEUP", 26, kCaption, eng::TextAnchor::MiddleRight, true,
        "Title");

  // The pitch, its layout of places and the eleven cards on it.
  const Vector2 pitchSize = formations.placesSize;
  const UiRect pitchRect = UiRect::At({0, 0}, LineUpLayout::kPitchCorner, pitchSize);
  GameObject* pitch = formations.pitch ? MakeImage(frame, pitchRect, formations.pitch, Color::white(), "Pitch")->gameObject()
                                       : MakePanel(frame, pitchRect, {0.18f, 0.5f, 0.24f, 1}, "Pitch")->gameObject();
  GameObject* layout = MakeNode(pitch, UiRect::Fill(), "Layout")->gameObject();
  GameObject* places = MakeNode(layout, UiRect::At({0.5f, 0.5f}, {0, 0}, {0, 0}), "Places")->gameObject();
  for (int i = 0; i <= TeamLineUp::kKeeperSlot; ++i) {
    const Vector2 at = formations.formations.empty() ? Vector2{} : formations.formations[0].places[i];
    MakeNode(places, UiRect::At({0.5f, 0.5f}, at, {0, 0}), std::to_string(i));
  }
  auto* animator = layout->AddComponent<eng::Animator>();
  if (!formations.controller.empty()) animator->SetController(formations.controller);
  editor->LineU = layout;
  for (const FormationEntry& f : formations.formations) {
    editor->DoiHStr.push_back(f.name);
    editor->DoiH.push_back(f.picture);
  }

  editor->CaT.resize(TeamLineUp::kSlots);
  GameObject* pitchCards = MakeNode(frame, UiRect::At({0, 0}, LineUpLayout::kPitchCorner, pitchSize), "PitchCards")
                               ->gameObject();
  for (int i = 0; i <= TeamLineUp::kKeeperSlot; ++i) {
    GameObject* card = MakeCard(pitchCards, RectOf(places->child(i)).center(), "Card" + std::to_string(i));
    card->AddComponent<DragPlayer>();
    editor->CaT[static_cast<size_t>(i)] = card;
  }

  // Middle: the formation chooser above the role cards.
  GameObject* forma = MakePanel(frame, UiRect::At({0, 0}, {648, 392}, {256, 252}), kPanel, "Formation")->gameObject();
  GameObject* widget = MakeNode(forma, UiRect::Fill(), "Widget")->gameObject();
  Label(widget, UiRect::At({0.5f, 1}, {0, -28}, {240, 30}), "", 24, Color::white(), eng::TextAnchor::MiddleCenter,
        true, "FormationName");
  MakeImage(widget, UiRect::At({0.5f, 1}, {0, -64}, {100, 125}), nullptr, Color::white(), "FormationPicture");
  Label(forma, UiRect::At({0.5f, 1}, {0, -6}, {240, 20}), "FORMATION", 13, kCaption, eng::TextAnchor::MiddleCenter,
        true, "Caption");
  SmallButton(forma, UiRect::At({0.5f, 0}, {0, 10}, {216, 38}), "NEXT FORMATION", [ed] {
    if (ed) ed->NextDoiHinh();
  });
  editor->Forma = forma;

  GameObject* roles = MakePanel(frame, UiRect::At({0, 0}, {648, 16}, {256, 360}), kPanel, "Roles")->gameObject();
  Label(roles, UiRect::At({0.5f, 1}, {0, -6}, {240, 20}), "ROLES", 13, kCaption, eng::TextAnchor::MiddleCenter, true,
        "Caption");
  const char* const roleNames[LineUpFriend::kRoles] = {"CAPTAIN", "PENALTIES", "FREE KICKS", "CORNERS"};
  for (int r = 0; r < LineUpFriend::kRoles; ++r) {
    const float top = -30.0f - 82.0f * static_cast<float>(r);
    Label(roles, UiRect::At({0.5f, 1}, {0, top}, {150, 18}), roleNames[r], 12, kRating, eng::TextAnchor::MiddleLeft,
          true, std::string("RoleName") + std::to_string(r));
    GameObject* holder = MakeNode(roles, UiRect::At({0.5f, 1}, {0, top - 20}, LineUpLayout::kCardSize),
                                  "Role" + std::to_string(r))
                             ->gameObject();
    editor->Role.emplace_back(MakeCard(holder, RectOf(holder).center(), "RoleCard"));
  }

  // Right: the bench, or the bought players, and the tactic buttons.
  GameObject* squad = MakePanel(frame, UiRect::At({0, 0}, {928, 232}, {328, 412}), kPanel, "Squad")->gameObject();
  eng::Text* squadTitle = Label(squad, UiRect::At({0, 1}, {10, -8}, {190, 26}), "SUBSTITUTES", 16, kCaption,
                                eng::TextAnchor::MiddleLeft, true, "Caption");
  GameObject* bench = MakeNode(squad, UiRect::Fill(), "Bench")->gameObject();
  GameObject* signed_ = MakeNode(squad, UiRect::Fill(), "Signed")->gameObject();
  const Vector2 squadCorner = RectOf(squad).min();
  for (int group = 0; group < 2; ++group) {
    for (int j = 0; j < kBenchCards; ++j) {
      const Vector2 at = squadCorner + Vector2{82 + kGridColumnPitch * static_cast<float>(j % 2),
                                               412 - kGridTop - kGridRowPitch * static_cast<float>(j / 2)};
      const int slot = (group == 0 ? TeamLineUp::kBenchFirst : TeamLineUp::kBoughtFirst) + j;
      GameObject* card = MakeCard(group == 0 ? bench : signed_, at, "Card" + std::to_string(slot));
      card->AddComponent<DragPlayer>();
      editor->CaT[static_cast<size_t>(slot)] = card;
    }
  }
  signed_->SetActive(false);
  eng::Button* extra = SmallButton(squad, UiRect::At({1, 1}, {-8, -6}, {118, 30}), "SIGNED", nullptr,
                                   UiColours::kButton, 14);
  eng::Text* extraLabel = ButtonLabel(extra);
  extra->AddListener([bench = eng::Ref<GameObject>(bench), signedPlayers = eng::Ref<GameObject>(signed_),
                      title = eng::Ref<eng::Text>(squadTitle), label = eng::Ref<eng::Text>(extraLabel)] {
    if (!bench || !signedPlayers) return;
    const bool showSigned = !signedPlayers->activeSelf();
    signedPlayers->SetActive(showSigned);
    bench->SetActive(!showSigned);
    if (title) title->text = showSigned ? "SIGNED PLAYERS" : "SUBSTITUTES";
    if (label) label->text = showSigned ? "BENCH" : "SIGNED";
  });
  editor->buttonExtra = extra->gameObject();

  editor->buttonSave = SmallButton(frame, UiRect::At({0, 0}, {928, 168}, {158, 44}), "SAVE TACTIC", [ed] {
                         if (ed) ed->SaveeS();
                       })->gameObject();
  editor->buttonLoad = SmallButton(frame, UiRect::At({0, 0}, {1098, 168}, {158, 44}), "LOAD TACTIC", [ed] {
                         if (ed) ed->LoaddS();
                       })->gameObject();
  eng::Button* training = SmallButton(frame, UiRect::At({0, 0}, {928, 108}, {328, 44}), "START TRAINING", nullptr,
                                      kTrainingButton);
  auto* trainingStart = training->gameObject()->AddComponent<trainning>();
  trainingStart->ten = std::string(SceneNames::kMatch);
  if (engine.scenes().Has(trainingStart->ten)) {
    training->AddListener([t = eng::Ref<trainning>(trainingStart), ed] {
      if (t && ed) StartTraining(*t, *ed);
    });
  } else {
    // No match to train in yet: the button says so instead of doing nothing.
    training->interactable = false;
    training->disabledColor = Color::white();
    training->GetComponent<eng::Image>()->color = Palette::kDisabledButton;
    ButtonLabel(training)->color = Palette::kDisabledText;
  }
  Label(frame, UiRect::At({0, 0}, {928, 20}, {328, 72}),
        "Drag a player onto another to swap them, or onto a role card to give him that role.", 14, kCaption,
        eng::TextAnchor::UpperLeft, false, "Hint");

  // The message panel, above everything; its button puts it away.
  GameObject* message = MakePanel(frame, UiRect::At({0.5f, 0.5f}, {0, 0}, {520, 170}), Palette::kDialog, "Message")
                            ->gameObject();
  Label(message, UiRect::At({0.5f, 1}, {0, -24}, {480, 60}), "", 26, Color::white(), eng::TextAnchor::MiddleCenter,
        true, "Text");
  SmallButton(message, UiRect::At({0.5f, 0}, {0, 20}, {140, 44}), "OK", [m = eng::Ref<GameObject>(message)] {
    if (m) m->SetActive(false);
  });
  message->SetActive(false);
  editor->bangTB = message;
  editor->Pl.resize(TeamLineUp::kSlots);
}

}  // namespace scenes
