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
#include "scenes/LineUpWidgets.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

using Palette::kBackground;
using Palette::kCaption;
using LineUpWidgets::Label;
using LineUpWidgets::SmallButton;
constexpr Color kTrainingButton = Palette::kGoButton;

GameObject* DraggableCard(GameObject* parent, Vector2 centre, const std::string& name) {
  GameObject* card = LineUpWidgets::MakeCard(parent, centre, name);
  card->AddComponent<DragPlayer>();
  return card;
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
  const LineUpWidgets::TopBar top = LineUpWidgets::BuildTopBar(frame, "LINEUP");
  auto* backTo = top.back->gameObject()->AddComponent<SceneInLineUp>();
  backTo->open = SceneNames::OpenList(SceneNames::kLineUp);
  top.back->AddListener([b = eng::Ref<SceneInLineUp>(backTo)] {
    if (b) GoBack(*b);
  });
  editor->Clubb = top.club;

  // The pitch with the formation layout and the eleven, the formation
  // chooser, the role cards and the bench.
  LineUpWidgets::Board board = LineUpWidgets::BuildBoard(frame, formations, DraggableCard, [ed] {
    if (ed) ed->NextDoiHinh();
  });
  editor->LineU = board.layout;
  editor->DoiHStr = board.names;
  editor->DoiH = board.pictures;
  editor->CaT = board.cards;
  editor->Role = board.roles;
  editor->Forma = board.formation;
  editor->buttonExtra = board.extraButton;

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
